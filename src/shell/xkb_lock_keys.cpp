#include "shell/xkb_lock_keys.h"

#include <QtGui/qguiapplication_platform.h>

#include <QGuiApplication>

// Xlib's names (None, Bool, KeyPress, ...) clash with Qt's: it comes last,
// and this file uses no Qt name after it.
#include <X11/XKBlib.h>

namespace varnel {

namespace {

// The names the X server's keyboard map gives the lamps, in pane order.
constexpr const char* LAMP_NAMES[LOCK_KEY_COUNT] = {"Caps Lock", "Num Lock", "Scroll Lock"};

// A lamp that follows nothing never lights: a keyboard map may name a
// Scroll Lock lamp without giving the key a modifier to lock.
bool CanLight(const XkbIndicatorMapRec& map) {
  if ((map.flags & XkbIM_NoAutomatic) != 0) return false;
  return (map.which_mods != 0 && map.mods.mask != 0) ||
         (map.which_groups != 0 && map.groups != 0) || map.ctrls != 0;
}

class XkbLockKeys : public LockKeySource {
 public:
  // The lamps of the core keyboard are looked up once: which lock has
  // which lamp does not change while the workbench runs.
  explicit XkbLockKeys(Display* display) : display_(display) {
    for (std::size_t i = 0; i < LOCK_KEY_COUNT; ++i) {
      const Atom name = XInternAtom(display, LAMP_NAMES[i], True);
      int index = -1;
      XkbIndicatorMapRec map{};
      if (name != None &&
          XkbGetNamedIndicator(display, name, &index, nullptr, &map, nullptr) == True &&
          index >= 0 && index < XkbNumIndicators && CanLight(map)) {
        lampIndex_[i] = index;
      }
    }
  }

  bool TellsAny() const {
    for (int index : lampIndex_) {
      if (index >= 0) return true;
    }
    return false;
  }

  // One round trip for all the lamps.
  LockKeyLamps Read() const override {
    unsigned int lit = 0;
    const bool read = XkbGetIndicatorState(display_, XkbUseCoreKbd, &lit) == Success;
    LockKeyLamps lamps;
    for (std::size_t i = 0; i < LOCK_KEY_COUNT; ++i) {
      if (lampIndex_[i] >= 0) lamps[i] = read && (lit & (1U << lampIndex_[i])) != 0;
    }
    return lamps;
  }

 private:
  Display* display_;
  int lampIndex_[LOCK_KEY_COUNT] = {-1, -1, -1};
};

}  // namespace

std::unique_ptr<LockKeySource> PlatformLockKeys() {
  auto* x11 =
      qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 == nullptr ? nullptr : x11->display();
  if (display == nullptr) return nullptr;
  int opcode = 0;
  int event = 0;
  int error = 0;
  int major = XkbMajorVersion;
  int minor = XkbMinorVersion;
  if (XkbQueryExtension(display, &opcode, &event, &error, &major, &minor) != True) return nullptr;
  auto keys = std::make_unique<XkbLockKeys>(display);
  if (!keys->TellsAny()) return nullptr;
  return keys;
}

}  // namespace varnel
