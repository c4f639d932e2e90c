#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/network/HttpTransport.h"

namespace engine {
namespace network {

// One libcurl transfer under the engine's fixed policy: TLS peer and host checked, at most
// five redirects, http and https only, no cookies, loopback never through a proxy. It owns its
// easy handle; a CurlMultiWorker drives it beside the others, on connections it keeps open.
class CurlCall {
  public:
    struct Outcome {
        bool completed = false;
        long status = 0;
        int curlCode = 0;
        // Every byte of the request left the device, so the server may have acted on it.
        bool requestSent = false;
        std::string error;
    };
    // Answers false to break the transfer off.
    using DataSink = std::function<bool(const char* bytes, size_t length)>;
    // Bytes received so far and the announced length, 0 when unknown.
    using ProgressSink = std::function<void(int64_t received, int64_t expected)>;

    // Main thread, before the first worker starts.
    static void initialiseLibrary();

    // A whole-request limit of 0 or less means none.
    CurlCall(HttpExchange exchange, const HttpLimits& limits, double wholeTimeout);
    CurlCall(const CurlCall&) = delete;
    CurlCall& operator=(const CurlCall&) = delete;
    ~CurlCall();

    void onData(DataSink sink) { _data = std::move(sink); }
    void onProgress(ProgressSink sink) { _progress = std::move(sink); }
    // Checked while the transfer runs; raising it breaks the transfer off.
    void stopWhen(const std::atomic<bool>* flag) { _stop = flag; }
    // An error status (400 and up) then ends the transfer before any of its body arrives.
    void failOnHttpError() { _failOnHttpError = true; }

    // The easy handle with every option set; null when libcurl cannot make one. Worker only.
    void* prepare();
    // What the ended transfer came to, from libcurl's result code. Worker only.
    Outcome finish(int curlCode);

  private:
    static size_t write(char* bytes, size_t size, size_t count, void* self);
    static int progress(void* self, int64_t downTotal, int64_t downNow, int64_t, int64_t);

    HttpExchange _exchange;
    HttpLimits _limits;
    double _wholeTimeout;
    DataSink _data;
    ProgressSink _progress;
    const std::atomic<bool>* _stop = nullptr;
    bool _failOnHttpError = false;
    void* _easy = nullptr;
    void* _headers = nullptr;
    char _detail[256] = {};
};

}  // namespace network
}  // namespace engine
