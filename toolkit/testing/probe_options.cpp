/*
 * Reads a save probe's options into variables the caller registers, and sets a file size limit
 * around the save. The constructor records the current RLIMIT_FSIZE so that LiftLimit can restore
 * it. Callers register flags and values before Parse, then call SetLimit before the save and
 * LiftLimit after it.
 */
#include "toolkit/testing/probe_options.h"

#include <csignal>
#include <cstdio>

namespace toolkit {

ProbeOptions::ProbeOptions(std::string probe) : probe_(std::move(probe)) {
  getrlimit(RLIMIT_FSIZE, &before_);
}

void ProbeOptions::AddFlag(const std::string& name, bool* is_set) {
  flags_.emplace_back("--" + name, is_set);
}

void ProbeOptions::AddValue(const std::string& name, std::string* value) {
  values_.emplace_back("--" + name + "=", value);
}

bool ProbeOptions::Parse(int argc, char** argv, int first) {
  for (int i = first; i < argc; ++i) {
    if (!Take(argv[i])) {
      std::fprintf(stderr, "%s: unknown option %s\n", probe_.c_str(), argv[i]);
      return false;
    }
  }
  return true;
}

bool ProbeOptions::Take(const std::string& option) {
  // --limit= is checked before any registered option; the digits after its 8-character prefix
  // become the limit, so --limit=4096 sets 4096.
  if (option.starts_with("--limit=")) {
    limit_ = std::stoull(option.substr(8));
    return true;
  }
  for (const auto& [flag, is_set] : flags_) {
    if (option == flag) {
      *is_set = true;
      return true;
    }
  }
  // Values are tried in the order they were registered, and the first prefix that matches wins.
  for (const auto& [prefix, value] : values_) {
    if (option.starts_with(prefix)) {
      *value = option.substr(prefix.size());
      return true;
    }
  }
  return false;
}

bool ProbeOptions::SetLimit() {
  if (!limit_) return true;
  // Ignoring SIGXFSZ turns a write past the limit into an EFBIG failure instead of killing the
  // process.
  std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit changes; the hard limit stays as it was recorded at construction.
  rlimit bounds = before_;
  bounds.rlim_cur = *limit_;
  if (setrlimit(RLIMIT_FSIZE, &bounds) != 0) {
    std::perror((probe_ + ": setrlimit").c_str());
    return false;
  }
  return true;
}

bool ProbeOptions::LiftLimit() {
  if (setrlimit(RLIMIT_FSIZE, &before_) != 0) {
    std::perror((probe_ + ": setrlimit").c_str());
    return false;
  }
  return true;
}

}  // namespace toolkit
