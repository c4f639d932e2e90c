// The machine scene's jackpot display and its win overlay.

#include "slot/GameScene.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <typeinfo>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/YQUtils.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Clock.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/ParticlePresets.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "lobby/Lobby.h"
#include "server/ServerData.h"
#include "slot/GameSceneParts.h"
#include "slot/JackPot.h"
#include "slot/JackPotManager.h"
#include "slot/MachineTraits.h"
#include "slot/ZXJackPot.h"

using namespace game_scene_parts;

namespace {

// setJackPotLabel creates the label under this tag and the other methods find it there. A missing
// label means no jackpot is on display, and several methods then do nothing.
const int kJackpotLabelTag = 2336;
// Both collect handlers remove the win overlay by this tag, and its touch block goes with it.
const int kJackpotOverlayTag = 2354;
const int kJackpotCollectTag = 2202;
// Seconds between two steps of the number on machines whose jackpot does not depend on the bet.
const float kJackpotTick = 0.05f;
const uint64_t kSecondsPerDay = 86400;
const uint64_t kJackpotMinimumBet = 10000;

// Room for a dollar amount.
using DollarText = char[1 + GameManager::kCurrencyTextRoom];

// Built in place: the ticker asks for it twenty times a second. Its length.
size_t dollarTextInto(DollarText& text, uint64_t value) {
    // The sign takes the first place and the formatter writes from the second, so the returned
    // length is one more than the formatter's. Callers use this length to read the buffer.
    text[0] = '$';
    return 1 + GameManager::formatCurrencyInto(text + 1, value);
}

// The allocating form, for texts set once and not on each tick.
std::string dollarText(uint64_t value) {
    DollarText text;
    return std::string(text, dollarTextInto(text, value));
}

}  // namespace

// ----- Jackpot display -----

void GameScene::runJackpotTick(engine::Node* label, float interval) {
    // Clearing the old actions first keeps one ticker per label, so a call with another interval
    // changes the pace instead of adding a second ticker. The action belongs to the label and
    // stops with it, so the captured pointer is not used after the label is cleaned up.
    label->stopAllActions();
    label->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(interval),
        engine::CallFunc::create([this, label]() { setJackPotLabel(label); }))));
}

// Serves as both maker and ticker. The first call, made with null while the machine loads, creates
// the label and starts its ticking; each tick then comes back here, finds the label and changes
// only its text.
void GameScene::setJackPotLabel(engine::Node* node) {
    uint64_t value = 0;
    // The machine's own jackpot goes before the one tied to the bet. With neither there is no
    // number to show and no label is made.
    if (machineJackPot)
        value = machineJackPot->updateJackPot(node);
    else if (betJackPot)
        value = betJackPot->updateJackPot(node);
    else
        return;
    DollarText shown;
    const size_t size = dollarTextInto(shown, value);
    engine::Node* child = getChildByTag(kJackpotLabelTag);
    // A plain label takes the text where it is; another kind as its own setString wants it.
    if (child && typeid(*child) == typeid(engine::Label)) {
        static_cast<engine::Label*>(child)->setText(shown, size);
        return;
    }
    const std::string text(shown, size);
    if (auto* label = dynamic_cast<engine::Label*>(child)) {
        label->setString(text);
        return;
    }
    bool xtreme = traits().betJackpot;
    engine::Label* label = engine::Label::createWithBMFont(
        xtreme ? "fonts/font2-exportXtreme.fnt" : "fonts/font2-export.fnt", text);
    if (!label) return;
    label->setScale(xtreme ? 0.28f : 0.25f);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(visibleSize.width * (xtreme ? 0.46f : 0.45f) + visibleOrigin.x,
                       visibleSize.height * (xtreme ? 0.88f : 0.9f) + visibleOrigin.y);
    // The label must hang under the scene before the ticker starts, because
    // zXjackpotLabelIncrementHandling looks it up by tag.
    addChild(label, 3, kJackpotLabelTag);
    if (xtreme)
        zXjackpotLabelIncrementHandling();
    else
        runJackpotTick(label, kJackpotTick);
}

// Places the label for the current bet and restarts its ticker at the pace for that bet. Call it
// whenever the bet changes or after the ticker was stopped.
void GameScene::zXjackpotLabelIncrementHandling() {
    engine::Node* label = getChildByTag(kJackpotLabelTag);
    if (!label) return;
    label->stopAllActions();
    int bet = currentBet;
    // Read in order, the tests give 0.5 for bets of 50 to 500, 0.48 below 50 and from 501 to 5000,
    // 0.46 up to 1,000,000 and 0.43 above that. The second test catches 501 to 5000 only because
    // the first has already taken the middle range.
    float f = 0.43f;
    if (bet >= 50 && bet <= 500)
        f = 0.5f;
    else if (bet < 50 || bet <= 5000)
        f = 0.48f;
    else if (bet <= 1000000)
        f = 0.46f;
    label->setPosition(visibleSize.width * f + visibleOrigin.x,
                       visibleSize.height * 0.88f + visibleOrigin.y);
    runJackpotTick(label, YQUtils::getInstance()->getTimeByCurrentBet(bet));
}

// Moves the bet to a rung of the ladder and re-reads the jackpot for it. Without a jackpot label
// or a ladder it returns before the bet is touched.
void GameScene::changeJackpotNumberAccToBet(int index) {
    auto* label = dynamic_cast<engine::Label*>(getChildByTag(kJackpotLabelTag));
    if (!label || betRange.empty()) return;
    label->stopAllActions();
    // An index outside the ladder is pulled to its nearest end: with five rungs, 9 becomes 4 and
    // -1 becomes 0. The empty ladder was ruled out above, so the upper bound is never negative.
    index = std::max(0, std::min(index, static_cast<int>(betRange.size()) - 1));
    currentBet = betRange[static_cast<size_t>(index)];
    setBetLabel();
    int machineIndex = machineCode - kFirstMachineCode;
    if (!betJackPot) betJackPot = ZXJackPot::getInstance(machineIndex, currentBet);
    // An existing jackpot object may still hold the previous bet, so machine and bet are set again
    // before its variables are worked out.
    betJackPot->setmachineCode(machineIndex);
    betJackPot->setcurrentBet(currentBet);
    betJackPot->initVariables(machineIndex, currentBet);
    // Shows the new bet's value at once; otherwise the old number would stand until the first
    // tick.
    label->setString(dollarText(betJackPot->value));
    zXjackpotLabelIncrementHandling();
}

// Decides by chance whether the timed jackpot falls. It needs a buyer, a waiting time above 0,
// enough days since the last win, an odd draw (about one in two) and a bet of at least 10,000.
void GameScene::checkAndAssignJackPot() {
    if (traits().betJackpot || !getChildByTag(kJackpotLabelTag)) return;
    uint32_t draw = engine::Random::next31();
    // A count of days; a negative setting becomes 0, and 0 switches this jackpot off in the
    // condition below.
    uint64_t days =
        static_cast<uint64_t>(std::max(0, userDataInfo::getInstance()->progressive_jackpot));
    uint64_t last = YQUtils::getInstance()->getUnSignedLongLong("jackpot_last_winning");
    uint64_t now = static_cast<uint64_t>(std::max<int64_t>(0, engine::Clock::time()));
    // No recorded win counts as rested. With 3 days, 259,200 seconds must have passed. The test
    // now >= last comes first because these are unsigned: with the clock set back, the difference
    // would wrap to a huge number and pass.
    bool rested = last == 0 || (now >= last && now - last >= days * kSecondsPerDay);
    if (userDefault->getBoolForKey("is_buyer") && days != 0 && rested && (draw & 1u) != 0 &&
        currentBet >= static_cast<int>(kJackpotMinimumBet))
        createJackPotView(0);
}

// Has no conditions of its own beyond a visible label, so the choice of when to award is left to
// the caller.
void GameScene::checkAndAssignedXtremeJackPot() {
    if (getChildByTag(kJackpotLabelTag)) createJackPotView(0);
}

// Builds the win overlay; the money is paid later, when the collect button calls jackpotMenuCB. An
// amount of 0 means the win is the number now on the jackpot label.
void GameScene::createJackPotView(uint64_t amount) {
    removeAutoSpinning();
    // Kept for jackpotMenuCB, which pays it on machines that show the jackpot in the win label.
    jackPotWinAmount = amount;
    auto* label = dynamic_cast<engine::Label*>(getChildByTag(kJackpotLabelTag));
    // Freezing the ticker holds the label's number still while its text is copied into the panel.
    // The collect handlers start it again.
    if (amount == 0 && label) label->stopAllActions();
    // Only the timed jackpot records its moment, since checkAndAssignJackPot is what reads it. The
    // clamp keeps a negative clock reading from turning into a huge unsigned time.
    if (!traits().betJackpot && !traits().jackpotPaidInWinLabel) {
        YQUtils::getInstance()->setUnSignedLongLong(
            "jackpot_last_winning",
            static_cast<uint64_t>(std::max<int64_t>(0, engine::Clock::time())));
    }
    userDefault->setIntegerForKey("jackpot_win_count",
                                  userDefault->getIntegerForKey("jackpot_win_count") + 1);
    // The stored count is raised locally by hand, while the server is sent a step of 1 and not the
    // new total.
    serverData->updateData("jackpot_win_count", "1", "", "singleincrement");

    engine::DrawNode* overlay = engine::DrawNode::create();
    overlay->setPosition(0, 0);
    addChild(overlay, 10, kJackpotOverlayTag);
    setTouchSwallowing(overlay);
    // A translucent white veil: the components 255 and 100 read as bytes.
    overlay->drawSolidRect(engine::Vec2(0, 0),
                           engine::Vec2(1.5f * visibleSize.width, 1.25f * visibleSize.height),
                           engine::Color4F(1, 1, 1, 100 / 255.0f));
    engine::Vec2 centre(visibleSize.width / 2 + visibleOrigin.x,
                        visibleSize.height / 2 + visibleOrigin.y);
    addJackpotRays(overlay, centre);

    // The overlay swallows every touch: without its picture the panel must still hold the
    // collect button, or the machine could never be played again.
    engine::Node* panel = engine::Sprite::create("jackpot/jackpot_winning_bg.png");
    if (!panel) panel = engine::Node::create();
    panel->setPosition(centre);
    overlay->addChild(panel);
    std::string text;
    if (amount != 0) {
        // A signed 64-bit number needs at most 20 characters and the closing zero, so 32 are
        // enough.
        char digits[32];
        std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(asAmount(amount)));
        text = digits;
    } else if (label) {
        text = label->getString();
    }
    if (engine::Label* won = engine::Label::createWithBMFont("fonts/font2-export.fnt", text)) {
        won->setPosition(visibleSize.width * 0.5f + visibleOrigin.x,
                         visibleSize.height * 0.52f + visibleOrigin.y);
        won->setScale(0.45f);
        panel->addChild(won);
    }
    resizer->setFinalScaling(panel);

    const char* button = "jackpot/tournament_collect_button.png";
    engine::MenuItemImage* collect = engine::MenuItemImage::create(
        button, button, [this](engine::Ref* sender) { jackpotMenuCB(sender); });
    if (collect) {
        // Both states use the same picture, so the pressed one is darkened to half brightness to
        // show the touch.
        if (engine::Node* pressed = collect->getSelectedImage())
            pressed->setColor(engine::Color3B(128, 128, 128));
        collect->setPosition(visibleSize.width * 0.5f + visibleOrigin.x,
                             visibleSize.height * 0.304f + visibleOrigin.y);
        collect->setTag(kJackpotCollectTag);
        engine::Menu* menu = engine::Menu::create(collect);
        // A menu does not start at its parent's corner by default; at 0, 0 the button's
        // coordinates count from the panel's own origin.
        menu->setPosition(0, 0);
        panel->addChild(menu);
    }
    playSound(1034, false, "", false);
    // Comes after the panel has been placed and scaled, because the suns take their targets from
    // its bounding box.
    addJackpotSuns(overlay, panel);
}

void GameScene::addJackpotRays(engine::Node* overlay, const engine::Vec2& centre) {
    // Two crosses of four rays, the second turned by 45 degrees, give eight evenly spaced rays.
    // Each cross turns as a group, one clockwise and one against it, once every five seconds.
    const float firstAngles[] = {0, 90, 180, 270};
    const float secondAngles[] = {45, 135, 225, 315};
    const float* angles[] = {firstAngles, secondAngles};
    for (int n = 0; n < 2; ++n) {
        engine::Node* rays = engine::Node::create();
        rays->setPosition(centre);
        overlay->addChild(rays);
        for (int i = 0; i < 4; ++i) {
            if (engine::Sprite* ray = engine::Sprite::create("jackpot/effect_line.png")) {
                ray->setRotation(angles[n][i]);
                rays->addChild(ray);
            }
        }
        rays->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(5.0f, n == 0 ? 360 : -360)));
    }
}

void GameScene::addJackpotSuns(engine::Node* overlay, engine::Node* panel) {
    // For a box from 200 to 800 with its top at 600, the suns fly to 150, 500 and 850, 500: 50
    // outside each side and 100 below the top. A panel without its picture gives an empty box, and
    // the targets gather round its position.
    engine::Rect box = panel->getBoundingBox();
    struct Sun {
        float x;
        const char* texture;
        float wait;
        engine::Vec2 target;
    };
    const Sun suns[] = {
        {0.25f, "tournament/qmt_purpleShine.png", 0,
         engine::Vec2(box.getMinX() - 50, box.getMaxY() - 100)},
        {0.75f, "tournament/qmt_yellowShine.png", 0.7f,
         engine::Vec2(box.getMaxX() + 50, box.getMaxY() - 100)},
    };
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (const Sun& sun : suns) {
        engine::ParticleSun* particles = engine::ParticleSun::create();
        if (!particles) continue;
        engine::Texture2D* texture = textures->addImage(sun.texture);
        particles->setTexture(texture);
        particles->setPosition(visibleSize.width * sun.x + visibleOrigin.x,
                               visibleSize.height * 0.2f + visibleOrigin.y);
        overlay->addChild(particles);
        // The delayed sun stays hidden until its Show step; otherwise it would burn at its start
        // point for the 0.7 seconds of waiting.
        if (sun.wait > 0) particles->setVisible(false);
        // Wait, appear, fly, burst, vanish. The burst is added to the overlay and not to the sun,
        // since the sun removes itself in the next step. The sequence runs on a child of the
        // overlay, so closing the overlay ends it before the captured pointers go stale.
        particles->runAction(engine::Sequence::create(
            engine::DelayTime::create(sun.wait), engine::Show::create(),
            engine::MoveTo::create(0.5f, sun.target),
            engine::CallFunc::create([particles, overlay, texture]() {
                if (engine::ParticleExplosion* burst = engine::ParticleExplosion::create()) {
                    burst->setTexture(texture);
                    burst->setPosition(particles->getPosition());
                    overlay->addChild(burst);
                }
            }),
            engine::RemoveSelf::create()));
    }
}

// The collect button's handler, which pays by one of three routes: tied to the bet, shown in the
// win label, or the machine's own jackpot. Each route must remove the overlay, as it holds back
// every touch.
void GameScene::jackpotMenuCB(engine::Ref* sender) {
    if (traits().betJackpot) {
        zXjackpotMenuCB(sender);
        return;
    }
    serverData->setprogressive_jackpot_winning_count(
        serverData->getprogressive_jackpot_winning_count() + 1);
    // Pays the amount given to createJackPotView and returns early, as this kind has no jackpot
    // value to renew.
    if (traits().jackpotPaidInWinLabel) {
        if (bottomBar) {
            if (auto* win = dynamic_cast<engine::Label*>(bottomBar->getChildByTag(kWinLabelTag)))
                win->setString(GameManager::getCurrencyFormatOfNumber(jackPotWinAmount));
        }
        if (app())
            app()->assignRewards(jackPotWinAmount, true, BUTTON_CLICK_DEFAULT, false,
                                 ChipsSource::Jackpot);
        removeChildByTag(kJackpotOverlayTag, true);
        return;
    }
    if (machineJackPot) {
        // The payment reads the jackpot before initVariables renews it below. In the other order
        // the player would be paid from the next jackpot.
        if (app())
            app()->assignRewards(machineJackPot->getJackPotInitialValue(), true,
                                 BUTTON_CLICK_DEFAULT, false, ChipsSource::Jackpot);
        int machineIndex = machineCode - kFirstMachineCode;
        JackPotManager::getInstance()->setJackPotWithMachineCode(machineIndex);
        machineJackPot->initVariables(machineIndex);
    }
    // createJackPotView may have stopped the ticker, so it is started again with the renewed
    // value.
    if (engine::Node* label = getChildByTag(kJackpotLabelTag)) runJackpotTick(label, kJackpotTick);
    // Last on purpose: the button whose callback is running sits inside the overlay.
    removeChildByTag(kJackpotOverlayTag, true);
}

void GameScene::zXjackpotMenuCB(engine::Ref*) {
    // With no jackpot there is nothing to pay, but the overlay must still go or the scene would
    // stay blocked.
    if (!betJackPot) {
        removeChildByTag(kJackpotOverlayTag, true);
        return;
    }
    // Copied before the reset below, so the win label and the reward show the same won value and
    // not the renewed one.
    uint64_t amount = betJackPot->value;
    if (bottomBar) {
        if (auto* win = dynamic_cast<engine::Label*>(bottomBar->getChildByTag(kWinLabelTag)))
            win->setString(GameManager::getCurrencyFormatOfNumber(amount));
    }
    serverData->setprogressive_jackpot_winning_count(
        serverData->getprogressive_jackpot_winning_count() + 1);
    freeSpinMode = false;
    if (app())
        app()->assignRewards(amount, true, BUTTON_CLICK_DEFAULT, false, ChipsSource::Jackpot);
    int machineIndex = machineCode - kFirstMachineCode;
    // Reset first, then machine and bet, then the variables worked out from them, so the next
    // jackpot starts from the current bet.
    betJackPot->resetAllJackpot();
    betJackPot->setmachineCode(machineIndex);
    betJackPot->setcurrentBet(currentBet);
    betJackPot->initVariables(machineIndex, currentBet);
    zXjackpotLabelIncrementHandling();
    removeChildByTag(kJackpotOverlayTag, true);
}
