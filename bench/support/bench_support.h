#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Prints the reason with errno's text and ends the benchmark.
[[noreturn]] void Fail(const std::string& what);

// The whole file in one buffer through plain read(2) calls: the floor of
// every command that reads a map.
std::vector<std::uint8_t> PlainRead(const std::string& path);

// The console report, keeping each benchmark's wall time per iteration, and
// that of each aggregate of repeated runs under the aggregate's name.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;

  std::map<std::string, double> seconds;
};

// The fastest of a benchmark's repetitions: on a shared machine the floor
// and the work are compared at their least disturbed.
double Fastest(const std::vector<double>& times);

// Five repetitions in milliseconds, reported as their aggregates with the
// fastest among them.
void RepeatedAtFastest(benchmark::internal::Benchmark* b);

}  // namespace bench
