// Entry of every test program: views need a QApplication, and tests run on
// the offscreen platform unless the caller chose another.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("hcwt-tests"));
  QCoreApplication::setApplicationName(QStringLiteral("hcwt-tests"));
  // Folders that a test forgot to point elsewhere (after a Get::reset(), say)
  // stay apart from the user's own.
  QStandardPaths::setTestModeEnabled(true);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
