/*
 * Shows the help book in a window with a page view on the right and a filtered index on the left.
 * The constructor loads the book once; each page is then fetched by context number through the
 * callback given to the page view. Typing in the filter rebuilds the index list from the book, and
 * choosing an entry sends its context and fragment to the page view. The window title follows the
 * page view's source, however the page was reached. Without a book the index stays empty and
 * disabled, and a page about the missing files stands in for each one.
 */
#include "shell/help_browser.h"

#include <QAction>
#include <QFont>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "help/help_book.h"
#include "help/help_contexts.h"
#include "shell/help_page_view.h"

namespace varnel {

namespace {

// What a list item carries for its page. An item without a context is a heading; see IsHeading.
constexpr int CONTEXT_ROLE = Qt::UserRole;
constexpr int FRAGMENT_ROLE = Qt::UserRole + 1;
constexpr const char* WINDOW_TITLE = "Varnel Help";

}  // namespace

HelpBrowser::HelpBrowser(const std::string& helpDirectory, QWidget* parent)
    : QWidget(parent, Qt::Window), helpDirectory_(helpDirectory) {
  // Null when the files could not be read, with the reason in problem_. The list is filled last
  // because it needs the widgets that BuildWindow makes.
  book_ = LoadHelpBook(helpDirectory_, problem_);
  BuildWindow();
  FillIndexList(QString());
}

// Defined here, where HelpBook is a complete type: the unique_ptr cannot delete it from the
// header, which only declares it.
HelpBrowser::~HelpBrowser() = default;

void HelpBrowser::BuildWindow() {
  setObjectName("helpBrowser");
  setWindowTitle(WINDOW_TITLE);
  resize(1040, 680);

  // Made before the tool bar, whose actions connect to it. The callback looks at book_ at each
  // call, so the page view needs no knowledge of a missing book.
  pageView_ = new HelpPageView(
      [this](std::uint32_t context) {
        return book_ ? book_->PageFor(context) : MissingHelpFilesPage(helpDirectory_, problem_);
      },
      helpDirectory_, this);
  // Also emitted for links, Back and Forward, which do not pass through ShowContext.
  connect(pageView_, &QTextBrowser::sourceChanged, this, &HelpBrowser::UpdateTitle);

  auto* splitter = new QSplitter;
  splitter->addWidget(BuildIndexPane());
  splitter->addWidget(pageView_);
  // Width gained by enlarging the window goes to the page; the index keeps its own.
  splitter->setStretchFactor(1, 1);
  // Wide enough for the manual's sections, "Drawing › The coordinate system".
  splitter->setSizes({320, 720});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(BuildToolBar());
  layout->addWidget(splitter);
}

QToolBar* HelpBrowser::BuildToolBar() {
  auto* tools = new QToolBar(this);
  back_ = tools->addAction(tr("&Back"), pageView_, &QTextBrowser::backward);
  back_->setShortcut(QKeySequence::Back);
  // Both start disabled, as there is no history yet; the page view's signals below switch them
  // from then on.
  back_->setEnabled(false);
  forward_ = tools->addAction(tr("&Forward"), pageView_, &QTextBrowser::forward);
  forward_->setShortcut(QKeySequence::Forward);
  forward_->setEnabled(false);
  tools->addAction(tr("&Index"), this, &HelpBrowser::ShowIndex);
  connect(pageView_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
  connect(pageView_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
  return tools;
}

QWidget* HelpBrowser::BuildIndexPane() {
  filter_ = new QLineEdit;
  filter_->setObjectName("helpFilter");
  filter_->setPlaceholderText(tr("Find a page"));
  filter_->setClearButtonEnabled(true);
  connect(filter_, &QLineEdit::textChanged, this, &HelpBrowser::ApplyFilter);
  connect(filter_, &QLineEdit::returnPressed, this, &HelpBrowser::OpenFirstListed);

  indexList_ = new QListWidget;
  indexList_->setObjectName("helpIndexList");
  indexList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Activation covers the Enter key, the click signal a single mouse click on desktops where that
  // does not activate an item.
  connect(indexList_, &QListWidget::itemActivated, this, &HelpBrowser::OpenListed);
  connect(indexList_, &QListWidget::itemClicked, this, &HelpBrowser::OpenListed);

  auto* pane = new QWidget;
  auto* layout = new QVBoxLayout(pane);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(filter_);
  layout->addWidget(indexList_);
  return pane;
}

namespace {

// How well a page answers the filter's text, best first: its name begins
// with the text, its name holds it, its section or summary holds it.
enum class Match { NAME_START, NAME, TEXT, NONE };

Match MatchOf(const IndexEntry& entry, const QString& wanted) {
  // One equal rank for the whole index, so the stable sorts in RankedSections leave its order
  // alone.
  if (wanted.isEmpty()) return Match::TEXT;
  const QString name = QString::fromStdString(entry.label);
  // The tests run from best to worst and the first hit decides. For "line", a page named
  // "LineWidth" gives NAME_START, "Polyline" gives NAME, and a page with the word only in its
  // summary gives TEXT.
  if (name.startsWith(wanted, Qt::CaseInsensitive)) return Match::NAME_START;
  if (name.contains(wanted, Qt::CaseInsensitive)) return Match::NAME;
  // A section found by its own title shows all its pages; a page is also
  // found by what it does.
  if (QString::fromStdString(entry.section).contains(wanted, Qt::CaseInsensitive) ||
      QString::fromStdString(entry.summary).contains(wanted, Qt::CaseInsensitive)) {
    return Match::TEXT;
  }
  return Match::NONE;
}

// The pages of one section that match, and how well the best of them does.
struct ListedSection {
  // This and the entries in pages point into the index given to RankedSections and must not
  // outlive it.
  const std::string* title;
  Match best = Match::NONE;
  std::vector<std::pair<Match, const IndexEntry*>> pages;
};

// The sections in index order, those with the best matches first, and in
// each the pages the same way; without a text, the whole index as it is.
std::vector<ListedSection> RankedSections(const std::vector<IndexEntry>& index,
                                          const QString& wanted) {
  std::vector<ListedSection> sections;
  for (const IndexEntry& entry : index) {
    const Match match = MatchOf(entry, wanted);
    if (match == Match::NONE) continue;
    // Only the last section is compared, so the entries of a section must stand together in the
    // index; a title that came back later would start a second heading.
    if (sections.empty() || *sections.back().title != entry.section) {
      sections.push_back({&entry.section, Match::NONE, {}});
    }
    ListedSection& section = sections.back();
    section.pages.emplace_back(match, &entry);
    // The smaller value is the better match, since Match is declared best first. NONE, the
    // largest, gives way to the first page added.
    section.best = std::min(section.best, match);
  }
  const auto byMatch = [](const auto& a, const auto& b) { return a.first < b.first; };
  for (ListedSection& section : sections) {
    std::stable_sort(section.pages.begin(), section.pages.end(), byMatch);
  }
  // Stable, so equal sections keep index order: with best matches TEXT, NAME, TEXT the second
  // section moves to the front and the other two stay as they were.
  std::stable_sort(sections.begin(), sections.end(),
                   [](const ListedSection& a, const ListedSection& b) { return a.best < b.best; });
  return sections;
}

}  // namespace

void HelpBrowser::FillIndexList(const QString& wanted) {
  indexList_->clear();
  const bool haveBook = book_ != nullptr;
  filter_->setEnabled(haveBook);
  indexList_->setEnabled(haveBook);
  if (!haveBook) return;
  for (const ListedSection& section : RankedSections(book_->Index(), wanted)) {
    // A heading is shown, not chosen: it carries no context.
    auto* heading = new QListWidgetItem(QString::fromStdString(*section.title), indexList_);
    // Enabled but not selectable. It can still be clicked, which is why OpenListed tests for
    // headings.
    heading->setFlags(Qt::ItemIsEnabled);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    for (const auto& [match, entry] : section.pages) {
      auto* item = new QListWidgetItem(QString::fromStdString(entry->label), indexList_);
      item->setData(CONTEXT_ROLE, static_cast<qulonglong>(entry->context));
      item->setData(FRAGMENT_ROLE, QString::fromStdString(entry->fragment));
      item->setToolTip(QString::fromStdString(entry->summary));
    }
  }
}

bool HelpBrowser::IsHeading(const QListWidgetItem& item) {
  // A role that was never set reads as an invalid QVariant, so this holds for context 0 too.
  return !item.data(CONTEXT_ROLE).isValid();
}

void HelpBrowser::ApplyFilter(const QString& text) { FillIndexList(text.trimmed()); }

void HelpBrowser::OpenFirstListed() {
  // Row 0 is a heading whenever the list has entries, so the search normally ends at row 1. With
  // no match the list is empty and Return does nothing.
  for (int row = 0; row < indexList_->count(); ++row) {
    QListWidgetItem* item = indexList_->item(row);
    if (!item->isHidden() && !IsHeading(*item)) {
      indexList_->setCurrentItem(item);
      OpenListed(item);
      return;
    }
  }
}

void HelpBrowser::OpenListed(QListWidgetItem* item) {
  if (item == nullptr || IsHeading(*item)) return;
  pageView_->ShowContext(static_cast<std::uint32_t>(item->data(CONTEXT_ROLE).toULongLong()),
                         item->data(FRAGMENT_ROLE).toString().toStdString());
}

void HelpBrowser::UpdateTitle(const QUrl& source) {
  // A source that is no help link has no page to name, and the plain title is shown.
  const std::optional<std::uint32_t> context = ParseHelpLink(source.toString().toStdString());
  if (!context) {
    setWindowTitle(WINDOW_TITLE);
    return;
  }
  // The page is fetched once more just for its title, from the same place as the page view's
  // callback.
  const HelpPage page =
      book_ ? book_->PageFor(*context) : MissingHelpFilesPage(helpDirectory_, problem_);
  setWindowTitle(QString::fromStdString(page.title) + " - " + WINDOW_TITLE);
}

void HelpBrowser::ShowContext(std::uint32_t context) {
  pageView_->ShowContext(context);
  BringToFront();
}

void HelpBrowser::BringToFront() {
  show();
  raise();
  activateWindow();
}

void HelpBrowser::ShowIndex() { ShowContext(HELP_INDEX); }

void HelpBrowser::ShowUsingHelp() { ShowContext(HELP_USING_HELP); }

}  // namespace varnel
