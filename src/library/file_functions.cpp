// OPENFILE ... FPRINT: programs' own data files as C library streams. Only
// the stream's error indicator counts: once an operation failed, every later
// read yields NOT VALID and every write 0. A stream that CLOSEFILE closed is
// never touched again, whichever reference to the file value is used.
#include "library/file_functions.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "library/handler_arguments.h"
#include "library/save_value.h"
#include "script/builtin_table.h"
#include "script/program_context.h"
#include "script/script_limits.h"
#include "script/state_codes.h"
#include "script/value_text.h"

namespace varnel {

namespace {

bool g_fileSystemEnabled = true;
// "" or a folder ending with a separator that data files are kept inside.
std::string g_confinedFolder;

// Inside the confining folder a file is named by a plain name, which can
// reach nothing outside it (a link in the folder may: the folder's own
// files are the caller's to choose).
bool NameInConfinedFolder(const char* name, std::string& path) {
  if (g_confinedFolder.empty()) {
    path = name;
    return true;
  }
  const std::string_view plain(name);
  if (plain == "." || plain == ".." || plain.find_first_of("\\/") != std::string_view::npos) {
    return false;
  }
  path = g_confinedFolder + name;
  return true;
}

// The modes of the C library's fopen: r, w or a, then update and binary in
// any order. Text mode "t" is accepted and means what binary means here. Any
// other letter is refused rather than handed to extensions of the library
// (",ccs=" would make the stream wide-oriented).
bool PlainOpenMode(const char* mode, std::string& plain) {
  if (mode[0] == '\0' || std::strchr("rwa", mode[0]) == nullptr) return false;
  plain.assign(1, mode[0]);
  for (const char* p = mode + 1; *p != '\0'; ++p) {
    const bool knownOnce = std::strchr("+bt", *p) != nullptr && std::strchr(p + 1, *p) == nullptr;
    if (!knownOnce) return false;
    if (*p != 't') plain += *p;
  }
  return true;
}

// A process's mem file reads and writes that process's memory: opened on
// our own, a program could overwrite the interpreter under every document.
// It is met under many names (/proc/self, /proc/thread-self, /proc/<pid>,
// their task/<tid> forms, links to any of them), so the name is resolved
// first; the file system must be proc, wherever it is mounted.
bool IsProcessMemory(const char* name) {
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::canonical(name, error);
  if (error || resolved.filename() != "mem") return false;
  struct statfs fileSystem {};
  return statfs(resolved.c_str(), &fileSystem) == 0 && fileSystem.f_type == PROC_SUPER_MAGIC;
}

// Only regular files: a directory would fail on every read, and opening a
// pipe or a device could block the program or feed it without end.
std::FILE* OpenDataFile(const char* name, const char* mode) {
  std::string plainMode;
  std::string path;
  if (!g_fileSystemEnabled || name[0] == '\0' || !PlainOpenMode(mode, plainMode) ||
      !NameInConfinedFolder(name, path)) {
    return nullptr;
  }
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return nullptr;
  if (IsProcessMemory(path.c_str())) return nullptr;
  return std::fopen(path.c_str(), plainMode.c_str());
}

Handle OpenFile(Handle* stack, int& top, ProgramContext&) {
  Argument mode(stack, top);
  Argument name(stack, top);
  std::FILE* stream = OpenDataFile(name.Text(), mode.Text());
  if (stream == nullptr) return NOT_VALID_HANDLE;
  const Handle file = Pool().Alloc();
  CellOf(file).type = TYPE_FILE;
  CellOf(file).file = AdoptFileStream(stream);
  return file;
}

Handle CloseFile(Handle* stack, int& top, ProgramContext&) {
  Argument file(stack, top);
  if (file.File() != nullptr) CloseFileStream(*file.File());
  return NOT_VALID_HANDLE;
}

bool Failed(std::FILE* stream) { return stream == nullptr || std::ferror(stream) != 0; }

Handle ReadResult(std::FILE* stream, Handle value) {
  if (!Failed(stream)) return value;
  Release(value);
  return NOT_VALID_HANDLE;
}

Handle WriteResult(std::FILE* stream) { return NewLong(Failed(stream) ? 0 : -1); }

// At the end of the file the byte read is EOF, whose low byte is 255.
Handle ReadChar(Handle* stack, int& top, ProgramContext&) {
  Argument file(stack, top);
  std::FILE* stream = file.Stream();
  if (stream == nullptr) return NOT_VALID_HANDLE;
  const char character = static_cast<char>(std::fgetc(stream));
  return ReadResult(stream, NewString({&character, 1}));
}

// A line through its line end, read in pieces of at most 499 bytes; a piece
// holding a NUL byte ends there, and its line end with it, so the line then
// goes on with the next piece. Appending keeps long lines linear in time.
Handle ReadText(Handle* stack, int& top, ProgramContext& context) {
  Argument file(stack, top);
  std::FILE* stream = file.Stream();
  if (stream == nullptr) return NOT_VALID_HANDLE;
  std::string line;
  char piece[500];
  while (std::fgets(piece, sizeof piece, stream) != nullptr) {
    line.append(piece, std::strlen(piece));
    if (!line.empty() && (line.back() == '\n' || line.back() == '\r')) break;
    if (line.size() > Limits().maxTextLength) {
      context.Document().state = STATE_NO_MEMORY;
      return NO_CELL;
    }
  }
  if (Failed(stream)) return NOT_VALID_HANDLE;
  return NewString(line);
}

// count bytes in file order, each 0..255, or -1 (all bits set) once the file
// has ended; combined modulo 2^32, most significant first when bigEndian.
std::uint32_t ReadBytes(std::FILE* stream, int count, bool bigEndian) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) {
    const auto byte = static_cast<std::uint32_t>(std::fgetc(stream));
    value = bigEndian ? value * 256u + byte : value + (byte << (8 * i));
  }
  return value;
}

Handle ReadShort(Handle* stack, int& top, ProgramContext&) {
  Argument order(stack, top);
  Argument file(stack, top);
  std::FILE* stream = file.Stream();
  if (stream == nullptr) return NOT_VALID_HANDLE;
  const auto bits = static_cast<std::uint16_t>(ReadBytes(stream, 2, order.Long() != 0));
  return ReadResult(stream, NewLong(static_cast<std::int16_t>(bits)));
}

Handle ReadLong(Handle* stack, int& top, ProgramContext&) {
  Argument order(stack, top);
  Argument file(stack, top);
  std::FILE* stream = file.Stream();
  if (stream == nullptr) return NOT_VALID_HANDLE;
  const std::uint32_t bits = ReadBytes(stream, 4, order.Long() != 0);
  return ReadResult(stream, NewLong(static_cast<std::int32_t>(bits)));
}

// Eight bytes, least significant first; bytes missing at the end of the
// file count as 0.
Handle ReadFloat(Handle* stack, int& top, ProgramContext&) {
  Argument file(stack, top);
  std::FILE* stream = file.Stream();
  if (stream == nullptr) return NOT_VALID_HANDLE;
  unsigned char bytes[8] = {};
  const std::size_t got = std::fread(bytes, 1, sizeof bytes, stream);
  std::uint64_t bits = 0;
  for (std::size_t i = got; i-- > 0;) bits = bits << 8 | bytes[i];
  return ReadResult(stream, NewDouble(std::bit_cast<double>(bits)));
}

// Writes the low count bytes of value, most significant first when bigEndian.
void WriteBytes(std::FILE* stream, std::uint64_t value, int count, bool bigEndian) {
  unsigned char bytes[8];
  for (int i = 0; i < count; ++i) {
    bytes[bigEndian ? count - 1 - i : i] = static_cast<unsigned char>(value >> (8 * i));
  }
  std::fwrite(bytes, 1, static_cast<std::size_t>(count), stream);
}

// An empty text writes its NUL: one zero byte.
Handle WriteChar(Handle* stack, int& top, ProgramContext&) {
  Argument text(stack, top);
  Argument file(stack, top);
  std::FILE* stream = file.Stream();
  if (stream != nullptr) std::fputc(static_cast<unsigned char>(text.Text()[0]), stream);
  return WriteResult(stream);
}

Handle WriteText(Handle* stack, int& top, ProgramContext&) {
  Argument text(stack, top);
  Argument file(stack, top);
  std::FILE* stream = file.Stream();
  if (stream != nullptr) std::fwrite(text.Text(), 1, std::strlen(text.Text()), stream);
  return WriteResult(stream);
}

Handle WriteShort(Handle* stack, int& top, ProgramContext&) {
  Argument order(stack, top);
  Argument value(stack, top);
  Argument file(stack, top);
  std::FILE* stream = file.Stream();
  const auto bits = static_cast<std::uint32_t>(value.Long());
  if (stream != nullptr) WriteBytes(stream, bits, 2, order.Long() != 0);
  return WriteResult(stream);
}

Handle WriteLong(Handle* stack, int& top, ProgramContext&) {
  Argument order(stack, top);
  Argument value(stack, top);
  Argument file(stack, top);
  std::FILE* stream = file.Stream();
  const auto bits = static_cast<std::uint32_t>(value.Long());
  if (stream != nullptr) WriteBytes(stream, bits, 4, order.Long() != 0);
  return WriteResult(stream);
}

Handle WriteFloat(Handle* stack, int& top, ProgramContext&) {
  Argument x(stack, top);
  Argument file(stack, top);
  std::FILE* stream = file.Stream();
  if (stream != nullptr) WriteBytes(stream, std::bit_cast<std::uint64_t>(x.Double()), 8, false);
  return WriteResult(stream);
}

// Origins 0, 1 and 2 are the beginning, the current position and the end;
// only the low 16 bits of the origin count.
Handle FSeek(Handle* stack, int& top, ProgramContext&) {
  Argument origin(stack, top);
  Argument offset(stack, top);
  Argument file(stack, top);
  std::FILE* stream = file.Stream();
  if (stream == nullptr) return NewLong(-1);
  const int whence = static_cast<std::int16_t>(static_cast<std::uint16_t>(origin.Long()));
  return NewLong(std::fseek(stream, offset.Long(), whence));
}

// The value's default text, with no line end; the value itself is the
// result, so FPRINT can stand inside an expression.
Handle FPrint(Handle* stack, int& top, ProgramContext& context) {
  Argument value(stack, top);
  Argument file(stack, top);
  const auto text = FormatValue(value.Cell(), nullptr, context);
  std::FILE* stream = file.Stream();
  if (text && stream != nullptr) std::fputs(text->c_str(), stream);
  return value.PassOn();
}

}  // namespace

void SetFileSystemEnabled(bool enabled) { g_fileSystemEnabled = enabled; }

void ConfineFilesTo(std::string folder) { g_confinedFolder = std::move(folder); }

void RegisterFileFunctions() {
  BindBuiltin(BUILTIN_OPENFILE, &OpenFile);
  BindBuiltin(BUILTIN_CLOSEFILE, &CloseFile);
  BindBuiltin(BUILTIN_READCHAR, &ReadChar);
  BindBuiltin(BUILTIN_READTEXT, &ReadText);
  BindBuiltin(BUILTIN_READSHORT, &ReadShort);
  BindBuiltin(BUILTIN_READLONG, &ReadLong);
  BindBuiltin(BUILTIN_READFLOAT, &ReadFloat);
  BindBuiltin(BUILTIN_WRITECHAR, &WriteChar);
  BindBuiltin(BUILTIN_WRITETEXT, &WriteText);
  BindBuiltin(BUILTIN_WRITESHORT, &WriteShort);
  BindBuiltin(BUILTIN_WRITELONG, &WriteLong);
  BindBuiltin(BUILTIN_WRITEFLOAT, &WriteFloat);
  BindBuiltin(BUILTIN_FSEEK, &FSeek);
  BindBuiltin(BUILTIN_FPRINT, &FPrint);
  BindBuiltin(BUILTIN_SAVEVALUE, &SaveValue);
}

}  // namespace varnel
