// The Windows answers of the platform layer, against the running system (under Wine in CI).
#include "platform/platform.h"

#include <windows.h>

#include <direct.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "diagnostics/telemetry/log_archive_zip.h"

namespace platform = corvane::platform;

namespace {

// Whole seconds since 1970, the scale of the creation and write times below, so the tests compare
// them directly.
std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A fresh folder under the temporary folder, removed with what the test left in it.
class ScratchFolder {
  public:
    ScratchFolder() {
        const std::string base = platform::temporaryFolder().append("corvane-platform-");
        // makeDirectory fails for a name already taken, so success means a new folder. If
        // 1700000000 is taken, the next attempt tries 1700000001, up to 100 names. The number
        // follows the base directly, which already holds the separator and the prefix.
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_path = base;
            m_path.append(std::to_string(nowSeconds() + attempt));
            if (platform::makeDirectory(m_path) == 0) {
                return;
            }
        }
        ADD_FAILURE() << "cannot make a folder like " << m_path;
    }
    // Goes one level deep: _rmdir removes only empty folders, so a test must leave its nested
    // folders empty. The folder itself goes last for the same reason.
    ~ScratchFolder() {
        for (const auto& entry : platform::listDirectory(m_path)) {
            const std::string path = m_path + "\\" + entry.name;
            // The casts give both branches the type void and drop the results; removal is best
            // effort.
            entry.isDirectory ? static_cast<void>(_rmdir(path.c_str()))
                              : static_cast<void>(platform::removeFile(path));
        }
        _rmdir(m_path.c_str());
    }
    // A copy would remove the same folder a second time.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return m_path; }
    // Writes exactly one byte, which the status test relies on when it expects a size of 1. The
    // path is returned even if the file could not be opened, so a failure shows up in the caller's
    // checks.
    std::string file(const std::string& name) const {
        const std::string path = m_path + "\\" + name;
        if (std::FILE* f = std::fopen(path.c_str(), "w")) {
            std::fputs("x", f);
            std::fclose(f);
        }
        return path;
    }

  private:
    std::string m_path;
};

}  // namespace

// The folders differ in their ending: the temporary folder carries a trailing separator, while the
// application data folder does not. Code that joins names to them depends on this.
TEST(WindowsFolders, AreAbsoluteAndExist) {
    const auto appData = platform::applicationDataFolder();
    ASSERT_TRUE(appData.has_value());
    EXPECT_TRUE(platform::pathExists(*appData)) << *appData;
    EXPECT_NE(appData->back(), '\\');

    const std::string temp = platform::temporaryFolder();
    // Ends the test on an empty text, as back() below needs at least one character.
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), '\\');
    EXPECT_TRUE(platform::pathExists(temp)) << temp;

    const std::string exeFolder = platform::executableFolder();
    EXPECT_TRUE(platform::pathExists(exeFolder + "\\corvane_tests.exe")) << exeFolder;
    EXPECT_EQ(platform::pathSeparator(), '\\');
}

TEST(WindowsFiles, CreateListAndRemove) {
    const ScratchFolder folder;
    // Taken before the file is made, so it is a lower bound for the creation time; the five
    // seconds on both sides allow for clock rounding.
    const std::int64_t before = nowSeconds();
    const std::string file = folder.file("corertclog-1.log");
    const std::string sub = folder.path() + "\\nested";
    // makeDirectory answers 0 on success and an errno value otherwise. The second call for the
    // same folder must give EEXIST, so that callers can tell an existing folder from a real
    // failure.
    ASSERT_EQ(platform::makeDirectory(sub), 0);
    EXPECT_EQ(platform::makeDirectory(sub), EEXIST);
    EXPECT_NE(platform::makeDirectory(folder.path() + "\\missing\\deeper"), 0) << "one level only";

    auto entries = platform::listDirectory(folder.path());
    // The test does not rely on the order of the listing; after sorting, "corertclog-1.log" is
    // entry 0 and "nested" entry 1.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    ASSERT_EQ(entries.size(), 2U) << "without . and ..";
    EXPECT_EQ(entries[0].name, "corertclog-1.log");
    EXPECT_FALSE(entries[0].isDirectory);
    EXPECT_EQ(entries[1].name, "nested");
    EXPECT_TRUE(entries[1].isDirectory);
    // Creation times are whole seconds since 1970, whatever the width of time_t.
    EXPECT_GE(entries[0].creationTime, before - 5);
    EXPECT_LE(entries[0].creationTime, nowSeconds() + 5);

    EXPECT_EQ(platform::listDirectory(folder.path() + "\\").size(), 2U) << "a trailing separator is allowed";
    EXPECT_TRUE(platform::removeFile(file));
    // Removing a file that is already gone reports failure.
    EXPECT_FALSE(platform::removeFile(file));
    EXPECT_FALSE(platform::pathExists(file));
    // A missing folder gives an empty list, the same answer as an empty folder.
    EXPECT_TRUE(platform::listDirectory(folder.path() + "\\missing").empty());
}

// Texts of the platform are in the active code page; a user's folder may well hold such a name.
TEST(WindowsFiles, StatusOfAFileNamedInTheActiveCodePage) {
    const wchar_t wide[] = L"r\u00e9sum\u00e9 \u20ac.log";
    std::string name(64, '\0');
    BOOL lossy = FALSE;
    // The flag stops Windows from swapping a character for a look-alike, so one the code page
    // lacks sets lossy and the test is skipped. Passing -1 as the length converts the terminating
    // null too.
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, name.data(),
                                           static_cast<int>(name.size()), nullptr, &lossy);
    if (length <= 0 || lossy) {
        GTEST_SKIP() << "the active code page " << GetACP() << " cannot name the file";
    }
    // Drops the terminating null that was counted: in code page 1252 the 12 characters give a
    // length of 13, and the name keeps 12 bytes.
    name.resize(static_cast<std::size_t>(length - 1));
    const ScratchFolder folder;
    const std::int64_t before = nowSeconds();
    const std::string file = folder.file(name);

    const auto status = platform::fileStatus(file);
    ASSERT_TRUE(status.has_value()) << "code page " << GetACP();
    EXPECT_EQ(status->size, 1U);
    EXPECT_GE(status->lastWriteTime, before - 5);
    EXPECT_LE(status->lastWriteTime, nowSeconds() + 5);
    // Starts at zero so that the check below proves a value was written.
    std::uint32_t dosDateTime = 0;
    EXPECT_EQ(rtc::logReport::getFileDosTime(file.c_str(), dosDateTime), 1);
    EXPECT_NE(dosDateTime, 0U);

    EXPECT_FALSE(platform::fileStatus(folder.path()).has_value()) << "a folder is no file";
    EXPECT_FALSE(platform::fileStatus(folder.path() + "\\missing.log").has_value());
}

TEST(WindowsClock, LocalTimeHoldsDatesPast2038) {
    // 2100-07-01 12:00:00 UTC: the same date in every time zone.
    const std::tm local = platform::localTime(4118126400);
    // tm_year counts from 1900 and tm_mon from 0, so 200 and 6 stand for July 2100. The input is
    // beyond 2147483647, the largest signed 32-bit time.
    EXPECT_EQ(local.tm_year, 200);
    EXPECT_EQ(local.tm_mon, 6);
    EXPECT_EQ(local.tm_mday, 1);
}

TEST(WindowsMachine, AnswersTheQueriesOfTelemetry) {
    const auto adapters = platform::networkAdapters();
    ASSERT_TRUE(adapters.has_value());
    // An empty list passes; only adapters that are listed need an address and a gateway text.
    for (const auto& adapter : *adapters) {
        EXPECT_FALSE(adapter.ipAddress.empty()) << adapter.description;
        EXPECT_FALSE(adapter.gateway.empty()) << adapter.description;
    }

    const auto version = platform::osVersion();
    ASSERT_TRUE(version.has_value());
    EXPECT_GE(version->major, 5);

    const auto memory = platform::memoryStatus();
    ASSERT_TRUE(memory.has_value());
    EXPECT_GT(memory->totalPhysical, 0U);
    EXPECT_LE(memory->loadPercent, 100U);

    // The times are running totals, so a later reading may be equal but never smaller.
    const auto first = platform::systemTimes();
    const auto second = platform::systemTimes();
    ASSERT_TRUE(first.has_value() && second.has_value());
    EXPECT_GE(second->kernel, first->kernel);
    EXPECT_GE(second->user, first->user);
    // Because idle time is part of kernel time, kernel minus idle gives the busy share and must
    // not be negative.
    EXPECT_GE(first->kernel, first->idle) << "kernel time includes idle time";
}

TEST(WindowsMachine, SmbiosDataIsTheRegistryValue) {
    constexpr const char* kKey = "SYSTEM\\CurrentControlSet\\Services\\mssmbios\\Data";
    // Has to come before the first write, since the test ends by deleting the value and would
    // otherwise destroy the system's own data.
    if (!platform::smbiosData().empty()) {
        GTEST_SKIP() << "this system keeps its own SMBIOS data; it is not replaced";
    }
    // Wine stores none: store a small table, read it back, and remove it again.
    const std::vector<std::uint8_t> stored = {0, 3, 4, 0, 6, 0, 0, 0, 127, 4, 0, 0, 0, 0, 0xAB, 0xCD};
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        GTEST_SKIP() << "the key cannot be written here";
    }
    ASSERT_EQ(
        RegSetValueExA(key, "SMBiosData", 0, REG_BINARY, stored.data(), static_cast<DWORD>(stored.size())),
        ERROR_SUCCESS);
    const auto read = platform::smbiosData();

    // A value of another type is not taken for the table.
    RegSetValueExA(key, "SMBiosData", 0, REG_SZ, reinterpret_cast<const BYTE*>("text"), 5);
    const auto wrongType = platform::smbiosData();
    // Both readings are already held in vectors, so the value can go before anything is compared.
    RegDeleteValueA(key, "SMBiosData");
    RegCloseKey(key);

    EXPECT_EQ(read, stored);
    EXPECT_TRUE(wrongType.empty());
}

TEST(WindowsMachine, CpuidGivesTheBrandAndZerosPastTheLastLeaf) {
    // This leaf reports the highest extended leaf in eax; the brand text needs leaves up to
    // 0x80000004.
    const auto highest = platform::cpuid(0x80000000U).eax;
    ASSERT_GE(highest, 0x80000004U);
    std::string brand;
    for (std::uint32_t leaf = 0x80000002U; leaf <= 0x80000004U; ++leaf) {
        const auto r = platform::cpuid(leaf);
        for (const std::uint32_t word : {r.eax, r.ebx, r.ecx, r.edx}) {
            for (int byte = 0; byte < 4; ++byte) {
                // Characters sit lowest byte first: 0x44434241 adds A, B, C, D. Three leaves of
                // four words give 48 bytes.
                brand += static_cast<char>((word >> (8 * byte)) & 0xFFU);
            }
        }
    }
    // The explicit length 2 keeps the null in the search set, so a brand of nothing but spaces and
    // nulls fails.
    EXPECT_NE(brand.find_first_not_of(std::string(" \0", 2)), std::string::npos);

    // One leaf past the highest must read as zeros, so a caller can treat an absent leaf as having
    // no features.
    const auto past = platform::cpuid(highest + 1);
    EXPECT_EQ(past.eax | past.ebx | past.ecx | past.edx, 0U);
}
