#pragma once
// Shutting down, from another thread, a socket that a network library is blocked on.

#include <cstdint>

namespace corvane::platform {

// Starts the system's socket library for the caller (version 2.2 of Winsock on Windows; nothing to
// do on POSIX). True when sockets may be used; each such start is ended by one stopSocketLibrary.
bool startSocketLibrary() noexcept;
void stopSocketLibrary() noexcept;

// A native socket as network libraries hand it over (a descriptor on POSIX, a SOCKET on Windows).
using NativeSocket = std::intptr_t;
inline constexpr NativeSocket kNoSocket = -1;

// Takes a reference of our own to `socket`, so that it stays open (and its number is not reused)
// until releaseSocket, even after its owner has closed it. Returns kNoSocket when it cannot.
NativeSocket retainSocket(NativeSocket socket) noexcept;

// Ends both directions of a retained socket: a connect, read or write blocked on it returns at once,
// and so does a wait for its readiness that is under way. A wait that starts later may still run
// to its time-out on some systems; calling this again ends that one too.
void shutdownSocket(NativeSocket retained) noexcept;

// Gives a retained socket back.
void releaseSocket(NativeSocket retained) noexcept;

}  // namespace corvane::platform
