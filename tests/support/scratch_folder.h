#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end of
// the test.

#include <filesystem>
#include <string>
#include <string_view>

namespace corvane::test {

class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const noexcept { return m_path; }
    std::string str() const { return m_path.string(); }
    // The full path of `name` inside the folder; '/' in `name` becomes the system's separator.
    std::string operator/(std::string_view name) const {
        return (m_path / std::filesystem::path(name).make_preferred()).string();
    }

  private:
    std::filesystem::path m_path;
};

// Writes `content` to a new file at `path`, replacing one that exists.
void writeFile(const std::string& path, std::string_view content);
// The whole content of the file at `path`; empty when it cannot be read.
std::string readFile(const std::string& path);
// The same read as text: the system's line ends ("\r\n" on Windows) come back as "\n".
std::string readTextFile(const std::string& path);

}  // namespace corvane::test
