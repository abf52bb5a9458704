// The real save dialog gives back the name it offered, whatever letters
// that name holds.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <string>

#include "toolkit/qt/qt_dialogs.h"
#include "toolkit/qt/testing/user_script.h"

namespace toolkit {
namespace {

using testing::HasEndedAfterAll;
using testing::UserScript;

TEST(SaveDialogTest, TheOfferedNameComesBackAsOffered) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case {
    const char* offered;
    const char* returned;
  };
  // Qt's dialog reads double quotes in its name field as quoting several
  // names, so a name holding them would come back as a part of itself.
  const Case cases[] = {
      {"plain.mvf", "plain.mvf"},
      {"Bild \"\u00d8\" d'\u00c9t\u00e9.mvf",
       "Bild \u00d8 d'\u00c9t\u00e9.mvf"},
      {"\"quoted\".mvf", "quoted.mvf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offered);
    QtDialogs dialogs(QStringLiteral("Ostravel"));
    std::string chosen;
    UserScript user;
    user.Then({"press Save with the name offered",
               [] {
                 return qobject_cast<QFileDialog*>(
                            QApplication::activeModalWidget()) != nullptr;
               },
               [] {
                 auto* buttons = QApplication::activeModalWidget()
                                     ->findChild<QDialogButtonBox*>();
                 ASSERT_NE(buttons, nullptr);
                 buttons->button(QDialogButtonBox::Save)->click();
               }});
    EXPECT_TRUE(HasEndedAfterAll(user.Run([&] {
      chosen = dialogs.ShowSave(
          "Map View Files (*.mvf)|*.mvf",
          dir.filePath(QString::fromUtf8(c.offered)).toStdString());
      return 0;
    })));
    EXPECT_EQ(chosen,
              dir.filePath(QString::fromUtf8(c.returned)).toStdString());
  }
}

}  // namespace
}  // namespace toolkit
