// The workbench as a user drives it: example documents opened in the main
// window, the real commands triggered through their actions, and every box
// and dialog answered as it comes up.
#include "shell/workbench.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QWhatsThis>
#include <QWindow>
#include <QtTest>

#include "documents/document.h"
#include "documents/workspace.h"
#include "help/help_contexts.h"
#include "modal_answers.h"
#include "platform/frame_window.h"
#include "script/state_codes.h"
#include "shell/child_window.h"
#include "shell/child_window_content.h"
#include "shell/command_ids.h"
#include "shell/find_dialog.h"
#include "shell/graphics_widget.h"
#include "shell/help_browser.h"
#include "shell/main_window.h"
#include "shell/mdi_frame_window.h"
#include "shell/smooth_pictures_setting.h"
#include "views/bitmap_export.h"
#include "views/graphics_view.h"
#include "views/view.h"

namespace varnel {
namespace {

using testing::ModalAnswers;

QString TextOf(const std::string& text) { return QString::fromLatin1(text.c_str()); }

// A copy of an example in a folder of its own, so that it can be saved.
QString CopyExample(const QTemporaryDir& folder, const QString& name) {
  const QDir from(QString(VARNEL_EXAMPLES) + "/" + name);
  for (const QString& file : from.entryList(QDir::Files)) {
    QFile::copy(from.filePath(file), folder.filePath(file));
  }
  return folder.filePath(name + ".vnl");
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A document whose main program never ends by itself, with one text view.
QString WriteLoopDocument(const QTemporaryDir& folder, const QString& name) {
  WriteFile(folder.filePath(name + ".tml"),
            "[Description]\nNoOfViews=1\nMainProgramFileName=" + name.toLatin1() +
                ".prg\n[View0]\nTitleText=Out\nTypeOfView=1\nProgramFileName=out.prg\n");
  WriteFile(folder.filePath(name + ".prg"), "WHILE({1}, {1})");
  WriteFile(folder.filePath("out.prg"), "PRINT(\"out\")");
  WriteFile(folder.filePath(name + ".vnl"), "");
  WriteFile(folder.filePath(name + ".ini"),
            "[Description]\nNoOfWindows=0\nTemplateFile=" + name.toLatin1() + ".tml\n");
  return folder.filePath(name + ".vnl");
}

QStringList MenuTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) {
    if (action->isVisible()) texts.append(action->isSeparator() ? "-" : action->text());
  }
  return texts;
}

QMenu* MenuNamed(MainWindow& window, const QString& title) {
  for (QMenu* menu : window.findChildren<QMenu*>()) {
    if (menu->title() == title) return menu;
  }
  return nullptr;
}

// The help window, once help was asked for and while it is shown.
HelpBrowser* OpenHelpWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* help = qobject_cast<HelpBrowser*>(window);
    if (help != nullptr && help->isVisible()) return help;
  }
  return nullptr;
}

// A font's size in the unit it was set in.
double SizeOf(const QFont& font) {
  return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
}

// The different colours of a picture's pixels.
int ColourCount(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  QSet<QRgb> colours;
  for (int y = 0; y < rgb.height(); ++y) {
    for (int x = 0; x < rgb.width(); ++x) colours.insert(rgb.pixel(x, y));
  }
  return static_cast<int>(colours.size());
}

QStringList Captions(const Document& document) {
  QStringList captions;
  for (const auto& window : document.Windows()) captions.append(TextOf(window->Frame().Caption()));
  return captions;
}

}  // namespace

class WorkbenchTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Workbench> workbench_;
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<QTemporaryDir> settings_;
  // Every test answers its boxes; one that comes unasked is cancelled and
  // fails the test.
  std::unique_ptr<ModalAnswers> answers_;

  MainWindow& Window() { return workbench_->Window(); }
  // The title as the desktop shows it, with the modified mark made.
  QString ShownTitle() { return Window().windowHandle()->title(); }
  static ChildWindow& ShellChildOf(DocumentWindow& window) {
    return *dynamic_cast<MdiFrameWindow&>(window.Frame()).Window();
  }
  Workspace& Documents() { return workbench_->GetWorkspace(); }
  void Trigger(int id) { Window().Action(id)->trigger(); }

 private Q_SLOTS:
  // The recent-file list goes to settings of the test's own.
  void initTestCase() {
    settings_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", settings_->path().toLocal8Bit());
  }
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QSettings().remove("Recent File List");
    answers_ = std::make_unique<ModalAnswers>();
    workbench_ = std::make_unique<Workbench>(VARNEL_RUNTIME_DIR, "");
    Window().show();
  }
  void cleanup() {
    workbench_.reset();
    QCOMPARE(answers_->unexpected, QStringList());
    QVERIFY(answers_->Done());
  }

  void OpensAnExampleWithItsSavedWindows() {
    Document* document = Window().OpenDocumentFile(CopyExample(*folder_, "table-of-values"));
    QVERIFY(document != nullptr);
    QCOMPARE(Captions(*document),
             QStringList({"Main Input - table-of-values.vnl", "Table - table-of-values.vnl",
                          "Summary - table-of-values.vnl"}));
    QCOMPARE(Window().MdiArea().subWindowList().size(), 3);
    QCOMPARE(ShownTitle(), QString("Varnel - table-of-values.vnl"));
  }

  // Without a document on the command line the Open dialog comes at once;
  // cancelled, the workbench runs on with no document.
  void StartingWithoutADocumentAsksForOne() {
    answers_->Cancel();
    workbench_->Start();
    QTRY_VERIFY(answers_->Done());
    QCOMPARE(answers_->seen, QStringList({"Open Equation"}));
    QVERIFY(Window().isVisible());
    QVERIFY(Documents().Documents().empty());
  }

  // Open with the name of no file: the create prompt, the two new files,
  // the notice, and the document with the default template's views.
  void OpenMakesANewDocumentsFiles() {
    const QString path = folder_->filePath("NEW.vnl");
    answers_->Choose(path);
    answers_->Press(QMessageBox::Yes);
    answers_->Press(QMessageBox::Ok);
    Trigger(ID_FILE_OPEN);
    QVERIFY(answers_->Done());
    QCOMPARE(answers_->seen.mid(2),
             QStringList({"You should now use File/Change Template to set up the template to be "
                          "used with this document."}));
    QCOMPARE(QFileInfo(path).size(), 0);
    QVERIFY(QFileInfo::exists(folder_->filePath("NEW.ini")));
    QCOMPARE(QFileInfo(folder_->filePath("NEW.ini")).size(), 0);
    QCOMPARE(Documents().Documents().size(), std::size_t{1});
    QCOMPARE(Captions(*Documents().Documents().front()).front(), QString("Main Input - NEW.vnl"));
  }

  // A file name of non-ASCII letters, even with the title's mark of
  // changes in it, reads back as it was written, in the title and in the
  // recent-file list.
  void NonAsciiFileNamesStayAsTheyAre() {
    const QString path =
        folder_->filePath(QString::fromUtf8("\xc3\x9c"
                                            "bung[*].vnl"));
    QVERIFY(QFile::copy(CopyExample(*folder_, "table-of-values"), path));
    QVERIFY(Window().OpenDocumentFile(path) != nullptr);
    QCOMPARE(ShownTitle(), QString::fromUtf8("Varnel - \xc3\x9c"
                                             "bung[*].vnl"));
    Trigger(ID_FILE_SAVE);
    const QList<QAction*> items = MenuNamed(Window(), "&File")->actions();
    QVERIFY(std::any_of(items.begin(), items.end(), [&](const QAction* item) {
      return item->text() == "&1 " + QFileInfo(path).canonicalFilePath();
    }));
  }

  void ExecuteFillsTheViews() {
    Document* document = Window().OpenDocumentFile(CopyExample(*folder_, "table-of-values"));
    QVERIFY(document != nullptr);
    Trigger(ID_EXECUTE);
    QCOMPARE(document->state, 0);
    QVERIFY(answers_->seen.isEmpty());
    QVERIFY(TextOf(document->Windows()[1]->WindowText()).contains("Table of values"));
    QVERIFY(TextOf(document->Windows()[2]->WindowText()).contains("Summary"));
  }

  void TheViewMenuListsTheTemplatesViews() {
    Document* document = Window().OpenDocumentFile(CopyExample(*folder_, "table-of-values"));
    QVERIFY(document != nullptr);
    QMenu* view = MenuNamed(Window(), "&View");
    QVERIFY(view != nullptr);
    Window().UpdateDocumentMenus();
    QCOMPARE(MenuTexts(*view),
             QStringList({"&Toolbar", "&Status Bar", "Smooth &Pictures", "Sa&ve Contents",
                          "Clear &All", "Con&figure", "-", "F&ull Screen", "Zoom &In", "Zoom &Out",
                          "&Normal Size", "-", "&Main Input", "Table", "Summary"}));
    // The second title opens a new window on view 1, beside the one there.
    view->actions().last()->trigger();
    QCOMPARE(document->Windows().size(), std::size_t{4});
    QCOMPARE(document->Windows().back()->ViewIndex(), 1);
  }

  void WithoutDocumentsTheMenusShrink() {
    QCOMPARE(MenuTexts(*MenuNamed(Window(), "&File")),
             QStringList({"&Open...", "-", "P&rint Setup...", "-", "Recent File", "-", "E&xit"}));
    QVERIFY(!MenuNamed(Window(), "&Edit")->menuAction()->isVisible());
    QVERIFY(!MenuNamed(Window(), "&Window")->menuAction()->isVisible());
    QCOMPARE(MenuTexts(*MenuNamed(Window(), "&View")),
             QStringList({"&Toolbar", "&Status Bar", "Smooth &Pictures"}));
  }

  // Inside the running program's pump: the menu tells it runs, the guards
  // refuse, and Execute offers to stop it.
  void ARunningProgramIsGuardedAndStops() {
    Document* document = Window().OpenDocumentFile(WriteLoopDocument(*folder_, "loop"));
    QVERIFY(document != nullptr);
    QString executeText;
    for (int i = 0; i < 6; ++i) answers_->Press(QMessageBox::Ok);  // the six guards
    answers_->Press(QMessageBox::Ok);                              // stop it
    answers_->Press(QMessageBox::Ok);                              // the report
    QTimer::singleShot(50, &Window(), [&] {
      Window().UpdateDocumentMenus();
      executeText = Window().Action(ID_EXECUTE)->text();
      Trigger(ID_CLEAR_ALL);
      Trigger(ID_FILE_CLOSE);
      Window().MdiArea().currentSubWindow()->close();
      Trigger(ID_CHANGE_TEMPLATE);
      Trigger(ID_APP_EXIT);
      Window().close();
      Trigger(ID_EXECUTE);
    });
    Trigger(ID_EXECUTE);
    QCOMPARE(executeText, QString("Stop &Execution"));
    QCOMPARE(answers_->seen,
             QStringList({"Do not clear the views while the main template is still executing.",
                          "Do not close the document while the main template is still executing.",
                          "Do not close any windows while the main template is still executing.",
                          "Do not change the template while the main template is still executing.",
                          "Do not quit the program while the main template of one of the "
                          "documents is still executing.",
                          "Do not quit the program while the main template of one of the "
                          "documents is still executing.",
                          "The program is still executing the template.\nDo you want to stop it?",
                          "User stopped execution."}));
    QCOMPARE(document->state, 19);
    QVERIFY(!document->Executing());
    QCOMPARE(document->Windows().size(), std::size_t{1});
    QVERIFY(Window().isVisible());
    Window().UpdateDocumentMenus();
    QCOMPARE(Window().Action(ID_EXECUTE)->text(), QString("&Execute"));
  }

  // A second document runs to its end inside the first one's pump.
  void ASecondDocumentRunsInsideTheFirstsPump() {
    Document* loop = Window().OpenDocumentFile(WriteLoopDocument(*folder_, "loop"));
    Document* table = Window().OpenDocumentFile(CopyExample(*folder_, "table-of-values"));
    QVERIFY(loop != nullptr && table != nullptr);
    loop->Windows().front()->Frame().Activate();
    answers_->Press(QMessageBox::Ok);  // stop the loop
    answers_->Press(QMessageBox::Ok);  // its report
    int tableState = -1;
    QTimer::singleShot(50, &Window(), [&] {
      table->Windows().front()->Frame().Activate();
      Trigger(ID_EXECUTE);
      tableState = table->state;
      QVERIFY(!table->Executing());
      loop->Windows().front()->Frame().Activate();
      Trigger(ID_EXECUTE);
    });
    Trigger(ID_EXECUTE);
    QCOMPARE(tableState, 0);
    QCOMPARE(loop->state, 19);
    QVERIFY(TextOf(table->Windows()[1]->WindowText()).contains("Table of values"));
  }

  void ClearAllEmptiesTheOutputViews() {
    Document* document = Window().OpenDocumentFile(CopyExample(*folder_, "table-of-values"));
    QVERIFY(document != nullptr);
    Trigger(ID_EXECUTE);
    const std::string input = document->MainInputWindow()->WindowText();
    Trigger(ID_CLEAR_ALL);
    QCOMPARE(TextOf(document->Windows()[1]->WindowText()), QString());
    QCOMPARE(TextOf(document->Windows()[2]->WindowText()), QString());
    QCOMPARE(document->MainInputWindow()->WindowText(), input);
  }

  void ComputeExpressionShowsTheValue() {
    Document* document = Window().OpenDocumentFile(CopyExample(*folder_, "table-of-values"));
    QVERIFY(document != nullptr);
    Trigger(ID_EXECUTE);
    document->MainInputWindow()->Frame().Activate();
    answers_->Type("from + 10");
    answers_->Press(QMessageBox::Ok);
    Trigger(ID_COMPUTE_EXPRESSION);
    QCOMPARE(answers_->seen.size(), 2);
    QCOMPARE(answers_->seen[1], QString("The program returned:\n8"));
  }

  void ConfigureKeepsTheEditedSetupText() {
    Document* document = Window().OpenDocumentFile(CopyExample(*folder_, "table-of-values"));
    QVERIFY(document != nullptr);
    auto* view = dynamic_cast<View*>(document->Windows()[1].get());
    QVERIFY(view != nullptr);
    view->Frame().Activate();
    answers_->Type("setup text");
    Trigger(ID_CONFIGURE);
    QVERIFY(answers_->Done());
    QCOMPARE(TextOf(view->configText), QString("setup text"));
    QVERIFY(document->Modified());
  }

  // Placements go into the layout file and come back from it.
  void SaveAndReopenKeepThePlacements() {
    const QString path = CopyExample(*folder_, "table-of-values");
    Document* document = Window().OpenDocumentFile(path);
    QVERIFY(document != nullptr);
    WindowPlacement moved = document->Windows()[1]->Frame().Placement();
    moved.values[WindowPlacement::LEFT] = 40;
    moved.values[WindowPlacement::TOP] = 30;
    moved.values[WindowPlacement::RIGHT] = 440;
    moved.values[WindowPlacement::BOTTOM] = 330;
    document->Windows()[1]->Frame().SetPlacement(moved);
    std::vector<WindowPlacement> placements;
    for (const auto& window : document->Windows())
      placements.push_back(window->Frame().Placement());
    Trigger(ID_FILE_SAVE);
    Trigger(ID_FILE_CLOSE);
    QVERIFY(Documents().Documents().empty());
    document = Window().OpenDocumentFile(path);
    QVERIFY(document != nullptr);
    std::vector<WindowPlacement> reopened;
    for (const auto& window : document->Windows()) reopened.push_back(window->Frame().Placement());
    // Opening attaches the windows in the other order.
    std::reverse(reopened.begin() + 1, reopened.end());
    QCOMPARE(reopened.size(), placements.size());
    for (std::size_t i = 0; i < placements.size(); ++i) {
      QCOMPARE(FormatPlacement(reopened[i]), FormatPlacement(placements[i]));
    }
  }

  // Started on a document, the workbench places its windows while the main
  // window is still being laid out: they come back exactly as the layout
  // has them, however small the area was at that moment, and so a save
  // writes them back as they were.
  void StartingOnADocumentKeepsItsPlacementsExactly() {
    const QString path = CopyExample(*folder_, "function-plot");
    const QStringList placements = {"0,1,-1,-1,-1,-1,420,250,780,500",
                                    "0,1,-1,-1,-1,-1,420,0,780,250", "0,1,-1,-1,-1,-1,0,0,420,500"};
    WriteFile(folder_->filePath("function-plot.ini"),
              "[Description]\nNoOfWindows=3\nTemplateFile=function-plot.tml\n"
              "[Window0]\nWindowPlacement=" +
                  placements[0].toLatin1() +
                  "\nWindowType=9999\n"
                  "[Window1]\nWindowPlacement=" +
                  placements[1].toLatin1() +
                  "\nWindowType=1\n"
                  "[Window2]\nWindowPlacement=" +
                  placements[2].toLatin1() + "\nWindowType=0\n");
    workbench_.reset();
    workbench_ = std::make_unique<Workbench>(VARNEL_RUNTIME_DIR, path.toStdString());
    workbench_->Start();
    QVERIFY(QTest::qWaitForWindowExposed(&Window()));
    QCoreApplication::processEvents();
    QCOMPARE(Documents().Documents().size(), std::size_t{1});
    const Document& document = *Documents().Documents().front();
    QStringList reopened;
    for (const auto& window : document.Windows()) {
      reopened.append(QString::fromStdString(FormatPlacement(window->Frame().Placement())));
    }
    // Opening attaches the windows in the other order.
    std::reverse(reopened.begin() + 1, reopened.end());
    QCOMPARE(reopened, placements);
  }

  // A picture read back is scaled by the clip window it was drawn in: a
  // line across the whole clip window reaches the right edge of a window
  // of the clip window's proportions.
  void AReopenedPictureFillsItsWindow() {
    WriteFile(folder_->filePath("plot.tml"),
              "[Description]\nNoOfViews=1\n[View0]\nTitleText=Plot\nTypeOfView=2\n"
              "ProgramFileName=plot.prg\n");
    WriteFile(folder_->filePath("plot.prg"),
              "CLIPWINDOW(0, 0, 24000, 18000); WINDOWEXT(0, 0, 1, 1); PENSIZE(4); "
              "MOVETO(0, 0.5); LINETO(1, 0.5)");
    WriteFile(folder_->filePath("plot.vnl"), "EXECVIEWTEMPLATES(0)");
    WriteFile(folder_->filePath("plot.vw1"), "");
    WriteFile(folder_->filePath("plot.ini"),
              "[Description]\nNoOfWindows=2\nTemplateFile=plot.tml\n"
              "[Window0]\nWindowPlacement=0,1,-1,-1,-1,-1,0,0,200,100\nWindowType=9999\n"
              "[Window1]\nWindowType=0\n");
    const QString path = folder_->filePath("plot.vnl");
    const auto childOf = [](const Document& document) {
      return dynamic_cast<MdiFrameWindow&>(document.Windows()[1]->Frame()).Window();
    };
    Document* document = Window().OpenDocumentFile(path);
    QVERIFY(document != nullptr);
    Trigger(ID_EXECUTE);
    QCOMPARE(document->state, 0);
    Trigger(ID_FILE_SAVE);
    Trigger(ID_FILE_CLOSE);
    document = Window().OpenDocumentFile(path);
    QVERIFY(document != nullptr);
    ChildWindow* child = childOf(*document);
    GraphicsWidget* widget = GraphicsWidgetOf(*child);
    QVERIFY(widget != nullptr);
    // The client area in the clip window's proportions, 4 by 3.
    child->resize(child->size() - widget->size() + QSize(400, 300));
    QTRY_COMPARE(widget->size(), QSize(400, 300));
    widget->grab();
    const QImage picture = widget->Picture().scaled(widget->size());
    QCOMPARE(picture.size(), widget->size());
    for (const int x : {5, 200, 395})
      QVERIFY2(qGray(picture.pixel(x, 150)) < 64, qPrintable(QString::number(x)));
  }

  // View/Smooth Pictures paints the open pictures again: unchecked, with
  // the exact pixels of the bitmap export, checked, smoothed, which blends
  // many more colours. The choice is kept in the settings.
  void SmoothPicturesRepaintsTheOpenPictures() {
    Document* document = Window().OpenDocumentFile(CopyExample(*folder_, "function-plot"));
    QVERIFY(document != nullptr);
    Trigger(ID_EXECUTE);
    QCOMPARE(document->state, 0);
    GraphicsView* view = nullptr;
    for (const auto& window : document->Windows()) {
      if (view == nullptr) view = dynamic_cast<GraphicsView*>(window.get());
    }
    QVERIFY(view != nullptr);
    GraphicsWidget* widget = GraphicsWidgetOf(ShellChildOf(*view));
    QVERIFY(widget != nullptr);
    QAction* smooth = Window().Action(ID_SMOOTH_PICTURES);
    QVERIFY(smooth->isCheckable());
    QVERIFY(smooth->isChecked());
    widget->grab();
    const int smoothColours = ColourCount(widget->Picture());

    smooth->trigger();
    QVERIFY(!smooth->isChecked());
    QCOMPARE(QSettings().value(SMOOTH_PICTURES_KEY).toString(), QString("false"));
    widget->grab();
    const QImage exact = widget->Picture().convertToFormat(QImage::Format_RGB888);
    PaintState state;
    const std::unique_ptr<BitmapCanvas> bitmap =
        RenderDrawing(workbench_->Platform(), view->Drawing(), view->ClipWindow(), state,
                      widget->width(), widget->height(), Rendering{});
    QVERIFY(bitmap != nullptr);
    QCOMPARE(exact.size(), QSize(bitmap->Width(), bitmap->Height()));
    std::vector<std::uint8_t> row(3 * static_cast<std::size_t>(bitmap->Width()));
    for (int y = 0; y < bitmap->Height(); ++y) {
      bitmap->ReadRow(y, row.data());
      const uchar* rgb = exact.constScanLine(y);
      for (int x = 0; x < bitmap->Width(); ++x) {
        QVERIFY2(rgb[3 * x] == row[3 * x + 2] && rgb[3 * x + 1] == row[3 * x + 1] &&
                     rgb[3 * x + 2] == row[3 * x],
                 qPrintable(QString("%1,%2").arg(x).arg(y)));
      }
    }
    QVERIFY2(
        smoothColours > 2 * ColourCount(exact),
        qPrintable(
            QString("%1 colours smooth, %2 exact").arg(smoothColours).arg(ColourCount(exact))));

    smooth->trigger();
    QVERIFY(smooth->isChecked());
    QCOMPARE(QSettings().value(SMOOTH_PICTURES_KEY).toString(), QString("true"));
    widget->grab();
    QCOMPARE(ColourCount(widget->Picture()), smoothColours);
  }

  // Window/Cascade keeps every window a size to work in, the picture too,
  // each one's title bar showing below the one in front of it.
  void CascadeKeepsEveryWindowUsable() {
    Document* document = Window().OpenDocumentFile(CopyExample(*folder_, "function-plot"));
    QVERIFY(document != nullptr);
    document->Windows()[1]->Frame().Activate();
    QMdiSubWindow* active = Window().MdiArea().activeSubWindow();
    Trigger(ID_WINDOW_CASCADE);
    const QSize room = Window().MdiArea().viewport()->size();
    const QList<QMdiSubWindow*> stacked = Window().MdiArea().subWindowList(QMdiArea::StackingOrder);
    QCOMPARE(stacked.size(), 3);
    QCOMPARE(stacked.back(), active);
    QCOMPARE(Window().MdiArea().activeSubWindow(), active);
    int top = 0;
    for (const QMdiSubWindow* window : stacked) {
      const QRect at = window->geometry();
      QVERIFY2(at.width() >= room.width() / 2 && at.height() >= room.height() / 2,
               qPrintable(window->windowTitle()));
      QVERIFY2(QRect(QPoint(0, 0), room).contains(at), qPrintable(window->windowTitle()));
      // Each lower than the one behind it, by at least a title bar.
      QVERIFY(at.top() >= top);
      QCOMPARE(at.left(), at.top());
      top = at.top() + window->widget()->y();
    }
  }

  // Full screen shows the active window alone, framed by nothing, and gives
  // back the main window, its bars and the window as they were; a save in
  // between stores the window's own placement.
  void FullScreenShowsTheActiveWindowAloneAndPutsItBack() {
    Document* document = Window().OpenDocumentFile(CopyExample(*folder_, "function-plot"));
    QVERIFY(document != nullptr);
    DocumentWindow& picture = *document->Windows()[1];
    picture.Frame().Activate();
    ChildWindow& child = ShellChildOf(picture);
    const QRect before = child.geometry();
    const WindowPlacement placement = picture.Frame().Placement();
    const Qt::WindowStates mainStates = Window().windowState();

    Trigger(ID_VIEW_FULL_SCREEN);
    QVERIFY(Window().isFullScreen());
    QVERIFY(!Window().menuBar()->isVisible());
    QVERIFY(!Window().statusBar()->isVisible());
    QVERIFY(child.isMaximized());
    QVERIFY(child.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(Window().Action(ID_LEAVE_FULL_SCREEN)->isEnabled());
    QCOMPARE(picture.Frame().Placement().values, placement.values);

    // Another window chosen takes the screen; the first goes back.
    document->Windows()[0]->Frame().Activate();
    ChildWindow& input = ShellChildOf(*document->Windows()[0]);
    QVERIFY(input.isMaximized());
    QVERIFY(!child.isMaximized());
    QCOMPARE(child.geometry(), before);

    picture.Frame().Activate();
    Trigger(ID_LEAVE_FULL_SCREEN);
    QVERIFY(!Window().isFullScreen());
    QCOMPARE(Window().windowState(), mainStates);
    QVERIFY(Window().menuBar()->isVisible());
    QVERIFY(Window().statusBar()->isVisible());
    QVERIFY(!(child.windowFlags() & Qt::FramelessWindowHint));
    QCOMPARE(child.geometry(), before);
    QCOMPARE(picture.Frame().Placement().values, placement.values);
    QVERIFY(!Window().Action(ID_LEAVE_FULL_SCREEN)->isEnabled());
  }

  // Zoom is the active text window's alone, outlives the fonts the view
  // sets, and goes back to the view's own size.
  void ZoomChangesOnlyTheActiveTextWindow() {
    Document* document = Window().OpenDocumentFile(CopyExample(*folder_, "table-of-values"));
    QVERIFY(document != nullptr);
    Trigger(ID_EXECUTE);
    DocumentWindow& table = *document->Windows()[2];
    table.Frame().Activate();
    QPlainTextEdit& edit = *TextEditOf(ShellChildOf(table));
    QPlainTextEdit& other = *TextEditOf(ShellChildOf(*document->Windows()[0]));
    const double size = SizeOf(edit.font());
    const double otherSize = SizeOf(other.font());
    Trigger(ID_ZOOM_IN);
    Trigger(ID_ZOOM_IN);
    QVERIFY(SizeOf(edit.font()) > size * 1.15);
    QCOMPARE(SizeOf(other.font()), otherSize);
    Trigger(ID_EXECUTE);  // the view sets its font again
    QVERIFY(SizeOf(edit.font()) > size * 1.15);
    Trigger(ID_ZOOM_OUT);
    Trigger(ID_ZOOM_OUT);
    Trigger(ID_ZOOM_OUT);
    QVERIFY(SizeOf(edit.font()) < size);
    Trigger(ID_ZOOM_RESET);
    QCOMPARE(SizeOf(edit.font()), size);
  }

  void ChangeTemplateReopensWithTheNewViews() {
    const QString path = CopyExample(*folder_, "table-of-values");
    WriteFile(folder_->filePath("one.tml"),
              "[Description]\nNoOfViews=1\nDescriptionText=Only one\n"
              "[View0]\nTitleText=Only\nTypeOfView=1\nProgramFileName=x.prg\n");
    Document* document = Window().OpenDocumentFile(path);
    QVERIFY(document != nullptr);
    answers_->Choose(folder_->filePath("one.tml"));
    answers_->Press(QMessageBox::Ok);
    Trigger(ID_CHANGE_TEMPLATE);
    QVERIFY(answers_->Done());
    QVERIFY(answers_->seen[1].contains("\nOnly one\n"));
    QCOMPARE(Documents().Documents().size(), std::size_t{1});
    document = Documents().Documents().front().get();
    QCOMPARE(Captions(*document),
             QStringList({"Main Input - table-of-values.vnl", "Only - table-of-values.vnl"}));
  }

  // A template opened through Open, the recent-file list or a drop opens
  // no document: without one it is explained, with one it is offered to it
  // as its new template. The template itself is never written.
  void OpeningATemplateOffersItToTheActiveDocument() {
    const QString path = CopyExample(*folder_, "table-of-values");
    const QString tml = folder_->filePath("one.tml");
    const QByteArray bytes =
        "[Description]\r\nNoOfViews=1\r\nDescriptionText=Only one\r\n"
        "[View0]\r\nTitleText=Only\r\nTypeOfView=1\r\n";
    WriteFile(tml, bytes);
    answers_->Press(QMessageBox::Ok);
    QVERIFY(Window().OpenDocumentFile(tml) == nullptr);
    QVERIFY(answers_->Done());
    QVERIFY(answers_->seen.back().startsWith("one.tml is a template: "));
    QVERIFY(Documents().Documents().empty());

    QVERIFY(Window().OpenDocumentFile(path) != nullptr);
    answers_->Choose(tml);
    answers_->Press(QMessageBox::No);
    Trigger(ID_FILE_OPEN);
    QVERIFY(answers_->Done());
    QCOMPARE(answers_->seen.back(),
             QString("one.tml is a template, not a document.\nDo you want table-of-values.vnl "
                     "to use it as its template (File/Change Template)?"));
    QCOMPARE(Documents().Documents().size(), std::size_t{1});

    answers_->Press(QMessageBox::Yes);
    answers_->Press(QMessageBox::Ok);
    QVERIFY(Window().OpenDocumentFile(tml) == nullptr);
    QVERIFY(answers_->Done());
    QVERIFY(answers_->seen.back().contains("\nOnly one\n"));
    QCOMPARE(Documents().Documents().size(), std::size_t{1});
    QCOMPARE(Captions(*Documents().Documents().front()),
             QStringList({"Main Input - table-of-values.vnl", "Only - table-of-values.vnl"}));
    QVERIFY2(Window().windowTitle().startsWith("Varnel - table-of-values.vnl"),
             qPrintable(Window().windowTitle()));
    QFile file(tml);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    const QMenu* menu = MenuNamed(Window(), "&File");
    for (const QAction* item : menu->actions()) QVERIFY(!item->text().endsWith(".tml"));
  }

  void ACorruptDocumentLeavesTheOthers() {
    QVERIFY(Window().OpenDocumentFile(CopyExample(*folder_, "table-of-values")) != nullptr);
    answers_->Press(QMessageBox::Ok);
    QVERIFY(Window().OpenDocumentFile(folder_->filePath("missing.vnl")) == nullptr);
    QCOMPARE(answers_->seen.size(), 1);
    QVERIFY(answers_->seen[0].startsWith("Could not open the file"));
    QCOMPARE(Documents().Documents().size(), std::size_t{1});
    QCOMPARE(Window().MdiArea().subWindowList().size(), 3);
  }

  // A layout file and window files of garbage open as far as they can be
  // read; nothing else open is touched.
  void GarbageFilesOpenWithoutHarm() {
    QVERIFY(Window().OpenDocumentFile(CopyExample(*folder_, "table-of-values")) != nullptr);
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i) garbage.append(static_cast<char>((i * 7919) % 251));
    WriteFile(folder_->filePath("junk.vnl"), garbage);
    WriteFile(folder_->filePath("junk.ini"),
              "[Description]\nNoOfWindows=99999\nTemplateFile=" + garbage.left(300) +
                  "\n[Window0]\nWindowPlacement=1,2,3\nWindowType=-7\n[Window1]\n"
                  "WindowPlacement=0,1,-1,-1,-1,-1,-32768,-32768,32767,32767\nWindowType=9999\n");
    WriteFile(folder_->filePath("junk.vs1"), garbage);
    WriteFile(folder_->filePath("junk.vw1"), garbage);
    // Each window the layout claims complains of its missing setup file.
    answers_->okWhenUnasked = true;
    Document* junk = Window().OpenDocumentFile(folder_->filePath("junk.vnl"));
    QVERIFY(junk != nullptr);
    QCOMPARE(Documents().Documents().size(), std::size_t{2});
    QCOMPARE(Documents().Documents().front()->Windows().size(), std::size_t{3});
    for (QMdiSubWindow* window : Window().MdiArea().subWindowList()) {
      QVERIFY(window->width() > 0 && window->height() > 0);
    }
    QVERIFY(answers_->seen.size() <= 208);
  }

  void AFailedSaveAsKeepsTheOldFiles() {
    const QString path = CopyExample(*folder_, "table-of-values");
    Document* document = Window().OpenDocumentFile(path);
    QVERIFY(document != nullptr);
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    answers_->Choose("/proc/varnel-nowhere/copy.vnl");
    answers_->Press(QMessageBox::Ok);
    Trigger(ID_FILE_SAVE_AS);
    QVERIFY(answers_->Done());
    QVERIFY(answers_->seen[1].startsWith("Could not save the file"));
    QCOMPARE(TextOf(document->PathName()), path);
    original.seek(0);
    QCOMPARE(original.readAll(), before);
  }

  void ClosingTheLastWindowAsksToSave() {
    Document* document = Window().OpenDocumentFile(CopyExample(*folder_, "table-of-values"));
    QVERIFY(document != nullptr);
    document->SetModified(true);
    answers_->Press(QMessageBox::Cancel);
    Trigger(ID_FILE_CLOSE);
    QCOMPARE(answers_->seen, QStringList({"Save Changes to table-of-values.vnl?"}));
    QCOMPARE(Documents().Documents().size(), std::size_t{1});
    answers_->Press(QMessageBox::No);
    Trigger(ID_FILE_CLOSE);
    QVERIFY(Documents().Documents().empty());
    QTRY_COMPARE(Window().MdiArea().subWindowList().size(), 0);
  }

  // Exit asks about each modified document and closes them all.
  void ExitClosesEveryDocument() {
    Document* first = Window().OpenDocumentFile(CopyExample(*folder_, "table-of-values"));
    QVERIFY(first != nullptr);
    first->SetModified(true);
    answers_->Press(QMessageBox::No);
    Trigger(ID_APP_EXIT);
    QTRY_VERIFY(!Window().isVisible());
    QCOMPARE(answers_->seen, QStringList({"Save Changes to table-of-values.vnl?"}));
    QVERIFY(Documents().Documents().empty());
  }

  // F1 with the caret on a function's name opens that function's page.
  void F1OpensTheFunctionsHelpPage() {
    Document* document = Window().OpenDocumentFile(CopyExample(*folder_, "function-plot"));
    QVERIFY(document != nullptr);
    document->MainInputWindow()->Frame().Activate();
    QPlainTextEdit* edit = TextEditOf(*Window().ActiveChild());
    QVERIFY(edit != nullptr);
    const int at = edit->toPlainText().indexOf("SIN");
    QVERIFY(at >= 0);
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(at + 1);
    edit->setTextCursor(cursor);
    Trigger(ID_HELP);
    HelpBrowser* help = OpenHelpWindow();
    QVERIFY(help != nullptr);
    QVERIFY2(help->windowTitle().startsWith("SIN"), qPrintable(help->windowTitle()));
  }

  // The Help button of an error box opens the page in a window the user
  // can read and click in while the box is still open, in front of it; the
  // page stays open after OK.
  void TheHelpOfABoxCanBeUsedWhileTheBoxIsOpen() {
    HelpBrowser* help = nullptr;
    bool activeWithTheBoxOpen = false;
    QString titleAfterAClick;
    answers_->Then([&](QWidget& widget) {
      auto* box = qobject_cast<QMessageBox*>(&widget);
      if (box == nullptr || box->button(QMessageBox::Help) == nullptr) {
        widget.close();
        return;
      }
      box->button(QMessageBox::Help)->click();
      help = OpenHelpWindow();
      if (help != nullptr) {
        activeWithTheBoxOpen = QTest::qWaitForWindowActive(help, 1000);
        auto* list = help->findChild<QListWidget*>("helpIndexList");
        const QList<QListWidgetItem*> found = list->findItems("WHILE", Qt::MatchStartsWith);
        if (!found.isEmpty()) {
          list->scrollToItem(found.front());
          // Through the window, as the platform delivers it: a window a
          // modal box blocks drops the click.
          const QPoint point =
              list->viewport()->mapTo(help, list->visualItemRect(found.front()).center());
          QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, point);
          titleAfterAClick = help->windowTitle();
        }
      }
      box->button(QMessageBox::Ok)->click();
    });
    workbench_->Platform().ShowMessage("Invalid type.", MessageButtons::Ok, MessageIcon::Stop,
                                       StateContext(STATE_INVALID_TYPE));
    QVERIFY(answers_->Done());
    QVERIFY(help != nullptr);
    QVERIFY(activeWithTheBoxOpen);
    QVERIFY2(titleAfterAClick.startsWith("WHILE"), qPrintable(titleAfterAClick));
    QVERIFY(help->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), help);
  }

  // Context help (Shift+F1) and a click on a function's name in a text
  // window open that function's page too.
  void ContextHelpOnAClickedName() {
    Document* document = Window().OpenDocumentFile(CopyExample(*folder_, "function-plot"));
    QVERIFY(document != nullptr);
    document->MainInputWindow()->Frame().Activate();
    QPlainTextEdit* edit = TextEditOf(*Window().ActiveChild());
    QVERIFY(edit != nullptr);
    QTextCursor at = edit->textCursor();
    at.setPosition(edit->toPlainText().indexOf("SIN") + 1);
    const QPoint point = edit->cursorRect(at).center();
    edit->moveCursor(QTextCursor::End);
    Trigger(ID_CONTEXT_HELP);
    QVERIFY(QWhatsThis::inWhatsThisMode());
    QHelpEvent query(QEvent::QueryWhatsThis, point, edit->viewport()->mapToGlobal(point));
    QVERIFY(QApplication::sendEvent(edit->viewport(), &query));
    QHelpEvent click(QEvent::WhatsThis, point, edit->viewport()->mapToGlobal(point));
    QApplication::sendEvent(edit->viewport(), &click);
    QWhatsThis::leaveWhatsThisMode();
    HelpBrowser* help = OpenHelpWindow();
    QVERIFY(help != nullptr);
    QVERIFY2(help->windowTitle().startsWith("SIN"), qPrintable(help->windowTitle()));
  }

  // The accelerators come before the text window's own keys: Ctrl+A is
  // Clear All, not Select All.
  void AcceleratorsGoToTheCommands() {
    Document* document = Window().OpenDocumentFile(CopyExample(*folder_, "table-of-values"));
    QVERIFY(document != nullptr);
    Trigger(ID_EXECUTE);
    document->Windows()[1]->Frame().Activate();
    QVERIFY(QTest::qWaitForWindowActive(&Window()));
    QPlainTextEdit* edit = TextEditOf(*Window().ActiveChild());
    QVERIFY(edit != nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(TextOf(document->Windows()[1]->WindowText()), QString());
    QVERIFY(!edit->textCursor().hasSelection());
  }

  // Find stays open over the windows and searches the active one; F3 and
  // Shift+F3 go on with its search, open or closed; Replace changes one
  // match at a time, Replace All every one in a single undo step.
  void FindAndReplaceWorkOnTheActiveWindow() {
    Document* document = Window().OpenDocumentFile(CopyExample(*folder_, "table-of-values"));
    QVERIFY(document != nullptr);
    Trigger(ID_EXECUTE);
    const QStringList edit = MenuTexts(*MenuNamed(Window(), "&Edit"));
    QCOMPARE(edit.mid(edit.indexOf("&Find")),
             QStringList({"&Find", "R&eplace", "Find &Next", "Find Pre&vious"}));
    for (int id : {ID_EDIT_FIND, ID_EDIT_REPLACE, ID_EDIT_FIND_NEXT, ID_EDIT_FIND_PREVIOUS}) {
      QVERIFY(Window().Action(id) != nullptr);
    }
    using QKS = QKeySequence;
    QCOMPARE(Window().Action(ID_EDIT_FIND)->shortcuts(), QList<QKS>({QKS("Alt+F3")}));
    QCOMPARE(Window().Action(ID_EDIT_REPLACE)->shortcuts(),
             QList<QKS>({QKS("Ctrl+H"), QKS("Alt+F4")}));
    QCOMPARE(Window().Action(ID_EDIT_FIND_NEXT)->shortcuts(), QList<QKS>({QKS("F3")}));
    QCOMPARE(Window().Action(ID_EDIT_FIND_PREVIOUS)->shortcuts(), QList<QKS>({QKS("Shift+F3")}));

    document->MainInputWindow()->Frame().Activate();
    QPlainTextEdit* input = TextEditOf(*Window().ActiveChild());
    input->moveCursor(QTextCursor::Start);
    const QString inputText = input->toPlainText();
    const int first = inputText.indexOf("x");
    const int second = inputText.indexOf("x", first + 1);
    Trigger(ID_EDIT_FIND);
    auto* dialog = Window().findChild<FindDialog*>();
    QVERIFY(dialog != nullptr && dialog->isVisible() && !dialog->isModal());
    QCOMPARE(dialog->windowTitle(), QString("Find"));
    auto* what = dialog->findChild<QLineEdit*>("findWhat");
    what->setText("x");
    dialog->findChild<QPushButton*>("findNext")->click();
    QCOMPARE(input->textCursor().selectionStart(), first);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(what, Qt::Key_F3);
    QCOMPARE(input->textCursor().selectionStart(), second);
    Trigger(ID_EDIT_FIND_PREVIOUS);
    QCOMPARE(input->textCursor().selectionStart(), first);

    // Closed, it searches the window that is active now.
    dialog->close();
    document->Windows()[1]->Frame().Activate();
    QPlainTextEdit* table = TextEditOf(*Window().ActiveChild());
    QVERIFY(table != nullptr && table != input);
    const int inTable =
        table->toPlainText().indexOf("x", table->textCursor().selectionEnd(), Qt::CaseInsensitive);
    Trigger(ID_EDIT_FIND_NEXT);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(table->textCursor().selectionStart(), inTable);
    QCOMPARE(input->textCursor().selectionStart(), first);

    // Ctrl+H opens the same dialog as Replace.
    document->MainInputWindow()->Frame().Activate();
    Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Window()));
    input->setFocus();
    QTest::keyClick(input, Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QString("Replace"));
    what->setText("x");
    dialog->findChild<QLineEdit*>("replaceWith")->setText("y");
    dialog->findChild<QPushButton*>("replace")->click();
    QString expected = inputText;
    expected[first] = 'y';
    QCOMPARE(input->toPlainText(), expected);
    QCOMPARE(input->textCursor().selectionStart(), second);
    const int rest = static_cast<int>(expected.count("x"));
    dialog->findChild<QPushButton*>("replaceAll")->click();
    QCOMPARE(input->toPlainText(), QString(expected).replace("x", "y"));
    QCOMPARE(Window().statusBar()->currentMessage(), QString("%1 occurrences replaced.").arg(rest));
    input->undo();
    QCOMPARE(input->toPlainText(), expected);

    // What is not there is said in the status bar.
    what->setText("no such text");
    dialog->close();
    Trigger(ID_EDIT_FIND_NEXT);
    QCOMPARE(Window().statusBar()->currentMessage(), QString("Cannot find \"no such text\"."));
  }

  // Offscreen no lock key can be told: the status bar shows no lamp that
  // would never light.
  void NoLockKeyLampsWhereTheyCannotBeKnown() {
    QStringList texts;
    for (const QLabel* label : Window().statusBar()->findChildren<QLabel*>()) {
      texts.append(label->text());
    }
    QCOMPARE(texts, QStringList({"For Help, press F1"}));
  }

  // While a run goes on the signal shows red; it is green again after.
  void TheToolbarSignalFollowsTheRun() {
    Document* document = Window().OpenDocumentFile(WriteLoopDocument(*folder_, "loop"));
    QVERIFY(document != nullptr);
    const qint64 idle = Window().Action(ID_EXECUTE)->icon().cacheKey();
    qint64 running = idle;
    answers_->Press(QMessageBox::Ok);
    answers_->Press(QMessageBox::Ok);
    QTimer::singleShot(50, &Window(), [&] {
      running = Window().Action(ID_EXECUTE)->icon().cacheKey();
      Trigger(ID_EXECUTE);
    });
    Trigger(ID_EXECUTE);
    QVERIFY(running != idle);
    QVERIFY(Window().Action(ID_EXECUTE)->icon().cacheKey() != running);
  }

  // Main Input brings the window back with the text last copied from it.
  void MainInputComesBack() {
    Document* document = Window().OpenDocumentFile(CopyExample(*folder_, "table-of-values"));
    QVERIFY(document != nullptr);
    const std::string input = document->MainInputWindow()->WindowText();
    document->MainInputWindow()->Frame().Activate();
    Window().ActiveChild()->close();
    QVERIFY(document->MainInputWindow() == nullptr);
    Trigger(ID_MAIN_INPUT);
    QVERIFY(document->MainInputWindow() != nullptr);
    QCOMPARE(document->MainInputWindow()->WindowText(), input);
  }

  // Opening, the main input's colouring and a run change nothing the user
  // made: Exit asks nothing. Typing does, and the title shows it.
  void OnlyTheUsersEditsMarkTheDocumentModified() {
    Document* document = Window().OpenDocumentFile(CopyExample(*folder_, "function-plot"));
    QVERIFY(document != nullptr);
    QPlainTextEdit* input = TextEditOf(ShellChildOf(*document->MainInputWindow()));
    QVERIFY(input != nullptr);
    // The colouring pass comes from the event loop after the window is made.
    QTRY_VERIFY(!input->document()->firstBlock().layout()->formats().isEmpty());
    QVERIFY(!document->Modified());
    QVERIFY(!Window().isWindowModified());
    Trigger(ID_EXECUTE);
    QCOMPARE(document->state, 0);
    QTest::qWait(20);
    QVERIFY(!document->Modified());
    QVERIFY(!Window().isWindowModified());

    input->moveCursor(QTextCursor::End);
    QTest::keyClicks(input, " ");
    QVERIFY(document->Modified());
    QVERIFY(Window().isWindowModified());
    QCOMPARE(ShownTitle(), QString("Varnel - function-plot.vnl*"));
    Trigger(ID_FILE_SAVE);
    QVERIFY(!Window().isWindowModified());
    QCOMPARE(ShownTitle(), QString("Varnel - function-plot.vnl"));
    Trigger(ID_APP_EXIT);
    QTRY_VERIFY(!Window().isVisible());
    QCOMPARE(answers_->seen, QStringList());
  }

  // Compute Expression in the main input window goes through the same
  // guard as in any other window, and leaves the running program marked.
  void ComputeExpressionIsRefusedWhileTheDocumentRuns() {
    Document* document = Window().OpenDocumentFile(WriteLoopDocument(*folder_, "loop"));
    QVERIFY(document != nullptr);
    bool executingAfter = false;
    answers_->Press(QMessageBox::Ok);  // the refusal
    answers_->Press(QMessageBox::Ok);  // stop it
    answers_->Press(QMessageBox::Ok);  // the report
    QTimer::singleShot(50, &Window(), [&] {
      document->MainInputWindow()->Frame().Activate();
      Trigger(ID_COMPUTE_EXPRESSION);
      executingAfter = document->Executing();
      Trigger(ID_EXECUTE);
    });
    Trigger(ID_EXECUTE);
    QCOMPARE(answers_->seen,
             QStringList({"Another program is still running.",
                          "The program is still executing the template.\nDo you want to stop it?",
                          "User stopped execution."}));
    QVERIFY(executingAfter);
    QCOMPARE(document->state, 19);
  }

  // A window a View command opens is the active one, of its document: the
  // title names the document and its commands are there at once.
  void ViewCommandsKeepTheDocumentsTitle() {
    Document* document = Window().OpenDocumentFile(CopyExample(*folder_, "table-of-values"));
    QVERIFY(document != nullptr);
    const QString title = "Varnel - table-of-values.vnl";
    QMenu* view = MenuNamed(Window(), "&View");
    Window().UpdateDocumentMenus();
    view->actions().last()->trigger();
    QCOMPARE(Window().ActiveDocumentWindow(), document->Windows().back().get());
    QCOMPARE(ShownTitle(), title);
    QVERIFY(Window().Action(ID_EXECUTE)->isEnabled());

    document->MainInputWindow()->Frame().Activate();
    Window().ActiveChild()->close();
    QVERIFY(document->MainInputWindow() == nullptr);
    Trigger(ID_MAIN_INPUT);
    QVERIFY(document->MainInputWindow() != nullptr);
    QCOMPARE(Window().ActiveDocumentWindow(), document->MainInputWindow());
    QCOMPARE(ShownTitle(), title);
    QVERIFY(Window().Action(ID_COMPUTE_EXPRESSION)->isEnabled());
  }

  // Before a context exists Compute Expression has nothing to run in; it
  // says so in the status bar and asks nothing.
  void ComputeExpressionBeforeAnyRunSaysWhy() {
    Document* document = Window().OpenDocumentFile(CopyExample(*folder_, "table-of-values"));
    QVERIFY(document != nullptr);
    document->MainInputWindow()->Frame().Activate();
    Trigger(ID_COMPUTE_EXPRESSION);
    QCOMPARE(Window().statusBar()->currentMessage(),
             QString("The main program has not run yet: choose Execute first."));
    document->Windows()[1]->Frame().Activate();
    Trigger(ID_COMPUTE_EXPRESSION);
    QCOMPARE(Window().statusBar()->currentMessage(),
             QString("This view's program has not run yet: the main program runs it with "
                     "EXECVIEWTEMPLATES."));
    QVERIFY(answers_->seen.isEmpty());
  }

  // The menus and buttons follow the document and the active edit as they
  // change, not when a menu is next opened.
  void CommandStatesFollowAsTheyChange() {
    Document* document = Window().OpenDocumentFile(WriteLoopDocument(*folder_, "loop"));
    QVERIFY(document != nullptr);
    document->MainInputWindow()->SetWindowText("some text");
    QPlainTextEdit* input = TextEditOf(ShellChildOf(*document->MainInputWindow()));
    QVERIFY(!Window().Action(ID_EDIT_COPY)->isEnabled());
    input->selectAll();
    QVERIFY(Window().Action(ID_EDIT_COPY)->isEnabled());
    QVERIFY(Window().Action(ID_EDIT_CUT)->isEnabled());
    QVERIFY(!Window().Action(ID_EDIT_UNDO)->isEnabled());
    QTest::keyClicks(input, "x");
    QVERIFY(Window().Action(ID_EDIT_UNDO)->isEnabled());
    QVERIFY(!Window().Action(ID_EDIT_COPY)->isEnabled());

    QString executeText;
    answers_->Press(QMessageBox::Ok);  // stop it
    answers_->Press(QMessageBox::Ok);  // the report
    QTimer::singleShot(50, &Window(), [&] {
      executeText = Window().Action(ID_EXECUTE)->text();
      Trigger(ID_EXECUTE);
    });
    Trigger(ID_EXECUTE);
    QCOMPARE(executeText, QString("Stop &Execution"));
    QCOMPARE(Window().Action(ID_EXECUTE)->text(), QString("&Execute"));
  }

  // Dropped files open as documents; the recent-file list opens them again.
  void DroppedAndRecentFilesOpen() {
    const QString path = CopyExample(*folder_, "table-of-values");
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    // Over the window's client area, as a file manager drags it there.
    QWidget* area = Window().MdiArea().viewport();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &drop);
    QCOMPARE(Documents().Documents().size(), std::size_t{1});
    Trigger(ID_FILE_CLOSE);
    QVERIFY(Documents().Documents().empty());
    QMenu* file = MenuNamed(Window(), "&File");
    const QList<QAction*> items = file->actions();
    const auto recent = std::find_if(items.begin(), items.end(), [](const QAction* item) {
      return item->isVisible() && item->text().startsWith("&1 ");
    });
    QVERIFY(recent != items.end());
    QVERIFY((*recent)->text().endsWith("table-of-values.vnl"));
    (*recent)->trigger();
    QTRY_COMPARE(Documents().Documents().size(), std::size_t{1});
  }
};

}  // namespace varnel

QTEST_MAIN(varnel::WorkbenchTest)
#include "workbench_test.moc"
