// Saves a moved spawn through Ostrav's window, in a process of its own, so
// that the save tests can run it where permission bits bind and under a
// file size limit.
//
//   ostrav_save_probe VIEW MAP [--limit=BYTES]
//
// Loads VIEW, opens MAP with Spawns > Open Map, drags spawn 0's marker with
// the mouse to another place, and presses Ctrl+S, under a file size limit
// of BYTES if given. Then prints "modified=M moved=A" (A: 1 when spawn 0
// still has the place it was dragged to) and each message shown, one to a
// line. Exit status: 0 saved, 1 not saved, 2 the probe could not run.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <string>

#include "coord_finder/viewer_window/ostrav.h"
#include "toolkit/testing/probe_options.h"
#include "toolkit/testing/scripted_dialogs.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: ostrav_save_probe VIEW MAP [--limit=BYTES]\n");
    return 2;
  }
  toolkit::ProbeOptions options("ostrav_save_probe");
  if (!options.Parse(argc, argv, 3)) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     settings.path());

  toolkit::ScriptedDialogs dialogs("Ostravel");
  coord_finder::Ostrav window(dialogs);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 2;
  window.OpenFile(QString::fromLocal8Bit(argv[1]));
  dialogs.open_answers.push_back(argv[2]);
  window.findChild<QAction*>("OpenMap")->trigger();
  const coord_finder::SpawnLayer& layer = window.spawn_layer();
  if (!layer.IsOpen() || layer.Count() == 0 || !layer.Fraction(0)) return 2;

  QWidget* pic = window.findChild<QWidget*>("MainPic");
  const coord_finder::PictureControl& placed = window.main_pic();
  const QPointF at = *layer.Fraction(0);
  const QPoint from(static_cast<int>(at.x() * placed.Width / 15),
                    static_cast<int>(at.y() * placed.Height / 15));
  const QPoint to = from + QPoint(40, 25);
  QWindow* handle = window.windowHandle();
  QTest::mousePress(handle, Qt::LeftButton, {}, pic->mapTo(&window, from));
  QTest::mouseMove(handle, pic->mapTo(&window, from + QPoint(20, 10)));
  QTest::mouseMove(handle, pic->mapTo(&window, to));
  QTest::mouseRelease(handle, Qt::LeftButton, {}, pic->mapTo(&window, to));
  if (!layer.IsModified()) return 2;
  const tarnwell::SpawnPoint moved = layer.Spawn(0);

  if (!options.SetLimit()) return 2;
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);

  // Once saved, the spawn holds what the map holds: the value as a float
  // stores it, within a unit of the float's last digit.
  const auto is_there = [](double now, double moved) {
    return std::abs(now - moved) <= 1e-6 * std::abs(moved) + 1e-30;
  };
  const tarnwell::SpawnPoint now = layer.Spawn(0);
  std::printf("modified=%d moved=%d\n", layer.IsModified() ? 1 : 0,
              is_there(now.x, moved.x) && is_there(now.y, moved.y) ? 1 : 0);
  for (const std::string& message : dialogs.messages()) {
    std::printf("%s\n", message.c_str());
  }
  return layer.IsModified() ? 1 : 0;
}
