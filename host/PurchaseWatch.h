#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/network/HttpTransport.h"

namespace host {

// The moments of a store purchase a desktop session can be cut at: the receipt taken (its
// verification about to leave), the verification sent (its exchange over, unread), its reply
// in (unread) and the success popup up.
enum class PurchasePoint { None, Receipt, Sent, Reply, Popup };

// Stands between the HTTP client and its transport and watches the receipt verifications: at
// the chosen points it reports a crash (the process is gone: from then on nothing leaves and
// nothing comes in) or an outage (the verification, or its reply, is lost to a network that
// drops). Each point is met once a run.
class PurchaseWatch : public engine::network::HttpTransport {
  public:
    using PointHandler = std::function<void(PurchasePoint point)>;

    PurchaseWatch(std::unique_ptr<engine::network::HttpTransport> inner, PurchasePoint crashAt,
                  PurchasePoint offlineAt);

    static std::optional<PurchasePoint> parsePoint(const std::string& text);
    static const char* nameOf(PurchasePoint point);
    static bool isVerification(const std::string& url);

    // Called where a crash is due; the host ends the process there.
    void onCrash(PointHandler handler);
    // Called where the network is to drop; the host takes it down for a while.
    void onOffline(PointHandler handler);
    // After each frame, with whether the success popup is up.
    void afterFrame(bool popupUp);
    bool crashed() const;

    void start(engine::network::HttpExchange exchange, const engine::network::HttpLimits& limits,
               Completion done) override;
    void dropConnections() override;

  private:
    // Shared with the completions, which may run after the transport is gone.
    struct State;

    std::unique_ptr<engine::network::HttpTransport> _inner;
    std::shared_ptr<State> _state;
};

}  // namespace host
