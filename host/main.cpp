// The desktop host: plays the phone's part around the game library. It makes the
// application through the creation hook, launches it and runs the main loop at 60
// frames a second, in real time or, with --fast, as fast as the machine goes.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <thread>

#include "app/ChipsAccount.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "engagement/QMTournament.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/JavaSide.h"
#include "engine/JsonConvert.h"
#include "engine/Log.h"
#include "engine/MainLoopQueue.h"
#include "engine/MessageBox.h"
#include "engine/Random.h"
#include "engine/StringFormat.h"
#include "engine/UserDefault.h"
#include "engine/View.h"
#include "engine/network/CurlTransport.h"
#include "engine/network/Downloader.h"
#include "engine/network/HttpClient.h"
#include "host/Autoplay.h"
#include "host/AutoplayEngagement.h"
#include "host/BackgroundTrip.h"
#include "host/Cipher.h"
#include "host/DesktopJavaSide.h"
#include "host/DesktopStore.h"
#include "host/HostOptions.h"
#include "host/LobbyOfferSteps.h"
#include "host/NetScript.h"
#include "host/NetSwitch.h"
#include "host/PurchaseWatch.h"
#include "host/Transcript.h"
#include "server/ServerData.h"
#include "store/IAPHandler.h"
#include "store/PurchaseSuccessPopup.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// printed counts lines written since the start; those the ring dropped unseen are skipped.
void echoNewLogLines(size_t& printed) {
    const auto& lines = engine::Log::lines();
    const size_t written = engine::Log::written();
    const size_t first = written - lines.size();
    if (printed < first) printed = first;
    for (; printed < written; ++printed)
        host::Transcript::get().line("log", lines[printed - first]);
}

// What the launch set up, as a phone's developer would check it in the debugger.
void reportLaunch(GameApplication* app) {
    using engine::StringFormat;
    host::Transcript& out = host::Transcript::get();
    const engine::View* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Size& frame = view->getFrameSize();
    const engine::Size& design = view->getDesignResolutionSize();
    out.line("launch",
             StringFormat::format("view \"%s\" frame %gx%g, design %gx%g exact fit, "
                                  "scale (%g, %g)",
                                  view->getTitle().c_str(), frame.width, frame.height, design.width,
                                  design.height, view->getScaleX(), view->getScaleY()));
    ZXKResizer* resizer = ZXKResizer::getInstance();
    out.line("launch",
             StringFormat::format("scale pairs: final (%g, %g), phone (%g, %g)",
                                  resizer->getFinalScaling().x, resizer->getFinalScaling().y,
                                  resizer->getIphoneScaling().x, resizer->getIphoneScaling().y));
    engine::UserDefault* device = engine::UserDefault::getInstance();
    out.line("launch",
             StringFormat::format("first launch: firstTymLaunch %d, userJoiningVersion %g",
                                  device->getBoolForKey("firstTymLaunch"),
                                  device->getFloatForKey("userJoiningVersion")));
    QMUserDefault* record = QMUserDefault::getInstance();
    out.line("launch",
             StringFormat::format(
                 "this run: last_played_theme %s, session_count %g, session_bet %d, "
                 "machine_tunning %d, adv_shown_in_session %d, showSaleViewCount %d",
                 record->getStringForKey("last_played_theme").c_str(),
                 record->getDoubleForKey("session_count"), record->getIntegerForKey("session_bet"),
                 record->getIntegerForKey("machine_tunning"),
                 record->getBoolForKey("adv_shown_in_session"),
                 record->getIntegerForKey("showSaleViewCount")));
    for (const engine::AudioCall& call : engine::AudioEngine::calls()) {
        if (call.op.rfind("preload", 0) == 0) out.line("launch", call.op + " " + call.path);
    }
    for (const QMTournament* t : app->tournaments) {
        if (!t) continue;
        out.line("launch", StringFormat::format("tournament %d at %d:%02d", t->getTournamentId(),
                                                t->minutes, t->seconds));
    }
}

// Tokens never reach the transcript whole: only their first four characters show.
std::string maskTokens(std::string text) {
    for (const char* key :
         {"\"session_token\":\"", "\"device_token\":\"", "\"security_token\":\""}) {
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
            size_t start = at + std::strlen(key);
            size_t end = text.find('"', start);
            if (end == std::string::npos || end - start <= 4) continue;
            text.replace(start + 4, end - start - 4, "...");
        }
    }
    return text;
}

// What the login brought, in one line, and the settings the session now runs on.
void reportLogin() {
    QMUserDefault* record = QMUserDefault::getInstance();
    ServerData* server = ServerData::getInstance();
    host::Transcript::get().line(
        "game", "logged in as user " + userDataInfo::getInstance()->getuser_id() + ": chips " +
                    std::to_string(GameManager::getInstance()->chipsAccount().storedChips()) + ", level " +
                    std::to_string(record->getIntegerForKey("level", 0)));
    host::Transcript::get().line("game", "settings: ping every " +
                                             std::to_string(server->getping_time()) +
                                             " s, opening-bet factor " +
                                             std::to_string(server->getserver_bet_factor_3reel()) +
                                             ", country \"" + server->getserver_country() + "\"");
}

// One line a change of the chips, so a session shows each credit and debit happened once.
ChipsAccount::Subscription printChipsChanges() {
    return GameManager::getInstance()->chipsAccount().subscribe([](const ChipsChange& change) {
        const bool credit = change.amount >= 0;
        // The magnitude in unsigned arithmetic: the most negative amount has no positive twin.
        const uint64_t magnitude =
            credit ? uint64_t(change.amount) : uint64_t(0) - uint64_t(change.amount);
        host::Transcript::get().line(
            "chips", engine::StringFormat::format(
                         "%s %c%llu = %llu", ChipsAccount::sourceName(change.source),
                         credit ? '+' : '-', static_cast<unsigned long long>(magnitude),
                         static_cast<unsigned long long>(change.total)));
    });
}

// Every address the game asks the Java side to open.
void echoOpenedUrls(const engine::Application* app, size_t& printed) {
    const std::vector<std::string>& urls = app->openedUrls();
    for (; printed < urls.size(); ++printed)
        host::Transcript::get().line("java", "openURL " + urls[printed]);
}

// In fast mode game time outruns the network; the loop holds still while requests and
// downloads are out, so a session plays as it would at its own pace (bounded, should a
// server stall). The wait ends on the post of the first reply, not on a poll.
void awaitReplies() {
    auto* client = engine::network::HttpClient::getInstance();
    if (client->inFlight() == 0 && engine::network::Downloader::runningEverywhere() == 0) return;
    engine::MainLoopQueue::waitForPending(std::chrono::steady_clock::now() +
                                          std::chrono::seconds(5));
}

// Each reply posts one function; they are delivered in the next frame as always.
void awaitAllReplies() {
    const size_t inFlight = engine::network::HttpClient::getInstance()->inFlight();
    if (inFlight == 0) return;
    engine::MainLoopQueue::waitForPending(std::chrono::steady_clock::now() +
                                              std::chrono::seconds(5),
                                          inFlight);
}

// The phone's home button and, SECONDS later, the app's icon: pause and resume through the
// app's own handlers, the clock running on meanwhile with no frame drawn.
void goToTheBackground(engine::Application* app, double seconds, size_t& printedLog) {
    host::Transcript& out = host::Transcript::get();
    out.line("host", engine::StringFormat::format("to the background for %g s", seconds));
    app->applicationDidEnterBackground();
    echoNewLogLines(printedLog);
    engine::Director::getInstance()->step(seconds);
    out.line("host", "back from the background");
    app->applicationWillEnterForeground();
    echoNewLogLines(printedLog);
}

bool settled() {
    return !ServerData::getInstance()->hasUnsentRequests() &&
           engine::network::HttpClient::getInstance()->inFlight() == 0;
}

// The player's coins and VIP points as the server keeps them, beside the device's.
void reportBalances(host::NetSwitch& server) {
    engine::Value reply =
        engine::JsonConvert::parseJsonText(server.command(R"({"command":"players"})"));
    const std::string user = userDataInfo::getInstance()->getuser_id();
    std::string serverSide = "unknown";
    if (reply.isMap()) {
        const engine::ValueMap& top = reply.asValueMap();
        auto players = top.find("players");
        if (players != top.end() && players->second.isMap()) {
            auto player = players->second.asValueMap().find(user);
            if (player != players->second.asValueMap().end() && player->second.isMap()) {
                auto info = player->second.asValueMap().find("user_info");
                if (info != player->second.asValueMap().end() && info->second.isMap()) {
                    const engine::ValueMap& record = info->second.asValueMap();
                    auto amount = [&record](const char* key) {
                        auto it = record.find(key);
                        return it == record.end() ? std::string("?") : it->second.asString();
                    };
                    serverSide =
                        "coins " + amount("coins") + ", VIP points " + amount("vip_points");
                    const std::string counts = host::LobbyOfferSteps::countsOf(record);
                    if (!counts.empty()) host::Transcript::get().line("host", "offers counted: " + counts);
                }
            }
        }
    }
    host::Transcript::get().line(
        "host", "balance of user " + user + ": server " + serverSide + "; client chips " +
                    std::to_string(GameManager::getInstance()->chipsAccount().storedChips()) +
                    ", VIP points " +
                    std::to_string(QMUserDefault::getInstance()->getIntegerForKey("vip")));
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    std::optional<host::HostOptions> parsed = host::HostOptions::parse(argc, argv, error);
    if (!parsed) {
        if (error.empty()) {
            std::fputs(host::HostOptions::usage(), stdout);
            return 0;
        }
        std::fprintf(stderr, "%s\n%s", error.c_str(), host::HostOptions::usage());
        return 2;
    }
    const host::HostOptions& options = *parsed;
    host::Transcript& transcript = host::Transcript::get();

    engine::Clock::useRealTimeStart();
    // --seed makes a session repeatable: the shared generator and the 32-bit one alike.
    const uint32_t seed = options.seeded ? options.seed : std::random_device{}();
    engine::Random::seed(seed);
    engine::seedArc4random(seed ^ 0x9e3779b9u);  // its own stream, not the shared one's
    engine::FileUtils::getInstance()->setWritablePath(options.writablePath);
    engine::Log::setCapacity(options.recordKept);
    engine::JavaSide::setCallsKept(options.recordKept);
    engine::AudioEngine::setFileExistsHook([](const std::string& path) {
        return engine::FileUtils::getInstance()->isFileExist(path);
    });
    if (!options.assetsPath.empty())
        engine::FileUtils::getInstance()->addSearchPath(options.assetsPath);

    std::shared_ptr<host::Cipher> cipher;
    if (std::optional<std::string> key = host::Cipher::loadKey(options.keyFile)) {
        cipher = std::make_shared<host::Cipher>(*key);
    } else {
        transcript.line("host",
                        "no cipher key (--key-file or SLOTS_KEY): request bodies stay empty");
    }
    host::DesktopJavaSide::install(options, cipher);
    host::DesktopStore::setSessionToken([] { return ServerData::getInstance()->sessionToken; });
    host::DesktopStore::setBehaviour(options.store);
    // The purchase road's cuts stand between the client and its transport.
    auto watched = std::make_unique<host::PurchaseWatch>(
        std::make_unique<engine::network::CurlTransport>(), options.crashAt, options.offlineAt);
    host::PurchaseWatch* watch = watched.get();
    engine::network::HttpClient::getInstance()->setTransport(std::move(watched));
    engine::MessageBox::setSink([](const std::string& text, const std::string& title) {
        host::Transcript::get().line("msgbox", "\"" + title + "\" " + text);
    });
    // Request bodies are sealed; the transcript shows their size, and replies in full.
    engine::network::HttpClient::getInstance()->setObserver(
        [](const engine::network::HttpExchange& exchange,
           const engine::network::HttpResult* result) {
            if (!result) {
                host::Transcript::get().line("http->", exchange.method + " " + exchange.url + " (" +
                                                           std::to_string(exchange.body.size()) +
                                                           " bytes)");
                return;
            }
            std::string reply = maskTokens(result->body.substr(0, 400));
            host::Transcript::get().line(
                "http<-", exchange.url + " " + std::to_string(result->status) + " " +
                              (result->completed ? reply : "failed: " + result->error));
        });
    host::DesktopJavaSide::writeDeviceKeys(options);
    transcript.line("host",
                    "writable folder " + engine::FileUtils::getInstance()->getWritablePath());
    transcript.line("host", "server " + (options.serverUrl.empty() ? std::string("(none)")
                                                                   : options.serverUrl));
    // The remote configuration lies on the game server's own asset folder.
    // So does the country look-up: a desktop run asks nothing of the outside world.
    if (!options.serverUrl.empty()) {
        ServerData::getInstance()->setConfigUrl(options.serverUrl + "Assets/config.json");
        // Tournament opponents' pictures: the one "%d" takes a picture number.
        ServerData::getInstance()->setserver_cdn_url(options.serverUrl + "assets/images/%d.png");
        ServerData::getInstance()->geolocationUrl = options.serverUrl + "json.gp";
        ServerData::getInstance()->emergencyReceiptUrl =
            ServerData::emergencyReceiptUrlOn(options.serverUrl);
    }

    if (!options.clientToken.empty()) ServerData::setClientToken(options.clientToken);
    engine::applicationMain();
    engine::Application* app = engine::Application::getInstance();
    if (!app) {
        std::fprintf(stderr, "the creation hook made no application\n");
        return 1;
    }
    app->setVersion(options.appVersion);
    app->initGLContextAttrs();
    if (!app->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "the application did not launch\n");
        return 1;
    }
    ChipsAccount::Subscription chipsLines = printChipsChanges();
    size_t printedLog = 0;
    echoNewLogLines(printedLog);
    if (auto* game = dynamic_cast<GameApplication*>(app)) reportLaunch(game);
    host::DesktopJavaSide::reportPushToken();

    engine::Director* director = engine::Director::getInstance();
    auto next = std::chrono::steady_clock::now();
    const double sessionSeconds = options.sessionSeconds();
    long frames = long(sessionSeconds / kFrame + 0.5);
    bool reportedLogin = false;
    size_t printedUrls = 0;
    std::unique_ptr<host::Autoplay> autoplay;
    if (options.machineCode != 0) {
        autoplay = std::make_unique<host::Autoplay>(
            options.machineCode, options.spins, options.bet,
            [](const std::string& text) { host::Transcript::get().line("play", text); });
        if (options.buyProduct != 0 || options.piggy)
            autoplay->setPurchases(options.buyProduct, options.piggy);
    }
    std::unique_ptr<host::AutoplayEngagement> engagement;
    if (autoplay && options.engagement) {
        engagement = std::make_unique<host::AutoplayEngagement>(
            [](const std::string& text) { host::Transcript::get().line("play", text); });
        autoplay->setBeforeLeaving([&engagement](GameScene& machine, double seconds) {
            return engagement->afterSpins(machine, seconds);
        });
    }
    std::string scriptError;
    host::NetScript netScript = *host::NetScript::parse(options.netScript, scriptError);
    host::NetSwitch netSwitch(options.serverUrl);
    // A crash leaves at once: no exit-time settings write, no goodbye to the server.
    watch->onCrash([](host::PurchasePoint point) {
        host::Transcript::get().line(
            "host", std::string("crashed at the purchase's ") + host::PurchaseWatch::nameOf(point));
        std::fflush(stdout);
        std::_Exit(3);
    });
    double offlineUntil = -1;
    watch->onOffline([&](host::PurchasePoint point) {
        const double now = double(director->getTotalFrames()) * kFrame;
        netSwitch.apply(host::NetScript::State::Off);
        offlineUntil = now + options.offlineSeconds;
        transcript.line("host",
                        engine::StringFormat::format("net off at the purchase's %s, %g s at %g s",
                                                     host::PurchaseWatch::nameOf(point),
                                                     options.offlineSeconds, now));
    });
    PurchaseSuccessPopup::install();
    std::optional<host::BackgroundTrip> trip;
    if (!options.background.empty()) trip = host::BackgroundTrip::parse(options.background, scriptError);
    for (long i = 0; i < frames; ++i) {
        const double gameTime = double(director->getTotalFrames()) * kFrame;
        if (trip && trip->due(gameTime)) goToTheBackground(app, trip->seconds(), printedLog);
        for (const host::NetScript::Step& step : netScript.due(gameTime)) {
            // In fast mode the replies of the frame are in before the link changes, as a
            // session at its own pace would have them.
            if (options.fast && netSwitch.state() != host::NetScript::State::Silent)
                awaitAllReplies();
            netSwitch.apply(step.state);
            transcript.line("host", engine::StringFormat::format(
                                        "net %s at %g s", host::NetScript::nameOf(step.state),
                                        gameTime));
        }
        if (options.untilLoggedIn && ServerData::getInstance()->isLoggedIn) {
            auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                started)
                          .count();
            transcript.line("host", "logged in after " + std::to_string(ms) + " ms");
            break;
        }
        if (!options.fast) {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        } else if (netSwitch.state() != host::NetScript::State::Silent) {
            // A silent server holds its requests until the silence ends: no wait for those.
            awaitReplies();
        }
        if (offlineUntil >= 0 && gameTime >= offlineUntil) {
            offlineUntil = -1;
            netSwitch.apply(host::NetScript::State::On);
            transcript.line("host", engine::StringFormat::format("net on at %g s", gameTime));
        }
        director->step(kFrame);
        watch->afterFrame(IAPHandler::getInstance()->pendingCredit() != nullptr);
        echoNewLogLines(printedLog);
        echoOpenedUrls(app, printedUrls);
        if (!reportedLogin && ServerData::getInstance()->isLoggedIn) {
            reportedLogin = true;
            reportLogin();
        }
        if (autoplay) {
            autoplay->afterFrame(kFrame);
            transcript.setQuiet(autoplay->playing());
            // Through outages, the session ends once what the play sent has reached the server.
            if (autoplay->done() && (netScript.empty() || settled())) {
                // A trip to the background still to come is taken before the session ends.
                if (trip && trip->due(trip->after())) {
                    goToTheBackground(app, trip->seconds(), printedLog);
                    continue;
                }
                break;
            }
        }
        transcript.screenIfChanged();
    }
    transcript.setQuiet(false);
    bool played = !autoplay || (autoplay->done() && !autoplay->failed());
    if (engagement && engagement->failed()) played = false;
    if (autoplay && !autoplay->done())
        transcript.line("play", "stopped: the session's time ran out");

    app->applicationDidEnterBackground();
    echoNewLogLines(printedLog);
    if (!options.serverUrl.empty()) reportBalances(netSwitch);
    double gameSeconds = autoplay ? double(director->getTotalFrames()) * kFrame : options.seconds;
    transcript.line("host",
                    "session ended after " + std::to_string(gameSeconds) + " s of game time");
    // The process exit of a phone: the application goes while the engine still stands.
    delete app;
    engine::UserDefault::flushIfChanged();
    engine::UserDefault::destroyInstance();
    engine::Director::destroyInstance();
    host::DesktopJavaSide::uninstall();
    return played ? 0 : 1;
}
