// The log folder fails under the library: removed during the call, impossible to make, or out of
// space. Log lines are lost, and nothing else: the call goes on and the log function still hears
// every line.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#if defined(__linux__)
#include <sys/resource.h>

#include <csignal>
#endif

#include "diagnostics/log/log_file_writer.h"
#include "robustness/robustness_fixture.h"
#include "support/log_capture.h"
#include "support/scratch_folder.h"

namespace corvane::robustness {
namespace {

constexpr const char* kLeaveLine = "rtc::RTCEngine::leaveRoom";

#if defined(__linux__)
// Every file of the process stops growing, as on a full disk; writes fail instead of raising a signal.
class FullDisk {
  public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = m_before;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit m_before{};
    void (*m_signal)(int) = SIG_DFL;
};
#endif

class DiskFaultsTest : public RobustnessTest {
  protected:
    void TearDown() override {
        LogFileWriter::getInstance()->reset();
        RobustnessTest::TearDown();
    }

    // Runs the call with the log file in `folder`, `fault` striking before the room is left.
    void callWithLogFolder(const std::string& folder, const std::function<void()>& fault) {
        LogFileWriter::getInstance()->setLogFile(folder + "/corvane.log");
        const CallOutcome outcome = runCall("disk fault", fault);
        EXPECT_TRUE(outcome.joined);
        EXPECT_FALSE(test::LogCapture::linesOf(kLeaveLine).empty()) << "the log function missed lines";
    }

    test::ScratchFolder scratch;
};

TEST_P(DiskFaultsTest, ALogFolderRemovedDuringTheCallLosesOnlyLogLines) {
    const std::string folder = scratch / "logs";
    callWithLogFolder(folder, [&] { std::filesystem::remove_all(folder); });
}

TEST_P(DiskFaultsTest, ALogFolderThatCannotBeMadeLosesOnlyLogLines) {
    // A file where a folder of the path should be: no user, root included, can make the folder.
    test::writeFile(scratch / "taken", "a file");
    callWithLogFolder(scratch / "taken/logs", {});
}

TEST_P(DiskFaultsTest, AFullDiskLosesOnlyLogLines) {
#if defined(__linux__)
    const std::string folder = scratch / "logs";
    std::unique_ptr<FullDisk> full;
    callWithLogFolder(folder, [&] { full = std::make_unique<FullDisk>(); });
    full.reset();
    // The lines written while the disk was full are lost; the file holds what came before.
    const std::filesystem::directory_iterator files(folder);
    ASSERT_NE(begin(files), end(files));
#else
    GTEST_SKIP() << "a full disk is made with a file-size limit on Linux";
#endif
}

CORVANE_CONTRACT_SUITE(DiskFaultsTest);

}  // namespace
}  // namespace corvane::robustness
