// Opens a map, gives every spawn a new x and saves it, printing each message
// the writer shows. The save tests run it in a process that permission bits
// bind (and with a file size limit), which they cannot be themselves.
//
//   save_probe MAP X [--limit=BYTES] [--grow=BYTES] [--to=PATH]
//              [--from-bytes] [--then-reset] [--then-save] [--yes]
//
// --limit sets the file size limit for the save; --grow lengthens the map
// after it was read, as another program might; --to saves to PATH instead
// of MAP; --from-bytes builds the table from MAP's bytes, not from the file;
// --then-reset lifts the limit after the save, puts back the values read
// (Reset All Values) and saves again; --then-save lifts it and saves the
// same values again; --yes answers Yes to every question and Write Over to
// another program's change (No and Cancel otherwise).
// Exit status: 0 the last save succeeded, 1 the writer refused it, 2 the
// map could not be read.
#include <cstddef>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "spawn_editor/main_window/map_save.h"
#include "spawn_editor/map_file/map_reader.h"
#include "spawn_editor/map_file/testing/map_builder.h"
#include "spawn_editor/range_edit/range_edit.h"
#include "toolkit/testing/probe_options.h"
#include "toolkit/testing/scripted_dialogs.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: save_probe MAP X [--limit=BYTES] [--grow=BYTES] "
                 "[--to=PATH] [--from-bytes] [--then-reset]\n");
    return 2;
  }
  const std::string path = argv[1];
  std::string grow_option = "0";
  std::string target = path;
  bool is_from_bytes = false;
  bool is_then_reset = false;
  bool is_then_save = false;
  bool is_yes = false;
  toolkit::ProbeOptions options("save_probe");
  options.AddValue("grow", &grow_option);
  options.AddValue("to", &target);
  options.AddFlag("from-bytes", &is_from_bytes);
  options.AddFlag("then-reset", &is_then_reset);
  options.AddFlag("then-save", &is_then_save);
  options.AddFlag("yes", &is_yes);
  if (!options.Parse(argc, argv, 3)) return 2;
  const std::size_t grow = std::stoul(grow_option);
  tarnwell::SpawnTable table;
  try {
    if (is_from_bytes) {
      table = tarnwell::ParseSpawnTable(tarnwell::testing::ReadBytes(path));
    } else {
      std::vector<std::string> list;
      tarnwell::ReadSpawnTable(path, list, table);
    }
    for (tarnwell::SpawnPoint& spawn : table.Spawns) {
      spawn.x = std::stod(argv[2]);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "save_probe: %s\n", e.what());
    return 2;
  }
  if (grow > 0) {
    std::FILE* file = std::fopen(path.c_str(), "ab");
    const std::string tail(grow, 'g');
    if (file == nullptr || std::fwrite(tail.data(), 1, grow, file) != grow ||
        std::fclose(file) != 0) {
      std::perror("save_probe: grow");
      return 2;
    }
  }
  if (!options.SetLimit()) return 2;
  toolkit::ScriptedDialogs dialogs("Tarnwick");
  if (is_yes) {
    dialogs.msgbox_answers.assign(8, toolkit::kYes);
    // Write Over, asked about another program's change.
    dialogs.choose_answers.assign(8, 1);
  }
  bool saved = tarnwell::WriteSpawnTable(table, target, dialogs);
  if (is_then_reset || is_then_save) {
    if (!options.LiftLimit()) return 2;
    if (is_then_reset) tarnwell::ResetSpawns(table);
    saved = tarnwell::WriteSpawnTable(table, target, dialogs);
  }
  // Every box and question, in order.
  for (const toolkit::ScriptedDialogs::Call& call : dialogs.calls) {
    std::printf("%s\n", call.text.c_str());
  }
  return saved ? 0 : 1;
}
