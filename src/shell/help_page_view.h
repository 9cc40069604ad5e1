// The text browser of the help window: it fetches the pages behind "help:"
// links from the help book itself, so that following a link, Back and
// Forward are the browser's own, and a link's fragment scrolls to its place.
// The manual's pictures come from the folder manual/pictures of the help
// folder; a web link clicked is opened by the desktop.
#pragma once

#include <QTextBrowser>
#include <cstdint>
#include <functional>
#include <string>

namespace varnel {

struct HelpPage;

class HelpPageView : public QTextBrowser {
  Q_OBJECT

 public:
  using PageSource = std::function<HelpPage(std::uint32_t context)>;

  // helpDirectory ends with a separator.
  HelpPageView(PageSource pages, std::string helpDirectory, QWidget* parent);

  void ShowContext(std::uint32_t context, const std::string& fragment = {});

 protected:
  QVariant loadResource(int type, const QUrl& name) override;
  // Links that are no help link lead nowhere, rather than to an empty page.
  void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

 private:
  PageSource pages_;
  std::string helpDirectory_;
};

}  // namespace varnel
