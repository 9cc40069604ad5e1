// What a child window shows: a text view's edit or a graphics view's
// picture, and the view itself once the window factory has linked it.
#pragma once

#include <QPlainTextEdit>

#include "shell/child_window.h"
#include "shell/graphics_widget.h"

namespace varnel {

class View;

// The edit of a text window; null for any other window.
QPlainTextEdit* TextEditOf(const ChildWindow& window);
// The picture widget of a graphics window; null for any other window.
GraphicsWidget* GraphicsWidgetOf(const ChildWindow& window);
// The text view or graphics view shown; null before the factory linked it
// and after the view is gone.
View* ViewOf(const ChildWindow& window);

}  // namespace varnel
