// rtc::RTCEngine: rooms, roles, in-band messages, CDN push, relay and content inspection,
// forwarded to the adapter.
#include "common/log.h"
#include "facade/rtc_engine.h"

namespace rtc {

bool RTCEngine::leaveRoom() {
    LOG_INFO;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    if (adapter == nullptr) {
        return false;
    }
    reportHeartbeatEnabled(false);
    return adapter->leaveRoom();
}

int RTCEngine::joinRoomWithRealToken(const char* token, const char* roomId, long uid) {
    LOG_INFO;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->joinRoomWithRealToken(token, roomId, uid) : 0;
}

int RTCEngine::publish() {
    LOG_INFO;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->publish() : 0;
}

int RTCEngine::unpublish() {
    LOG_INFO;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->unpublish() : 0;
}

bool RTCEngine::setClientRole(CLIENT_ROLE_TYPE role) {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr && adapter->setClientRole(role);
}

const char* RTCEngine::getChannelCallId() {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->getChannelCallId() : nullptr;
}

int RTCEngine::setBusinessUserRole(int userRole) {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    if (adapter == nullptr) {
        return -1;
    }
    reportBusinessRole(userRole);
    return adapter->setBusinessUserRole(userRole);
}

int RTCEngine::setLiveMode(int liveMode) {
    LOG_INFO << "setLiveMode, liveMode = " << liveMode;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->setLiveMode(liveMode) : -1;
}

int RTCEngine::checkFeatureSupport(int feature) {
    LOG_INFO << "feature=" << feature;
    IRTCEngine* adapter = m_engineImpl.get();
    return adapter != nullptr ? adapter->checkFeatureSupport(feature) : -1;
}

bool RTCEngine::sendSeiTimestamp(unsigned long long timestamp) {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr && adapter->sendSeiTimestamp(timestamp);
}

bool RTCEngine::getCurSeiTimestamp(unsigned long long& timestamp) {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr && adapter->getCurSeiTimestamp(timestamp);
}

bool RTCEngine::setServerTimestamp(unsigned long long serverTime) {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr && adapter->setServerTimestamp(serverTime);
}

bool RTCEngine::enableAutoTimestamp(bool enable, float frequency) {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr && adapter->enableAutoTimestamp(enable, frequency);
}

int RTCEngine::sendStreamMessage(const char* data, unsigned int length, unsigned long long timestamp) {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->sendStreamMessage(data, length, timestamp) : -1;
}

bool RTCEngine::setLiveTranscoding(const LiveTranscoding* transcoding, int option) {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr && adapter->setLiveTranscoding(transcoding, option);
}

bool RTCEngine::addPublishStreamUrl(const char* url, bool transcodingEnabled) {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr && adapter->addPublishStreamUrl(url, transcodingEnabled);
}

bool RTCEngine::removePublishStreamUrl(const char* url) {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr && adapter->removePublishStreamUrl(url);
}

int RTCEngine::stopChannelMediaRelay() {
    LOG_INFO;
    IRTCEngine* adapter = m_engineImpl.get();
    return adapter != nullptr ? adapter->stopChannelMediaRelay() : -1;
}

int RTCEngine::enableContentInspect(bool enable, int iTimeInterval, const char* extInfo,
                                    const int* featureRate, const int* contentInspectType, int count) {
    LOG_INFO;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->enableContentInspect(enable, iTimeInterval, extInfo, featureRate,
                                                              contentInspectType, count)
                              : -1;
}

}  // namespace rtc
