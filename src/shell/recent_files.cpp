/*
 * Keeps a short list of paths in memory and mirrors it to the settings. The constructor loads it
 * once; after that Add and Remove change the list and write all of it back.
 */
#include "shell/recent_files.h"

#include <QFileInfo>

namespace varnel {

namespace {

const QString SECTION = "Recent File List";

QString KeyOf(int i) { return QString("File%1").arg(i + 1); }

// Two spellings of one file are one entry.
QString Canonical(const QString& path) {
  const QFileInfo info(path);
  // Empty when the file does not exist; the absolute path then stands in.
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

}  // namespace

RecentFiles::RecentFiles(const QString& settingsFile)
    : settings_(settingsFile.isEmpty() ? QSettings()
                                       : QSettings(settingsFile, QSettings::IniFormat)) {
  settings_.beginGroup(SECTION);
  for (int i = 0; i < MAX_FILES; ++i) {
    const QString path = settings_.value(KeyOf(i)).toString();
    // Gaps and duplicates close up: with File1 empty, File2 becomes the first entry.
    if (!path.isEmpty() && !files_.contains(path)) files_.append(path);
  }
  settings_.endGroup();
}

void RecentFiles::Add(const QString& path) {
  const QString entry = Canonical(path);
  files_.removeAll(entry);
  files_.prepend(entry);
  while (files_.size() > MAX_FILES) files_.removeLast();
  Write();
}

void RecentFiles::Remove(const QString& path) {
  files_.removeAll(Canonical(path));
  // Loaded entries are kept as they were stored, so one may match only the spelling given.
  files_.removeAll(path);
  Write();
}

void RecentFiles::Write() {
  settings_.beginGroup(SECTION);
  for (int i = 0; i < MAX_FILES; ++i) {
    if (i < files_.size()) {
      settings_.setValue(KeyOf(i), files_[i]);
    } else {
      // Clears slots left over from a longer list, which would otherwise come back at the next
      // start.
      settings_.remove(KeyOf(i));
    }
  }
  settings_.endGroup();
  settings_.sync();
}

}  // namespace varnel
