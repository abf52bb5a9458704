/*
 * Checks ReadCommandLine against a table of argument lists. For each list it compares whether the
 * program should exit, the exit code, what went to standard output and standard error, and the
 * file path. A file path comes back absolute and cleaned against the current folder. Help and
 * version exit with 0, usage errors exit with 2 and a hint to try --help, and a failed write of
 * the help exits with 1.
 */
#include "toolkit/core/command_line.h"

#include <gtest/gtest.h>

#include <QDir>
#include <sstream>
#include <string>

namespace toolkit {
namespace {

// These fields fill in the help text and the version line: name, summary, argument name, argument
// description and version.
constexpr ProgramInfo kInfo = {"Tarnwell", "Edit spawn points.", "MAP",
                               "the map file to open at start", "4.1.12"};

constexpr char kHelp[] =
    "Usage: Tarnwell [OPTION]... [MAP]\n"
    "Edit spawn points.\n"
    "\n"
    "  MAP             the map file to open at start\n"
    "  -h, --help      show this help and exit\n"
    "  -v, --version   show the version and exit\n";

TEST(ReadCommandLineTest, AnswersOrRefusesAsACommandDoes) {
  struct Case {
    QStringList arguments;
    bool should_exit;
    int exit_code;
    std::string out;
    std::string err;
    QString file;
  };
  // Relative paths are expected to resolve against the folder the test runs in, so maps/../a.map
  // becomes cwd + "/a.map".
  const QString cwd = QDir::currentPath();
  // Help wins wherever it stands, even after a file or after -v. Every case that exits expects an
  // empty file.
  const Case cases[] = {
      {{"Tarnwell"}, false, 0, "", "", ""},
      {{"Tarnwell", "/maps/a.map"}, false, 0, "", "", "/maps/a.map"},
      {{"Tarnwell", "maps/../a.map"}, false, 0, "", "", cwd + "/a.map"},
      // A dot file is a file like any other, not a folder step.
      {{"Tarnwell", "./.a.map"}, false, 0, "", "", cwd + "/.a.map"},
      // "--" ends the options: a file may start with a dash.
      {{"Tarnwell", "--", "-x.map"}, false, 0, "", "", cwd + "/-x.map"},
      {{"Tarnwell", "--help"}, true, 0, kHelp, "", ""},
      {{"Tarnwell", "a.map", "-h"}, true, 0, kHelp, "", ""},
      {{"Tarnwell", "--version"}, true, 0, "Tarnwell 4.1.12\n", "", ""},
      {{"Tarnwell", "-v", "--help"}, true, 0, kHelp, "", ""},
      {{"Tarnwell", "--bogus"},
       true,
       2,
       "",
       "Tarnwell: Unknown option 'bogus'.\n"
       "Try 'Tarnwell --help' for more information.\n",
       ""},
      // Qt's own options are not taken: the environment sets those.
      {{"Tarnwell", "-platform", "offscreen"},
       true,
       2,
       "",
       "Tarnwell: Unknown option 'platform'.\n"
       "Try 'Tarnwell --help' for more information.\n",
       ""},
      {{"Tarnwell", "a.map", "b.map"},
       true,
       2,
       "",
       "Tarnwell: one MAP at most, 2 given\n"
       "Try 'Tarnwell --help' for more information.\n",
       ""},
      {{"Tarnwell", ""},
       true,
       2,
       "",
       "Tarnwell: the file name is empty\n"
       "Try 'Tarnwell --help' for more information.\n",
       ""},
  };
  for (const Case& c : cases) {
    // The joined arguments name the failing case in the test output.
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    std::ostringstream out;
    std::ostringstream err;
    const StartRequest request = ReadCommandLine(c.arguments, kInfo, out, err);
    EXPECT_EQ(request.should_exit, c.should_exit);
    EXPECT_EQ(request.exit_code, c.exit_code);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
    EXPECT_EQ(request.file, c.file);
  }
}

TEST(ReadCommandLineTest, AFailedWriteOfTheHelpIsAnError) {
  std::ostringstream out;
  // With badbit set, every write to out fails, so the help cannot be written.
  out.setstate(std::ios::badbit);
  std::ostringstream err;
  const StartRequest request =
      ReadCommandLine({"Tarnwell", "--help"}, kInfo, out, err);
  EXPECT_TRUE(request.should_exit);
  EXPECT_EQ(request.exit_code, 1);
  EXPECT_EQ(err.str(), "Tarnwell: write error\n");
}

}  // namespace
}  // namespace toolkit
