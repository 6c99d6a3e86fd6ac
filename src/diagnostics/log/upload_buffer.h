#pragma once
// The log text waiting for upload: a byte ring that holds at most `capacity` bytes, dropping the oldest
// text a step at a time when an append goes beyond it. What stays is never moved, so a full buffer
// costs an append no more than an empty one.
//
// Every byte has an absolute position: the count of bytes appended before it. A reader copies a range
// from the front and later removes up to the range's end; bytes that were dropped meanwhile are not
// removed twice. Not thread-safe: the uploader guards it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class UploadBuffer {
  public:
    static constexpr std::size_t kDefaultCapacity = 0x500000;  // 5 MiB
    static constexpr std::size_t kTrimStep = 4096;

    explicit UploadBuffer(std::size_t capacity = kDefaultCapacity) noexcept : m_capacity(capacity) {}

    // Appends `text`, then drops the oldest kTrimStep bytes as often as needed to fit the capacity.
    void append(std::string_view text);
    std::size_t size() const noexcept { return m_size; }
    // The memory that the buffer keeps, which grows up to the capacity and stays.
    std::size_t storageBytes() const noexcept { return m_storage.capacity(); }
    // The absolute position of the first byte held.
    std::uint64_t front() const noexcept { return m_front; }
    // Replaces `out` with the first min(length, size()) bytes.
    void copyFront(std::size_t length, std::string& out) const;
    // Removes the bytes before the absolute position `end` that are still held.
    void removeUntil(std::uint64_t end) noexcept;
    // Drops everything and frees the storage.
    void clear() noexcept;

  private:
    void dropFront(std::size_t length) noexcept;
    void reserveFor(std::size_t length);

    std::size_t m_capacity;
    std::vector<char> m_storage;  // grows up to m_capacity
    std::size_t m_head = 0;       // index of the front byte in m_storage
    std::size_t m_size = 0;
    std::uint64_t m_front = 0;
};
