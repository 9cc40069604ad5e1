// The workbench's Smooth Pictures setting: on unless the settings say
// false, and the rendering the windows and the printer are made with.
#include "shell/smooth_pictures_setting.h"

#include <QTemporaryDir>
#include <QTest>

namespace varnel {

// Feeds stored values through ApplySmoothPicturesSetting and reads the outcome from SmoothPictures
// and WorkbenchRendering. The choice is state shared by the whole process, so each check first
// sets it to the opposite of what it expects. Settings live in an INI file in a temporary folder,
// which keeps the user's own settings out of the test.
class SmoothPicturesSettingTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void readsTheChoice_data();
  void readsTheChoice();
  void theChoiceIsWrittenBack();
};

void SmoothPicturesSettingTest::readsTheChoice_data() {
  QTest::addColumn<QVariant>("value");
  QTest::addColumn<bool>("smooth");
  QTest::newRow("missing") << QVariant() << true;
  QTest::newRow("true") << QVariant(true) << true;
  QTest::newRow("false") << QVariant(false) << false;
  QTest::newRow("typed false") << QVariant(" False ") << false;
  QTest::newRow("zero") << QVariant("0") << false;
  // Text that is no form of false leaves smoothing on, just as a missing value does.
  QTest::newRow("words") << QVariant("rather not") << true;
}

void SmoothPicturesSettingTest::readsTheChoice() {
  QFETCH(QVariant, value);
  QFETCH(bool, smooth);
  QTemporaryDir folder;
  QSettings settings(folder.filePath("Varnel.conf"), QSettings::IniFormat);
  // The invalid QVariant of the "missing" row is not written, so the key is truly absent from the
  // file.
  if (value.isValid()) settings.setValue(SMOOTH_PICTURES_KEY, value);
  SetSmoothPictures(!smooth);
  ApplySmoothPicturesSetting(settings);
  QCOMPARE(SmoothPictures(), smooth);
  const Rendering rendering = WorkbenchRendering(2.0);
  QCOMPARE(rendering.antialias, smooth);
  QCOMPARE(rendering.scale, 2.0);
}

void SmoothPicturesSettingTest::theChoiceIsWrittenBack() {
  QTemporaryDir folder;
  const QString file = folder.filePath("Varnel.conf");
  for (const bool smooth : {false, true}) {
    {
      QSettings settings(file, QSettings::IniFormat);
      SetSmoothPictures(smooth);
      // The settings object goes at the end of this block and writes its changes to the file,
      // before another one reads them below.
      SaveSmoothPicturesSetting(settings);
    }
    SetSmoothPictures(!smooth);
    ApplySmoothPicturesSetting(QSettings(file, QSettings::IniFormat));
    QCOMPARE(SmoothPictures(), smooth);
  }
}

}  // namespace varnel

QTEST_MAIN(varnel::SmoothPicturesSettingTest)
#include "smooth_pictures_setting_test.moc"
