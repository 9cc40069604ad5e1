/*
 * Turns the parts a window system supplies into views of a document. Both parts are tested first,
 * as TextView uses its own without a test; when one is missing, the result is null.
 */
#include "views/view_factory.h"

#include "views/graphics_view.h"
#include "views/text_view.h"

namespace varnel {

std::unique_ptr<DocumentWindow> ViewFactory::MakeTextWindow(Document& document) {
  TextWindowParts parts = windows_.MakeTextWindow();
  if (parts.frame == nullptr || parts.edit == nullptr) return nullptr;
  return std::make_unique<TextView>(document, std::move(parts));
}

std::unique_ptr<DocumentWindow> ViewFactory::MakeGraphicsWindow(Document& document) {
  GraphicsWindowParts parts = windows_.MakeGraphicsWindow();
  if (parts.frame == nullptr || parts.surface == nullptr) return nullptr;
  return std::make_unique<GraphicsView>(document, std::move(parts));
}

}  // namespace varnel
