#pragma once

#include <string>

namespace toolkit {

// Whether the path names an existing ordinary file: folders, devices and
// names that do not exist are not found, nor are files that the platform
// itself marks hidden (Windows: the hidden or system attribute). A leading
// dot is only a listing's custom, so a dot file the user named is found.
bool IsOrdinaryFile(const std::string& path);

}  // namespace toolkit
