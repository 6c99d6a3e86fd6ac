#include "screen.h"

namespace bytertc::engine {

namespace {
constexpr int kPrimaryScreenId = 1;
constexpr std::intptr_t kWindowHandle = 0x10;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

const ScreenCaptureSourceInfo kSources[] = {
    {.type = kScreenCaptureSourceTypeScreen,
     .source_id = kPrimaryScreenId,
     .source_name = "Screen 1",
     .primary_monitor = true,
     .region_rect = {.width = kScreenWidth, .height = kScreenHeight}},
    {.type = kScreenCaptureSourceTypeWindow,
     .source_id = kWindowHandle,
     .source_name = "Window 1",
     .region_rect = {.width = kScreenWidth / 2, .height = kScreenHeight / 2}},
};
constexpr int kSourceCount = static_cast<int>(sizeof(kSources) / sizeof(kSources[0]));
}  // namespace

int ScreenSources::getCount() { return kSourceCount; }

ScreenCaptureSourceInfo ScreenSources::getSourceInfo(int index) {
    return index >= 0 && index < kSourceCount ? kSources[index] : ScreenCaptureSourceInfo{};
}

void TranscoderParam::setLayout(const TranscoderLayoutRegion* regions, int count,
                                const char* background_color, int app_data) {
    (void)app_data;
    background_ = background_color ? background_color : "";
    regionUsers_.clear();
    for (int i = 0; regions && i < count; ++i)
        regionUsers_.emplace_back(regions[i].region_id ? regions[i].region_id : "");
}

std::string TranscoderParam::describe() const {
    std::string users;
    for (const auto& user : regionUsers_) users += (users.empty() ? "" : ",") + user;
    return "room=" + roomId_ + " user=" + userId_ + " url=" + uri_ +
           " canvas=" + std::to_string(video_.width) + "x" + std::to_string(video_.height) +
           " background=" + background_ + " regions=" + users;
}

}  // namespace bytertc::engine

bytertc::ITranscoderParam* bytertc::createTranscoderParam() { return new engine::TranscoderParam(); }
