#include "shell/help_page_view.h"

#include <QDesktopServices>
#include <QImage>
#include <optional>
#include <utility>

#include "help/help_book.h"
#include "help/help_contexts.h"
#include "help/manual.h"

namespace varnel {

HelpPageView::HelpPageView(PageSource pages, std::string helpDirectory, QWidget* parent)
    : QTextBrowser(parent), pages_(std::move(pages)), helpDirectory_(std::move(helpDirectory)) {
  setObjectName("helpPage");
  setOpenExternalLinks(false);
  // Only a click hands a web link to the desktop; a page set by the program
  // never leaves the help.
  connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& link) {
    if (link.scheme() == "http" || link.scheme() == "https") QDesktopServices::openUrl(link);
  });
}

void HelpPageView::ShowContext(std::uint32_t context, const std::string& fragment) {
  setSource(QUrl(QString::fromStdString(HelpLink(context, fragment))), QTextDocument::HtmlResource);
}

void HelpPageView::doSetSource(const QUrl& name, QTextDocument::ResourceType /*type*/) {
  // Returning before the base call leaves the current page and the history untouched.
  if (!ParseHelpLink(name.toString().toStdString())) return;
  // The caller's type is ignored: a help link is always loaded as HTML.
  QTextBrowser::doSetSource(name, QTextDocument::HtmlResource);
}

QVariant HelpPageView::loadResource(int type, const QUrl& name) {
  const std::string link = name.toString().toStdString();
  if (type == QTextDocument::ImageResource) {
    const std::optional<std::string> picture = ParsePictureLink(link);
    if (!picture) return QTextBrowser::loadResource(type, name);
    const QImage image(QString::fromStdString(helpDirectory_ + HELP_MANUAL_FOLDER +
                                              MANUAL_PICTURES_FOLDER + *picture));
    // A picture that cannot be read shows as the viewer's empty frame.
    return image.isNull() ? QVariant() : QVariant(image);
  }
  const std::optional<std::uint32_t> context = ParseHelpLink(link);
  if (!context || (type != QTextDocument::HtmlResource && type != QTextDocument::UnknownResource)) {
    // Pages hold no style sheets; anything else stays unknown.
    return QTextBrowser::loadResource(type, name);
  }
  return QString::fromStdString(pages_(*context).html);
}

}  // namespace varnel
