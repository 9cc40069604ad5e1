/*
 * Turns a context number into a help link and, when the browser loads such a link, turns it back
 * into the number and has pages_ supply the HTML.
 */
#include "shell/help_page_view.h"

#include <optional>
#include <utility>

#include "help/help_book.h"
#include "help/help_contexts.h"

namespace varnel {

HelpPageView::HelpPageView(PageSource pages, QWidget* parent)
    : QTextBrowser(parent), pages_(std::move(pages)) {
  setObjectName("helpPage");
  setOpenExternalLinks(false);
}

void HelpPageView::ShowContext(std::uint32_t context) {
  setSource(QUrl(QString::fromStdString(HelpLink(context))), QTextDocument::HtmlResource);
}

void HelpPageView::doSetSource(const QUrl& name, QTextDocument::ResourceType /*type*/) {
  // Returning before the base call leaves the current page and the history untouched.
  if (!ParseHelpLink(name.toString().toStdString())) return;
  // The caller's type is ignored: a help link is always loaded as HTML.
  QTextBrowser::doSetSource(name, QTextDocument::HtmlResource);
}

QVariant HelpPageView::loadResource(int type, const QUrl& name) {
  const std::optional<std::uint32_t> context = ParseHelpLink(name.toString().toStdString());
  if (!context || (type != QTextDocument::HtmlResource && type != QTextDocument::UnknownResource)) {
    // Pages hold no pictures or style sheets; anything else stays unknown.
    return QTextBrowser::loadResource(type, name);
  }
  return QString::fromStdString(pages_(*context).html);
}

}  // namespace varnel
