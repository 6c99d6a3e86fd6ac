// rtc::TTTEngine: the configuration text, the system's log file and the filter of the vendor's
// log lines, the call id, loopback recording and the vendor's two black-name device switches.
#include <nlohmann/json.hpp>
#include <string>

#include "adapters/shared/text.h"
#include "adapters/ttt/ttt_engine.h"
#include "common/json_integer.h"
#include "common/log.h"
#include "diagnostics/log/log_file_writer.h"

namespace rtc {
namespace {

constexpr int kNoEngine = -1;
// setConfig recognises its keys but hands none of them on.
constexpr int kConfigNotApplied = -1;
constexpr const char* kSignalTimeoutKey = "func.setSignalTimeout";

using corvane::adapters::orEmpty;

}  // namespace

int TTTEngine::setConfig(const char* config) {
    if (config == nullptr) {
        LOG_INFO << "param point= null";
        return kConfigNotApplied;
    }
    LOG_INFO << "param = " << config;
    const nlohmann::json parsed = nlohmann::json::parse(config, nullptr, false);
    if (parsed.is_discarded()) {
        return kConfigNotApplied;
    }
    // Read so that a malformed value is logged; the vendor is given no signal timeout.
    int signalTimeout = 0;
    getJsonInteger(parsed, kSignalTimeoutKey, signalTimeout);
    return kConfigNotApplied;
}

bool TTTEngine::setLogFileConfig(const char* filePath, int fileSize) {
    // The path travels with the log-archive upload of a join.
    m_logFilePath = orEmpty(filePath);
    m_logFileSize = fileSize;
    return true;
}

int TTTEngine::setLogFile(const char* filePath) {
    const int result = filePath != nullptr ? LogFileWriter::getInstance()->setLogFile(filePath) : -1;
    LOG_INFO << "TTTEngine::setLogFile filePath= " << orEmpty(filePath) << " iRet=" << result;
    return result;
}

int TTTEngine::setLogFileSize(unsigned int fileSizeInKBytes) {
    // A size beyond the writer's int is no limit, as the writer takes a negative one.
    const int result = LogFileWriter::getInstance()->setLogFileSize(static_cast<int>(fileSizeInKBytes));
    LOG_INFO << "TTTEngine::setLogFileSize fileSizeInKBytes= " << fileSizeInKBytes << " iRet=" << result;
    return result;
}

int TTTEngine::setLogFilter(unsigned int filter) {
    LOG_INFO << "TTTEngine::setLogFilter filter= " << filter;
    // Compared signed with the vendor's levels: a filter past INT_MAX lets every line in.
    m_vendorLogFileThreshold = static_cast<int>(filter);
    return 0;
}

int TTTEngine::vendorLogFileThreshold() const noexcept { return m_vendorLogFileThreshold.load(); }

const char* TTTEngine::getChannelCallId() {
    LOG_INFO;
    m_callIdText = callId();
    return m_callIdText.c_str();
}

int TTTEngine::enableLoopbackRecording(bool enabled, const char* deviceName) {
    if (m_rtcEngine == nullptr) {
        return kNoEngine;
    }
    const int result = m_rtcEngine->enableLoopbackRecording(enabled, orEmpty(deviceName));
    LOG_INFO << "enabled=" << enabled;
    return result;
}

int TTTEngine::enablePlayoutBlackNameDevice(bool enable) {
    if (m_rtcEngine == nullptr) {
        LOG_WARN << "engine is nullptr, return";
        return kNoEngine;
    }
    return m_rtcEngine->enablePlaybackDeviceBlacklist(enable);
}

int TTTEngine::enableRecordingBlackNameDevice(bool enable) {
    if (m_rtcEngine == nullptr) {
        LOG_WARN << "engine is nullptr, return";
        return kNoEngine;
    }
    return m_rtcEngine->enableRecordingDeviceBlacklist(enable);
}

}  // namespace rtc
