#pragma once

namespace toolkit {

// Whether a window can be shown: a display is named, and where it is an X
// display on this machine its server listens; or a Qt platform that needs
// none is chosen. Always true where the display is not named in the
// environment (Windows, macOS). Checked before QApplication exists, since Qt
// aborts without a clear word when it cannot reach a display.
bool HasDisplay();

// Prints a clear message to stderr saying that no display was found.
void ReportNoDisplay(const char* program);

}  // namespace toolkit
