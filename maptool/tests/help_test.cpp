#include <QFile>
#include <QRegularExpression>

#include "maptool/tests/tool_fixture.h"

namespace maptool::testing {
namespace {

// The commands the help lists, one per line "  NAME ARGUMENTS" under
// "Commands:".
QStringList HelpCommands(const QString& help) {
  QStringList commands;
  const QRegularExpression line(QStringLiteral("^  ([a-z]+) "),
                                QRegularExpression::MultilineOption);
  const QString listed = help.section(QStringLiteral("Commands:\n"), 1)
                             .section(QStringLiteral("\nOptions:"), 0, 0);
  for (const auto& match : line.globalMatch(listed))
    commands << match.captured(1);
  return commands;
}

TEST(HelpTest, HelpListsEveryCommandAndEachHasItsOwn) {
  const ToolRun help = RunTool({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  const QStringList commands = HelpCommands(QString::fromStdString(help.out));
  EXPECT_EQ(commands, (QStringList{"list", "set", "diff", "check", "plot",
                                   "fit", "apply", "worldfile"}));
  for (const QString& command : commands) {
    const ToolRun own = RunTool({command, "--help"});
    EXPECT_EQ(own.exit_code, 0);
    EXPECT_TRUE(own.out.starts_with("Usage: maptool " + command.toStdString()))
        << own.out;
  }
}

TEST(HelpTest, VersionIsTheProjects) {
  const ToolRun run = RunTool({"--version"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, std::string("maptool ") + MAPTOOLS_VERSION + "\n");
}

TEST(HelpTest, ManPageDescribesEveryCommandOfTheHelp) {
  QFile page(QStringLiteral(MAPTOOL_MAN_PAGE));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(page.readAll());
  for (const QString& command :
       HelpCommands(QString::fromStdString(RunTool({"--help"}).out))) {
    // Each command has its own entry: a tagged paragraph led by its name.
    EXPECT_TRUE(text.contains(QStringLiteral(".TP\n.B %1 ").arg(command)))
        << command.toStdString();
  }
}

}  // namespace
}  // namespace maptool::testing
