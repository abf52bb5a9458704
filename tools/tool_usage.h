#pragma once

#include <cstdio>

namespace tools {

// A usage error ends a tool with this status, as coreutils does.
inline constexpr int kExitUsage = 2;

// The command line a tool maker takes: names only, from `least` to `most`
// of them.
struct ToolUsage {
  const char* name;      // "make_sample_map"
  const char* synopsis;  // what follows the name in the usage line
  int least = 1;
  int most = 1;
};

// Whether the names from argv[first] on are no command line of `usage`:
// too few, too many, or one that starts with "-". No tool maker knows an
// option beyond those it takes off itself first (make_app_icon's --theme),
// so "--help" is refused rather than written as a file. Says so on standard
// error with the usage line; the tool then ends with kExitUsage.
inline bool IsUsageError(const ToolUsage& usage, int argc, char** argv,
                         int first = 1) {
  for (int i = first; i < argc; ++i) {
    if (argv[i][0] == '-') {
      std::fprintf(stderr, "%s: unknown option '%s'\n", usage.name, argv[i]);
      std::fprintf(stderr, "usage: %s %s\n", usage.name, usage.synopsis);
      return true;
    }
  }
  const int names = argc - first;
  if (names >= usage.least && names <= usage.most) return false;
  std::fprintf(stderr, "usage: %s %s\n", usage.name, usage.synopsis);
  return true;
}

}  // namespace tools
