#include "common/network_helper.h"

#include "common/http_client.h"
#include "common/log.h"

namespace network {

NetworkHelper& NetworkHelper::getInstance() {
    static NetworkHelper instance;
    return instance;
}

bool NetworkHelper::fullGet(const std::string& url, int tries, int timeoutSeconds, const Callback& callback,
                            bool hostHeader) {
    corvane::http::Request request;
    request.url = url;
    request.connectTimeoutSeconds = timeoutSeconds;
    request.readTimeoutSeconds = timeoutSeconds;
    request.hostHeaderWithoutPort = hostHeader;
    for (int attempt = 1;; ++attempt) {
        const corvane::http::Response response = corvane::http::send(request);
        if (response.ok()) {
            LOG_INFO << "get succeed";
            if (callback) {
                callback(200, response.body);
            }
            return true;
        }
        LOG_INFO << "NetworkHelper::fullGet send try agin!-------https";
        if (attempt >= tries) {
            if (callback) {
                callback(-1, "");
            }
            return false;
        }
    }
}

}  // namespace network
