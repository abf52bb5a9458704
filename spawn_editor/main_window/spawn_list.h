#pragma once

#include <string>
#include <vector>

class QComboBox;

namespace tarnwell {

// Replaces the items of the spawn list with `items`; the text shown in the
// combo's field stays as it was.
void RefillSpawnList(QComboBox& combo, const std::vector<std::string>& items);

}  // namespace tarnwell
