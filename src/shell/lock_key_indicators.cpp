/*
 * Keeps the lock panes in step with the keyboard. The first reading decides which locks get a
 * label; after that an event filter on the application reads them again on lock key events and on
 * activation. The lamps, PANE_TEXTS and panes_ share one index, and a null pane marks a lock that
 * has none.
 */
#include "shell/lock_key_indicators.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <algorithm>

namespace varnel {

namespace {

struct PaneText {
  const char* name;
  const char* lit;
  const char* tip;
};

constexpr PaneText PANE_TEXTS[LOCK_KEY_COUNT] = {
    {"capsLockPane", "CAP", "Caps Lock"},
    {"numLockPane", "NUM", "Num Lock"},
    {"scrollLockPane", "SCRL", "Scroll Lock"},
};

bool IsLockKey(int key) {
  return key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock;
}

}  // namespace

LockKeyIndicators::LockKeyIndicators(QStatusBar& statusBar, std::unique_ptr<LockKeySource> source)
    : QObject(&statusBar), source_(std::move(source)) {
  if (source_ == nullptr) return;
  const LockKeyLamps lamps = source_->Read();
  for (std::size_t i = 0; i < LOCK_KEY_COUNT; ++i) {
    if (!lamps[i].has_value()) continue;
    auto* pane = new QLabel(PANE_TEXTS[i].lit, &statusBar);
    pane->setObjectName(PANE_TEXTS[i].name);
    pane->setToolTip(PANE_TEXTS[i].tip);
    pane->setAlignment(Qt::AlignCenter);
    // Dark, the pane is empty, as wide as when it is lit.
    pane->setFixedWidth(pane->sizeHint().width());
    statusBar.addPermanentWidget(pane);
    panes_[i] = pane;
  }
  // The labels start with their lit text; this empties those whose lock is off.
  Update();
  // Without a pane there is nothing to follow, so the application's events are left unfiltered.
  if (std::any_of(panes_.begin(), panes_.end(), [](QLabel* pane) { return pane != nullptr; })) {
    qApp->installEventFilter(this);
  }
}

LockKeyIndicators::~LockKeyIndicators() = default;

void LockKeyIndicators::Update() {
  if (source_ == nullptr) return;
  const LockKeyLamps lamps = source_->Read();
  for (std::size_t i = 0; i < LOCK_KEY_COUNT; ++i) {
    if (panes_[i] == nullptr) continue;
    const QString text = lamps[i].value_or(false) ? PANE_TEXTS[i].lit : "";
    if (panes_[i]->text() != text) panes_[i]->setText(text);
  }
}

bool LockKeyIndicators::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      // One key press can pass here several times, for the window and then for its widgets;
      // repeating Update does no harm.
      if (IsLockKey(static_cast<QKeyEvent*>(event)->key())) Update();
      break;
    case QEvent::ApplicationStateChange:
      if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() ==
          Qt::ApplicationActive) {
        Update();
      }
      break;
    default:
      break;
  }
  // The event is only watched: the base returns false, so the key still reaches its receiver.
  return QObject::eventFilter(watched, event);
}

}  // namespace varnel
