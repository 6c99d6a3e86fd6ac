// rtc::RTCEngine: the engine configuration of a token and the plan check that it arms.
#include <nlohmann/json.hpp>

#include "common/log.h"
#include "facade/rtc_engine.h"

namespace rtc {

void RTCEngine::startPlanCheck() {
    if (m_planCheck != nullptr) {
        m_planCheck->cancel();
    }
    corvane::facade::PlanCheckConfig config{.appId = m_planCheckSettings.adaptAppId,
                                            .planId = m_planId,
                                            .signKey = m_planCheckSettings.checkEngineSignKey,
                                            .url = m_planCheckSettings.checkEngineUrl,
                                            .engineTypeInUse = [this] { return m_engineType.load(); },
                                            .intervalSeconds = m_planCheckSettings.checkEngineInterval};
    // Only the handler registered when the answer comes is told.
    m_planCheck =
        std::make_unique<corvane::facade::PlanCheck>(std::move(config), [this](int /*plannedType*/) {
            IRTCEngineEventHandler* handler = m_eventHandler.load();
            if (handler == nullptr) {
                return false;
            }
            handler->onEngineChangeNotify();
            return true;
        });
    m_planCheck->start();
}

void RTCEngine::applyEngineConfig(const nlohmann::json& engineConfig, bool store, corvane::log::Site site) {
    try {
        LOG_AT(site, corvane::log::Level::Info)
            << "Parse engineConfig success: " << corvane::facade::loggableEngineConfig(engineConfig);
        if (!store) {
            return;
        }
        m_planCheckSettings.read(engineConfig);
        if (m_planCheckSettings.checkEngineEnable) {
            startPlanCheck();
        }
    } catch (const std::exception& e) {
        LOG_AT(site, corvane::log::Level::Error) << "Parse engineConfig failed: " << e.what();
    }
}

}  // namespace rtc
