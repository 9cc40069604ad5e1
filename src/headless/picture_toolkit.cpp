#include "headless/picture_toolkit.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/executable_directory.h"

namespace varnel {

namespace {

// Built beside the executables; installed in the library folder, which the
// build names relative to the executables' folder
// (../lib/x86_64-linux-gnu/varnel/ for /usr/bin/varnel-run).
constexpr const char* MODULE_NAME = "libvarnel-pictures.so";
#ifndef VARNEL_INSTALLED_MODULE_FOLDER
#error "VARNEL_INSTALLED_MODULE_FOLDER is defined by the build (src/headless/CMakeLists.txt)"
#endif
constexpr const char* INSTALLED_MODULE_FOLDER = VARNEL_INSTALLED_MODULE_FOLDER;
constexpr const char* ENTRY_NAME = "VarnelPictureToolkit";

using Entry = PictureToolkit* (*)();

struct Loaded {
  bool tried = false;
  PictureToolkit* toolkit = nullptr;
  std::string problem;
};

Loaded& Module() {
  static Loaded loaded;
  return loaded;
}

// The module beside the executable (a build tree), else the installed one.
// Without the executable's folder the loader looks where it looks for
// every library.
std::string ModulePath() {
  const std::string folder = RunningExecutableDirectory();
  const std::string beside = folder + MODULE_NAME;
  std::error_code error;
  if (folder.empty() || std::filesystem::exists(beside, error)) return beside;
  return std::filesystem::path(folder + INSTALLED_MODULE_FOLDER + MODULE_NAME)
      .lexically_normal()
      .string();
}

// The module stays loaded to the end of the process: the toolkit and the
// bitmaps it made run its code.
void Load(Loaded& loaded) {
  const std::string path = ModulePath();
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = ::dlerror();
    loaded.problem = reason != nullptr ? reason : "cannot load " + path;
    return;
  }
  auto entry = reinterpret_cast<Entry>(::dlsym(handle, ENTRY_NAME));
  if (entry == nullptr) {
    loaded.problem = path + " has no " + ENTRY_NAME;
    return;
  }
  loaded.toolkit = entry();
  if (loaded.toolkit == nullptr) loaded.problem = path + " gave no toolkit";
}

}  // namespace

PictureToolkit* LoadPictureToolkit(std::string& problem) {
  Loaded& loaded = Module();
  if (!loaded.tried) {
    loaded.tried = true;
    Load(loaded);
  }
  problem = loaded.problem;
  return loaded.toolkit;
}

PictureToolkit* LoadedPictureToolkit() { return Module().toolkit; }

}  // namespace varnel

// Fontconfig, which Qt loads for the pictures' fonts, keeps parts of its
// configuration to the end of the process where LeakSanitizer cannot see
// them held; those are not leaks of ours. The hook is looked up in the
// executable, and every executable that makes pictures links this file.
#if defined(__SANITIZE_ADDRESS__)
#define VARNEL_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARNEL_LEAK_CHECKED 1
#endif
#endif
#ifdef VARNEL_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
