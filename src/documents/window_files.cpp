#include "documents/window_files.h"

namespace varnel {

std::string LayoutPath(std::string_view documentPath) {
  const std::size_t dot = documentPath.rfind('.');
  if (dot == std::string_view::npos) return std::string(documentPath) + ".ini";
  return std::string(documentPath.substr(0, dot + 1)) + "ini";
}

namespace {

// The layout path with its last three characters ("ini") replaced by 'v',
// the letter, and the window's character.
std::string WindowFilePath(const std::string& layoutFile, char letter, int k) {
  std::string path = layoutFile.substr(0, layoutFile.size() >= 3 ? layoutFile.size() - 3 : 0);
  path += 'v';
  path += letter;
  path += static_cast<char>('0' + k);
  return path;
}

}  // namespace

WindowFiles FilesOfWindow(const std::string& layoutFile, int k) {
  return WindowFiles{layoutFile, "Window" + std::to_string(k), WindowFilePath(layoutFile, 'w', k),
                     WindowFilePath(layoutFile, 's', k)};
}

}  // namespace varnel
