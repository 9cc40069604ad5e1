#include "headless/document_run.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "headless/handout_export.h"
#include "headless/picture_export.h"
#include "platform/file_save.h"
#include "platform/platform.h"
#include "script/state_codes.h"
#include "views/graphics_view.h"

namespace varnel {

namespace {

constexpr int EXIT_FILES = 2;

// Window k, numbered as a save numbers it: an output text window as its
// text, a graphics window as its picture at the size asked for.
bool ExportWindows(const Document& document, const DocumentRunOptions& options, Platform& platform,
                   std::ostream& err) {
  const std::string& directory = options.exportDirectory;
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (!std::filesystem::is_directory(directory, error)) {
    err << "varnel-run: cannot create the folder " << directory << "\n";
    return false;
  }
  PictureOptions picture;
  picture.width = options.pictureWidth;
  picture.height = options.pictureHeight;
  picture.scale = options.pictureScale;
  picture.antialias = options.antialias;
  picture.svg = options.svg;
  FileSaveSet save;
  save.SetStopCheck([&platform] { return platform.StopRequested(); });
  bool pictures = true;
  int k = 0;
  for (const auto& window : document.Windows()) {
    if (platform.StopRequested()) break;
    const std::string base = (std::filesystem::path(directory) / std::to_string(k++)).string();
    if (const auto* view = dynamic_cast<const GraphicsView*>(window.get())) {
      pictures &= ExportPicture(platform, view->Drawing(), view->ClipWindow(), picture, base, err);
    } else if (!window->IsMainInput()) {
      save.Stage(base + ".txt", window->WindowText());
    }
  }
  // A stop leaves the pictures already written; the text windows go in
  // together or not at all.
  if (platform.StopRequested()) {
    save.Abandon();
    err << "varnel-run: the export to " << directory << " was stopped\n";
    return false;
  }
  if (!save.Commit()) {
    err << "varnel-run: cannot write " << save.FailedPath() << "\n";
    return false;
  }
  return pictures;
}

}  // namespace

int RunDocumentBatch(const std::string& path, const DocumentRunOptions& options, std::istream& in,
                     std::ostream& err, const BatchSettings& settings) {
  BatchSession session(in, err, settings);
  session.windows.SetGraphicsClientSize(options.pictureWidth, options.pictureHeight);
  Document* document = session.workspace.OpenDocumentFile(path);
  if (document == nullptr) return EXIT_FILES;
  if (options.openViews) document->OpenMissingViews();
  if (options.input) document->SetMainInput(*options.input);
  // A Ctrl+C while the document opened met no run to stop: it stops the run
  // before it begins.
  session.platform.PumpMessages();
  if (session.TakeLateStop()) {
    document->state = STATE_USER_STOPPED;
    document->TellStopped();
  } else {
    document->Execute();
  }
  if (session.TakeLateStop() && document->state == 0) {
    document->state = STATE_USER_STOPPED;
    document->TellStopped();
  }
  const int status = document->state == 0 ? 0 : 1;
  if (options.save && !document->Save(document->PathName())) return EXIT_FILES;
  if (!options.exportDirectory.empty() &&
      !ExportWindows(*document, options, session.platform, err)) {
    return EXIT_FILES;
  }
  if (!options.pdfPath.empty() &&
      !ExportHandout(session.platform, *document, options.pdfPath, options.pageSize,
                     Rendering{options.antialias, 1.0}, err)) {
    return EXIT_FILES;
  }
  return status;
}

}  // namespace varnel
