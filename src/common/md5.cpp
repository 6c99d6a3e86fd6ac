#include "common/md5.h"

#include <openssl/evp.h>

#include <cstddef>
#include <memory>

namespace {

constexpr std::size_t kDigestBytes = 16;

struct MdContextFree {
    void operator()(EVP_MD_CTX* context) const noexcept { EVP_MD_CTX_free(context); }
};

}  // namespace

void Md5Digest::compute(const char* data, int length) {
    unsigned char digest[EVP_MAX_MD_SIZE] = {};
    unsigned int digestLength = 0;
    const std::unique_ptr<EVP_MD_CTX, MdContextFree> context(EVP_MD_CTX_new());
    const std::size_t size = data != nullptr && length > 0 ? static_cast<std::size_t>(length) : 0;
    const bool done = context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) == 1 &&
                      EVP_DigestUpdate(context.get(), data, size) == 1 &&
                      EVP_DigestFinal_ex(context.get(), digest, &digestLength) == 1 &&
                      digestLength == kDigestBytes;
    if (!done) {
        m_words = {};
        return;
    }
    // The words hold the digest bytes in order, little-endian within each word.
    for (std::size_t word = 0; word < m_words.size(); ++word) {
        std::uint32_t value = 0;
        for (std::size_t byte = 0; byte < 4; ++byte) {
            value |= static_cast<std::uint32_t>(digest[word * 4 + byte]) << (8 * byte);
        }
        m_words[word] = value;
    }
}

std::string Md5Digest::toHex() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(kDigestBytes * 2);
    for (const std::uint32_t word : m_words) {
        for (std::size_t byte = 0; byte < 4; ++byte) {
            const auto value = static_cast<unsigned>((word >> (8 * byte)) & 0xffU);
            constexpr unsigned kNibbleBits = 4;
            constexpr unsigned kLowNibble = 0x0fU;
            hex.push_back(kDigits[value >> kNibbleBits]);
            hex.push_back(kDigits[value & kLowNibble]);
        }
    }
    return hex;
}
