// Private settings: each must be one JSON object; the simulated engine has no setting to change.

#include <nlohmann/json.hpp>

#include "engine.h"
#include "text.h"

namespace agora::face {

namespace {

// Accepts a settings text if it parses to a JSON object and otherwise answers
// ERR_INVALID_ARGUMENT; the parsed value is then dropped, and release() deletes the instance.
class Parameter : public rtc::IRtcEngineParameter {
  public:
    explicit Parameter(std::shared_ptr<Core> core) : core_(std::move(core)) {}

    int setParameters(const char* parameters) override {
        return core_->call("IRtcEngineParameter::setParameters",
                           sim::Args().set("parameters", orEmpty(parameters)), [&] {
                               // With exceptions turned off, malformed or empty text gives a
                               // discarded value, which is not an object, so it fails the same
                               // test as [1] does.
                               auto parsed = nlohmann::json::parse(orEmpty(parameters), nullptr, false);
                               return parsed.is_object() ? 0 : failure(rtc::ERR_INVALID_ARGUMENT);
                           });
    }
    void release() override { delete this; }

  private:
    ~Parameter() override = default;
    std::shared_ptr<Core> core_;
};

}  // namespace

void* newParameter(std::shared_ptr<Core> core) {
    return static_cast<rtc::IRtcEngineParameter*>(new Parameter(std::move(core)));
}

}  // namespace agora::face
