#pragma once
// MD5 digests of byte ranges, rendered as lowercase hexadecimal (request signatures).

#include <array>
#include <cstdint>
#include <string>

class Md5Digest {
  public:
    Md5Digest() = default;  // the zero digest

    // Replaces the digest with the MD5 of `length` bytes at `data`.
    void compute(const char* data, int length);
    // 32 lowercase hexadecimal digits.
    std::string toHex() const;

  private:
    std::array<std::uint32_t, 4> m_words{};
};
