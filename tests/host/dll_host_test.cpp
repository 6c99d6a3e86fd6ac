// corvane.dll as a host application meets it: loaded at run time, reached only through its exports
// and the public interface, released, then unloaded or left to the end of the process. Each test
// runs in a process of its own, so its exit is part of what it checks.
#include <windows.h>

#include <corvane/corvane.h>
#include <gtest/gtest.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using GetEngine = rtc::IRTCEngine*(CORVANE_CALL*)();
using ReleaseEngine = void(CORVANE_CALL*)();
using RegisterLog = void(CORVANE_CALL*)(rtc::LogFunc, rtc::RTCLOGTYPE);

// The host's own log function; the library also writes each line it passes on to its log file.
void ignoreLine(const char* /*line*/) {}

// The DLL, loaded for the life of the object (or for the rest of the process after keep()).
class LoadedDll {
  public:
    LoadedDll() : m_module(LoadLibraryW(L"corvane.dll")) {}
    ~LoadedDll() {
        if (m_module != nullptr && !m_kept) {
            FreeLibrary(m_module);
        }
    }
    LoadedDll(const LoadedDll&) = delete;
    LoadedDll& operator=(const LoadedDll&) = delete;

    bool loaded() const { return m_module != nullptr; }
    void keep() { m_kept = true; }

    template <class Function>
    Function find(const char* name) const {
        // The exports are plain C functions; their type is known from the public header.
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(m_module, name)));
    }

  private:
    HMODULE m_module;
    bool m_kept = false;
};

int threadsOfThisProcess() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return -1;
    }
    int count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        count += entry.th32OwnerProcessID == GetCurrentProcessId() ? 1 : 0;
    }
    CloseHandle(snapshot);
    return count;
}

fs::path applicationData() {
    std::array<char, MAX_PATH + 1> folder{};
    return SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder.data()))
               ? fs::path(folder.data())
               : fs::path();
}

// Whether a file under `folder` holds `text`.
bool someFileHolds(const fs::path& folder, const std::string& text) {
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        if (content.str().find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Uses the engine a little and releases it, as a host does before it unloads the DLL.
void useAndRelease(const LoadedDll& dll) {
    const auto getEngine = dll.find<GetEngine>("getRtcEngineInstance");
    const auto releaseEngine = dll.find<ReleaseEngine>("releaseRtcEngineInstance");
    ASSERT_NE(getEngine, nullptr);
    ASSERT_NE(releaseEngine, nullptr);
    const auto registerLog = dll.find<RegisterLog>("registerLogFunc");
    ASSERT_NE(registerLog, nullptr);
    registerLog(&ignoreLine, rtc::RTC_LOG_INFO);
    rtc::IRTCEngine* engine = getEngine();
    ASSERT_NE(engine, nullptr);
    engine->enableLocalAudio(true);
    engine->setVideoResolution(640, 360);
    releaseEngine();
}

TEST(DllHost, LoadingStartsNoThread) {
    const int before = threadsOfThisProcess();
    const LoadedDll dll;
    ASSERT_TRUE(dll.loaded());
    EXPECT_EQ(threadsOfThisProcess(), before);
}

TEST(DllHost, ALineLoggedThroughTheDllLandsInTheKestovaFolder) {
    const int width = static_cast<int>(std::random_device{}() % 1000000) + 1000000;  // unique enough to find
    {
        const LoadedDll dll;
        ASSERT_TRUE(dll.loaded());
        const auto getEngine = dll.find<GetEngine>("getRtcEngineInstance");
        const auto registerLog = dll.find<RegisterLog>("registerLogFunc");
        ASSERT_NE(getEngine, nullptr);
        ASSERT_NE(registerLog, nullptr);
        registerLog(&ignoreLine, rtc::RTC_LOG_INFO);
        getEngine()->setVideoResolution(width, 360);
        registerLog(nullptr, rtc::RTC_LOG_INFO);
        dll.find<ReleaseEngine>("releaseRtcEngineInstance")();
    }
    const fs::path folder = applicationData() / "Kestova";
    EXPECT_TRUE(someFileHolds(folder, "w: " + std::to_string(width) + ",h:360")) << folder.string();
}

TEST(DllHost, UnloadsAfterTheEngineIsReleased) {
    LoadedDll dll;
    ASSERT_TRUE(dll.loaded());
    useAndRelease(dll);
}

TEST(DllHost, TheProcessEndsWithTheEngineReleasedAndTheDllStillLoaded) {
    LoadedDll dll;
    ASSERT_TRUE(dll.loaded());
    useAndRelease(dll);
    dll.keep();
}

}  // namespace
