/*
 * Starts a child program with posix_spawn, waits for its end and hands back its status and output.
 * A temporary folder holds one file for each stream; both are read once the child has ended, and
 * the folder's destructor removes them on each return path. When the folder, the start or the wait
 * fails, status stays -1 and err holds the reason.
 */
#include "support/process_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace varnel::testing {

namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The streams go to files, not pipes, so that a program filling one stream
// while the test reads the other cannot stall either.
class OutputFolder {
 public:
  OutputFolder() {
    // mkdtemp writes the chosen name over the six X's, so it needs a string it may change.
    std::string pattern = (std::filesystem::temp_directory_path() / "varnel-process-XXXXXX");
    if (mkdtemp(pattern.data()) != nullptr) root_ = pattern;
  }
  ~OutputFolder() {
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  // A copy would delete the folder while the other object still uses it.
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;

  bool Made() const { return !root_.empty(); }
  std::string Path(const char* name) const { return root_ + "/" + name; }

 private:
  std::string root_;
};

}  // namespace

ProcessOutcome RunProcess(const std::vector<std::string>& arguments) {
  ProcessOutcome outcome;
  OutputFolder folder;
  if (!folder.Made() || arguments.empty()) {
    outcome.err = "no folder for the output streams, or no program";
    return outcome;
  }
  const std::string outPath = folder.Path("out");
  const std::string errPath = folder.Path("err");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  // argv borrows the strings of arguments and ends with the null pointer that posix_spawn needs.
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int started =
      posix_spawn(&pid, arguments[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so errno is not consulted here.
  if (started != 0) {
    outcome.err = "cannot start " + arguments[0] + ": " + std::strerror(started);
    return outcome;
  }
  int wait = 0;
  pid_t waited = 0;
  // A signal handled by this process can break the wait off while the child still runs, so EINTR
  // waits again.
  do {
    waited = waitpid(pid, &wait, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited < 0) {
    outcome.err = "cannot wait for " + arguments[0] + ": " + std::strerror(errno);
    return outcome;
  }
  // An exit with 3 gives 3; a child killed by signal 9 gives 137.
  outcome.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
  outcome.out = ReadWhole(outPath);
  outcome.err = ReadWhole(errPath);
  return outcome;
}

}  // namespace varnel::testing
