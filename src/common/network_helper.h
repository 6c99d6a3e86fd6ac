#pragma once
// Plain GET requests with retries, for the engine's server-time request.

#include <functional>
#include <string>

namespace corvane::http {
class HttpCancel;
}

namespace network {

class NetworkHelper {
  public:
    // Called with 200 and the reply body on success, with -1 and "" when the last try failed.
    using Callback = std::function<void(int status, const std::string& body)>;

    // The process-wide helper, made on the first call.
    static NetworkHelper& getInstance();

    // GETs `url` up to `tries` times (at least once), each try with `timeoutSeconds` to connect and
    // to read, until one answers 200. With `hostHeader`, "Host" carries the URL's host without its
    // port. Returns true on a 200 reply. Runs on the calling thread; `callback` may be empty. Once
    // `cancel` is cancelled the try in flight ends and no further try is made.
    bool fullGet(const std::string& url, int tries, int timeoutSeconds, const Callback& callback,
                 bool hostHeader, const corvane::http::HttpCancel* cancel = nullptr);

    NetworkHelper(const NetworkHelper&) = delete;
    NetworkHelper& operator=(const NetworkHelper&) = delete;

  private:
    // Holds the system's socket library started for its life, the life of the process.
    NetworkHelper();
    ~NetworkHelper();

    bool m_socketsStarted;
};

}  // namespace network
