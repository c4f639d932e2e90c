/*
 * Checks the HTTP client from sending a request to the callback that receives its answer. Some
 * tests install a scripted transport, which records exchanges and answers when told to; others
 * talk to a real server on the loopback interface. In both, a reply is first posted to the main
 * loop and reaches the callback when a frame runs, so tests step frames or wait before they look.
 * The fixture's send() collects what each callback received in a list that tests read in sending
 * order. The client is a single shared instance, destroyed around every test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/MainLoopQueue.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/network/ScriptedTransport.h"
#include "tests/engine/LoopbackServer.h"
#include "tests/support/EngineTest.h"

using namespace engine::network;

namespace {

const std::string kFormHeader = "Content-Type: application/x-www-form-urlencoded; charset=utf-8";

// What a request's callback received.
struct Answer {
    // A count instead of a flag, so that a request answered twice is noticed.
    int calls = 0;
    bool succeed = false;
    long status = 0;
    std::string body;
    std::string error;
    std::string tag;
    bool sent = false;
};

class HttpClientTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Limits, link state, observer and transport belong to the client, so a new instance keeps
        // one test's settings out of the next.
        HttpClient::destroyInstance();
    }
    void TearDown() override {
        HttpClient::destroyInstance();
        EngineTest::TearDown();
    }

    // Asked for anew at each use, since a pointer kept across destroyInstance() would no longer be
    // valid.
    static HttpClient* client() { return HttpClient::getInstance(); }

    // Sends one request and returns the record its callback will fill; until then `calls` is 0.
    // The reference stays valid while further requests are sent, so a test can hold several
    // answers at once.
    Answer& send(HttpRequest::Type type, const std::string& url, const std::string& body = "",
                 const std::vector<std::string>& headers = {}, const std::string& tag = "") {
        Answer& answer = answers.emplace_back();
        auto* request = new HttpRequest();
        request->setRequestType(type);
        request->setUrl(url);
        // Passed with its length, so bodies with zero bytes arrive whole.
        request->setRequestData(body.data(), body.size());
        request->setHeaders(headers);
        request->setTag(tag);
        request->setResponseCallback([&answer](HttpClient*, HttpResponse* response) {
            ++answer.calls;
            answer.succeed = response->isSucceed();
            answer.status = response->getResponseCode();
            answer.body.assign(response->getResponseData()->begin(),
                               response->getResponseData()->end());
            answer.error = response->getErrorBuffer();
            answer.tag = response->getHttpRequest()->getTag();
            answer.sent = response->wasRequestSent();
        });
        client()->send(request);
        // Gives up the creator's reference; the client holds its own for as long as it needs the
        // request.
        request->release();
        return answer;
    }

    // True as well when nothing has been sent, so call it after send().
    bool allAnswered() const {
        for (const Answer& answer : answers)
            if (answer.calls == 0) return false;
        return true;
    }

    // A deque, because adding at its end leaves references to earlier elements valid. Callbacks
    // and callers hold such references, which a growing vector would break.
    std::deque<Answer> answers;
};

TEST_F(HttpClientTest, ScriptedExchangesAreRecordedAndAnsweredInOrderOnTheChosenFrame) {
    ScriptedTransport* script = ScriptedTransport::install();
    // The explicit length counts the zero byte: five characters, the zero and "x" make 7. Built
    // from the literal alone, the string would end at "data=".
    const std::string body("data=\0x", 7);
    const std::string tag = "https://cdn.example/p.png2";
    Answer& login =
        send(HttpRequest::Type::POST, "https://game.example/api/login", body, {kFormHeader});
    Answer& picture = send(HttpRequest::Type::GET, "https://cdn.example/p.png", "", {}, tag);

    // Both exchanges are on record as soon as send() returns, before any frame has run.
    ASSERT_EQ(script->exchanges().size(), 2u);
    const HttpExchange& post = script->exchanges()[0];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.url, "https://game.example/api/login");
    EXPECT_EQ(post.headers, std::vector<std::string>{kFormHeader});
    EXPECT_EQ(post.body, body);
    EXPECT_EQ(post.tag, "");
    const HttpExchange& get = script->exchanges()[1];
    EXPECT_EQ(get.method, "GET");
    EXPECT_TRUE(get.headers.empty());
    EXPECT_EQ(get.body, "");
    EXPECT_EQ(get.tag, tag);

    // Queued results go to the exchanges in sending order: the first to the login, the failure to
    // the picture.
    script->queueResponse(200, std::string("{}\0tail", 7));
    script->queueFailure("connection reset");
    frame();
    EXPECT_EQ(login.calls, 0) << "nothing is answered until the test delivers";

    ASSERT_TRUE(script->deliverNext());
    EXPECT_EQ(login.calls, 0) << "delivery posts to the main loop";
    frame();
    EXPECT_EQ(login.calls, 1);
    EXPECT_TRUE(login.succeed);
    EXPECT_EQ(login.body, std::string("{}\0tail", 7));
    EXPECT_EQ(picture.calls, 0);

    ASSERT_TRUE(script->deliverNext());
    EXPECT_FALSE(script->deliverNext());
    // Two frames, so that a repeated callback would have the chance to show up in the counts.
    frame();
    frame();
    EXPECT_EQ(login.calls, 1);
    EXPECT_EQ(picture.calls, 1);
    EXPECT_FALSE(picture.succeed);
    EXPECT_EQ(picture.error, "connection reset");
    EXPECT_EQ(picture.tag, tag);
}

TEST_F(HttpClientTest, ObserverSeesEachExchangeStartAndEnd) {
    ScriptedTransport* script = ScriptedTransport::install();
    std::vector<std::string> seen;
    // Called twice for an exchange: with a null result when it starts and with the outcome when it
    // ends.
    client()->setObserver([&](const HttpExchange& exchange, const HttpResult* result) {
        seen.push_back(exchange.url + (result ? " " + std::to_string(result->status) : " sent"));
    });
    send(HttpRequest::Type::GET, "https://cdn.example/config.json", "", {});
    script->queueResponse(200, "{}");
    script->deliverNext();
    frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"https://cdn.example/config.json sent",
                                              "https://cdn.example/config.json 200"}));
}

TEST_F(HttpClientTest, SuccessMeansCompletedWithA2xxStatus) {
    const struct {
        // Both conditions are needed: the row with status 200 that did not complete must count as
        // a failure, and so must a completed 199 or 302.
        bool completed;
        long status;
        bool succeed;
    } rows[] = {
        {true, 200, true},  {true, 204, true},   {true, 299, true},
        {true, 199, false}, {true, 302, false},  {true, 404, false},
        {true, 500, false}, {false, 200, false}, {false, 0, false},
    };
    ScriptedTransport* script = ScriptedTransport::install();
    for (const auto& row : rows) {
        send(HttpRequest::Type::GET, "http://game.example/");
        script->queueResult(HttpResult{row.completed, row.status, "", ""});
    }
    // All nine replies wait in the main loop queue and a single frame answers them, in the order
    // of the rows.
    script->deliverAll();
    frame();
    for (size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(std::to_string(rows[i].status) + (rows[i].completed ? " completed" : ""));
        EXPECT_EQ(answers[i].calls, 1);
        EXPECT_EQ(answers[i].succeed, rows[i].succeed);
        EXPECT_EQ(answers[i].status, rows[i].status);
    }
}

TEST_F(HttpClientTest, RepliesToDroppedRequestsReachNobody) {
    const struct {
        const char* name;
        std::function<void(HttpRequest*)> drop;
    } rows[] = {
        {"callback detached", [](HttpRequest* request) { request->detachCallback(); }},
        {"client destroyed", [](HttpRequest*) { HttpClient::destroyInstance(); }},
        {"transport replaced",
         [](HttpRequest*) { client()->setTransport(std::make_unique<ScriptedTransport>()); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Installed anew for each row, since the rows before may have destroyed the client or
        // replaced its transport. For the same reason `script` is not used once `drop` has run.
        ScriptedTransport* script = ScriptedTransport::install();
        int calls = 0;
        auto* request = new HttpRequest();
        request->setUrl("http://game.example/");
        request->setResponseCallback([&calls](HttpClient*, HttpResponse*) { ++calls; });
        client()->send(request);
        script->queueResponse(200, "late");
        // The reply is already waiting for the next frame when the request is dropped, so dropping
        // has to stop a callback that is on its way.
        script->deliverNext();
        row.drop(request);
        frame();
        EXPECT_EQ(calls, 0);
        // The one reference left is the test's own, so a dropped reply does not leak its request.
        EXPECT_EQ(request->getReferenceCount(), 1u) << "the client let go of the request";
        request->release();
    }
}

TEST_F(HttpClientTest, LoopbackServerGetsExactRequestsAndRepliesArriveOnTheMainLoop) {
    struct Seen {
        std::string method, contentType, body;
        bool cookie = false;
    };
    // Declared before the server, so they are destroyed after it and its handlers cannot outlive
    // them. The handlers run on server threads, hence the lock around each use.
    std::mutex mutex;
    std::vector<Seen> seen;
    const std::string reply("\x89PNG\0\0pixels", 12);
    LoopbackServer server([&](httplib::Server& routes) {
        auto record = [&](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            seen.push_back({req.method, req.get_header_value("Content-Type"), req.body,
                            req.has_header("Cookie")});
            res.set_content(reply, "application/octet-stream");
        };
        routes.Post("/service", record);
        routes.Get("/config", record);
    });
    const std::string body("cipher=\0\x01text", 13);
    Answer& post = send(HttpRequest::Type::POST, server.url("/service"), body, {kFormHeader});
    Answer& get = send(HttpRequest::Type::GET, server.url("/config"));

    // With `false` the wait runs no frames, so both replies pile up in the queue and the zero
    // calls checked next mean something.
    ASSERT_TRUE(
        LoopbackServer::waitFor([] { return engine::MainLoopQueue::pending() == 2; }, false));
    EXPECT_EQ(post.calls + get.calls, 0) << "replies wait for a frame";
    frame();
    for (const Answer* answer : {&post, &get}) {
        EXPECT_EQ(answer->calls, 1);
        EXPECT_TRUE(answer->succeed);
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->body, reply);
    }
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(seen.size(), 2u);
    // The two requests travel at the same time and may arrive in either order. Sorting by method
    // in descending order puts POST before GET.
    std::sort(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.method > b.method; });
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(seen[0].body, body);
    EXPECT_EQ(seen[1].method, "GET");
    EXPECT_EQ(seen[1].contentType, "");
    EXPECT_EQ(seen[1].body, "");
    EXPECT_FALSE(seen[0].cookie || seen[1].cookie);
    // Closes the kept connections before the server stops, which would wait for them.
    HttpClient::destroyInstance();
}

TEST_F(HttpClientTest, BrokenExchangesFailWithinTheirLimits) {
    LoopbackServer server;
    client()->setLimits(HttpLimits{1, 1, 1, 1000});
    const struct {
        const char* name;
        std::string url;
        // A status can arrive although the exchange then fails: the trickling and the oversized
        // reply both report 200 without completing.
        long status;
        bool completed;
    } rows[] = {
        {"not found", server.url("/missing"), 404, true},
        {"never answers", server.url("/silent"), 0, false},
        {"trickles past the whole-request limit", server.url("/trickle"), 200, false},
        {"body over the cap", server.url("/big"), 200, false},
        {"connection refused", LoopbackServer::refusedUrl(), 0, false},
    };
    // All at once: none waits behind another, so the slowest limit bounds the test.
    for (const auto& row : rows) send(HttpRequest::Type::GET, row.url);
    // Here the wait has to run frames, since callbacks are made only from the main loop.
    ASSERT_TRUE(LoopbackServer::waitFor([this] { return allAnswered(); }));
    for (size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(answers[i].calls, 1);
        EXPECT_FALSE(answers[i].succeed);
        EXPECT_EQ(answers[i].status, rows[i].status);
        // The error text is empty exactly when the exchange completed: a 404 is no success, yet it
        // has no error to report.
        EXPECT_EQ(answers[i].error.empty(), rows[i].completed) << answers[i].error;
        // Whatever part of the body came before the failure is not handed out.
        if (!rows[i].completed) {
            EXPECT_EQ(answers[i].body, "");
        }
    }
    // The fixture's TearDown would be too late for this: the server is a local and stops when the
    // test body ends.
    HttpClient::destroyInstance();
}

TEST_F(HttpClientTest, RequestsToOneHostGoOverOneKeptConnection) {
    std::mutex mutex;
    std::set<int> ports;
    LoopbackServer server([&](httplib::Server& routes) {
        routes.Post("/port", [&](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            // The client's port tells connections apart: a new connection would come from another
            // port and make the set grow to two.
            ports.insert(req.remote_port);
            res.set_content("{}", "application/json");
        });
    });
    for (int i = 0; i < 4; ++i) {
        send(HttpRequest::Type::POST, server.url("/port"), "n=" + std::to_string(i));
        // Each request waits for the answer before it, so the kept connection is free again when
        // the next one needs it.
        ASSERT_TRUE(LoopbackServer::waitFor([this] { return allAnswered(); }));
    }
    for (const Answer& answer : answers) EXPECT_TRUE(answer.succeed);
    HttpClient::destroyInstance();
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(ports.size(), 1u);
}

TEST_F(HttpClientTest, ALinkTakenDownBreaksTheRunningExchangesAndRefusesNewOnes) {
    // Shared with the server's threads, hence atomic, and declared before the server so that they
    // outlive its handlers.
    std::atomic<int> arrivals{0};
    std::atomic<bool> released{false};
    LoopbackServer server([&](httplib::Server& routes) {
        routes.Get("/held", [&](const httplib::Request&, httplib::Response& res) {
            ++arrivals;
            // Holds the reply until the test lets go, but for no more than 200 * 10 ms = 2 s, so a
            // test that fails early does not leave the server stuck.
            for (int i = 0; i < 200 && !released; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
    });
    Answer& running = send(HttpRequest::Type::GET, server.url("/held"));
    // The link may go down only once the server has the request; earlier, it could be refused
    // without being sent, which is the other case below.
    ASSERT_TRUE(LoopbackServer::waitFor([&] { return arrivals == 1; }, false));
    client()->setLinkUp(false);
    ASSERT_TRUE(LoopbackServer::waitFor([&] { return running.calls == 1; }));
    // Lets the held handler finish, and makes the last request to the same route return at once.
    released = true;
    // The request had left: the server may have acted on it.
    EXPECT_FALSE(running.succeed);
    EXPECT_TRUE(running.sent);

    Answer& refused = send(HttpRequest::Type::GET, server.url("/held"));
    EXPECT_EQ(refused.calls, 0) << "the refusal comes in the next frame";
    frame();
    EXPECT_EQ(refused.calls, 1);
    EXPECT_FALSE(refused.succeed);
    EXPECT_FALSE(refused.sent);
    EXPECT_EQ(refused.error, "no connection: the link is down");

    client()->setLinkUp(true);
    Answer& later = send(HttpRequest::Type::GET, server.url("/held"));
    ASSERT_TRUE(LoopbackServer::waitFor([&] { return later.calls == 1; }));
    EXPECT_TRUE(later.succeed);
    // The first request and the last: the refused one never reached the server.
    EXPECT_EQ(arrivals, 2);
    // Closes the kept connection before the server stops, which would wait for it.
    HttpClient::destroyInstance();
}

}  // namespace
