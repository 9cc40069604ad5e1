// Print and Print Preview of a text or graphics view. A text view prints
// its text in its font at the same point size as on the screen, over as
// many pages as it takes; a graphics view replays its whole drawing onto
// one page, in true points, through the same painting routine as its window.
#pragma once

#include <QPrinter>
#include <QString>
#include <QWidget>

namespace varnel {

class Document;
class View;

// The print dialog, then the print. Where the system has no printer, the
// user names a PDF file instead. Refused, with the view's message, while
// the document's program runs.
// The printer is the workbench's own, as Print Setup left it.
void PrintView(View& view, QPrinter& printer, QWidget* parent);

// The print preview dialog, refused as printing is.
void PreviewView(View& view, QPrinter& printer, QWidget* parent);

// Prints the view on a printer already set up, without dialogs and without
// the refusal: the part of printing that preview and tests share. The
// window's paint state is left as it was, so its next paint carries on
// where it stopped.
void PrintViewTo(View& view, QPrinter& printer);

// The PDF file printing and Export PDF offer: the document's name with
// ".pdf" for its extension, beside the document.
QString DefaultPdfPath(const Document& document);
QString DefaultPdfPath(const View& view);

}  // namespace varnel
