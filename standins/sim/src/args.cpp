/*
 * Keeps named values as text, in the order in which the names were first set. The typed setters
 * turn a number or a flag into text and pass it to the text one. The typed getters look the text
 * up through find() and give the caller's fallback when the name is absent or the text does not
 * parse.
 */
#include "sim/args.h"

#include <charconv>
#include <cstdlib>

namespace sim {

Args::Args(std::initializer_list<std::pair<std::string, std::string>> fields) {
    for (const auto& [name, value] : fields) set(name, value);
}

// Setting a name again replaces its value in place, so names stay unique and keep their first
// position.
Args& Args::set(std::string_view name, std::string_view value) {
    for (auto& field : fields_) {
        if (field.first == name) {
            field.second = value;
            return *this;
        }
    }
    fields_.emplace_back(std::string(name), std::string(value));
    return *this;
}

Args& Args::set(std::string_view name, bool value) { return set(name, value ? "true" : "false"); }
Args& Args::set(std::string_view name, std::int64_t value) { return set(name, std::to_string(value)); }
Args& Args::set(std::string_view name, std::uint64_t value) { return set(name, std::to_string(value)); }
Args& Args::set(std::string_view name, double value) { return set(name, std::to_string(value)); }

// The pointer leads into fields_, so a later set() can leave it dangling.
const std::string* Args::find(std::string_view name) const {
    for (const auto& field : fields_) {
        if (field.first == name) return &field.second;
    }
    return nullptr;
}

bool Args::has(std::string_view name) const { return find(name) != nullptr; }

std::string Args::text(std::string_view name, std::string_view fallback) const {
    const auto* value = find(name);
    return value ? *value : std::string(fallback);
}

namespace {
// The whole text must be a number that fits: "12" gives 12, while "12x", an empty text and an
// overflowing value give the fallback. For an unsigned type "-1" does too.
template <typename Number>
Number parse(const std::string* text, Number fallback) {
    if (!text) return fallback;
    Number number{};
    const auto* end = text->data() + text->size();
    auto [stop, error] = std::from_chars(text->data(), end, number);
    return error == std::errc() && stop == end ? number : fallback;
}
}  // namespace

std::int64_t Args::integer(std::string_view name, std::int64_t fallback) const {
    return parse(find(name), fallback);
}

std::uint64_t Args::unsignedInteger(std::string_view name, std::uint64_t fallback) const {
    return parse(find(name), fallback);
}

double Args::real(std::string_view name, double fallback) const {
    const auto* value = find(name);
    // On an empty text strtod stops right at the terminator, which would pass the check below and
    // give 0 instead of the fallback.
    if (!value || value->empty()) return fallback;
    char* stop = nullptr;
    double number = std::strtod(value->c_str(), &stop);
    return *stop == '\0' ? number : fallback;
}

bool Args::flag(std::string_view name, bool fallback) const {
    const auto* value = find(name);
    if (!value) return fallback;
    if (*value == "true" || *value == "1") return true;
    if (*value == "false" || *value == "0") return false;
    return fallback;
}

// Fields a and b give "a=1, b=2"; Engine::record() logs its arguments in this form.
std::string Args::toString() const {
    std::string out;
    for (const auto& [name, value] : fields_) {
        if (!out.empty()) out += ", ";
        out += name;
        out += '=';
        out += value;
    }
    return out;
}

}  // namespace sim
