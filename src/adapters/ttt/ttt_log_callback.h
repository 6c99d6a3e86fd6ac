#pragma once
// The vendor's own log lines. The vendor's callback carries no context of ours, so the adapter that
// registers it names itself here as the target whose thresholds decide where a line goes: the log
// file, the upload buffer, both or neither. The lines never reach the application's log callback.

namespace rtc {

class TTTEngine;

// Registered with the vendor engine; runs on the vendor's threads. A line that arrives while no
// target is set, or a null text, is dropped.
void tttLogCallback(int level, const char* text);

// The adapter whose thresholds the callback reads. The adapter detaches before its vendor engine
// goes, so that no line reaches an adapter being destroyed.
void setTttLogTarget(TTTEngine* engine);
// Detaches `engine` when it is still the target; a newer adapter stays.
void clearTttLogTarget(TTTEngine* engine);

}  // namespace rtc
