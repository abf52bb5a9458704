#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

// The core read of the map at `path` into a fresh table, once an iteration:
// what opening that map costs before a window or layer adds to it.
void CoreReads(benchmark::State& state, const std::string& path);

}  // namespace bench
