#include "platform/sockets.h"

#include <winsock2.h>
#include <windows.h>

namespace corvane::platform {

namespace {

constexpr BYTE kWinsockMajor = 2;
constexpr BYTE kWinsockMinor = 2;

}  // namespace

bool startSocketLibrary() noexcept {
    WSADATA data{};
    return WSAStartup(MAKEWORD(kWinsockMajor, kWinsockMinor), &data) == 0;
}

void stopSocketLibrary() noexcept { WSACleanup(); }

NativeSocket retainSocket(NativeSocket socket) noexcept {
    if (socket == kNoSocket) {
        return kNoSocket;
    }
    // A second SOCKET of the same connection, which stays valid after the owner's closesocket.
    WSAPROTOCOL_INFOW info{};
    if (WSADuplicateSocketW(static_cast<SOCKET>(socket), GetCurrentProcessId(), &info) != 0) {
        return kNoSocket;
    }
    const SOCKET copy =
        WSASocketW(FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, &info, 0, WSA_FLAG_OVERLAPPED);
    return copy == INVALID_SOCKET ? kNoSocket : static_cast<NativeSocket>(copy);
}

void shutdownSocket(NativeSocket retained) noexcept {
    if (retained != kNoSocket) {
        ::shutdown(static_cast<SOCKET>(retained), SD_BOTH);
        // A wait for readiness already under way is not woken by the shutdown everywhere (not
        // under Wine); cancelling the socket's pending operations ends it with an error.
        CancelIoEx(reinterpret_cast<HANDLE>(retained), nullptr);
    }
}

void releaseSocket(NativeSocket retained) noexcept {
    if (retained != kNoSocket) {
        ::closesocket(static_cast<SOCKET>(retained));
    }
}

}  // namespace corvane::platform
