/*
 * Runs a GameServer behind an HttpFrontEnd on a real loopback socket and checks what a client sees
 * of an encrypted login, a silent server and a reply cut off after serving. The fixture binds a
 * port and then serves on its own thread, while the tests send requests from theirs. Log lines
 * cross between the threads under a mutex, and waiting for one tells a test how far the server has
 * got.
 */
#include "tools/gameserver/HttpFrontEnd.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "host/Cipher.h"
#include "tests/tools/GameRequests.h"

using gameserver::GameServer;
using gameserver::HttpFrontEnd;
using gameserver::JsonRef;

namespace {

const std::string kKey(32, '\x5c');
const char* const kForm = "application/x-www-form-urlencoded; charset=utf-8";

// A server on a free loopback port for one test, stopped when the test ends.
class HttpFrontEndTest : public ::testing::Test {
  protected:
    HttpFrontEndTest() : game(settings()), front(game) {
        game.setLog([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(line);
            logged.notify_all();
        });
        // Binding comes before the thread starts, so port is already set when a test first builds
        // a client.
        port = front.bind(0);
        runner = std::thread([this] { front.run(30); });
    }
    ~HttpFrontEndTest() override {
        // The loop has to be told to stop before the join, or the join would wait on it. A
        // std::thread destroyed while still joinable ends the program.
        front.stop();
        runner.join();
    }

    static GameServer::Settings settings() {
        GameServer::Settings s;
        s.key = kKey;
        return s;
    }
    httplib::Client client() {
        httplib::Client c("127.0.0.1", port);
        c.set_connection_timeout(5);
        c.set_read_timeout(5);
        return c;
    }
    // The server may log a request after the client has its reply, so tests wait up to 5 seconds.
    // Lines already logged are searched before sleeping, so an early notification is not lost.
    bool waitForLine(const std::string& part) {
        std::unique_lock<std::mutex> lock(mutex);
        return logged.wait_for(lock, std::chrono::seconds(5), [&] {
            for (const std::string& line : lines)
                if (line.find(part) != std::string::npos) return true;
            return false;
        });
    }

    GameServer game;
    HttpFrontEnd front;
    int port = 0;
    std::thread runner;
    std::mutex mutex;
    std::condition_variable logged;
    std::vector<std::string> lines;
};

TEST_F(HttpFrontEndTest, AnEncryptedLoginIsAnsweredOverTheSocket) {
    ASSERT_GT(port, 0);
    host::Cipher cipher(kKey);
    auto c = client();
    auto config = c.Get("/Assets/config.json");
    ASSERT_TRUE(config);
    // The address carries the port picked at run time, so it cannot come from a fixed file.
    EXPECT_EQ(JsonRef::text(JsonRef::parse(config->body).get(), "SERVER_BASE_URL"),
              "http://127.0.0.1:" + std::to_string(port) + "/");

    auto reply =
        c.Post("/login", cipher.encrypt(game_requests::login("guest", "", "dev-1")), kForm);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    JsonRef body = JsonRef::parse(reply->body);
    EXPECT_EQ(JsonRef::integer(body.get(), "result"), 1);
    std::string token = JsonRef::text(body.get(), "session_token");
    EXPECT_EQ(token.size(), 32u);
    // The log never shows a token whole.
    ASSERT_TRUE(waitForLine("POST login 200"));
    std::lock_guard<std::mutex> lock(mutex);
    for (const std::string& line : lines) EXPECT_EQ(line.find(token), std::string::npos);
    EXPECT_EQ(lines.back().find("client-token-1"), std::string::npos);
}

TEST_F(HttpFrontEndTest, ASilentServerDropsTheRequestUnanswered) {
    auto control = client();
    ASSERT_TRUE(control.Post("/_control", R"({"command":"silent"})", "application/json"));
    // Starts as true, so the false expected below can come only from the request itself. That
    // request blocks while it is held, hence the separate thread.
    bool answered = true;
    std::thread caller([&] { answered = bool(client().Get("/Assets/config.json")); });
    ASSERT_TRUE(waitForLine("(held silent)"));
    ASSERT_TRUE(
        control.Post("/_control", R"({"command":"silent","on":false})", "application/json"));
    caller.join();
    EXPECT_FALSE(answered);
    EXPECT_TRUE(client().Get("/Assets/config.json"));
}

TEST_F(HttpFrontEndTest, ADroppedReplyCutsTheConnectionAfterServing) {
    auto control = client();
    ASSERT_TRUE(control.Post("/_control", R"({"command":"drop_reply","path":"Assets/config.json"})",
                             "application/json"));
    EXPECT_FALSE(client().Get("/Assets/config.json"));
    EXPECT_TRUE(waitForLine("(reply dropped)"));
    EXPECT_TRUE(client().Get("/Assets/config.json"));
}

}  // namespace
