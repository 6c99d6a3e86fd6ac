#include "adapters/agora/agora_snapshot_file.h"

#include <climits>
#include <cstdio>

namespace rtc {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::shared_ptr<ByteArrayParam> readSnapshotFile(const char* path) {
    if (path == nullptr) {
        return nullptr;
    }
    File file(std::fopen(path, "rb"));
    if (file == nullptr || std::fseek(file.get(), 0, SEEK_END) != 0) {
        return nullptr;
    }
    const long length = std::ftell(file.get());
    if (length <= 0 || length > INT_MAX || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        return nullptr;
    }
    auto image = std::make_shared<ByteArrayParam>(static_cast<int>(length));
    const auto wanted = static_cast<std::size_t>(length);
    if (std::fread(image->data.get(), 1, wanted, file.get()) != wanted) {
        return nullptr;
    }
    return image;
}

}  // namespace rtc
