/*
 * Checks how PurchaseWatch, wrapped around another transport, breaks off a purchase at a chosen
 * point, either by a crash or by losing the network. WatchedRun puts the watch over a transport
 * that holds its exchanges, sends requests through it and logs what comes back and which events
 * fire. A test calls send, looks at what was held, then calls answerAll to play the server.
 * Comparing held exchanges with delivered results tells a request that never left from a reply
 * that was lost.
 */
#include "host/PurchaseWatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/MainLoopQueue.h"

namespace {

using engine::network::HttpExchange;
using engine::network::HttpLimits;
using engine::network::HttpResult;
using engine::network::HttpTransport;
using host::PurchasePoint;
using host::PurchaseWatch;

// Keeps what it is asked to carry; the test completes the exchanges.
class HeldTransport : public HttpTransport {
  public:
    struct Held {
        std::string url;
        Completion done;
    };
    // The list belongs to WatchedRun, because the transport itself is handed over to the watch and
    // the test could not reach into it afterwards.
    explicit HeldTransport(std::vector<Held>& held) : _held(held) {}
    void start(HttpExchange exchange, const HttpLimits&, Completion done) override {
        _held.push_back({exchange.url, std::move(done)});
    }

  private:
    std::vector<Held>& _held;
};

const char* const kVerify = "http://server/game_user/inapp/verify_receipt";
const char* const kUpdate = "http://server/game_user/update_data";

// The callbacks and the transport keep pointers into this object, so it must stay where it was
// built. The watch is declared last and is therefore destroyed first, while the lists it can still
// reach exist.
struct WatchedRun {
    std::vector<HeldTransport::Held> held;
    std::vector<std::string> delivered;
    std::vector<std::string> events;
    std::unique_ptr<PurchaseWatch> watch;

    WatchedRun(PurchasePoint crashAt, PurchasePoint offlineAt) {
        watch = std::make_unique<PurchaseWatch>(std::make_unique<HeldTransport>(held), crashAt,
                                                offlineAt);
        watch->onCrash([this](PurchasePoint p) {
            events.push_back(std::string("crash ") + PurchaseWatch::nameOf(p));
        });
        watch->onOffline([this](PurchasePoint p) {
            events.push_back(std::string("offline ") + PurchaseWatch::nameOf(p));
        });
    }
    void send(const std::string& url) {
        HttpExchange exchange;
        exchange.url = url;
        // The url is captured by value, as the completion runs long after send has returned.
        watch->start(exchange, HttpLimits{}, [this, url](HttpResult r) {
            delivered.push_back(url + (r.completed ? " answered" : " broken"));
        });
    }
    // Answers every exchange the transport holds, as the server would.
    void answerAll() {
        std::vector<HeldTransport::Held> now;
        // Swapping empties the held list before any completion runs, so a request started from
        // within one waits for the next call and does not disturb the loop.
        now.swap(held);
        for (auto& h : now) h.done(HttpResult{true, 200, "{\"result\":1}", ""});
        // Runs whatever the completions queued for the main loop, so the delivered list is up to
        // date when this returns.
        engine::MainLoopQueue::drain();
    }
};

TEST(PurchaseWatch, PointsAreNamedAsTheCommandLineNamesThem) {
    for (const char* name : {"receipt", "sent", "reply", "popup"}) {
        std::optional<PurchasePoint> point = PurchaseWatch::parsePoint(name);
        ASSERT_TRUE(point) << name;
        EXPECT_STREQ(PurchaseWatch::nameOf(*point), name);
    }
    // A point called "none" cannot be asked for by name; leaving the option out is the way to get
    // it.
    EXPECT_FALSE(PurchaseWatch::parsePoint("none"));
}

TEST(PurchaseWatch, ACrashEndsTheRunAtItsPointAndNothingPassesAfter) {
    struct Case {
        PurchasePoint crashAt;
        std::vector<std::string> delivered;  // of the verification, then of the update
        size_t carried;                      // exchanges that left the device
    };
    // A crash at receipt stops the verification before it leaves, so nothing is carried. At sent
    // and at reply it has left, giving one, but its answer is not delivered. In all three the
    // later update is neither carried nor answered, whereas the run without a crash carries and
    // delivers both.
    const Case cases[] = {
        {PurchasePoint::None,
         {std::string(kVerify) + " answered", std::string(kUpdate) + " answered"},
         2},
        {PurchasePoint::Receipt, {}, 0},
        {PurchasePoint::Sent, {}, 1},
        {PurchasePoint::Reply, {}, 1},
    };
    for (const Case& c : cases) {
        // The queue is shared by the whole process, so work left over from an earlier case is
        // dropped first.
        engine::MainLoopQueue::clear();
        WatchedRun run(c.crashAt, PurchasePoint::None);
        run.send(kVerify);
        // Counted before answerAll, which empties the list.
        size_t carried = run.held.size();
        run.answerAll();
        run.send(kUpdate);
        carried += run.held.size();
        run.answerAll();
        EXPECT_EQ(run.delivered, c.delivered) << PurchaseWatch::nameOf(c.crashAt);
        EXPECT_EQ(carried, c.carried) << PurchaseWatch::nameOf(c.crashAt);
        EXPECT_EQ(run.watch->crashed(), c.crashAt != PurchasePoint::None);
        if (c.crashAt != PurchasePoint::None) {
            EXPECT_EQ(run.events, std::vector<std::string>{std::string("crash ") +
                                                           PurchaseWatch::nameOf(c.crashAt)});
        }
    }
}

TEST(PurchaseWatch, TheSuccessPopupCrashesOnceItIsUp) {
    WatchedRun run(PurchasePoint::Popup, PurchasePoint::None);
    run.send(kVerify);
    run.answerAll();
    // A frame without the popup must not crash the run, even though the verification has been
    // answered. The first frame with it does, and a further one adds no second event.
    run.watch->afterFrame(false);
    EXPECT_FALSE(run.watch->crashed());
    run.watch->afterFrame(true);
    EXPECT_TRUE(run.watch->crashed());
    run.watch->afterFrame(true);
    EXPECT_EQ(run.events, std::vector<std::string>{"crash popup"});
}

TEST(PurchaseWatch, AnOutageLosesTheVerificationOrItsReplyOnceARun) {
    engine::MainLoopQueue::clear();
    WatchedRun atReceipt(PurchasePoint::None, PurchasePoint::Receipt);
    atReceipt.send(kVerify);
    EXPECT_TRUE(atReceipt.held.empty()) << "the first verification never leaves";
    // The failed verification reaches its caller by way of the main loop, so the queue is run by
    // hand; answerAll has nothing to answer here.
    engine::MainLoopQueue::drain();
    atReceipt.send(kVerify);
    atReceipt.answerAll();
    EXPECT_EQ(atReceipt.delivered, (std::vector<std::string>{std::string(kVerify) + " broken",
                                                             std::string(kVerify) + " answered"}));
    EXPECT_EQ(atReceipt.events, std::vector<std::string>{"offline receipt"});

    WatchedRun atReply(PurchasePoint::None, PurchasePoint::Reply);
    // The update goes first to show that it passes untouched and does not use up the outage, which
    // waits for a verification.
    atReply.send(kUpdate);
    atReply.send(kVerify);
    atReply.answerAll();
    // The second verification gets its answer, since an outage strikes once in a run and the
    // purchase can then be retried.
    atReply.send(kVerify);
    atReply.answerAll();
    EXPECT_EQ(atReply.delivered, (std::vector<std::string>{std::string(kUpdate) + " answered",
                                                           std::string(kVerify) + " broken",
                                                           std::string(kVerify) + " answered"}));
    EXPECT_EQ(atReply.events, std::vector<std::string>{"offline reply"});
}

}  // namespace
