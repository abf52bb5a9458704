/*
 * Checks that maptool's top-level help, each command's own help, the version line and the man page
 * at MAPTOOL_MAN_PAGE agree with one another, running the tool through RunTool. HelpCommands pulls
 * the command names out of the top-level help. The tests compare that list with a fixed order,
 * with each command's usage line and with the roff entries of the man page. The option test also
 * runs each command with each option, to show that the parser accepts it.
 */
#include <QFile>
#include <QRegularExpression>

#include "maptool/tests/tool_fixture.h"

namespace maptool::testing {
namespace {

// The commands the help lists, one per line "  NAME ARGUMENTS" under
// "Commands:".
QStringList HelpCommands(const QString& help) {
  QStringList commands;
  // A name counts only at the start of a line, after exactly two spaces and followed by a space,
  // so "  list FILE" yields "list"; lines starting with a dash never match.
  const QRegularExpression line(QStringLiteral("^  ([a-z]+) "),
                                QRegularExpression::MultilineOption);
  // Only the text between the "Commands:" and "Options:" headers is searched, so nothing listed
  // under the options can be taken for a command.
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
  // QStringList equality is ordered, so the help must also list the commands in this order.
  EXPECT_EQ(commands, (QStringList{"list", "set", "diff", "check", "plot",
                                   "fit", "apply", "worldfile", "merge"}));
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
  // An exact match: the program name, a space, the build's version macro and one newline, with
  // nothing else.
  EXPECT_EQ(run.out, std::string("maptool ") + MAPTOOLS_VERSION + "\n");
}

TEST(HelpTest, ManPageDescribesEveryCommandOfTheHelp) {
  QFile page(QStringLiteral(MAPTOOL_MAN_PAGE));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(page.readAll());
  // The list comes from the live help, so a command added there without a man page entry fails
  // here.
  for (const QString& command :
       HelpCommands(QString::fromStdString(RunTool({"--help"}).out))) {
    // Each command has its own entry: a tagged paragraph led by its name.
    EXPECT_TRUE(text.contains(QStringLiteral(".TP\n.B %1 ").arg(command)))
        << command.toStdString();
  }
}

// Every option a command takes is in its usage line, in the man page's
// synopsis and in the heading of its entry there.
TEST(HelpTest, EveryOptionIsInTheUsageAndTheManPageSynopsis) {
  const std::pair<QString, QStringList> commands[] = {
      {"list", {"format", "raw"}},
      {"set",
       {"from", "to", "spawns", "x", "y", "z", "dx", "dy", "dz", "output",
        "format"}},
      {"diff", {"format"}},
      {"plot", {"output", "view-output"}},
      {"fit",
       {"output", "name", "point", "points", "map", "spawn", "max-error"}},
      {"apply", {"output", "dry-run", "format"}},
      {"merge", {"output", "prefer"}},
  };
  QFile page(QStringLiteral(MAPTOOL_MAN_PAGE));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(page.readAll());
  // The synopsis is everything between the SYNOPSIS and DESCRIPTION section headers.
  const QString synopsis =
      text.section(".SH SYNOPSIS\n", 1).section(".SH DESCRIPTION", 0, 0);
  for (const auto& [command, options] : commands) {
    // The usage is the help's text up to its first blank line.
    const QString usage =
        QString::fromStdString(RunTool({command, "--help"}).out)
            .section("\n\n", 0, 0);
    QString entry;
    // The synopsis is split at roff line breaks. The last block that holds ".B command" on its own
    // line becomes the entry, and the entry stays empty if no block does.
    for (const QString& block : synopsis.split(".br\n")) {
      if (block.contains(".B " + command + "\n")) entry = block;
    }
    const QString heading =
        text.section(".TP\n.B " + command + " ", 1).section('\n', 0, 0);
    for (const QString& option : options) {
      SCOPED_TRACE((command + " --" + option).toStdString());
      // The whole name: --point is not --points.
      const QRegularExpression typed("--" + option + "(?![a-z-])");
      // The man page writes each dash as "\-", so "view-output" is looked for as
      // "\-\-view\-output". The lookahead rejects a following letter or "\-", so "\-\-point" does
      // not match inside "\-\-points".
      const QRegularExpression in_roff(
          QRegularExpression::escape("\\-\\-" +
                                     QString(option).replace("-", "\\-")) +
          "(?![a-z]|\\\\-)");
      EXPECT_TRUE(usage.contains(typed)) << usage.toStdString();
      EXPECT_TRUE(entry.contains(in_roff)) << entry.toStdString();
      EXPECT_TRUE(heading.contains(in_roff)) << heading.toStdString();
      // And the program takes it.
      const ToolRun run = RunTool({command, "--" + option});
      EXPECT_EQ(run.err.find("unknown option"), std::string::npos) << run.err;
    }
  }
}

}  // namespace
}  // namespace maptool::testing
