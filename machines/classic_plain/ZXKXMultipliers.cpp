/*
 * Plays four three-reel screens as one spin with one win. generateResult fills one screen's part
 * of the shared stops, and calculatePayment adds the four line pays, either to forecast the win or
 * to mark, animate and credit it. The screens are built one per call of setSlotScrns, and
 * highlightDone links the payment pass with the glow of each screen.
 */
#include "machines/classic_plain/ZXKXMultipliers.h"

#include <cstdio>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "machines/classic_plain/ZXKXMultipliersRules.h"
#include "slot/Reel.h"
#include "slot/SlotScreen.h"

namespace {

// The shared profile comes from the rules struct; only the win mark is replaced.
PlainClassicMachine::Profile machineProfile(int code) {
    PlainClassicMachine::Profile profile = PlainClassicMachine::profileOf<ZXKXMultipliersRules>(code);
    profile.winMark = ZXKXMultipliers::kWinMark;
    return profile;
}

}  // namespace

ZXKXMultipliers* ZXKXMultipliers::create(int code) {
    return engine::createAndInit<ZXKXMultipliers>(engine::ctor(code));
}

engine::Scene* ZXKXMultipliers::createScene(int code) {
    return createSceneOf<ZXKXMultipliers>(code);
}

ZXKXMultipliers::ZXKXMultipliers(int code) : PlainClassicMachine(machineProfile(code)) {
    // setSlotScrns builds screens up to this count.
    totalSlots = kScreens;
}

void ZXKXMultipliers::generateResult(int reelSet) {
    // The stops are written at an offset of 3 * reelSet, so a bad index would write outside the
    // four screens' range. Screen 2 fills stops 6, 7 and 8.
    if (reelSet < 0 || reelSet >= kScreens) return;
    PlainFrameRules::SharedDraw next31;
    ZXKXMultipliersRules::drawScreen(
        next31, levelTable(symbolTables, reelWeights[payoutLevel], totalWeight), lastDraw,
        resultStops + 3 * reelSet);
}

// With final false only the forecast changes: no marks, lights, animation or chips. With final
// true each screen is presented in turn and the sum is credited once at the end.
void ZXKXMultipliers::calculatePayment(bool final) {
    lineSprites.resize(kScreens);
    for (int s = 0; s < kScreens; ++s) fillLineSprites(s, lineSprites[static_cast<size_t>(s)]);
    int64_t total = 0;
    for (int s = 0; s < kScreens; ++s) {
        // setWinAnimation returns at once while this flag is set, so it is cleared for each
        // screen; otherwise one glow would block those of later screens.
        highlightDone = false;
        int codes[4] = {};
        lineCodes(s, codes);
        const PlainFrameRules::Pay pay = linePay(codes);
        total += pay.multiple;
        if (!final) continue;
        if (pay.multiple) markLine(lineSprites[static_cast<size_t>(s)], pay.marks);
        addWin = 0;
        if (pay.multiple == 0) {
            if (slotScreens[s]) slotScreens[s]->lightsOff(0, 3);
        } else {
            // The screen's pay as the step makes the base scene present it; it credits the
            // current win, still 0 here.
            addWin = static_cast<uint64_t>(pay.multiple);
            setCurrentWinAnimation(s);
        }
    }
    // Each multiple is of the single bet, not of the fourfold stake: pays of 5, 0, 12 and 3 at a
    // bet of 50 give 20 * 50 = 1000. The product is taken in 64 bits.
    const uint64_t win = static_cast<uint64_t>(int64_t(currentBet) * total);
    if (!final) {
        currentWinForcast = win;
        return;
    }
    currentWin = win;
    if (win != 0) {
        // The stake reported is four bets, one for each screen.
        updateDailyChallengesData(win, 4 * currentBet);
        // The machine's chips follow only a total the account took; a refusal at the cap is
        // reported by the account as the system error.
        GameManager::getInstance()->setChips(totalScore + win, ChipsSource::Win);
        uint64_t step = static_cast<uint64_t>(getCoinUpdatingFactor());
        // A step of 50 becomes 51, so the last digit of the count changes on each tick; a step of
        // 0 becomes 1, so the count still advances.
        if (step % 10 == 0) step += 1;
        // Replaces the single-screen amount that the loop left in addWin.
        addScore = addWin = step;
        if (!freeSpinMode) schedule(schedule_selector(GameScene::updateCoin), winCountInterval);
    }
    checkAndSetAPopUp();
}

void ZXKXMultipliers::setGameBG(int step) {
    char path[256];
    switch (step) {
        case 0: {
            engine::TextureCache* cache = engine::TextureCache::getInstance();
            // The cache is emptied before the pages are loaded; the other order would drop them
            // from it again.
            cache->removeAllTextures();
            for (int page = 1; page <= 3; ++page) {
                // The pages come from machine 2001's folder, whose pay rules this machine shares.
                std::snprintf(path, sizeof path, "%s/paytable_%d.png", "ZXKQuintuple5x", page);
                engine::Texture2D* texture = cache->addImage(path);
                if (!texture) continue;
                // The extra reference keeps a page alive when the cache lets go of it; each entry
                // of payTableTextures holds one. A page that fails to load is skipped, so an
                // entry's index need not match its page number.
                texture->retain();
                payTableTextures.push_back(texture);
            }
            break;
        }
        case 1: {
            const std::string root = application ? application->machinePath : std::string();
            std::snprintf(path, sizeof path, "%sZXKXMultipliers/bg.png", root.c_str());
            if (engine::Sprite* bg = engine::Sprite::create(path)) {
                bg->setPosition(visibleOrigin.x + visibleSize.width / 2,
                                visibleOrigin.y + visibleSize.height / 2);
                addChild(bg);
            }
            break;
        }
        case 2: {
            bottomBar = engine::Sprite::create("lobby/bottom_bar.png");
            if (!bottomBar) break;
            const float half = bottomBar->getContentSize().height / 2;
            // With a visible height of 768, an origin of 0 and a bar 100 high, y is 768 - 587 - 50
            // = 131. If the image is missing, bottomBar stays null.
            bottomBar->setPosition(visibleSize.width / 2,
                                   visibleSize.height - 587 - visibleOrigin.y - half);
            addChild(bottomBar, 1);
            break;
        }
        default:
            break;
    }
}

std::vector<engine::Sprite*> ZXKXMultipliers::setResult(int stop, int reel, int reelSet) {
    return placeResult(stop, reel, reelSet, true);
}

void ZXKXMultipliers::placeResultIn(std::vector<engine::Sprite*>& row, int stop, int reel,
                                    int reelSet) {
    fillResult(row, stop, reel, reelSet, true);
}

void ZXKXMultipliers::setWinAnimation(int, int screenIndex) {
    if (highlightDone) return;
    highlightDone = true;
    // Clearing only at screen 0 keeps the glows that earlier screens added in the same pass.
    if (screenIndex == 0) clearHighlights();
    if (screenIndex < 0 || screenIndex >= kScreens || !slotScreens[screenIndex]) return;
    std::vector<Reel*> blur = slotScreens[screenIndex]->getBlurReels();
    // The middle reel's window gives the position of the glow, so at least two reels are needed.
    if (blur.size() < 2 || !blur[1]->getParent()) return;
    const engine::Vec2 at = blur[1]->getParent()->getPosition();
    if (engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("glow.png")) {
        glow->setPosition(at);
        glow->setOpacity(100);
        addChild(glow);
        animNodeVec.push_back(glow);
    }
    if (engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("glow_bg.png")) {
        // Added after the glow, so it draws above it; its opacity swings between 150 and 255 once
        // a second.
        back->setPosition(at);
        addChild(back);
        back->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeTo::create(0.5f, 150), engine::FadeTo::create(0.5f, 255))));
        animNodeVec.push_back(back);
    }
}

void ZXKXMultipliers::setSlotScrns(int) {
    // One screen a call, in slot order; a rebuild after a new strip refills the emptied slots.
    for (int s = 0; s < totalSlots && s < kScreens; ++s) {
        if (slotScreens[s]) continue;
        createReelSet(s, s);
        // Only grows: rebuilding screen 1 after all four were made leaves the count at 4.
        if (s >= screensCreated) screensCreated = s + 1;
        return;
    }
}
