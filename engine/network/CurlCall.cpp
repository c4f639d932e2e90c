/*
 * Carries one HTTP exchange through a libcurl easy handle. prepare builds the handle from the
 * exchange and the limits; while the transfer runs, libcurl calls write and progress with this
 * object as their context, and finish turns the result code into an Outcome. libcurl holds plain
 * pointers into the object (the error buffer, the POST body, the object itself), so it must
 * outlive the transfer and stay where it is.
 */
#include "engine/network/CurlCall.h"

#include <curl/curl.h>

#include <mutex>
#include <type_traits>

namespace engine {
namespace network {
namespace {

// The header declares progress with int64_t and leaves curl's types out; if the two differed,
// libcurl would call it through the wrong signature.
static_assert(std::is_same<curl_off_t, int64_t>::value, "progress callback takes curl_off_t");
static_assert(CURL_ERROR_SIZE <= 256, "the detail buffer holds libcurl's error text");

// Rounds up, so that a limit of 0.5 s gives 1 (0.5 + 0.999, cut) and not 0, which libcurl reads as
// no limit; 2.0 stays 2.
long wholeSeconds(double seconds) {
    return seconds <= 0 ? 0 : static_cast<long>(seconds + 0.999);
}

}  // namespace

void CurlCall::initialiseLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlCall::CurlCall(HttpExchange exchange, const HttpLimits& limits, double wholeTimeout)
    : _exchange(std::move(exchange)), _limits(limits), _wholeTimeout(wholeTimeout) {}

// The handle goes first, because it still points at the header list.
CurlCall::~CurlCall() {
    if (_easy) curl_easy_cleanup(static_cast<CURL*>(_easy));
    if (_headers) curl_slist_free_all(static_cast<curl_slist*>(_headers));
}

// Any return other than the length makes libcurl end the transfer with a write error. Without a
// sink the bytes are dropped but count as taken.
size_t CurlCall::write(char* bytes, size_t size, size_t count, void* self) {
    auto* call = static_cast<CurlCall*>(self);
    const size_t length = size * count;
    if (call->_data && !call->_data(bytes, length)) return 0;
    return length;
}

// A non-zero return aborts the transfer. The stop flag is looked at first, so a stopped call
// reports no more progress.
int CurlCall::progress(void* self, int64_t downTotal, int64_t downNow, int64_t, int64_t) {
    auto* call = static_cast<CurlCall*>(self);
    if (call->_stop && call->_stop->load()) return 1;
    if (call->_progress) call->_progress(downNow, downTotal > 0 ? downTotal : 0);
    return 0;
}

void* CurlCall::prepare() {
    if (_easy) return _easy;
    CURL* e = curl_easy_init();
    if (!e) return nullptr;
    // Stored before the options are set, so the destructor frees it and a second prepare returns
    // the same handle.
    _easy = e;
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, _detail);
    curl_easy_setopt(e, CURLOPT_URL, _exchange.url.c_str());
    curl_easy_setopt(e, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FAILONERROR, _failOnHttpError ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    // Worker threads must not take signals for name look-up time-outs.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Small requests and replies go out at once rather than wait for a delayed ACK.
    curl_easy_setopt(e, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(_limits.connectTimeout * 1000));
    if (_wholeTimeout > 0)
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(_wholeTimeout * 1000));
    // Less than 1 byte a second for the whole stall time ends the transfer as timed out.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, wholeSeconds(_limits.stallTimeout));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlCall::write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    // libcurl leaves the progress callback off by default; without this line the stop flag would
    // go unread.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &CurlCall::progress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);

    // An empty "Expect:" stops curl from waiting for a 100-continue on larger bodies.
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    for (const std::string& line : _exchange.headers) {
        // A failed append returns null and leaves the old list intact, so the head is replaced
        // only on success; otherwise the list would leak.
        if (curl_slist* longer = curl_slist_append(headers, line.c_str())) headers = longer;
    }
    _headers = headers;
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);
    if (_exchange.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(_exchange.body.size()));
        // libcurl does not copy these bytes, so the body must stay unchanged until the transfer
        // ends. The explicit size lets it hold zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, _exchange.body.data());
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    return _easy;
}

CurlCall::Outcome CurlCall::finish(int curlCode) {
    Outcome outcome;
    // Reached when prepare could not make a handle; the worker still calls finish to get an error
    // to report.
    if (!_easy) {
        outcome.error = "cannot start a transfer";
        return outcome;
    }
    CURL* e = static_cast<CURL*>(_easy);
    const auto code = static_cast<CURLcode>(curlCode);
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &outcome.status);
    long requestBytes = 0;
    curl_off_t bodyBytes = 0;
    curl_easy_getinfo(e, CURLINFO_REQUEST_SIZE, &requestBytes);
    curl_easy_getinfo(e, CURLINFO_SIZE_UPLOAD_T, &bodyBytes);
    // A server cannot act on a request it has not had whole.
    outcome.requestSent =
        requestBytes > 0 && bodyBytes >= static_cast<curl_off_t>(_exchange.body.size());
    outcome.curlCode = curlCode;
    outcome.completed = code == CURLE_OK;
    // libcurl's own detail is preferred; the generic text for the code fills in when the buffer is
    // empty.
    if (!outcome.completed) outcome.error = _detail[0] ? _detail : curl_easy_strerror(code);
    return outcome;
}

}  // namespace network
}  // namespace engine
