#pragma once

#include <QString>

namespace coord_finder {

// `caption` as the user reads it: without the "&" that marks its access
// key, and with "&&" read as the one "&" it shows. Status tips and
// accessible names that repeat a caption take this.
QString WithoutAccessKey(const QString& caption);

}  // namespace coord_finder
