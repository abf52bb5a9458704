// Takes the picture of the Tarnwell window shown in the README: a map opened
// and one of its spawns shown. The path box shows the path as given, so give a
// short, neutral one.

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <cstdio>

#include "spawn_editor/main_window/main_frm.h"
#include "toolkit/testing/scripted_dialogs.h"
#include "tools/tool_usage.h"

int main(int argc, char** argv) {
  if (tools::IsUsageError({"tarnwell_screenshot", "MAP OUTPUT_PNG", 2, 2}, argc,
                          argv)) {
    return tools::kExitUsage;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  QApplication::setApplicationVersion(QStringLiteral(MAPTOOLS_VERSION));
  toolkit::ScriptedDialogs dialogs("Tarnwick");
  tarnwell::MainFrm window(dialogs);
  window.show();
  QApplication::processEvents();

  dialogs.open_answers.push_back(argv[1]);
  window.findChild<QPushButton*>("Command1")->click();
  QApplication::processEvents();
  if (dialogs.ended() || !dialogs.open_answers.empty()) {
    std::fprintf(stderr, "tarnwell_screenshot: the map did not open\n");
    return 1;
  }
  // Pick the second spawn, as a click in the list does.
  auto* spawns = window.findChild<QComboBox*>("spawncmb");
  spawns->setCurrentIndex(1);
  emit spawns->activated(1);
  QApplication::processEvents();
  return window.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
