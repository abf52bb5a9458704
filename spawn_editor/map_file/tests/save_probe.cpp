// Opens a map, gives every spawn a new x and saves it, printing each message
// the writer shows. The save tests run it in a process that permission bits
// bind (and with a file size limit), which they cannot be themselves.
//
//   save_probe MAP X [FILE_SIZE_LIMIT]
//
// Exit status: 0 saved, 1 the writer refused, 2 the map could not be read.
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "spawn_editor/map_file/map_reader.h"
#include "spawn_editor/map_file/map_writer.h"
#include "toolkit/scripted_dialogs.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: save_probe MAP X [FILE_SIZE_LIMIT]\n");
    return 2;
  }
  const std::string path = argv[1];
  tarnwell::SpawnTable table;
  try {
    std::vector<std::string> list;
    tarnwell::ReadSpawnTable(path, list, table);
    for (tarnwell::SpawnPoint& spawn : table.Spawns) {
      spawn.x = std::stod(argv[2]);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "save_probe: %s\n", e.what());
    return 2;
  }
  if (argc == 4) {
    // Writing past the limit then fails with EFBIG instead of a signal.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = std::stoull(argv[3]);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
      std::perror("save_probe: setrlimit");
      return 2;
    }
  }
  toolkit::ScriptedDialogs dialogs("Tarnwick");
  const bool saved = tarnwell::WriteSpawnTable(table, path, dialogs);
  for (const std::string& message : dialogs.messages()) {
    std::printf("%s\n", message.c_str());
  }
  return saved ? 0 : 1;
}
