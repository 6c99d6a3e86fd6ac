#pragma once
// The single log sink. Every line of the library ends here: it goes to the application's log function
// (when its level reaches the registered minimum), then to the log uploader and the rotating log file;
// while no function is registered it goes to standard output only.

#include <string>

// Delivers one finished line ("\n" included) of level 1 (INFO), 2 (WARN) or 3 (ERROR). An empty or null
// line is dropped. Runs on the calling thread; any thread.
void logMessage(const char* line, int level);
void logMessage(const std::string& line, int level);
