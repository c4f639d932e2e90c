#include <algorithm>
#include <utility>

#include "app/GameManager.h"
#include "app/JavaNativeCalls.h"
#include "app/userDataInfo.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/network/HttpResponse.h"
#include "server/ServerData.h"

// Game requests that failed on the way to the server: which may go again, the hold that keeps
// their order, and the retry that waits longer while the server stays away.

namespace {

const double kLongestServerRetryWait = 30.0;
// While the device is offline the held requests wait for the network, checked this often.
const double kNetworkCheckWait = 1.0;

// The path, and for a record update what it changes, so that the log tells what may be missing.
std::string describe(const ServerData::HeldRequest& request) {
    std::string text = request.path;
    for (const char* key : {"action", "column", "column_value"}) {
        const std::string value = engine::valueAt(request.body, key).asString();
        if (!value.empty()) text += " " + value;
    }
    return text;
}

}  // namespace

ServerData::Delivery ServerData::deliveryOf(const engine::network::HttpResponse* response) {
    if (!response) return Delivery::Unknown;
    // A broken exchange names its reason; a completed one, whatever its status, does not.
    if (!response->getErrorBuffer().empty())
        return response->wasRequestSent() ? Delivery::Unknown : Delivery::NeverReceived;
    const long status = response->getResponseCode();
    // Gateways and an overloaded server answer these before the game server acts.
    if (status == 502 || status == 503 || status == 504) return Delivery::NeverReceived;
    return Delivery::Answered;
}

bool ServerData::sendsAgain(Resend resend, Delivery delivery) {
    switch (resend) {
        case Resend::Always:
            return delivery != Delivery::Answered;
        case Resend::IfNeverReceived:
            return delivery == Delivery::NeverReceived;
        case Resend::Never:
            break;
    }
    return false;
}

ServerData::Resend ServerData::resendOfUpdate(const std::string& action) {
    if (action == "singlereplace" || action == "multiplereplace") return Resend::Always;
    return Resend::IfNeverReceived;
}

void ServerData::dispatch(HeldRequest request) {
    if (request.resend != Resend::Never && (!_held.empty() || _probeOut)) {
        // Behind the ones the server has not had yet, so that it sees them in order.
        hold(std::move(request));
        return;
    }
    if (changeMustWait(request)) {
        waitForChange(std::move(request));
        return;
    }
    putOnWire(std::move(request), false);
}

void ServerData::putOnWire(HeldRequest request, bool probe) {
    engine::ValueMap body = request.body;
    body["user_id"] = userDataInfo::getInstance()->getuser_id();
    if (request.withSessionToken) body["session_token"] = sessionToken;
    std::string json = GameManager::convertValueToString(engine::Value(std::move(body)));
    const std::string url = serverBaseUrl + request.path;
    if (probe) _probeOut = true;
    // A held one goes again alone, so only a first sending holds its columns.
    std::vector<std::string> columns;
    const uint64_t order = request.order;
    if (!probe) {
        for (const std::string& column : request.replaces)
            _changesOnWire.emplace(column, std::make_pair(order, true));
        for (const std::string& column : request.changes)
            _changesOnWire.emplace(column, std::make_pair(order, false));
        columns = request.replaces;
        columns.insert(columns.end(), request.changes.begin(), request.changes.end());
    }
    if (request.resend == Resend::Never) {
        ServiceCallback callback = std::move(request.callback);
        if (!columns.empty()) {
            callback = [callback, columns, order](const engine::Value& reply,
                                                  engine::network::HttpResponse* response) {
                ServerData::getInstance()->changeAnswered(columns, order);
                if (callback) callback(reply, response);
            };
        }
        callService(url, JavaNativeCalls::EncryptJson(json), std::move(callback));
        return;
    }
    auto held = std::make_shared<HeldRequest>(std::move(request));
    callService(url, JavaNativeCalls::EncryptJson(json),
                [held, probe, columns, order](const engine::Value& reply,
                                              engine::network::HttpResponse* response) {
                    ServerData* server = ServerData::getInstance();
                    if (probe) server->_probeOut = false;
                    const bool failed = !response || !response->isSucceed();
                    const Delivery delivery = failed ? deliveryOf(response) : Delivery::Answered;
                    if (failed && sendsAgain(held->resend, delivery)) {
                        server->hold(std::move(*held));
                        server->scheduleResend();
                        // Held first: what waited for it queues behind it.
                        server->changeAnswered(columns, order);
                        return;
                    }
                    if (failed && delivery == Delivery::Unknown)
                        log_printf("not sent again, the server may have it already: %s",
                                   describe(*held).c_str());
                    if (delivery == Delivery::Answered) {
                        // The server is back: what waited for it follows at once, in order.
                        server->serverRetryWait = 1.0;
                        server->resendHeld();
                    } else if (probe) {
                        server->scheduleResend();
                    }
                    server->changeAnswered(columns, order);
                    if (held->callback) held->callback(reply, response);
                });
}

void ServerData::hold(HeldRequest request) {
    auto place = std::upper_bound(
        _held.begin(), _held.end(), request.order,
        [](uint64_t order, const HeldRequest& other) { return order < other.order; });
    _held.insert(place, std::move(request));
}

void ServerData::scheduleResend() {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    if (_held.empty() || _probeOut || scheduler->isScheduled(kServerRetryJob, this)) return;
    const double wait = serverRetryWait;
    serverRetryWait = std::min(serverRetryWait * 2, kLongestServerRetryWait);
    scheduler->schedule([](float) { ServerData::getInstance()->resendHeld(); }, this, 0, 0, wait,
                        false, kServerRetryJob);
}

// Only the first held request goes out; the rest follow one by one as the server answers.
void ServerData::resendHeld() {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->unschedule(kServerRetryJob, this);
    if (_held.empty() || _probeOut) return;
    if (!isInternetAvailable()) {
        scheduler->schedule([](float) { ServerData::getInstance()->resendHeld(); }, this, 0, 0,
                            kNetworkCheckWait, false, kServerRetryJob);
        return;
    }
    HeldRequest next = std::move(_held.front());
    _held.pop_front();
    putOnWire(std::move(next), true);
}
