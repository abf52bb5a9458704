/*
 * Measures peak memory in a second process that the earlier benchmarks have not touched. The
 * parent starts the same binary with a flag, the child sees the flag and opens the map, and the
 * parent scans back the numbers the child prints.
 */
#include "bench/support/peak_memory.h"

#include <cstdio>
#include <fstream>

#include "bench/support/bench_support.h"

namespace bench {
namespace {

constexpr char kPeakFlag[] = "--open-peak";

}  // namespace

std::string PeakRunMap(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == kPeakFlag) return argv[2];
  return {};
}

std::vector<long long> RunForPeak(const char* self, const std::string& map,
                                  int count) {
  const std::string command =
      std::string(self) + " " + kPeakFlag + " '" + map + "'";
  FILE* child = ::popen(command.c_str(), "r");
  if (child == nullptr) Fail("popen");
  std::vector<long long> numbers(static_cast<std::size_t>(count));
  std::size_t got = 0;
  while (got < numbers.size() &&
         std::fscanf(child, "%lld", &numbers[got]) == 1) {
    ++got;
  }
  ::pclose(child);
  if (got != numbers.size()) Fail("peak child");
  return numbers;
}

std::int64_t PeakKib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // VmHWM is the resident high-water mark in kB; the text after its six-character prefix is
    // parsed, and -1 is returned if no such line appears.
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6));
  }
  return -1;
}

}  // namespace bench
