// The entry point of corvane.dll. Loading the library runs static initialisers only and starts no
// thread; the entry point itself only turns off the thread attach and detach notifications, which
// the library does not use.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
