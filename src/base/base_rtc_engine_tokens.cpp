// rtc::BaseRtcEngine: the engine and channel tokens, relay tokens and relay information.
#include "base/base_rtc_engine.h"
#include "common/log.h"
#include "diagnostics/log/log_uploader.h"

namespace rtc {

void BaseRtcEngine::storeTokens(token::TokenState state) {
    ::setUploadLogIds(std::to_string(state.myUserId), state.appId, state.fulllog);
    std::lock_guard lock(m_identityMutex);
    m_tokens = std::move(state);
}

namespace {

bool emptyText(const char* text) { return text == nullptr || *text == '\0'; }

}  // namespace

bool BaseRtcEngine::handleToken(const char* token) {
    if (emptyText(token)) {
        LOG_ERROR << "token is empty!";
        return false;
    }
    return parseToken(std::string{token});
}

bool BaseRtcEngine::parseToken() { return parseToken(tokenState().token); }

bool BaseRtcEngine::parseToken(const std::string& text) {
    std::optional<token::TokenState> read = token::readEngineToken(tokenState(), text.c_str(), LOG_SITE());
    if (!read) {
        return false;
    }
    storeTokens(std::move(*read));
    return true;
}

bool BaseRtcEngine::handleChannelToken(const char* token) {
    if (emptyText(token)) {
        LOG_ERROR << "token is empty!";
        return false;
    }
    return parseChannelToken(std::string{token});
}

bool BaseRtcEngine::parseChannelToken() { return parseChannelToken(tokenState().channelToken); }

bool BaseRtcEngine::parseChannelToken(const std::string& text) {
    std::optional<token::TokenState> read = token::readChannelToken(tokenState(), text.c_str(), LOG_SITE());
    if (!read) {
        return false;
    }
    storeTokens(std::move(*read));
    return true;
}

bool BaseRtcEngine::parseTokenAll(const char* token, std::string& roomId, std::int64_t& userId,
                                  std::string& realToken) {
    std::optional<token::RelayToken> relay = token::readRelayToken(token, LOG_SITE());
    if (!relay) {
        return false;
    }
    roomId = std::move(relay->roomId);
    userId = relay->userId;
    if (relay->realToken) {
        realToken = std::move(*relay->realToken);
    }
    return true;
}

void BaseRtcEngine::clearReportQueues() {
    std::lock_guard lock(m_reportMutex);
    m_reportKeyQueue = {};
    m_reportImageQueue = {};
    ++m_relayGeneration;
}

void BaseRtcEngine::addRelayInfo(const std::string& srcRoom, const std::string& dstRoom,
                                 const std::uint64_t& userId) {
    if (srcRoom.empty() || dstRoom.empty()) {
        return;
    }
    {
        std::lock_guard lock(m_relayMutex);
        m_relayInfo[srcRoom][dstRoom] = userId;
    }
    clearReportQueues();
}

void BaseRtcEngine::removeRelayInfo(const std::string& srcRoom) {
    if (srcRoom.empty()) {
        return;
    }
    {
        std::lock_guard lock(m_relayMutex);
        m_relayInfo.erase(srcRoom);
    }
    clearReportQueues();
}

std::map<std::string, std::map<std::string, std::uint64_t>> BaseRtcEngine::relayInfo() const {
    std::lock_guard lock(m_relayMutex);
    return m_relayInfo;
}

}  // namespace rtc
