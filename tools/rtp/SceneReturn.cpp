#include "tools/rtp/SceneReturn.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "app/YQUtils.h"
#include "app/userDataInfo.h"
#include "engagement/JXDailyChallenge.h"
#include "engagement/QMOnBoarding.h"
#include "engine/AssetCatalog.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/MenuItem.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/UserDefault.h"
#include "engine/network/HttpClient.h"
#include "engine/network/ScriptedTransport.h"
#include "engine/ui/Button.h"
#include "lobby/CustomButton.h"
#include "lobby/PopUps.h"
#include "machines/classic_hold/FeatureRound.h"
#include "machines/reel_view/ZXKPowerRespin.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"
#include "store/AdvertiseHandler.h"

namespace rtp {

namespace {

constexpr double kFrame = 1.0 / 30;
// Below the rich-player mark, so the scene keeps the level it is given.
constexpr uint64_t kChips = 20000000;
constexpr int kBet = 100;
// A round of 2028 with its collection and fifty free spins lasts minutes of game time.
constexpr double kMostSecondsPerSpin = 600;

// A fresh headless game: the game clock, seeded generators, any asset present, a temporary
// writable folder, and requests that wait unanswered, as offline.
class HeadlessGame {
  public:
    explicit HeadlessGame(uint32_t seed) {
        engine::Director::getInstance()->reset();
        engine::network::HttpClient::destroyInstance();
        engine::network::ScriptedTransport::install();
        engine::Clock::reset();
        engine::Random::seed(seed);
        engine::seedArc4random(seed ^ 0x9e3779b9u);  // its own stream, not the shared one's
        engine::AudioEngine::reset();
        engine::AssetCatalog::getInstance()->clear();
        engine::AssetCatalog::getInstance()->setActive(false);
        char pattern[] = "/tmp/slots-rtp-XXXXXX";
        if (char* dir = mkdtemp(pattern)) writable = std::string(dir) + "/";
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(writable);
        ServerData* server = ServerData::getInstance();
        server->serverBaseUrl = "http://127.0.0.1:9/";
        server->setserver_false_win(0);
        server->setserver_win_control(0);
        server->setserver_strategy(0);
        server->biasing_status = 0;
        userDataInfo::getInstance()->custom_data[CustomDataKey::minimum_easy_mode_bet_limit] =
            engine::Value(std::numeric_limits<int>::max());
        application = new GameApplication();
        GameManager::getInstance()->setChips(kChips);
        // A measured player is offered no spin-ads video, whose one-in-three draw after each
        // loss would take words from the stream the reels draw from.
        AdvertiseHandler::getInstance()->spinButtonVideosDone = true;
    }
    ~HeadlessGame() {
        engine::network::HttpClient::destroyInstance();
        engine::Director::getInstance()->reset();
        delete application;
        PopUps::destroyInstance();
        AdvertiseHandler::destroyInstance();
        QMOnBoarding::destroyInstance();
        JXDailyChallenge::destroyInstance();
        YQUtils::destroyInstance();
        ServerData::destroyInstance();
        GameManager::destroyInstance();
        userDataInfo::destroyInstance();
        QMUserDefault::destroyInstance();
        engine::UserDefault::destroyInstance();
        std::error_code ec;
        if (!writable.empty()) std::filesystem::remove_all(writable, ec);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // The machine the factory opens, built and ready to spin; null without one.
    GameScene* open(int code) {
        engine::Scene* scene = CustomButton::getScene(code);
        if (!scene) return nullptr;
        engine::Director::getInstance()->runWithScene(scene);
        frame();
        auto* machine = dynamic_cast<GameScene*>(scene->getChildren().front());
        for (int i = 0; machine && machine->isLoading && i < 100; ++i) frame();
        application->setChangingScene(false);
        // The machine menu brings the spin button as loading ends.
        if (!machine || machine->isLoading || !machine->spinButton) return nullptr;
        return machine;
    }
    void frame(double seconds = 0) { engine::Director::getInstance()->advance(seconds); }

  private:
    std::string writable;
    GameApplication* application = nullptr;
};

// A spin is over when its feature round is too.
bool ready(const GameScene* machine) {
    const auto* round = dynamic_cast<const FeatureRound*>(machine);
    if (round && round->roundRunning()) return false;
    return !machine->isRolling && machine->activeScreens <= 0 && !machine->isWinCounting() &&
           !machine->touchHalted;
}

// What a spin's round credits, frame by frame: the win of every spin of it that settles
// (free spins included), a prize wheel turned by its button as a player turns it.
struct RoundWins {
    void frame(HeadlessGame& game, GameScene* machine) {
        constexpr int kWheelLayerTag = 2311;
        constexpr int kWheelButtonTag = 2214;
        if (engine::MenuItem* wheel =
                engine::MenuItem::findBelow(machine->getChildByTag(kWheelLayerTag), kWheelButtonTag))
            wheel->activate();
        game.frame(kFrame);
        if (wasRolling && !machine->isRolling) won += machine->currentWin;
        wasRolling = machine->isRolling;
    }
    bool wasRolling = true;
    uint64_t won = 0;
};

// A tier popup of 2028 waits for its collect button, as a player presses it.
void pressCollect(GameScene* machine) {
    auto* button = dynamic_cast<engine::ui::Button*>(
        machine->getChildByTag(ZXKPowerRespin::kCollectButtonTag));
    if (button) button->dispatchTouchEvent(engine::ui::Widget::TouchEventType::ENDED);
    // Its round's end waits for a big win's celebration to go, which a tap takes away.
    auto* power = dynamic_cast<ZXKPowerRespin*>(machine);
    // One tap: another before the celebration goes would put its removal off again.
    if (power && power->powerRespinActive && !power->isWinCounting() &&
        power->getChildByTag(ZXKPowerRespin::kBigWinLabelTag) &&
        !power->isScheduled(schedule_selector(GameScene::waitAndRemoveBigWinTag))) {
        engine::Touch finger(0, engine::Vec2(0, 0));
        power->onTouchesBegan(&finger, nullptr);
    }
}

// Free spins play on by themselves, and a jackpot waits for its collect button, as a player
// presses it; answers what the jackpot paid.
uint64_t playFeatures(HeadlessGame& game, GameScene* machine, RoundWins& round) {
    constexpr int kJackpotOverlayTag = 2354;
    uint64_t jackpot = 0;
    for (double t = 0; t < 50 * kMostSecondsPerSpin; t += kFrame) {
        if (machine->getChildByTag(kJackpotOverlayTag)) {
            const uint64_t before = machine->totalScore;
            machine->jackpotMenuCB(nullptr);
            jackpot += machine->totalScore - before;
        }
        pressCollect(machine);
        if (ready(machine) && !machine->freeSpinMode && machine->freeSpinCount == 0) break;
        round.frame(game, machine);
    }
    return jackpot;
}

}  // namespace

bool SceneReturn::play(int code, int level, int64_t spins, uint32_t seed,
                       ReturnCalculator::Simulated& result, int64_t falseWin) {
    HeadlessGame game(seed);
    ServerData::getInstance()->setserver_false_win(static_cast<int>(falseWin));
    GameScene* machine = game.open(code);
    if (!machine || level < 0 || level >= GameScene::kPayoutLevels) return false;
    machine->currentBet = kBet;
    long double sum = 0;
    long double squares = 0;
    int64_t hits = 0;
    int64_t largest = 0;
    for (int64_t n = 0; n < spins; ++n) {
        if (machine->totalScore < kChips / 2) {
            // The machine's figure follows the account.
            GameManager::getInstance()->setChips(kChips);
            machine->displayedScore = kChips;
        }
        machine->payoutLevel = level;
        machine->changeTotalProbabilities();
        machine->touchEvent(machine->spinButton, engine::ui::Widget::TouchEventType::BEGAN);
        machine->touchEvent(machine->spinButton, engine::ui::Widget::TouchEventType::ENDED);
        if (!machine->isRolling || machine->payoutLevel != level) return false;
        RoundWins round;
        auto* power = dynamic_cast<ZXKPowerRespin*>(machine);
        const uint64_t creditedBefore = power ? power->creditedTotal : 0;
        for (double t = 0; t < kMostSecondsPerSpin && !ready(machine); t += kFrame) {
            pressCollect(machine);
            round.frame(game, machine);
        }
        if (!ready(machine)) return false;
        const uint64_t jackpot = playFeatures(game, machine, round);
        // Multiples of one reel set's bet, as the tool's other paths count them. 2028 counts
        // its line, round and free-spin credits on nine line bets; a machine with a feature
        // round says what its round won; the others, what each of the round's spins credited
        // as it settled.
        const auto* feature = dynamic_cast<const FeatureRound*>(machine);
        const uint64_t credited = power     ? power->creditedTotal - creditedBefore
                                  : feature ? feature->roundWin()
                                            : round.won;
        const int64_t won = static_cast<int64_t>((credited + jackpot) / uint64_t(kBet));
        sum += won;
        squares += static_cast<long double>(won) * won;
        largest = std::max(largest, won);
        hits += won > 0;
    }
    auto* power = dynamic_cast<ZXKPowerRespin*>(machine);
    const int screens = std::max(machine->totalSlots, 1) * (power ? ZXKPowerRespinRules::kLines : 1);
    result = ReturnCalculator::Simulated();
    result.spins = spins;
    if (spins <= 0) return true;
    const long double perBet = 1.0L / screens;
    const long double mean = sum / spins;
    const long double variance = spins > 1 ? (squares - sum * mean) / (spins - 1) : 0;
    result.rtp = double(mean * perBet);
    result.halfWidth99 =
        double(2.5758293035489004L * std::sqrt(std::max(variance, 0.0L) / spins) * perBet);
    // A spin that paid: the scene credits the screens together.
    result.hitRate = double(static_cast<long double>(hits) / spins);
    result.largestPay = largest;
    if (power && power->tierFinalPaid > 0) result.tierFraction = power->tierPaid / power->tierFinalPaid;
    return true;
}

}  // namespace rtp
