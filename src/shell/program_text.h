// Program texts are 8-bit bytes (Latin-1) with CR LF line breaks; Qt's
// widgets hold Unicode with plain line feeds. These turn one into the other
// at the edge of every widget that shows or edits such a text: edit
// controls, captions, menus, dialogs, message boxes and printing. Every
// byte but the line breaks passes unchanged, NUL and 0xA0 included. File
// names are not program text: file_names.h converts them.
#pragma once

#include <QString>
#include <string>
#include <string_view>

class QTextDocument;

namespace varnel {

// The bytes as Latin-1 characters, with CR LF (and a lone CR) as a line feed.
QString ProgramTextToWidget(std::string_view bytes);

// The widget's text as Latin-1 bytes with CR LF line breaks. Characters
// beyond Latin-1 have no byte and become '?'.
std::string WidgetTextToProgram(const QString& text);

// A single line: the bytes as Latin-1 characters and back, one '?' for each
// character beyond Latin-1.
QString Latin1ToWidget(std::string_view bytes);
std::string WidgetToLatin1(const QString& text);

// A document's characters as they stand: unlike toPlainText, a no-break
// space stays a no-break space (byte 0xA0 is a character of program texts).
QString RawPlainText(const QTextDocument& document);

}  // namespace varnel
