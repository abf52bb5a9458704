#pragma once

namespace toolkit {

// Whether a window can be shown: a display is named, or a Qt platform that
// needs none is chosen. Checked before QApplication exists, since Qt aborts
// without a clear word when it cannot reach a display.
bool HasDisplay();

// Prints a clear message to stderr saying that no display was found.
void ReportNoDisplay(const char* program);

}  // namespace toolkit
