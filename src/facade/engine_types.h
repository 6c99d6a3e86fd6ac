#pragma once
// The engine types that the facade knows, and the line it writes when it chooses one.

namespace corvane::facade {

struct EngineTypeRow {
    int type;
    const char* chosenLine;
};

inline constexpr EngineTypeRow kServedEngineTypes[] = {
    {1, "use agora Engine!"}, {7, "use ttt Engine!"}, {8, "use volc Engine!"}};

// A retired type: chosen with its line, served by no adapter.
inline constexpr int kRetiredEngineType = 3;
inline constexpr const char* kRetiredEngineLine = "use kolva Engine!";

// The row of a type that an adapter serves; null for any other.
constexpr const EngineTypeRow* servedEngineType(int type) {
    for (const EngineTypeRow& row : kServedEngineTypes) {
        if (row.type == type) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace corvane::facade
