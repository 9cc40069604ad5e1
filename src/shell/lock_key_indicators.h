// The CAP, NUM and SCRL panes of the status bar. Each is lit while its
// lock is on; a lock the platform cannot tell gets no pane at all, since a
// lamp that never changes would tell the user something false.
#pragma once

#include <QObject>
#include <array>
#include <memory>
#include <optional>

class QLabel;
class QStatusBar;

namespace varnel {

// The locks in the order of their panes.
enum class LockKey { Caps, Num, Scroll };
constexpr std::size_t LOCK_KEY_COUNT = 3;

// Each lock: on, off, or nullopt where the platform cannot tell it.
using LockKeyLamps = std::array<std::optional<bool>, LOCK_KEY_COUNT>;

// Where the state of the locks comes from. Which locks it can tell stays
// the same from the first reading on.
class LockKeySource {
 public:
  virtual ~LockKeySource() = default;
  virtual LockKeyLamps Read() const = 0;
};

class LockKeyIndicators : public QObject {
  Q_OBJECT

 public:
  // The panes go at the right end of statusBar, which owns this. Without a
  // source there are none.
  LockKeyIndicators(QStatusBar& statusBar, std::unique_ptr<LockKeySource> source);
  ~LockKeyIndicators() override;

  // Reads the locks again and lights the panes to match. A lock changes by
  // a key press while the workbench is active, or while another program
  // is: the panes are read after a lock key and when the workbench becomes
  // active again, never on a timer.
  void Update();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<LockKeySource> source_;
  std::array<QLabel*, LOCK_KEY_COUNT> panes_{};
};

}  // namespace varnel
