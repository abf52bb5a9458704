#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// Peak memory is measured in a fresh process, untouched by the benchmarks:
// the benchmark runs itself again as `<self> --open-peak <map>`, and that
// run opens the map and prints whole numbers on one line.

// The map that a peak run is asked to open; empty in an ordinary run.
std::string PeakRunMap(int argc, char** argv);

// Runs `self` as a peak run on `map` and returns the `count` whole numbers
// it printed. Ends the benchmark when it printed fewer.
std::vector<long long> RunForPeak(const char* self, const std::string& map,
                                  int count);

// This process's peak resident size so far, in KiB.
std::int64_t PeakKib();

}  // namespace bench
