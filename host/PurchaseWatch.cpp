/*
 * Wraps an HTTP transport and cuts a purchase short at a chosen point, by a crash or a network
 * drop. start forwards other requests and leads a verification past Receipt, Sent and Reply in
 * that order, while afterFrame reports Popup. Each point goes through State::reach, which
 * remembers what was met and tells the caller whether to stop.
 */
#include "host/PurchaseWatch.h"

#include <utility>

#include "engine/MainLoopQueue.h"

namespace host {

struct PurchaseWatch::State {
    PurchasePoint crashAt = PurchasePoint::None;
    PurchasePoint offlineAt = PurchasePoint::None;
    PointHandler crash;
    PointHandler offline;
    bool crashMet = false;
    bool offlineMet = false;
    // After a crash nothing is delivered: the process it was for is gone.
    bool dead = false;

    // Whether the run is over at this point.
    bool reach(PurchasePoint point) {
        if (dead) return true;
        // The outage is tested before the crash, so when both are set to the same point the
        // offline handler runs first and the crash follows.
        if (point == offlineAt && !offlineMet) {
            // Marked before the handler runs, so a handler that leads back here does not set the
            // outage off twice.
            offlineMet = true;
            if (offline) offline(point);
        }
        if (point != crashAt || crashMet) return false;
        crashMet = true;
        // Set ahead of the handler, so a request started from within it is already held back.
        dead = true;
        if (crash) crash(point);
        return true;
    }
};

PurchaseWatch::PurchaseWatch(std::unique_ptr<engine::network::HttpTransport> inner,
                             PurchasePoint crashAt, PurchasePoint offlineAt)
    : _inner(std::move(inner)), _state(std::make_shared<State>()) {
    _state->crashAt = crashAt;
    _state->offlineAt = offlineAt;
}

void PurchaseWatch::onCrash(PointHandler handler) {
    _state->crash = std::move(handler);
}

void PurchaseWatch::onOffline(PointHandler handler) {
    _state->offline = std::move(handler);
}

bool PurchaseWatch::crashed() const {
    return _state->dead;
}

std::optional<PurchasePoint> PurchaseWatch::parsePoint(const std::string& text) {
    // None is left out on purpose of the list: the text "none" gives no point, although nameOf
    // returns it.
    for (PurchasePoint point :
         {PurchasePoint::Receipt, PurchasePoint::Sent, PurchasePoint::Reply, PurchasePoint::Popup})
        if (text == nameOf(point)) return point;
    return std::nullopt;
}

const char* PurchaseWatch::nameOf(PurchasePoint point) {
    switch (point) {
        case PurchasePoint::Receipt:
            return "receipt";
        case PurchasePoint::Sent:
            return "sent";
        case PurchasePoint::Reply:
            return "reply";
        case PurchasePoint::Popup:
            return "popup";
        case PurchasePoint::None:
            break;
    }
    return "none";
}

bool PurchaseWatch::isVerification(const std::string& url) {
    return url.find("verify_receipt") != std::string::npos;
}

void PurchaseWatch::afterFrame(bool popupUp) {
    // The popup stays up over many frames; the flags in reach make the point count once.
    if (popupUp) _state->reach(PurchasePoint::Popup);
}

void PurchaseWatch::start(engine::network::HttpExchange exchange,
                          const engine::network::HttpLimits& limits, Completion done) {
    std::shared_ptr<State> state = _state;
    if (state->dead) return;
    if (!isVerification(exchange.url)) {
        _inner->start(std::move(exchange), limits, [state, done](engine::network::HttpResult r) {
            // Asked when the answer arrives, not when the request leaves, as the crash may come in
            // between.
            if (!state->dead) done(std::move(r));
        });
        return;
    }
    // reach only tells whether the run is over, so an outage met at this very point shows as the
    // flag turning from false to true across the call. An outage met earlier leaves it true on
    // both sides, and the request goes out as usual.
    const bool offlineBefore = state->offlineMet;
    if (state->reach(PurchasePoint::Receipt)) return;
    if (!offlineBefore && state->offlineMet) {
        // The network went as the verification was to leave: it breaks without a connection.
        engine::MainLoopQueue::post([done] {
            done(engine::network::HttpResult{false, 0, "", "no connection: the network dropped"});
        });
        return;
    }
    // Completions run on the main loop, as the rest of the watch does.
    _inner->start(std::move(exchange), limits, [state, done](engine::network::HttpResult r) {
        if (state->reach(PurchasePoint::Sent)) return;
        // Sent is met whatever the outcome, but Reply needs a completed exchange: a failed one has
        // no reply to lose and goes straight to done.
        if (r.completed) {
            const bool offlineBeforeReply = state->offlineMet;
            if (state->reach(PurchasePoint::Reply)) return;
            if (!offlineBeforeReply && state->offlineMet) {
                // The reply was on its way when the network dropped; the server has acted.
                done(engine::network::HttpResult{false, 0, "", "the network dropped", true});
                return;
            }
        }
        done(std::move(r));
    });
}

void PurchaseWatch::dropConnections() {
    _inner->dropConnections();
}

}  // namespace host
