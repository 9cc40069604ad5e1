// How soon a program stuck in WHILE({1}, {1}) ends once the user has
// answered the stop question: the workbench's main window, offscreen, runs
// a document whose main program never ends; Execute is chosen again inside
// its pump, the question is answered OK, and the time from the answer to
// the run's report box is taken. Prints "stop-ms <ms>" for every round.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "documents/document.h"
#include "shell/command_ids.h"
#include "shell/main_window.h"
#include "shell/workbench.h"

namespace {

using Clock = std::chrono::steady_clock;

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

QString WriteLoopDocument(const QTemporaryDir& folder) {
  WriteFile(folder.filePath("loop.tml"),
            "[Description]\nNoOfViews=0\nMainProgramFileName=loop.prg\n");
  WriteFile(folder.filePath("loop.prg"), "WHILE({1}, {1})");
  WriteFile(folder.filePath("loop.vnl"), "");
  WriteFile(folder.filePath("loop.ini"), "[Description]\nNoOfWindows=0\nTemplateFile=loop.tml\n");
  return folder.filePath("loop.vnl");
}

std::string ExecutableDirectory() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.parent_path().string() + "/";
}

// Answers the stop question when it comes, noting the moment, and the
// report box after it, noting when the run had ended.
class StopAnswerer {
 public:
  StopAnswerer() {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  }
  void Start() {
    answered_ = false;
    timer_.start();
  }
  double LatencyMs() const {
    return std::chrono::duration<double, std::milli>(ended_ - answeredAt_).count();
  }

 private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || box == last_) return;
    last_ = box;
    if (!answered_) {
      answered_ = true;
      answeredAt_ = Clock::now();
      box->button(QMessageBox::Ok)->click();
    } else {
      ended_ = Clock::now();
      timer_.stop();
      box->button(QMessageBox::Ok)->click();
    }
  }

  QTimer timer_;
  QMessageBox* last_ = nullptr;
  bool answered_ = false;
  Clock::time_point answeredAt_;
  Clock::time_point ended_;
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  QApplication application(argc, argv);
  QTemporaryDir folder;
  varnel::Workbench workbench(ExecutableDirectory(), "");
  varnel::MainWindow& window = workbench.Window();
  window.resize(1920, 1080);
  window.show();
  if (window.OpenDocumentFile(WriteLoopDocument(folder)) == nullptr) return 1;
  StopAnswerer answerer;
  for (int round = 0; round < rounds; ++round) {
    // The stop is chosen a while into the run, inside its pump.
    QTimer::singleShot(300, &window, [&] {
      answerer.Start();
      window.Action(varnel::ID_EXECUTE)->trigger();
    });
    window.Action(varnel::ID_EXECUTE)->trigger();
    std::printf("stop-ms %.2f\n", answerer.LatencyMs());
  }
  return 0;
}
