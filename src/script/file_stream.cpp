#include "script/file_stream.h"

#include <memory>
#include <unordered_map>

namespace varnel {

namespace {

// Every stream object a file value ever named, owned here so that closing
// through one reference is seen by all others.
std::unordered_map<FileStream*, std::unique_ptr<FileStream>>& Streams() {
  static std::unordered_map<FileStream*, std::unique_ptr<FileStream>> streams;
  return streams;
}

}  // namespace

FileStream* AdoptFileStream(std::FILE* stream) {
  auto file = std::make_unique<FileStream>();
  file->stream = stream;
  FileStream* raw = file.get();
  Streams().emplace(raw, std::move(file));
  return raw;
}

int CloseFileStream(FileStream& file) {
  if (!file.IsOpen()) return EOF;
  const int result = std::fclose(file.stream);
  file.stream = nullptr;
  return result;
}

void ForgetFileStream(FileStream* file) {
  // An open stream stays open for the life of the application.
  if (file != nullptr && !file->IsOpen()) Streams().erase(file);
}

void CloseAllFileStreams() {
  for (auto& [raw, file] : Streams()) CloseFileStream(*file);
  Streams().clear();
}

}  // namespace varnel
