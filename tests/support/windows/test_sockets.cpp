#include "support/test_sockets.h"

#include <winsock2.h>

#include <ws2tcpip.h>

#include <climits>

namespace corvane::test::sockets {
namespace {

constexpr int kBacklog = 64;

sockaddr_in loopbackAddress(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(port));
    return address;
}

SOCKET native(Socket socket) { return static_cast<SOCKET>(socket); }

Socket wrap(SOCKET socket) { return socket == INVALID_SOCKET ? kNoSocket : static_cast<Socket>(socket); }

int chunk(std::size_t size) { return size > INT_MAX ? INT_MAX : static_cast<int>(size); }

}  // namespace

Socket listenOnLoopback(int& port) {
    startSockets();
    const Socket listener = wrap(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    sockaddr_in address = loopbackAddress(0);
    int length = sizeof address;
    if (listener == kNoSocket ||
        ::bind(native(listener), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(native(listener), kBacklog) != 0 ||
        ::getsockname(native(listener), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        closeSocket(listener);
        return kNoSocket;
    }
    port = ntohs(address.sin_port);
    return listener;
}

Socket acceptConnection(Socket listener) { return wrap(::accept(native(listener), nullptr, nullptr)); }

Socket connectToLoopback(int port) {
    startSockets();
    const Socket socket = wrap(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    const sockaddr_in address = loopbackAddress(port);
    if (socket == kNoSocket ||
        ::connect(native(socket), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        closeSocket(socket);
        return kNoSocket;
    }
    return socket;
}

// Winsock is started once for the process and never cleaned up: test threads may still use it
// while the process ends.
void startSockets() {
    static const bool started = [] {
        WSADATA data{};
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    (void)started;
}

long sendSome(Socket socket, const char* data, std::size_t size) {
    return ::send(native(socket), data, chunk(size), 0);
}

long receiveSome(Socket socket, char* buffer, std::size_t size) {
    return ::recv(native(socket), buffer, chunk(size), 0);
}

void shutdownBoth(Socket socket) {
    if (socket != kNoSocket) {
        ::shutdown(native(socket), SD_BOTH);
        // Under Wine a shutdown does not always end a receive that waits already; cancelling the
        // socket's pending operations does.
        CancelIoEx(reinterpret_cast<HANDLE>(native(socket)), nullptr);
    }
}

void closeSocket(Socket socket) {
    if (socket != kNoSocket) {
        ::closesocket(native(socket));
    }
}

}  // namespace corvane::test::sockets
