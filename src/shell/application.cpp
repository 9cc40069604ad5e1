#include "shell/application.h"

#include <QApplication>
#include <QSettings>
#include <QStringList>
#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/executable_directory.h"
#include "script/cell_pool.h"
#include "shell/application_icon.h"
#include "shell/file_names.h"
#include "shell/memory_limit_setting.h"
#include "shell/smooth_pictures_setting.h"
#include "shell/version.h"
#include "shell/workbench.h"

namespace varnel {

namespace {

const char* const USAGE =
    "usage: varnel [DOCUMENT.vnl]\n"
    "Opens the Varnel workbench on the document, or asks for one when none is\n"
    "given. The whole command line is the document's path, spaces and all.\n"
    "  --help        this text\n"
    "  --version     the version\n"
    "Without a display, varnel-run runs a document the same way and writes what\n"
    "its windows show to files (varnel-run --help).\n";

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// What follows the program's name, as one path: a document whose name
// holds spaces may be given without quotes.
std::string CommandLine(const QStringList& arguments) {
  return WidgetToFileName(arguments.mid(1).join(' '));
}

}  // namespace

int RunWorkbench(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s\n", VERSION_TEXT);
    return 0;
  }
  if (!HasDisplay()) {
    std::string document;
    for (int i = 1; i < argc; ++i) document += (i > 1 ? " " : "") + std::string(argv[i]);
    if (document.empty()) document = "DOCUMENT.vnl";
    // Quoted so that the line can be run as it stands.
    if (document.find(' ') != std::string::npos) document = "'" + document + "'";
    std::fprintf(stderr,
                 "varnel: no display is available; run the document without windows with: "
                 "varnel-run %s\n",
                 document.c_str());
    return 2;
  }
  // Floating-point exceptions stay masked: errors become infinities and
  // NaNs that the functions test for, and mark the running document.
  std::feclearexcept(FE_ALL_EXCEPT);
  QApplication application(argc, argv);
  QApplication::setApplicationName("Varnel");
  QApplication::setOrganizationName("Varnel");
  QApplication::setApplicationVersion(VERSION_NUMBER);
  QApplication::setWindowIcon(ApplicationIcon());
  ApplyMemoryLimitSetting(QSettings());
  ApplySmoothPicturesSetting(QSettings());
  int status = 0;
  {
    Workbench workbench(RunningExecutableDirectory(), CommandLine(QApplication::arguments()));
    workbench.Start();
    status = QApplication::exec();
  }
  Pool().Sweep();
  return status;
}

}  // namespace varnel
