#pragma once
// The library's data folder, which holds the log folder and other files of the library.

#include <string>

// The folder "Kestova" inside the user's application-data folder (the temporary folder when there is
// none), without a trailing separator; created (one level) when missing. Empty when it cannot be made.
std::string getLogDirectory();
