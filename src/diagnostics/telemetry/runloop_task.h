#pragma once
// task::Task: a task of the telemetry loop, any callable that takes and returns nothing.
//
// A callable of up to kInlineSize bytes (a reporter task with its copied statistics record) is kept
// in the task itself, so that posting it allocates nothing; a larger one is kept on the heap. This
// matters on the engines' event threads: a task allocated there and freed on the worker makes the
// two threads meet in the allocator on every event. Move-only.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace task {

class Task {
  public:
    static constexpr std::size_t kInlineSize = 56;

    Task() noexcept = default;

    // Not explicit: a lambda converts to a task as it would to std::function.
    template <typename Callable, typename = std::enable_if_t<!std::is_same_v<std::decay_t<Callable>, Task>>>
    Task(Callable&& callable) {
        using Stored = std::decay_t<Callable>;
        if constexpr (fitsInline<Stored>()) {
            new (m_storage) Stored(std::forward<Callable>(callable));
            m_operations = &kInline<Stored>;
        } else {
            new (m_storage) Stored*(new Stored(std::forward<Callable>(callable)));
            m_operations = &kOnHeap<Stored>;
        }
    }

    Task(Task&& other) noexcept { take(other); }
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            reset();
            take(other);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    // Runs the callable; a task without one does nothing.
    void operator()() {
        if (m_operations != nullptr) {
            m_operations->invoke(m_storage);
        }
    }

    // Drops the callable, freeing what it holds.
    void reset() noexcept {
        if (m_operations != nullptr) {
            m_operations->destroy(m_storage);
            m_operations = nullptr;
        }
    }

    explicit operator bool() const noexcept { return m_operations != nullptr; }

  private:
    struct Operations {
        void (*invoke)(void* storage);
        void (*move)(void* from, void* to) noexcept;  // leaves `from` destroyed
        void (*destroy)(void* storage) noexcept;
    };

    template <typename Stored>
    static constexpr bool fitsInline() {
        // NOLINTNEXTLINE(misc-redundant-expression): it reads one instantiation's sizes as constants
        return sizeof(Stored) <= kInlineSize && alignof(Stored) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<Stored>;
    }

    template <typename Stored>
    static constexpr Operations kInline = {
        .invoke = [](void* storage) { (*std::launder(static_cast<Stored*>(storage)))(); },
        .move =
            [](void* from, void* to) noexcept {
                Stored* source = std::launder(static_cast<Stored*>(from));
                new (to) Stored(std::move(*source));
                source->~Stored();
            },
        .destroy = [](void* storage) noexcept { std::launder(static_cast<Stored*>(storage))->~Stored(); },
    };

    template <typename Stored>
    static constexpr Operations kOnHeap = {
        .invoke = [](void* storage) { (**static_cast<Stored**>(storage))(); },
        .move = [](void* from,
                   void* to) noexcept { *static_cast<Stored**>(to) = *static_cast<Stored**>(from); },
        .destroy = [](void* storage) noexcept { delete *static_cast<Stored**>(storage); },
    };

    void take(Task& other) noexcept {
        if (other.m_operations != nullptr) {
            other.m_operations->move(other.m_storage, m_storage);
            m_operations = std::exchange(other.m_operations, nullptr);
        }
    }

    alignas(std::max_align_t) unsigned char m_storage[kInlineSize];
    const Operations* m_operations = nullptr;
};

}  // namespace task
