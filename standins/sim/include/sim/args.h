#pragma once
// Named values as text: the arguments of a recorded call and the fields of an event. Text keeps the
// call log readable and lets a test raise any event without knowing a face's types.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sim/export.h"

namespace sim {

class SIM_API Args {
  public:
    Args() = default;
    Args(std::initializer_list<std::pair<std::string, std::string>> fields);

    // Adds or replaces a field; numbers are written in decimal, booleans as "true"/"false".
    Args& set(std::string_view name, std::string_view value);
    Args& set(std::string_view name, const char* value) { return set(name, std::string_view(value)); }
    Args& set(std::string_view name, bool value);
    Args& set(std::string_view name, std::int64_t value);
    Args& set(std::string_view name, std::uint64_t value);
    Args& set(std::string_view name, int value) { return set(name, static_cast<std::int64_t>(value)); }
    Args& set(std::string_view name, unsigned value) { return set(name, static_cast<std::uint64_t>(value)); }
    Args& set(std::string_view name, double value);

    bool has(std::string_view name) const;
    // The field's text, or `fallback` when it is missing.
    std::string text(std::string_view name, std::string_view fallback = {}) const;
    // The field read as a number or a boolean, or `fallback` when it is missing or not one.
    std::int64_t integer(std::string_view name, std::int64_t fallback = 0) const;
    std::uint64_t unsignedInteger(std::string_view name, std::uint64_t fallback = 0) const;
    double real(std::string_view name, double fallback = 0) const;
    bool flag(std::string_view name, bool fallback = false) const;

    // "name=value, name=value" in the order the fields were first set.
    std::string toString() const;
    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

  private:
    const std::string* find(std::string_view name) const;

    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace sim
