#include "diagnostics/log/upload_buffer.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr std::size_t kFirstStorage = std::size_t{64} * 1024;
}  // namespace

void UploadBuffer::append(std::string_view text) {
    if (text.empty()) {
        return;
    }
    const std::size_t total = m_size + text.size();
    if (total > m_capacity) {
        const std::size_t steps = (total - m_capacity + kTrimStep - 1) / kTrimStep;
        std::size_t drop = steps * kTrimStep;
        // Drop from the held text first, then from the front of the new text.
        const std::size_t fromHeld = std::min(drop, m_size);
        dropFront(fromHeld);
        drop -= fromHeld;
        if (drop >= text.size()) {
            m_front += text.size();
            return;
        }
        m_front += drop;
        text.remove_prefix(drop);
    }
    reserveFor(m_size + text.size());
    const std::size_t storage = m_storage.size();
    // Both are below the storage size, so one subtraction wraps the index (a division costs more).
    std::size_t tail = m_head + m_size;
    if (tail >= storage) {
        tail -= storage;
    }
    const std::size_t first = std::min(text.size(), storage - tail);
    std::memcpy(m_storage.data() + tail, text.data(), first);
    std::memcpy(m_storage.data(), text.data() + first, text.size() - first);
    m_size += text.size();
}

void UploadBuffer::copyFront(std::size_t length, std::string& out) const {
    length = std::min(length, m_size);
    out.clear();
    if (length == 0) {
        return;
    }
    const std::size_t first = std::min(length, m_storage.size() - m_head);
    out.reserve(length);
    out.append(m_storage.data() + m_head, first);
    out.append(m_storage.data(), length - first);
}

void UploadBuffer::removeUntil(std::uint64_t end) noexcept {
    if (end > m_front) {
        dropFront(static_cast<std::size_t>(std::min<std::uint64_t>(end - m_front, m_size)));
    }
}

void UploadBuffer::clear() noexcept {
    m_front += m_size;
    m_storage = {};
    m_head = 0;
    m_size = 0;
}

void UploadBuffer::dropFront(std::size_t length) noexcept {
    m_size -= length;
    m_front += length;
    if (m_size == 0) {
        m_head = 0;
        return;
    }
    m_head += length;
    if (m_head >= m_storage.size()) {
        m_head -= m_storage.size();
    }
}

// Grows the storage geometrically up to the capacity, laying the held bytes out from index 0.
void UploadBuffer::reserveFor(std::size_t length) {
    if (length <= m_storage.size()) {
        return;
    }
    const std::size_t grown = std::min(m_capacity, std::max({length, 2 * m_storage.size(), kFirstStorage}));
    std::vector<char> storage(grown);
    if (m_size > 0) {
        const std::size_t first = std::min(m_size, m_storage.size() - m_head);
        std::memcpy(storage.data(), m_storage.data() + m_head, first);
        std::memcpy(storage.data() + first, m_storage.data(), m_size - first);
    }
    m_storage = std::move(storage);
    m_head = 0;
}
