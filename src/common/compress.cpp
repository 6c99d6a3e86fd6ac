#include "common/compress.h"

#include <zlib.h>

#include <climits>
#include <memory>
#include <new>

CompressHelper* CompressHelper::getInstance() {
    static CompressHelper* const instance = new CompressHelper;
    return instance;
}

int CompressHelper::compress(std::string& output, const std::string& input, int* zlibResult) {
    int code = Z_MEM_ERROR;
    int result = -1;
    const auto inputLength = static_cast<uLong>(input.size());
    try {
        if (inputLength != input.size()) {
            throw std::bad_alloc();
        }
        uLongf compressedLength = compressBound(inputLength);
        const auto buffer = std::make_unique_for_overwrite<Bytef[]>(compressedLength);
        code = ::compress(buffer.get(), &compressedLength, reinterpret_cast<const Bytef*>(input.data()),
                          inputLength);
        if (code == Z_OK && compressedLength > static_cast<uLongf>(INT_MAX)) {
            code = Z_BUF_ERROR;
        }
        if (code == Z_OK) {
            output.append(reinterpret_cast<const char*>(buffer.get()), compressedLength);
            result = static_cast<int>(compressedLength);
        }
    } catch (const std::bad_alloc&) {
        code = Z_MEM_ERROR;
    }
    if (zlibResult != nullptr) {
        *zlibResult = code;
    }
    return result;
}
