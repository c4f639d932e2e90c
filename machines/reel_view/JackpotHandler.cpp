/*
 * Builds the panel of tier counters and drives them as a group. create wipes the stored records
 * once per run and fills the tier table; constructUI then makes the views, and until it has run
 * the start, stop and resume loops have nothing to act on. The handler hands each view its amount,
 * timing and machine code, while the view does the counting and the storing. Both sides build the
 * same record keys, so a change to the key format has to be made in both.
 */
#include "machines/reel_view/JackpotHandler.h"

#include "app/YQUtils.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/StringFormat.h"
#include "engine/UserDefault.h"
#include "machines/reel_view/JackpotView.h"
#include "slot/GameScene.h"

JackpotHandler* JackpotHandler::create() {
    return engine::createAndInit<JackpotHandler>();
}

bool JackpotHandler::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    // Set before the wipe, because deleteDefaultValue takes both the folder and the amount in its
    // keys from this code.
    machineCode = 2028;
    YQUtils* utils = YQUtils::getInstance();
    // The records begin afresh with each run of the game: wiped at its first panel.
    if (!utils->getResetAllJackpot()) {
        resetAllJackpot();
        utils->setResetAllJackpot(true);
    }
    dataInitialization();
    return true;
}

void JackpotHandler::dataInitialization() {
    tierTable[kGrand] = {{kImage, "qmt_jackpot_grand.png"}, {kFactor, "500"}};
    tierTable[kMajor] = {{kImage, "qmt_jackpot_major.png"}, {kFactor, "100"}};
    tierTable[kMinor] = {{kImage, "qmt_jackpot_minor.png"}, {kFactor, "50"}};
    tierTable[kMini] = {{kImage, "qmt_jackpot_mini.png"}, {kFactor, "20"}};
}

void JackpotHandler::resetAllJackpot() {
    YQUtils* utils = YQUtils::getInstance();
    for (int i = 0; i < utils->getBetRangesVecSize(); ++i) {
        // The loop leaves currentBet at the last bet of the ladder.
        currentBet = utils->getBetValue(i);
        for (const char* kind : {kGrand, kMajor, kMinor, kMini})
            deleteDefaultValue(currentBet, kind);
    }
}

// Machine 2028 keys its records by nine times the bet, so a bet of 100 removes the keys of 900.
// The unsigned product wraps where a signed one would overflow with undefined behaviour. Codes
// from 2030 on keep their records.
void JackpotHandler::deleteDefaultValue(int bet, const std::string& kind) {
    if (machineCode >= 2030) return;
    // 32-bit, as the keys were always written for the ladder's amounts.
    const int amount =
        machineCode == 2028 ? static_cast<int>(static_cast<unsigned>(bet) * 9u) : bet;
    const char* folder = GameScene::machineFolderName(machineCode);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (const char* name : {JackpotView::kInitialKey, JackpotView::kCurrentKey,
                             JackpotView::kFinalKey, JackpotView::kIncrementKey}) {
        store->deleteValueForKey(engine::StringFormat::format(
            "%s_%s_%d_%s", name, folder ? folder : "", amount, kind.c_str()));
    }
}

void JackpotHandler::constructUI(std::vector<std::string> kinds, int, const std::string& font) {
    if (kinds.empty()) kinds = {kGrand, kMajor, kMinor, kMini};
    background = engine::Sprite::createWithSpriteFrameName("JackpotBG.png");
    if (!background) background = engine::Sprite::create();
    background->setPosition(0, 0);
    if (engine::Director::getInstance()->getSafeAreaRect().origin.x > 5)
        background->setScale(0.95f);
    addChild(background);
    float y = 0;
    for (const std::string& kind : kinds) {
        JackpotView* view = JackpotView::create();
        // The lookup adds an empty entry for a kind without one, such as kSpecialGrand; its view
        // then gets a factor of 0 and an empty sprite.
        view->initialise(tierTable[kind], kind, font, false, 21);
        const engine::Size image = view->tierImage->getContentSize();
        // y grows by half an image while the centre sits half an image above it, so images 60 high
        // are centred at 30, 60, 90 and 120, the first kind lowest.
        view->tierImage->setPosition(background->getContentSize().width / 2, y + image.height / 2);
        background->addChild(view);
        // The background holds the views as children; this list keeps plain pointers that last
        // only as long as they do.
        views.push_back(view);
        y += image.height / 2;
    }
}

void JackpotHandler::startJackpot(long long amount, int, int duration, bool reset, float interval) {
    for (size_t i = 0; i < views.size(); ++i) {
        JackpotView* view = views[i];
        view->keyAmount = amount;
        view->machineCode = machineCode;
        view->setBetAmt(static_cast<uint64_t>(amount));
        // Later tiers get less time: a duration of 10000 becomes 9990, 9890, 9790 and 9690. The
        // setters come first because the view's startJackpot works out its step from these values.
        view->setDuration(static_cast<float>(duration - 10 - 100 * static_cast<int>(i)));
        view->setInterval(interval);
        view->setReset(reset);
        view->startJackpot();
    }
}

void JackpotHandler::resetAndStartFreshJackpot(long long amount, int index, int duration,
                                               bool reset, float interval) {
    // at() throws for an index outside the list. keyAmount and the machine code are not set here,
    // so the view keeps those of an earlier startJackpot.
    JackpotView* view = views.at(static_cast<size_t>(index));
    view->stopJackpot();
    // The record has to go before the start below, which would otherwise carry on from it. On
    // machine 2028 an amount of 900 becomes bet 100 here and 900 again in the key.
    deleteDefaultValue(static_cast<int32_t>(static_cast<uint32_t>(amount)) / 9,
                       view->getTierKind());
    view->setBetAmt(static_cast<uint64_t>(amount));
    view->setDuration(static_cast<float>(duration - 10));
    view->setInterval(interval);
    view->setReset(reset);
    view->startJackpot();
}

void JackpotHandler::stopJackpot() {
    for (JackpotView* view : views) view->stopJackpot();
}

void JackpotHandler::resumeJackpot() {
    for (JackpotView* view : views) view->resumeJackpot();
}
