#pragma once
// One row of the facade's forwarding table: how an operation is called, what it logs, what it answers
// without an adapter, and the call it hands an adapter. The rows live with the tests of their subject;
// every row runs through both checks of the Forwarding suite.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "corvane/engine.h"
#include "support/log_fixture.h"
#include "support/recording_adapter.h"

namespace corvane::test {

using Adapter = testing::StrictMock<RecordingAdapter>;

struct ForwardingCase {
    std::string label;                                  // the operation's name, with a suffix for an overload
    std::optional<std::string> entry;                   // message of the INFO entry line; none: no entry line
    bool warns = true;                                  // "not init engine." at WARN without an adapter
    std::string defaultResult;                          // the result shown, without an adapter
    std::function<std::string(rtc::IRTCEngine&)> call;  // calls the operation, shows its result
    std::function<void(Adapter&)> expect;               // the forwarded call and its scripted result
    std::string forwardedResult;                        // the result shown, with the adapter
};

// Log lines reach the capture and the log file of a scratch data folder.
class Forwarding : public LogTest, public testing::WithParamInterface<ForwardingCase> {};

// The name of a row's test.
std::string caseName(const testing::TestParamInfo<ForwardingCase>& info);
// How a row shows in test listings: by its label.
inline void PrintTo(const ForwardingCase& row, std::ostream* out) { *out << row.label; }

// Results as the rows show them: pointers and texts tell null apart from empty.
std::string show(int value);
std::string show(bool value);
std::string show(const void* pointer);
std::string showText(const char* text);

// The call of an operation without a result, as a row's call.
inline std::function<std::string(rtc::IRTCEngine&)> noResult(std::function<void(rtc::IRTCEngine&)> call) {
    return [call](rtc::IRTCEngine& engine) {
        call(engine);
        return std::string();
    };
}

// A recognisable address of type T, for scripted pointer results and arguments; never dereferenced.
template <typename T>
T* fakePointer(std::uintptr_t value) {
    return reinterpret_cast<T*>(value);
}

}  // namespace corvane::test
