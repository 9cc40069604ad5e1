/*
 * Finds what a child window holds by run-time casts on its widget and document window; a null or
 * differently typed object gives null.
 */
#include "shell/child_window_content.h"

#include "views/view.h"

namespace varnel {

QPlainTextEdit* TextEditOf(const ChildWindow& window) {
  return qobject_cast<QPlainTextEdit*>(window.widget());
}

GraphicsWidget* GraphicsWidgetOf(const ChildWindow& window) {
  return qobject_cast<GraphicsWidget*>(window.widget());
}

View* ViewOf(const ChildWindow& window) { return dynamic_cast<View*>(window.documentWindow); }

}  // namespace varnel
