#pragma once

#include <sys/resource.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace toolkit {

// The options of a save probe: a program that saves a map in a process of
// its own, so that the save tests can run it where permission bits bind and
// under a file size limit. After its fixed arguments come options, each a
// flag (--name) or a value (--name=VALUE); --limit=BYTES, the file size
// limit for the save, is every probe's.
class ProbeOptions {
 public:
  // `probe` names the program in what it tells on the standard error.
  explicit ProbeOptions(std::string probe);

  void AddFlag(const std::string& name, bool* is_set);
  void AddValue(const std::string& name, std::string* value);

  // Reads argv[first] onwards. False, after telling which, on an option
  // the probe does not take.
  bool Parse(int argc, char** argv, int first);

  // Sets the file size limit asked for, if any: writing past it then fails
  // with EFBIG instead of a signal. LiftLimit puts back the limit there was
  // before. Each is false, after telling why, when the limit cannot be set.
  bool SetLimit();
  bool LiftLimit();

 private:
  bool Take(const std::string& option);

  std::string probe_;
  std::vector<std::pair<std::string, bool*>> flags_;
  std::vector<std::pair<std::string, std::string*>> values_;
  std::optional<unsigned long long> limit_;
  rlimit before_{};
};

}  // namespace toolkit
