#include "adapters/ttt/ttt_live_mode.h"

#include <openssl/evp.h>

#include <nlohmann/json.hpp>
#include <vector>

namespace rtc::ttt {
namespace {

// Four characters for every three bytes begun, and the end mark of the encoder.
std::size_t encodedSize(std::size_t length) noexcept { return (length + 2) / 3 * 4 + 1; }

}  // namespace

std::string base64Encode(const unsigned char* bytes, std::size_t length) {
    if (bytes == nullptr || length == 0) {
        return {};
    }
    std::vector<unsigned char> text(encodedSize(length));
    const int written = EVP_EncodeBlock(text.data(), bytes, static_cast<int>(length));
    return {reinterpret_cast<const char*>(text.data()), static_cast<std::size_t>(written)};
}

LiveModeText liveModeParameters(int liveMode, std::uint32_t planId, const std::string& osVersion,
                                const std::string& deviceModel) {
    // nlohmann's object keeps its keys sorted, which gives the byte order of the names.
    nlohmann::json parameters = {{"devicemodel", deviceModel},
                                 {"livemode", liveMode},
                                 {"osversion", osVersion},
                                 {"planid", std::to_string(planId)}};
    try {
        return {.json = parameters.dump(), .error = {}};
    } catch (const nlohmann::json::type_error& invalidText) {
        parameters["devicemodel"] =
            base64Encode(reinterpret_cast<const unsigned char*>(deviceModel.data()), deviceModel.size());
        // Only the device model is the machine's own text; anything else left invalid is replaced.
        return {.json = parameters.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                .error = invalidText.what()};
    }
}

}  // namespace rtc::ttt
