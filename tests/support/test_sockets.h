#pragma once
// The few loopback TCP calls that the test servers and raw clients make, over each system's
// sockets. Every function is safe to call with kNoSocket.

#include <cstddef>
#include <cstdint>

namespace corvane::test::sockets {

using Socket = std::intptr_t;
inline constexpr Socket kNoSocket = -1;

// A socket listening on 127.0.0.1 at a port of the system's choice, which is stored in `port`;
// kNoSocket when that fails.
Socket listenOnLoopback(int& port);
// The next connection on `listener`, or kNoSocket.
Socket acceptConnection(Socket listener);
// A connection to 127.0.0.1:`port`, or kNoSocket.
Socket connectToLoopback(int port);
// Makes the system's sockets usable in this process: Winsock is started once on Windows, and
// nothing is needed elsewhere. The other functions here call it themselves.
void startSockets();
// Whether the system resolves `host` to 127.0.0.1, where the servers listen. "localhost" does so
// only through the system's hosts file, which a minimal system may lack.
bool resolvesToLoopback(const char* host);

// Bytes moved, 0 when the peer closed, negative on error. No SIGPIPE is raised.
long sendSome(Socket socket, const char* data, std::size_t size);
long receiveSome(Socket socket, char* buffer, std::size_t size);

// Ends both directions: a read or write blocked on the socket returns.
void shutdownBoth(Socket socket);
void closeSocket(Socket socket);

}  // namespace corvane::test::sockets
