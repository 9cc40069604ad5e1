#include "headless/qt/painting_thread.h"

#include <QSemaphore>
#include <QThreadPool>
#include <exception>
#include <string_view>

#include "headless/qt/gui_application.h"

namespace varnel {

namespace {

// Painting nests only a few calls deep (the fonts are loaded before, on
// the calling thread): far less than the usual 8 MiB, so that a small
// address space has room for the thread.
constexpr int PAINTING_STACK_BYTES = 2 << 20;

struct PaintingPool {
  QThreadPool* pool = nullptr;
  // A thread the pool could not start stays counted as busy in it: the
  // pool takes no more work, and later pictures fail at once.
  std::string broken;
};

PaintingPool& Pool() {
  static PaintingPool painting = [] {
    PaintingPool made;
    made.pool = QThreadPool::globalInstance();
    made.pool->setMaxThreadCount(1);
    made.pool->setStackSize(PAINTING_STACK_BYTES);
    return made;
  }();
  return painting;
}

// How QThread::start begins the warning it gives when the system refuses
// a thread.
constexpr std::string_view THREAD_START_WARNING = "QThread::start";

}  // namespace

bool RunOnPaintingThread(const std::function<void()>& work, std::string& problem) {
  PaintingPool& painting = Pool();
  if (!painting.broken.empty()) {
    problem = painting.broken;
    return false;
  }
  QSemaphore done;
  std::exception_ptr failure;
  TakeQtWarning();
  painting.pool->start([&work, &done, &failure] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    done.release();
  });
  // Qt tells a thread it could not start only by a warning, given while
  // starting it, on this thread; the work is then never run.
  const std::string warning = TakeQtWarning();
  if (warning.find(THREAD_START_WARNING) != std::string::npos) {
    painting.broken = warning;
    problem = warning;
    return false;
  }
  done.acquire();
  if (failure) std::rethrow_exception(failure);
  return true;
}

}  // namespace varnel
