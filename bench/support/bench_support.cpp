/*
 * Shared helpers for the benchmarks: ending the run with errno's text, reading a whole file as a
 * floor, keeping each run's wall time per iteration for the ratios printed afterwards, and setting
 * up five repetitions compared at their fastest.
 */
#include "bench/support/bench_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bench {

void Fail(const std::string& what) {
  std::perror(what.c_str());
  std::exit(1);
}

std::vector<std::uint8_t> PlainRead(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) Fail("open " + path);
  const off_t size = ::lseek(fd, 0, SEEK_END);
  ::lseek(fd, 0, SEEK_SET);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::size_t done = 0;
  // A short read only advances the offset, so the loop continues until the buffer is full; a zero
  // or failed read ends the benchmark.
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got <= 0) Fail("read " + path);
    done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  return bytes;
}

void RecordingReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // Aggregates of repetitions come under their own names ("..._min").
    if (!run.error_occurred && run.iterations > 0) {
      // For example, 2 s accumulated over 400 iterations keeps 0.005 s; a later run of the same
      // name replaces the earlier entry.
      seconds[run.benchmark_name()] =
          run.real_accumulated_time / static_cast<double>(run.iterations);
    }
  }
}

double Fastest(const std::vector<double>& times) {
  return times.empty() ? 0 : *std::min_element(times.begin(), times.end());
}

void RepeatedAtFastest(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)
      ->Repetitions(5)
      ->ComputeStatistics("min", Fastest)
      ->ReportAggregatesOnly(true);
}

}  // namespace bench
