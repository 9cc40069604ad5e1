/*
 * Asks for a file name and paints the document's handout into a PDF that takes the place of an old
 * file only at the end. ExportHandoutCommand does the asking; WriteHandoutFile does the rest and
 * reports its own failures, so the command ignores its result.
 */
#include "shell/handout_export.h"

#include <QFileDialog>
#include <QFileInfo>

#include "documents/document.h"
#include "platform/file_save.h"
#include "platform/platform.h"
#include "qtcanvas/pdf_pages.h"
#include "shell/file_names.h"
#include "shell/smooth_pictures_setting.h"
#include "shell/view_printing.h"
#include "views/handout.h"

namespace varnel {

namespace {

// A name typed without extension gets the PDF file's.
QString WithPdfExtension(const QString& path) {
  // "handout" becomes "handout.pdf"; "notes.txt" keeps its own ending.
  return QFileInfo(path).suffix().isEmpty() ? path + ".pdf" : path;
}

}  // namespace

bool WriteHandoutFile(Document& document, const QString& path, PageSize size) {
  Platform& platform = document.GetPlatform();
  const std::string name = WidgetToFileName(path);
  FileReplacement file(name);
  bool whole = false;
  bool written = false;
  if (file.IsOpen()) {
    const Handout handout = HandoutOf(document);
    PdfPages pages(size, WorkbenchRendering(1.0), handout.documentName,
                   [&file](std::string_view piece) { return file.Write(piece); });
    // Two separate results: whole is false when the painting broke off, written is false when the
    // PDF could not be finished.
    whole = PaintHandout(handout, pages, platform);
    written = pages.Finish();
  }
  if (file.IsOpen() && !whole) {
    platform.ShowMessage("The export was stopped; the file " + name + " was not written.",
                         MessageButtons::Ok, MessageIcon::Stop, HELP_NONE);
    return false;
  }
  // A file that did not open ends here as well, written still being false. Commit is tried only
  // after both steps above succeeded.
  if (!written || !file.Commit()) {
    platform.ShowMessage("Could not write the file " + name + ".", MessageButtons::Ok,
                         MessageIcon::Stop, HELP_NONE);
    return false;
  }
  return true;
}

void ExportHandoutCommand(Document& document, QWidget* parent) {
  if (!document.CanExportHandout()) return;
  const QString path =
      QFileDialog::getSaveFileName(parent, QObject::tr("Export PDF"), DefaultPdfPath(document),
                                   QObject::tr("PDF files (*.pdf)"));
  if (path.isEmpty()) return;
  WriteHandoutFile(document, WithPdfExtension(path), LocalePageSize());
}

}  // namespace varnel
