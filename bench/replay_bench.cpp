// Times a graphics window's full replay after a resize: a drawing of about
// 1,000,000 line records in a window whose picture is 1920 x 1080, on the
// offscreen platform. Prints one line per round, "replay-ms N", then the
// record count; bench/run-replay runs it and reads the lines.
#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QMdiArea>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "documents/workspace.h"
#include "platform/platform.h"
#include "shell/child_window_content.h"
#include "shell/mdi_frame_window.h"
#include "shell/qt_window_system.h"
#include "shell/screen_devices.h"
#include "views/graphics_view.h"

namespace {

using namespace varnel;

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;

class BenchPlatform : public Platform {
 public:
  MessageAnswer ShowMessage(std::string_view text, MessageButtons, MessageIcon,
                            std::uint32_t) override {
    std::fprintf(stderr, "message: %.*s\n", static_cast<int>(text.size()), text.data());
    return MessageAnswer::Ok;
  }
  bool AskUserInput(std::string_view, std::string&) override { return false; }
  std::optional<std::string> FindFontFamily(std::string_view face) const override {
    return FindInstalledFontFamily(face);
  }
  void PumpMessages() override {}
  std::string ExecutableDirectory() const override { return "./"; }
  std::string CommandLine() const override { return {}; }
};

// The curve of bench/run-drawing: a Lissajous figure whose phase drifts,
// on an area of the picture's proportions with y growing upward.
void DrawCurve(GraphicsView& view, int segments) {
  view.ClearDrawing();
  view.SetClipWindow(0, 0, 19200, 10800);
  view.SetWindowExtent(0, 10800, 19200, 0);
  view.SetPenColor(148, 0, 211);
  view.SetPenWidth(0.25);
  view.MoveToWorld(9600, 5400);
  const double dt = 600.0 / segments;
  for (int i = 1; i <= segments; ++i) {
    const double t = i * dt;
    view.LineToWorld(9600 + 9000 * std::sin(3 * t), 5400 + 5000 * std::sin(4 * t + t / 50));
  }
}

// Resizes the child window so that its picture gets width x height pixels.
void ResizePicture(ChildWindow& child, const GraphicsWidget& widget, int width, int height) {
  child.resize(child.size() + QSize(width, height) - widget.size());
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const int segments = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000000;

  QMdiArea area;
  area.setFrameShape(QFrame::NoFrame);
  area.resize(WIDTH + 200, HEIGHT + 200);
  area.show();
  QtWindowSystem windows(area);
  ShellWindowFactory factory(windows);
  BenchPlatform platform;
  Workspace workspace(platform, factory);
  Document& document = workspace.NewDocumentWithoutFile();
  auto* view = dynamic_cast<GraphicsView*>(document.OpenGraphicsWindow(0));
  if (view == nullptr) return 1;
  ChildWindow& child = *dynamic_cast<MdiFrameWindow&>(view->Frame()).Window();
  GraphicsWidget& widget = *GraphicsWidgetOf(child);
  DrawCurve(*view, segments);
  const auto count = static_cast<std::int32_t>(view->Drawing().Count());

  for (int round = 0; round < rounds; ++round) {
    // A smaller window first, painted in full and not timed.
    ResizePicture(child, widget, WIDTH / 2, HEIGHT / 2);
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    ResizePicture(child, widget, WIDTH, HEIGHT);
    // The resize asks for a paint; the paint makes the picture of the new
    // size and replays every record onto it.
    const QSize target = QSize(WIDTH, HEIGHT) * widget.devicePixelRatio();
    for (int i = 0;
         i < 100 && (widget.Picture().size() != target || view->Paint().paintedUpTo < count); ++i) {
      QCoreApplication::processEvents();
    }
    const qint64 elapsed = timer.nsecsElapsed();
    if (widget.Picture().size() != target || view->Paint().paintedUpTo < count) {
      std::fprintf(stderr, "no full replay: picture %dx%d, %d of %d records\n",
                   widget.Picture().width(), widget.Picture().height(), view->Paint().paintedUpTo,
                   count);
      return 1;
    }
    std::printf("replay-ms %.1f\n", static_cast<double>(elapsed) / 1e6);
  }
  std::printf("records %d\n", count);
  return 0;
}
