/*
 * Carries a window's two companion files through memory: RestoreFiles reads their bytes, and
 * SaveFiles later stages those bytes under the names the save passes in.
 */
#include "documents/kept_window.h"

#include <fstream>
#include <iterator>

#include "platform/file_save.h"

namespace varnel {

namespace {

// The file's bytes as they are, or "" when it cannot be read.
std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return file.bad() ? std::string() : bytes;
}

}  // namespace

void KeptWindow::SaveFiles(const WindowFiles& files, FileSaveSet& save) {
  save.Stage(files.configFile, configBytes_);
  // Empty bytes stand for a missing file as well as a zero-length one, so either ends as a
  // removal; the config file is staged even when empty.
  if (contentBytes_.empty()) {
    save.StageRemoval(files.contentFile);
  } else {
    save.Stage(files.contentFile, contentBytes_);
  }
}

void KeptWindow::RestoreFiles(const WindowFiles& files) {
  configBytes_ = ReadBytes(files.configFile);
  contentBytes_ = ReadBytes(files.contentFile);
}

}  // namespace varnel
