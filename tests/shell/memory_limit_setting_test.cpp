// The workbench's memory limit setting: a number of MiB sets the budget;
// anything else leaves the default.
#include "shell/memory_limit_setting.h"

#include <QTemporaryDir>
#include <QTest>

#include "script/memory_budget.h"

namespace varnel {

// Writes one value to a temporary settings file, applies it, and checks both the returned flag and
// the limit of the budget. Budget() is shared by the rows, so each row first resets its limit.
class MemoryLimitSettingTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void setsTheBudget_data();
  void setsTheBudget();
};

void MemoryLimitSettingTest::setsTheBudget_data() {
  QTest::addColumn<QVariant>("value");
  QTest::addColumn<bool>("usable");
  QTest::addColumn<qulonglong>("limitMiB");  // 0: the default
  // A missing setting counts as usable and gives the default; an unusable value gives the default
  // too but returns false.
  QTest::newRow("missing") << QVariant() << true << qulonglong{0};
  QTest::newRow("number") << QVariant("64") << true << qulonglong{64};
  QTest::newRow("spaced") << QVariant(" 512 ") << true << qulonglong{512};
  QTest::newRow("zero") << QVariant("0") << false << qulonglong{0};
  QTest::newRow("negative") << QVariant("-5") << false << qulonglong{0};
  QTest::newRow("words") << QVariant("a lot") << false << qulonglong{0};
}

void MemoryLimitSettingTest::setsTheBudget() {
  QFETCH(QVariant, value);
  QFETCH(bool, usable);
  QFETCH(qulonglong, limitMiB);
  QTemporaryDir folder;
  QSettings settings(folder.filePath("Varnel.conf"), QSettings::IniFormat);
  if (value.isValid()) settings.setValue(MEMORY_LIMIT_KEY, value);
  // A limit that no row expects, so a call that left the budget alone would fail, even in the rows
  // that expect the default.
  Budget().SetLimit(1);
  QCOMPARE(ApplyMemoryLimitSetting(settings), usable);
  const std::size_t expected =
      limitMiB == 0 ? MemoryBudget::DefaultLimit() : limitMiB * MemoryBudget::MIB;
  QCOMPARE(Budget().Limit(), expected);
}

}  // namespace varnel

QTEST_MAIN(varnel::MemoryLimitSettingTest)
#include "memory_limit_setting_test.moc"
