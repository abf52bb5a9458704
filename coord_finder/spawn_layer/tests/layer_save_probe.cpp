// Opens a map into the spawn layer, moves every spawn's x to X and saves,
// in a process of its own, so that the save tests can run it where
// permission bits bind and under a file size limit.
//
//   layer_save_probe MAP X [--saved-then-undone] [--limit=BYTES]
//                    [--then=save|undo-save]
//
// --saved-then-undone saves the moves first and undoes them all, so that
// the save under test puts every coordinate back at its bytes as read.
// --limit sets the file size limit for the first save. --then lifts it,
// makes the map writable for its owner and saves again, after undoing every
// move for undo-save. After the first save one line tells what the layer
// kept: "kept modified=M steps=N at=I moved=A undone-modified=U" (A: 1 when
// every spawn still has the x it had before that save; U: whether the layer
// would still be modified with every move undone); then each message the
// saves showed.
// Exit status: 0 the last save succeeded, 1 it was refused, 2 the probe
// could not run.
#include <QFile>
#include <QString>
#include <cstdio>
#include <string>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "toolkit/testing/probe_options.h"
#include "toolkit/testing/scripted_dialogs.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: layer_save_probe MAP X [--limit=BYTES] "
                 "[--then=save|undo-save]\n");
    return 2;
  }
  const std::string path = argv[1];
  std::string then;
  bool is_saved_then_undone = false;
  toolkit::ProbeOptions options("layer_save_probe");
  options.AddFlag("saved-then-undone", &is_saved_then_undone);
  options.AddValue("then", &then);
  if (!options.Parse(argc, argv, 3)) return 2;
  coord_finder::SpawnLayer layer;
  const double x = std::stod(argv[2]);
  if (const auto refusal = layer.Open(path)) {
    std::fprintf(stderr, "layer_save_probe: %s\n", refusal->c_str());
    return 2;
  }
  for (int k = 0; k < layer.Count(); ++k) layer.Move(k, x, layer.Spawn(k).y);
  toolkit::ScriptedDialogs dialogs("Ostravel");
  if (is_saved_then_undone) {
    if (!layer.Save(dialogs)) return 2;
    layer.UndoStack().setIndex(0);
  }

  if (!options.SetLimit()) return 2;
  bool saved = layer.Save(dialogs);
  // Whether every spawn still has the x it had before the save.
  bool moved = true;
  for (int k = 0; k < layer.Count(); ++k) {
    moved = moved && (layer.Spawn(k).x == x) != is_saved_then_undone;
  }
  const bool is_modified = layer.IsModified();
  const int steps = layer.UndoStack().count();
  const int at = layer.UndoStack().index();
  layer.UndoStack().setIndex(0);
  const bool is_modified_undone = layer.IsModified();
  layer.UndoStack().setIndex(at);
  std::printf("kept modified=%d steps=%d at=%d moved=%d undone-modified=%d\n",
              is_modified ? 1 : 0, steps, at, moved ? 1 : 0,
              is_modified_undone ? 1 : 0);
  if (!then.empty()) {
    if (!options.LiftLimit()) return 2;
    const QString map = QString::fromStdString(path);
    QFile::setPermissions(map, QFile::permissions(map) | QFile::WriteOwner);
    if (then == "undo-save") layer.UndoStack().setIndex(0);
    saved = layer.Save(dialogs);
  }
  for (const std::string& message : dialogs.messages()) {
    std::printf("%s\n", message.c_str());
  }
  return saved ? 0 : 1;
}
