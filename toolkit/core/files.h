#pragma once

#include <string>

namespace toolkit {

// Whether the path names an existing ordinary file that is not hidden;
// folders and hidden files count as not found.
bool IsOrdinaryFile(const std::string& path);

}  // namespace toolkit
