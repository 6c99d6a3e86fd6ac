// An application's view of the shared library: it loads libcorvane.so at run time, uses only the
// public headers, and sees the library's log lines in its own function and in the rotating log file.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "corvane/corvane.h"

namespace {

std::mutex g_mutex;
std::vector<std::string> g_lines;  // guarded by g_mutex

// Handed to the library as its log function. It copies the text, so the pointer has to be valid
// only during the call, and it locks because lines may arrive from other threads.
void collect(const char* line) {
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_lines.emplace_back(line);
}

// Adds no separators, since each line brings its own newline; the searches below rely on that.
std::string collected() {
    const std::lock_guard<std::mutex> lock(g_mutex);
    std::string all;
    for (const std::string& line : g_lines) {
        all += line;
    }
    return all;
}

// Joins the raw bytes of the files in the folder, in whatever order the directory yields them, and
// skips those that cannot be opened.
std::string logFileText(const std::filesystem::path& folder) {
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        FILE* file = std::fopen(entry.path().c_str(), "rb");
        if (file == nullptr) {
            continue;
        }
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
            text.append(buffer, read);
        }
        std::fclose(file);
    }
    return text;
}

// Reports a missing export by name but still returns null, because a fatal assertion cannot be
// used in a function that returns a value. The caller has to check the result before calling it.
template <typename Function>
Function entryPoint(void* library, const char* name) {
    void* symbol = dlsym(library, name);
    EXPECT_NE(symbol, nullptr) << name;
    return reinterpret_cast<Function>(symbol);
}

TEST(Host, LogsThroughItsFunctionAndItsLogFile) {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array.
    char folderTemplate[] = "/tmp/corvane-host-XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    const std::filesystem::path data(folderTemplate);
    // Set before the library is loaded, so that its log files go to the scratch folder and not to
    // the user's own data.
    ASSERT_EQ(setenv("XDG_DATA_HOME", data.c_str(), 1), 0);

    // Stays loaded: the library may have started threads that live as long as the process.
    void* library = dlopen(CORVANE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto getEngine = entryPoint<rtc::IRTCEngine* (*)()>(library, "getRtcEngineInstance");
    auto releaseEngine = entryPoint<void (*)()>(library, "releaseRtcEngineInstance");
    auto registerLog = entryPoint<void (*)(rtc::LogFunc, rtc::RTCLOGTYPE)>(library, "registerLogFunc");
    ASSERT_TRUE(getEngine != nullptr && releaseEngine != nullptr && registerLog != nullptr);

    // Registered before the engine is created, so that lines from its creation are collected too.
    registerLog(&collect, rtc::RTC_LOG_INFO);
    rtc::IRTCEngine* engine = getEngine();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->enableLocalVideo(true), -1);
    EXPECT_STREQ(engine->getSdkVersion(), "");
    EXPECT_EQ(engine->getEngineType(), -1);

    // Taken before the file is read: lines logged in between can only add to the file and do not
    // disturb the comparison.
    const std::string lines = collected();
    EXPECT_NE(lines.find("|INFO |line:"), std::string::npos) << lines;
    EXPECT_NE(lines.find("| rtc::RTCEngine::enableLocalVideo;  enable: 1\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("|WARN |line:"), std::string::npos) << lines;
    EXPECT_NE(lines.find("| rtc::RTCEngine::enableLocalVideo;  not init engine.\n"), std::string::npos)
        << lines;

    const std::string file = logFileText(data / "Kestova" / "corertclog");
    // Searches for the collected text as one block, so the file has to hold the same lines,
    // unchanged, in the same order and with nothing between them. Other text may come before or
    // after.
    EXPECT_NE(file.find(lines), std::string::npos) << file;

    releaseEngine();
    std::filesystem::remove_all(data);
}

}  // namespace
