// The stream behind a file value. A file value does not close its stream
// when its last reference goes: only CLOSEFILE does, and a stream a program
// never closes stays open until the application ends. The stream object
// outlives CLOSEFILE so that every other reference to the same value can see
// that it was closed.
#pragma once

#include <cstdio>

namespace varnel {

struct FileStream {
  std::FILE* stream = nullptr;  // null once closed
  bool IsOpen() const { return stream != nullptr; }
};

// Takes ownership of an open stream.
FileStream* AdoptFileStream(std::FILE* stream);
// Closes the stream (once); the object stays valid for other references.
int CloseFileStream(FileStream& file);
// The last file value naming this stream is gone.
void ForgetFileStream(FileStream* file);
// At exit: closes what programs left open and frees every stream object.
void CloseAllFileStreams();

}  // namespace varnel
