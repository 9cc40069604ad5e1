// The help window over the help files of the build: it opens pages by
// context number, follows links, goes back and forward, finds pages through
// its filter, and says where it looked when the files are missing.
#include "shell/help_browser.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include "help/help_contexts.h"
#include "script/state_codes.h"

namespace varnel {

namespace {

// Drives a real HelpBrowser through its child widgets: the tests find the page, the filter and the
// list by object name, send them clicks and keys, and read back plain text, window title or scroll
// position. Every test builds its own browser, so no history or filter text carries over from one
// to the next. Two tests point the browser at another folder, one that does not exist and one
// filled by the test itself. The folder's path is joined by plain concatenation, so
// VARNEL_RUNTIME_DIR has to end with a slash.
const std::string HELP_DIRECTORY = std::string(VARNEL_RUNTIME_DIR) + "help/";

// Relies on the browser having a QTextBrowser named helpPage; findChild searches the whole widget
// tree, so its depth in the layout does not matter.
QTextBrowser& Page(HelpBrowser& browser) { return *browser.findChild<QTextBrowser*>("helpPage"); }

QString PageText(HelpBrowser& browser) { return Page(browser).document()->toPlainText(); }

// The point of the first link whose text is shown, in the page's viewport.
QPoint LinkPoint(QTextBrowser& page, const QString& shown) {
  // A fragment is a run of text in one format, and the shown text must equal the whole run: a link
  // that is partly bold would be split and not be found.
  for (QTextBlock block = page.document()->begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextFragment piece = fragment.fragment();
      if (!piece.charFormat().isAnchor() || piece.text() != shown) continue;
      QTextCursor cursor(page.document());
      // One past the start lies between the link's first two characters, so the cursor's rectangle
      // falls inside the link and not on its edge.
      cursor.setPosition(piece.position() + 1);
      page.setTextCursor(cursor);
      // Scrolling has to come before cursorRect, which answers in viewport coordinates and would
      // otherwise give a point outside the visible part.
      page.ensureCursorVisible();
      return page.cursorRect(cursor).center();
    }
  }
  // The null point means no such link; callers check isNull before they click.
  return {};
}

}  // namespace

// Qt Test runs the private slots in the order declared, and calls a slot ending in _data first to
// fill the rows for the test of the same name.
class HelpBrowserTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void ShowContextOpensThePageOfTheContext_data();
  void ShowContextOpensThePageOfTheContext();
  void ClickingALinkOpensItsPageAndBackReturns();
  void FilterKeepsMatchingPagesAndEnterOpensTheFirst_data();
  void FilterKeepsMatchingPagesAndEnterOpensTheFirst();
  void NamesStartingWithTheTextAreListedFirst_data();
  void NamesStartingWithTheTextAreListedFirst();
  void MissingFilesGiveOnePageSayingWhereTheyWereLookedFor();
  void LinksOutsideHelpLeaveThePage();
  void CloseHidesTheWindow();
  void ManualPagesScrollToTheirPlaceAndShowTheirPictures();
};

void HelpBrowserTest::ShowContextOpensThePageOfTheContext_data() {
  QTest::addColumn<quint32>("context");
  QTest::addColumn<QString>("shown");
  // FunctionContext takes a function's number, so these rows depend on 0 staying SIN and 70
  // staying CLEARVIEW.
  QTest::newRow("SIN") << quint32(FunctionContext(0)) << "SIN(x)";
  QTest::newRow("CLEARVIEW") << quint32(FunctionContext(70)) << "CLEARVIEW(ignored)";
  QTest::newRow("no function") << quint32(HELP_NO_FUNCTION) << "No function at the caret";
  QTest::newRow("error report") << quint32(StateContext(STATE_INVALID_TYPE)) << "Invalid type";
  QTest::newRow("SENDMSG and ABORT") << quint32(HELP_SEND_MESSAGE) << "Messages from a program";
  QTest::newRow("index") << quint32(HELP_INDEX) << "Mathematical functions";
  QTest::newRow("using help") << quint32(HELP_USING_HELP) << "Moving around";
  QTest::newRow("unknown") << quint32(0x123) << "There is no help page for context 0x123";
}

void HelpBrowserTest::ShowContextOpensThePageOfTheContext() {
  QFETCH(quint32, context);
  QFETCH(QString, shown);
  HelpBrowser browser(HELP_DIRECTORY);
  browser.ShowContext(context);
  QVERIFY(browser.isVisible());
  QVERIFY2(PageText(browser).contains(shown), qPrintable(PageText(browser)));
}

void HelpBrowserTest::ClickingALinkOpensItsPageAndBackReturns() {
  HelpBrowser browser(HELP_DIRECTORY);
  browser.ShowIndex();
  QVERIFY(browser.windowTitle().startsWith("Index"));
  QTextBrowser& page = Page(browser);
  const QPoint link = LinkPoint(page, "STRLEN");
  QVERIFY(!link.isNull());
  QTest::mouseClick(page.viewport(), Qt::LeftButton, {}, link);
  QVERIFY2(PageText(browser).contains("STRLEN(text)"), qPrintable(PageText(browser)));
  QVERIFY(browser.windowTitle().startsWith("STRLEN"));

  // A link inside a function's page: its error message.
  const QPoint message = LinkPoint(page, "Invalid type");
  QVERIFY(!message.isNull());
  QTest::mouseClick(page.viewport(), Qt::LeftButton, {}, message);
  QVERIFY(PageText(browser).contains("What usually causes it"));

  // The history now holds the index, STRLEN and the error message, with the last one shown. Two
  // steps back therefore reach the index, and one forward returns to STRLEN.
  page.backward();
  QVERIFY(PageText(browser).contains("STRLEN(text)"));
  page.backward();
  QVERIFY(PageText(browser).contains("Mathematical functions"));
  page.forward();
  QVERIFY(PageText(browser).contains("STRLEN(text)"));
}

void HelpBrowserTest::FilterKeepsMatchingPagesAndEnterOpensTheFirst_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QStringList>("listed");
  QTest::newRow("name") << "getfunc" << QStringList{"Control and the value stack", "GETFUNCDEF"};
  // Neither TAN nor ATAN holds the typed word in its name, so the match has to come from the
  // summary, and capitals must not matter.
  QTest::newRow("summary") << "TANGENT" << QStringList{"Mathematical functions", "TAN", "ATAN"};
  QTest::newRow("section") << "user interaction"
                           << QStringList{"User interaction", "SENDMSG", "ABORT", "GETUSERINPUT",
                                          "ASKUSERYESNO"};
  QTest::newRow("nothing") << "no page says this" << QStringList{};
}

void HelpBrowserTest::FilterKeepsMatchingPagesAndEnterOpensTheFirst() {
  QFETCH(QString, typed);
  QFETCH(QStringList, listed);
  HelpBrowser browser(HELP_DIRECTORY);
  // Starts on a page that no row's search opens, so that "Moving around" still being shown proves
  // Enter did nothing when the list is empty.
  browser.ShowUsingHelp();
  auto* filter = browser.findChild<QLineEdit*>("helpFilter");
  auto* list = browser.findChild<QListWidget*>("helpIndexList");
  QVERIFY(filter != nullptr && list != nullptr);
  QTest::keyClicks(filter, typed);
  QStringList shown;
  for (int row = 0; row < list->count(); ++row) {
    // The filter hides rows and keeps them in the list, so count() alone would not tell what the
    // user sees.
    if (!list->item(row)->isHidden()) shown << list->item(row)->text();
  }
  QCOMPARE(shown, listed);
  // For "getfunc" the rows are a heading and then GETFUNCDEF, so the page must contain
  // "GETFUNCDEF(".
  QTest::keyClick(filter, Qt::Key_Return);
  // The first page listed after its section's heading, or no change.
  const QString expected = listed.isEmpty() ? "Moving around" : listed[1] + "(";
  QVERIFY2(PageText(browser).contains(expected), qPrintable(PageText(browser)));
  filter->clear();
  for (int row = 0; row < list->count(); ++row) QVERIFY(!list->item(row)->isHidden());
}

// Each row names only the leading pages; what follows them is not checked. For "line", LINETO
// starts with the text, RLINETO holds it, and FGRCOLOR has it nowhere in its name.
void HelpBrowserTest::NamesStartingWithTheTextAreListedFirst_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QStringList>("first");
  // Summaries of pages earlier in the index hold the text too ("which").
  QTest::newRow("whi") << "whi" << QStringList{"WHILE"};
  QTest::newRow("pos") << "pos" << QStringList{"POS"};
  // A name that holds the text comes before a summary that does.
  QTest::newRow("line") << "line" << QStringList{"LINETO", "RLINETO", "FGRCOLOR"};
  QTest::newRow("upper case") << "SETC" << QStringList{"SETCONFIG"};
}

// The pages listed, headings left out, first to last; Enter opens the first.
// The section of the best match comes first, and in each section the best
// matches lead.
void HelpBrowserTest::NamesStartingWithTheTextAreListedFirst() {
  QFETCH(QString, typed);
  QFETCH(QStringList, first);
  HelpBrowser browser(HELP_DIRECTORY);
  browser.ShowUsingHelp();
  auto* filter = browser.findChild<QLineEdit*>("helpFilter");
  auto* list = browser.findChild<QListWidget*>("helpIndexList");
  QTest::keyClicks(filter, typed);
  QStringList pages;
  for (int row = 0; row < list->count(); ++row) {
    const QListWidgetItem* item = list->item(row);
    // Headings are told from pages by their flags: a heading cannot be selected.
    if (!item->isHidden() && (item->flags() & Qt::ItemIsSelectable)) pages << item->text();
  }
  // If fewer pages are listed than expected, mid gives a shorter list and the comparison fails, so
  // first[0] below is a page that was really listed.
  QCOMPARE(pages.mid(0, first.size()), first);
  QTest::keyClick(filter, Qt::Key_Return);
  QVERIFY2(PageText(browser).contains(first[0] + "("), qPrintable(PageText(browser)));
}

void HelpBrowserTest::MissingFilesGiveOnePageSayingWhereTheyWereLookedFor() {
  HelpBrowser browser("/no/such/folder/");
  // A braced list in a loop needs one element type, so the constants must have the same type as
  // FunctionContext's result.
  for (const std::uint32_t context : {FunctionContext(0), HELP_INDEX, HELP_SEND_MESSAGE}) {
    browser.ShowContext(context);
    const QString text = PageText(browser);
    QVERIFY2(text.contains("Help files not found"), qPrintable(text));
    QVERIFY2(text.contains("/no/such/folder/"), qPrintable(text));
  }
  QVERIFY(!browser.findChild<QLineEdit*>("helpFilter")->isEnabled());
}

void HelpBrowserTest::LinksOutsideHelpLeaveThePage() {
  HelpBrowser browser(HELP_DIRECTORY);
  browser.ShowContext(FunctionContext(0));
  const QString title = browser.windowTitle();
  for (const char* link : {"https://example.org/", "file:///etc/passwd", "help:index"}) {
    // Sets the source directly, as following a link would, because the help pages need not contain
    // such links.
    Page(browser).setSource(QUrl(link));
    QVERIFY2(PageText(browser).contains("SIN(x)"), link);
    QCOMPARE(browser.windowTitle(), title);
  }
  // A refused link must not enter the history either, or Back would become available without a
  // page having changed.
  QVERIFY(!Page(browser).isBackwardAvailable());
}

void HelpBrowserTest::CloseHidesTheWindow() {
  HelpBrowser browser(HELP_DIRECTORY);
  browser.ShowUsingHelp();
  QVERIFY(browser.isVisible());
  // The browser lives on the stack, so closing may only hide it; the same object is shown again
  // below.
  QVERIFY(browser.close());
  QVERIFY(!browser.isVisible());
  browser.ShowContext(HELP_INDEX);
  QVERIFY(browser.isVisible());
}

// A help folder of the build's files with a chapter of the manual that has
// a picture and a section far down.
void HelpBrowserTest::ManualPagesScrollToTheirPlaceAndShowTheirPictures() {
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const QString help = folder.path() + "/help/";
  // QFile::copy and QImage::save create no folders, so the whole path has to exist first.
  QVERIFY(QDir().mkpath(help + "manual/pictures"));
  for (const char* name : {"functions.txt", "states.txt"}) {
    QVERIFY(QFile::copy(QString::fromStdString(HELP_DIRECTORY) + name, help + name));
  }
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  QVERIFY(picture.save(help + "manual/pictures/axes.png"));
  QString chapter = "# Drawing\n\n![Axes](pictures/axes.png)\n\n";
  // The 200 paragraphs push the Recipes section far below the first screen, so that reaching it
  // needs a real scroll.
  for (int line = 0; line < 200; ++line) chapter += QString("Line %1.\n\n").arg(line);
  chapter += "## Recipes\n\nThe end. See [the top](#drawing).\n";
  QFile file(help + "manual/drawing.md");
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(chapter.toUtf8());
  // Closing flushes the text to disk before the browser reads the chapter.
  file.close();

  HelpBrowser browser(help.toStdString());
  browser.ShowContext(ManualContext(5));
  QTextBrowser& page = Page(browser);
  QVERIFY2(PageText(browser).contains("Line 199."), qPrintable(PageText(browser)));
  QCOMPARE(page.verticalScrollBar()->value(), 0);
  // The chapter names pictures/axes.png, but the page's document knows the image as
  // picture:axes.png. The size of 40 by 30 shows that the file itself was loaded.
  const QVariant shown =
      page.document()->resource(QTextDocument::ImageResource, QUrl("picture:axes.png"));
  QCOMPARE(shown.value<QImage>().size(), QSize(40, 30));

  // The index's line of a section opens the page at the section.
  auto* filter = browser.findChild<QLineEdit*>("helpFilter");
  filter->setText("Recipes");
  QTest::keyClick(filter, Qt::Key_Return);
  const int far = page.verticalScrollBar()->value();
  // The scroll bar counts pixels: 1000 is only 5 for each of the 200 paragraphs, yet far from the
  // 0 seen when the chapter opened.
  QVERIFY2(far > 1000, qPrintable(QString::number(far)));
  // The title names the chapter, not the section that was searched for.
  QVERIFY(browser.windowTitle().startsWith("Drawing"));
  // A link to a place in the same page scrolls back up.
  const QPoint top = LinkPoint(page, "the top");
  QVERIFY(!top.isNull());
  QTest::mouseClick(page.viewport(), Qt::LeftButton, {}, top);
  // A few pixels are allowed, since the heading need not lie exactly at the document's top edge.
  QVERIFY2(page.verticalScrollBar()->value() < 20,
           qPrintable(QString::number(page.verticalScrollBar()->value())));
}

}  // namespace varnel

// Makes a main that creates the QApplication before the tests, as widgets require.
QTEST_MAIN(varnel::HelpBrowserTest)
#include "help_browser_test.moc"
