// varnel-run: the engine without windows. Evaluates a program given on the
// command line or in a .prg file; the value's text goes to standard output,
// every message box to standard error.
#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "headless/batch_run.h"
#include "headless/headless_platform.h"
#include "platform/file_search.h"
#include "script/cell_pool.h"

namespace {

constexpr int EXIT_USAGE = 2;

const char* const USAGE =
    "usage: varnel-run -e PROGRAM      evaluate PROGRAM text\n"
    "       varnel-run FILE.prg        evaluate the text of FILE.prg\n"
    "\n"
    "The value of the program is written to standard output, followed by a line\n"
    "end. Every message box is written to standard error; a box that asks reads\n"
    "one line from standard input (y or Y for OK/Yes). Ctrl+C stops a running\n"
    "program. Exit status: 0 when the run ended without error, 1 when a program\n"
    "ended with an error, an abort or a stop, 2 for a usage error, a file that\n"
    "cannot be opened or a standard output that cannot be written.\n";

std::string ExecutableDirectory() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "";
  return self.parent_path().string() + "/";
}

// The program file read as the workbench reads program files; false when it
// cannot be opened.
bool ReadProgramFile(const std::string& path, std::string& text) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error) || !std::ifstream(path)) return false;
  varnel::HeadlessPlatform platform(std::cin, std::cerr, "", "");
  std::optional<std::string> read = varnel::TryReadTextFile(path, varnel::READ_QUIETLY, platform);
  if (!read) return false;
  text = std::move(*read);
  return true;
}

int Usage(const char* problem) {
  if (problem != nullptr) std::cerr << "varnel-run: " << problem << "\n";
  std::cerr << USAGE;
  return EXIT_USAGE;
}

int Run(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::cout << USAGE;
    return 0;
  }
  varnel::BatchSettings settings{ExecutableDirectory(), ""};
  std::string text;
  if (argc == 3 && std::strcmp(argv[1], "-e") == 0) {
    text = argv[2];
  } else if (argc == 2 && argv[1][0] != '-') {
    const std::string path = argv[1];
    if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".vnl") == 0) {
      return Usage("documents (.vnl) cannot be run by this version");
    }
    if (!ReadProgramFile(path, text)) {
      std::cerr << "varnel-run: cannot open " << path << "\n";
      return EXIT_USAGE;
    }
    settings.commandLine = path;
  } else {
    return Usage(argc < 2 ? nullptr : "unrecognised arguments");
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
