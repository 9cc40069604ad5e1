// varnel-run: the engine without windows. Evaluates a program given on the
// command line or in a .prg file, the value's text going to standard output;
// or opens a document as the workbench does, runs Execute, and writes what
// its windows show to files. Every message box goes to standard error.
#include <cctype>
#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "documents/template_file.h"
#include "headless/batch_run.h"
#include "headless/document_run.h"
#include "headless/headless_platform.h"
#include "platform/executable_directory.h"
#include "platform/file_search.h"
#include "script/cell_pool.h"
#include "script/memory_budget.h"
#include "shell/version.h"

namespace {

constexpr int EXIT_USAGE = 2;
constexpr const char* MEMORY_LIMIT_OPTION = "--memory-limit";
constexpr unsigned long long MOST_MEMORY_MIB =
    varnel::MemoryBudget::MOST_LIMIT / varnel::MemoryBudget::MIB;

const char* const USAGE =
    "usage: varnel-run [--memory-limit MiB] -e PROGRAM   evaluate PROGRAM text\n"
    "       varnel-run [--memory-limit MiB] FILE.prg     evaluate the text of FILE.prg\n"
    "       varnel-run DOCUMENT.vnl [options]\n"
    "                                        open the document, run Execute\n"
    "       varnel-run --help | --version    this text, or the version\n"
    "  --memory-limit MiB\n"
    "                  the memory the programs may hold: value cells, texts,\n"
    "                  arrays, value stacks and drawings, 1 to 8192 (default a\n"
    "                  quarter of the machine's memory, at most 4096); past it\n"
    "                  a program ends with \"Not enough memory\"\n"
    "  --open-views    before Execute, open a window on every template view that\n"
    "                  has none, in view order\n"
    "  --input TEXT    replace the main input text before Execute\n"
    "  --save          after the run, save the document under its own path\n"
    "  --export DIR    after the run, write every output window k (numbered as the\n"
    "                  layout file numbers it: the main input window is 0): a text\n"
    "                  window as DIR/<k>.txt, a graphics window as DIR/<k>.bmp\n"
    "                  and DIR/<k>.png; DIR is created if missing\n"
    "  --svg           with --export, write graphics windows as DIR/<k>.svg too\n"
    "  --size W,H      picture size for --export, and the size of the graphics\n"
    "                  windows the programs draw in (default 800,600)\n"
    "  --pdf OUT.pdf   after the run, write the document's handout as one PDF\n"
    "                  file: the main input, then every output window in the\n"
    "                  order --export numbers them, each on a page or more,\n"
    "                  under a header with the document's name, the window's\n"
    "                  title and the page number\n"
    "  --page-size A4|Letter\n"
    "                  the handout's paper (default the locale's)\n"
    "  --scale F       with --export, write every picture (BMP, PNG and SVG) at F\n"
    "                  times --size, drawn again at that resolution: the same\n"
    "                  picture, only sharper; F from 0.25 to 8 (default 1)\n"
    "  --no-antialias  exact pixels in every picture: lines and letters without\n"
    "                  smoothed edges, the PNG file as the BMP file (which is\n"
    "                  always exact)\n"
    "\n"
    "The value of a program is written to standard output, followed by a line\n"
    "end. Every message box is written to standard error; a box that asks reads\n"
    "one line from standard input (y or Y for OK/Yes). Ctrl+C stops a running\n"
    "program, a save (which then changes no file), an export or a handout.\n"
    "Exit status: 0 when the run ended without error, 1 when a program ended\n"
    "with an error, an abort or a stop, 2 for a usage error, a file that\n"
    "cannot be opened or written, a picture or handout that cannot be made\n"
    "(too few threads, memory or file descriptors), a save, export or handout\n"
    "that was stopped, or a standard output that cannot be written.\n";

// The program file read as the workbench reads program files; false when it
// cannot be opened.
bool ReadProgramFile(const std::string& path, std::string& text) {
  varnel::HeadlessPlatform platform(std::cin, std::cerr, "", "");
  std::optional<std::string> read = varnel::TryReadTextFile(path, varnel::READ_QUIETLY, platform);
  if (!read) return false;
  text = std::move(*read);
  return true;
}

int Usage(const std::string& problem) {
  if (!problem.empty()) std::cerr << "varnel-run: " << problem << "\n";
  std::cerr << USAGE;
  return EXIT_USAGE;
}

// Documents are told by their extension, in any letter case.
bool IsDocumentPath(const std::string& path) {
  if (path.size() < 4) return false;
  std::string extension = path.substr(path.size() - 4);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".vnl";
}

// "W,H" with both at least 1.
bool ParseSize(const std::string& text, varnel::DocumentRunOptions& options) {
  int width = 0;
  int height = 0;
  char end = 0;
  if (std::sscanf(text.c_str(), "%d,%d%c", &width, &height, &end) != 2) return false;
  if (width < 1 || height < 1) return false;
  options.pictureWidth = width;
  options.pictureHeight = height;
  return true;
}

constexpr double LEAST_SCALE = 0.25;
constexpr double MOST_SCALE = 8.0;

// A number from 0.25 to 8, all of the text.
bool ParseScale(const std::string& text, varnel::DocumentRunOptions& options) {
  char* end = nullptr;
  const double scale = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size()) return false;
  if (!(scale >= LEAST_SCALE && scale <= MOST_SCALE)) return false;
  options.pictureScale = scale;
  return true;
}

// A whole number of MiB, at least 1, set as the memory budget's limit.
bool ParseMemoryLimit(const std::string& text) {
  unsigned long long mib = 0;
  char end = 0;
  if (std::sscanf(text.c_str(), "%llu%c", &mib, &end) != 1 || text[0] == '-') return false;
  if (mib < 1 || mib > MOST_MEMORY_MIB) return false;
  varnel::Budget().SetLimit(static_cast<std::size_t>(mib) * varnel::MemoryBudget::MIB);
  return true;
}

const char* const MEMORY_LIMIT_PROBLEM =
    "--memory-limit takes a number of MiB from 1 to 8192, for example 512";

// The options after a document path; a problem's text, or "" when all were
// understood.
std::string ParseDocumentOptions(int argc, char** argv, varnel::DocumentRunOptions& options) {
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    const bool hasValue = i + 1 < argc;
    if (option == "--open-views") {
      options.openViews = true;
    } else if (option == "--save") {
      options.save = true;
    } else if (option == "--svg") {
      options.svg = true;
    } else if (option == "--no-antialias") {
      options.antialias = false;
    } else if (option == "--input" && hasValue) {
      options.input = argv[++i];
    } else if (option == "--export" && hasValue) {
      options.exportDirectory = argv[++i];
      if (options.exportDirectory.empty()) return "--export needs a folder";
    } else if (option == "--pdf" && hasValue) {
      options.pdfPath = argv[++i];
      if (options.pdfPath.empty()) return "--pdf needs a file name";
    } else if (option == "--page-size" && hasValue) {
      options.pageSize = varnel::ParsePageSize(argv[++i]);
      if (!options.pageSize) return "--page-size takes A4 or Letter";
    } else if (option == "--size" && hasValue) {
      if (!ParseSize(argv[++i], options)) return "--size takes W,H, for example 800,600";
    } else if (option == "--scale" && hasValue) {
      if (!ParseScale(argv[++i], options))
        return "--scale takes a number from 0.25 to 8, for example 2";
    } else if (option == MEMORY_LIMIT_OPTION && hasValue) {
      if (!ParseMemoryLimit(argv[++i])) return MEMORY_LIMIT_PROBLEM;
    } else {
      return "unrecognised option " + option;
    }
  }
  return "";
}

int RunDocument(int argc, char** argv, varnel::BatchSettings settings) {
  varnel::DocumentRunOptions options;
  const std::string problem = ParseDocumentOptions(argc, argv, options);
  if (!problem.empty()) return Usage(problem);
  settings.commandLine = argv[1];
  varnel::HeadlessPlatform::InstallInterruptHandler();
  return varnel::RunDocumentBatch(argv[1], options, std::cin, std::cerr, settings);
}

int Run(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::cout << USAGE;
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << varnel::VERSION_TEXT << "\n";
    return 0;
  }
  // The limit may come first for every kind of run; the rest is read as
  // if it were not there.
  while (argc >= 3 && std::strcmp(argv[1], MEMORY_LIMIT_OPTION) == 0) {
    if (!ParseMemoryLimit(argv[2])) return Usage(MEMORY_LIMIT_PROBLEM);
    argv[2] = argv[0];
    argv += 2;
    argc -= 2;
  }
  varnel::BatchSettings settings{varnel::RunningExecutableDirectory(), ""};
  std::string text;
  // A template is neither a program nor a document: read as a program its
  // text would only give syntax errors.
  if (argc >= 2 && argv[1][0] != '-' && varnel::IsTemplatePath(argv[1])) {
    return Usage(std::string(argv[1]) +
                 " is a template; run a document (DOCUMENT.vnl) that names it in its layout");
  }
  if (argc == 3 && std::strcmp(argv[1], "-e") == 0) {
    text = argv[2];
  } else if (argc >= 2 && argv[1][0] != '-' && IsDocumentPath(argv[1])) {
    return RunDocument(argc, argv, settings);
  } else if (argc == 2 && argv[1][0] != '-') {
    const std::string path = argv[1];
    if (!ReadProgramFile(path, text)) {
      std::cerr << "varnel-run: cannot open " << path << "\n";
      return EXIT_USAGE;
    }
    settings.commandLine = path;
  } else {
    return Usage(argc < 2 ? "" : "unrecognised arguments");
  }
  varnel::HeadlessPlatform::InstallInterruptHandler();
  return varnel::RunProgramBatch(text, std::cin, std::cout, std::cerr, settings);
}

// The value is what a run gives its caller: when it cannot be written out
// (a full disk, an output device that refuses it) the run has not succeeded,
// whatever the program's own state. Exits as for a file that cannot be opened.
int FinishStandardOutput(int status) {
  std::cout.flush();
  const bool flushed = std::fflush(stdout) == 0;
  if (flushed && std::cout.good() && std::ferror(stdout) == 0) return status;
  std::cerr << "varnel-run: cannot write to standard output\n";
  return EXIT_USAGE;
}

// Memory that cannot be had outside a program's run (or while its failure
// is reported) ends the process with the message a program would get.
int RunWithinMemory(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << "Not enough memory\n";
    return EXIT_FAILURE;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Floating-point exceptions stay masked: errors become infinities and NaNs
  // that the functions test for.
  std::feclearexcept(FE_ALL_EXCEPT);
  const int status = FinishStandardOutput(RunWithinMemory(argc, argv));
  varnel::Pool().Sweep();
  return status;
}
