#include "engine/network/CurlMultiWorker.h"

#include <curl/curl.h>

#include <map>

namespace engine {
namespace network {
namespace {

// How long the worker sleeps in libcurl at most when nothing happens; new transfers and the
// stop wake it at once.
constexpr int kIdleWaitMs = 1000;

}  // namespace

CurlMultiWorker::CurlMultiWorker() {
    CurlCall::initialiseLibrary();
    _multi = curl_multi_init();
    _thread = std::thread([this] { run(); });
}

CurlMultiWorker::~CurlMultiWorker() {
    _stopping = true;
    wake();
    _thread.join();
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

void CurlMultiWorker::start(std::unique_ptr<CurlCall> call, Finished finished) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _incoming.push_back(Transfer{std::move(call), std::move(finished)});
    }
    wake();
}

void CurlMultiWorker::dropConnections() {
    _dropRequested = true;
    wake();
}

void CurlMultiWorker::wake() {
    // Under the lock, since the worker replaces the handle when it drops the connections.
    std::lock_guard<std::mutex> lock(_mutex);
    if (_multi) curl_multi_wakeup(static_cast<CURLM*>(_multi));
}

void CurlMultiWorker::run() {
    auto* multi = static_cast<CURLM*>(_multi);
    if (!multi) return;
    std::map<CURL*, Transfer> running;
    auto end = [&](CURL* easy, CURLcode code) {
        auto found = running.find(easy);
        if (found == running.end()) return;
        Transfer transfer = std::move(found->second);
        running.erase(found);
        curl_multi_remove_handle(multi, easy);
        const CurlCall::Outcome outcome = transfer.call->finish(code);
        if (!_stopping && transfer.finished) transfer.finished(outcome);
    };
    while (!_stopping) {
        std::vector<Transfer> incoming;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            incoming.swap(_incoming);
        }
        for (Transfer& transfer : incoming) {
            auto* easy = static_cast<CURL*>(transfer.call->prepare());
            if (!easy || curl_multi_add_handle(multi, easy) != CURLM_OK) {
                const CurlCall::Outcome outcome = transfer.call->finish(CURLE_FAILED_INIT);
                if (transfer.finished) transfer.finished(outcome);
                continue;
            }
            running.emplace(easy, std::move(transfer));
        }
        if (_dropRequested.exchange(false)) {
            // Every running transfer breaks off; taking the handles out closes their
            // connections, and a fresh cache keeps none of the idle ones.
            std::vector<CURL*> handles;
            for (auto& entry : running) handles.push_back(entry.first);
            for (CURL* easy : handles) end(easy, CURLE_RECV_ERROR);
            std::lock_guard<std::mutex> lock(_mutex);
            curl_multi_cleanup(multi);
            multi = curl_multi_init();
            _multi = multi;
            if (!multi) return;
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE) end(message->easy_handle, message->data.result);
        }
        curl_multi_poll(multi, nullptr, 0, kIdleWaitMs, nullptr);
    }
    for (auto& entry : running) curl_multi_remove_handle(multi, entry.first);
}

}  // namespace network
}  // namespace engine
