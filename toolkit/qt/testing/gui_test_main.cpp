// Window tests need a QApplication; they run without a display, and keep
// whatever the windows remember in a folder of their own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // Qt's own dialogs whatever the desktop offers, so that tests can answer
  // them as a user would.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  QApplication app(argc, argv);
  // Never the user's own settings: the last folder of each file dialog is
  // kept in a folder that goes with the test run.
  const QTemporaryDir settings;
  if (!settings.isValid()) return 1;
  for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, settings.path());
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
