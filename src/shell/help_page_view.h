// The text browser of the help window: it fetches the pages behind "help:"
// links from the help book itself, so that following a link, Back and
// Forward are the browser's own.
#pragma once

#include <QTextBrowser>
#include <cstdint>
#include <functional>

namespace varnel {

struct HelpPage;

class HelpPageView : public QTextBrowser {
  Q_OBJECT

 public:
  using PageSource = std::function<HelpPage(std::uint32_t context)>;

  HelpPageView(PageSource pages, QWidget* parent);

  void ShowContext(std::uint32_t context);

 protected:
  QVariant loadResource(int type, const QUrl& name) override;
  // Links that are no help link lead nowhere, rather than to an empty page.
  void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

 private:
  PageSource pages_;
};

}  // namespace varnel
