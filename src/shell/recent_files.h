// The four documents opened or saved last, newest first, kept in the
// user's settings under "Recent File List" as File1 to File4.
#pragma once

#include <QSettings>
#include <QStringList>

namespace varnel {

class RecentFiles {
 public:
  static constexpr int MAX_FILES = 4;

  // Settings of the given file, or the user's own settings when empty.
  explicit RecentFiles(const QString& settingsFile = {});

  QStringList Files() const { return files_; }
  // Puts path first, dropping it from further down and the oldest beyond
  // four, and writes the list back.
  void Add(const QString& path);
  void Remove(const QString& path);

 private:
  void Write();

  QSettings settings_;
  QStringList files_;
};

}  // namespace varnel
