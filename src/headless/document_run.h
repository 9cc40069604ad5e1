// varnel-run's run of a document: it is opened as the workbench opens it,
// Execute runs, and what the windows show is written to files.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "headless/batch_session.h"
#include "platform/page_device.h"

namespace varnel {

struct DocumentRunOptions {
  bool openViews = false;            // a window on every template view without one
  std::optional<std::string> input;  // replaces the main input before Execute
  bool save = false;                 // saves the document under its own path after the run
  std::string exportDirectory;       // where window k is written as <k>.txt; empty: nowhere
  bool svg = false;                  // graphics windows as SVG files too
  int pictureWidth = 800;            // the size of the graphics windows, and of their pictures
  int pictureHeight = 600;
  std::string pdfPath;               // where the handout is written; empty: nowhere
  std::optional<PageSize> pageSize;  // the handout's paper; none: the locale's
  double pictureScale = 1.0;  // the picture files have this many times the pixels each way
  bool antialias = true;      // the PNG and SVG files (not the BMP file) smoothed
};

// Exit status: 0 when the run ended with state 0, 1 when a program ended
// with an error, an abort or a stop, 2 when the document could not be
// opened, saved or exported, or its handout not written.
int RunDocumentBatch(const std::string& path, const DocumentRunOptions& options, std::istream& in,
                     std::ostream& err, const BatchSettings& settings);

}  // namespace varnel
