// Why a file could not be read or written is the system's reason, in the
// user's language, for maps, sheets, map views and pictures alike; a reason
// with no error number is in plain words. The message names the file once.

#include <locale.h>
#include <string.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <string>

#include "coord_finder/map_view/testing/view_files.h"
#include "maptool/tests/tool_fixture.h"
#include "toolkit/testing/bound_process.h"

namespace maptool::testing {
namespace {

class FailureReasonTest : public ToolTest {
 protected:
  void SetUp() override {
    // Skips the whole suite when toolkit::WhyUnbound gives a reason.
    if (const auto why = toolkit::WhyUnbound()) GTEST_SKIP() << *why;
    WriteMap("good.map", {{1, 2, 3}, {4, 5, 6}});
    for (const char* name : {"ro.map", "ro.png", "ro.mvf"}) {
      WriteMap(name, {{1, 2, 3}});
      // Read-only for the owner, so writing to these files fails with EACCES.
      QFile::setPermissions(Path(name), QFileDevice::ReadOwner);
    }
    WriteMap("hidden.map", {{1, 2, 3}});
    // Write-only for the owner, so opening hidden.map to read fails with EACCES.
    QFile::setPermissions(Path("hidden.map"), QFileDevice::WriteOwner);
    // An empty ordinary file; used as a folder in a path, it gives ENOTDIR.
    QFile notes(Path("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    // Folders named like a map and a picture, for the cases that expect "is a folder".
    QDir(dir_.path()).mkdir("folder.map");
    QDir(dir_.path()).mkdir("folder.png");
    ASSERT_TRUE(coord_finder::testing::WriteGreyView(
        Path("ok.mvf"), {.world_width = 100, .world_height = 100}, {8, 8}));
  }
};

// The system's reason for `error` in the language of `locale`.
std::string Reason(int error, const char* locale) {
  // newlocale gives null when the locale is not installed. The empty reason that results is the
  // signal the test checks for below.
  const locale_t words = ::newlocale(LC_ALL_MASK, locale, nullptr);
  if (words == nullptr) return {};
  // The text is copied before freelocale, because the string strerror_l returns may belong to the
  // locale.
  std::string reason = ::strerror_l(error, words);
  ::freelocale(words);
  return reason;
}

TEST_F(FailureReasonTest, IsTheSystemsInTheUsersLanguage) {
  const QString set = "set good.map --from 0 --to 0 --x 1 --output ";
  const QString points = " --point 0,0=1,1 --point 5,5=3,3";
  const struct {
    QString arguments;  // after the program's name
    std::string file;
    std::string before;  // what comes before the reason
    // When this is 0 there is no error number, and `words` is compared as it stands.
    int error;           // 0: `words` is the reason
    std::string words = {};
    std::string after = {};
  } cases[] = {
      {"list missing.map", "missing.map", "cannot open: ", ENOENT},
      {"list hidden.map", "hidden.map", "cannot open: ", EACCES},
      {"list folder.map", "folder.map", "", 0, "is a folder"},
      {"apply good.map missing.csv",
       "missing.csv",
       "cannot open: ",
       ENOENT,
       {},
       "; nothing written"},
      {"apply good.map folder.map", "folder.map", "", 0, "is a folder",
       "; nothing written"},
      {"plot good.map missing.mvf --output out.png", "missing.mvf",
       "cannot open: ", ENOENT},
      {set + "ro.map", "ro.map", "cannot write: ", EACCES},
      {set + "folder.map", "folder.map", "cannot write: ", 0, "it is a folder"},
      {set + "no-such-folder/out.map", "no-such-folder/out.map",
       "cannot write: ", ENOENT},
      {set + "notes.txt/out.map", "notes.txt/out.map",
       "cannot write: ", ENOTDIR},
      {"plot good.map ok.mvf --output ro.png", "ro.png",
       "cannot write: ", EACCES},
      {"plot good.map ok.mvf --output folder.png", "folder.png",
       "cannot write: ", 0, "it is a folder"},
      {"fit missing.png --output v.mvf" + points, "missing.png",
       "cannot open: ", ENOENT},
      {"fit folder.png --output v.mvf" + points, "folder.png", "", 0,
       "is a folder"},
      {"fit pic.png --output ro.mvf" + points, "ro.mvf",
       "cannot write: ", EACCES},
  };
  // No case may create or remove a file in the folder.
  const QStringList before = Files();
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    // de_DE.UTF-8 may not be installed. The locale is reported once and its cases are skipped
    // rather than failing one by one.
    if (Reason(ENOENT, locale).empty()) {
      ADD_FAILURE() << locale << " is missing: make it with localedef";
      continue;
    }
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(locale) + ": " + c.arguments.toStdString());
      // The command runs through a shell with LC_ALL set to the locale, so the tool's messages use
      // that language.
      const ToolRun run = RunBoundShell("\"$MAPTOOL\" " + c.arguments,
                                        dir_.path(), {{"LC_ALL", locale}});
      EXPECT_EQ(run.exit_code, 1);
      // The expected reason is looked up in the same locale the tool ran in, so the check does not
      // depend on the exact wording.
      const std::string reason = c.error ? Reason(c.error, locale) : c.words;
      EXPECT_EQ(run.err, "maptool: " + c.file + ": " + c.before + reason +
                             c.after + "\n");
      EXPECT_EQ(Files(), before);
    }
  }
}

}  // namespace
}  // namespace maptool::testing
