#pragma once
// Translation of the simulated engine's events, and of the events a test raises, into calls of
// the engine's and the channels' event handlers.

namespace kestova {

class Core;

// Registers every event kind of the interface with the simulated engine.
void registerEvents(Core& core);

}  // namespace kestova
