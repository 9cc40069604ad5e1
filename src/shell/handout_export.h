// File/Export PDF...: the document's handout written as one PDF file, as
// varnel-run --pdf writes it, to a file the user names.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/page_device.h"

namespace varnel {

class Document;

// The file dialog, then the file, on the locale's paper. Refused, with the
// document's message, while the document's program runs.
void ExportHandoutCommand(Document& document, QWidget* parent);

// Writes the handout to path without dialogs and without the refusal: what
// the command and tests share. The old file of that name stays until the
// new one is written completely; false after a message box when it could
// not be.
bool WriteHandoutFile(Document& document, const QString& path, PageSize size);

}  // namespace varnel
