#pragma once
// The size of the recorded-audio frames that an application asks for by an interval: the adapters
// hand the vendor a number of interleaved samples per call.

namespace corvane::adapters {

// Interleaved samples per recorded frame: 10 ms of audio, or `intervalMs` of it for an interval
// from 1 to 1000 ms. The interval's divisor is taken in whole numbers first, so intervals from 501
// to 1000 ms all give a second's worth.
unsigned recordedSamplesPerCall(unsigned sampleRate, unsigned channels, int intervalMs) noexcept;

}  // namespace corvane::adapters
