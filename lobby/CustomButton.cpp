// A machine button's look: its icon, lock, jackpot label, marks and download overlay, and the
// machine factory.

#include "lobby/CustomButton.h"

#include <algorithm>
#include <memory>

#include "app/GameApplication.h"
#include "app/YQUtils.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/MainLoopQueue.h"
#include "engine/RefString.h"
#include "engine/Sprite.h"
#include "engine/StringFormat.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "engine/ui/LoadingBar.h"
#include "lobby/MachineListRules.h"
#include "machines/classic_hold/ZXKFire.h"
#include "machines/classic_hold/ZXKFreeze.h"
#include "machines/classic_hold/ZXKHalloweenSlot.h"
#include "machines/classic_hold/ZXKLightningRewind.h"
#include "machines/classic_hold/ZXKLightningRewindTwik.h"
#include "machines/classic_hold/ZXKRespin.h"
#include "machines/classic_hold/ZXKSpinTillYouWin.h"
#include "machines/classic_hold/ZXKSpinTillYouWinTwik.h"
#include "machines/classic_hold/ZXKWildX.h"
#include "machines/classic_plain/ZXKBLVStar.h"
#include "machines/classic_plain/ZXKCrazyCherry.h"
#include "machines/classic_plain/ZXKCrystalSlot.h"
#include "machines/classic_plain/ZXKDiamond.h"
#include "machines/classic_plain/ZXKDoubleDiamond.h"
#include "machines/classic_plain/ZXKGoldenSlot.h"
#include "machines/classic_plain/ZXKNeonSlot.h"
#include "machines/classic_plain/ZXKQuintuple5x.h"
#include "machines/classic_plain/ZXKXMultipliers.h"
#include "machines/classic_slide/ZXKBonusMachine.h"
#include "machines/classic_slide/ZXKDiamond3X.h"
#include "machines/classic_slide/ZXKDiamondsForever.h"
#include "machines/classic_slide/ZXKFreeSpinner.h"
#include "machines/classic_slide/ZXKFreeSpins.h"
#include "machines/classic_slide/ZXKMagnetSlide.h"
#include "machines/classic_slide/ZXKTriplePay.h"
#include "machines/reel_view/ZXKMagicMultiply.h"
#include "machines/reel_view/ZXKPowerRespin.h"
#include "machines/reel_view/ZXKXTremeMachine.h"
#include "server/ResourcesDownloader.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"
#include "slot/JackPot.h"
#include "slot/MachineFolderNames.h"
#include "slot/ZXJackPot.h"
#include "slot/ZXJackPotManager.h"

const char* const MACHINE_ON_CLIENT =
    "ZXKFire,ZXKFreeze,ZXKLightningRewind,ZXKSpinTillYouWin,ZXKQuintuple5x";

namespace {

using SceneMaker = engine::Scene* (*)(int machineCode);

// The scene maker of each machine code from 2001; a machine class fills its entry as it comes.
const SceneMaker kMachineScenes[] = {
    ZXKQuintuple5x::createScene,    // 2001
    ZXKLightningRewind::createScene,  // 2002
    ZXKXMultipliers::createScene,   // 2003
    ZXKDiamondsForever::createScene,  // 2004
    ZXKTriplePay::createScene,      // 2005
    ZXKDiamond3X::createScene,      // 2006
    ZXKDiamond::createScene,        // 2007
    ZXKCrazyCherry::createScene,    // 2008
    ZXKWildX::createScene,          // 2009
    ZXKRespin::createScene,         // 2010
    ZXKBLVStar::createScene,        // 2011
    ZXKFreeSpins::createScene,      // 2012
    ZXKSpinTillYouWin::createScene,  // 2013
    ZXKFreeSpinner::createScene,    // 2014
    ZXKSpinTillYouWinTwik::createScene,  // 2015
    ZXKLightningRewindTwik::createScene,  // 2016
    ZXKFire::createScene,           // 2017
    ZXKFreeze::createScene,         // 2018
    ZXKBonusMachine::createScene,   // 2019
    ZXKCrystalSlot::createScene,    // 2020
    ZXKNeonSlot::createScene,       // 2021
    ZXKHalloweenSlot::createScene,  // 2022
    ZXKMagnetSlide::createScene,    // 2023
    ZXKGoldenSlot::createScene,     // 2024
    ZXKDoubleDiamond::createScene,  // 2025
    ZXKMagicMultiply::createScene,  // 2026
    ZXKXTremeMachine::createScene,  // 2027
    ZXKPowerRespin::createScene,    // 2028
};
// makerOf checks its index against kMachineCount, not against the table, so a shorter table would
// be read past its end.
static_assert(sizeof kMachineScenes / sizeof kMachineScenes[0] == GameScene::kMachineCount,
              "one entry per machine code");

// Shared by all buttons. 0 matches no machine code, so by default nothing is withheld.
int withheldMachine = 0;

// Code 2001 maps to entry 0 and 2028 to entry 27. Codes outside that range and the withheld code
// give null, which getScene and hasScene both rely on to agree with each other.
SceneMaker makerOf(int machineCode) {
    if (machineCode == withheldMachine) return nullptr;
    int index = machineCode - GameScene::kFirstMachineCode;
    if (index < 0 || index >= GameScene::kMachineCount) return nullptr;
    return kMachineScenes[index];
}

constexpr float kMarkFade = 0.5f;
constexpr float kMarkShows = 5.0f;

// A font that does not load still leaves a label to read.
engine::Label* textLabel(const std::string& text, float size) {
    if (engine::Label* label = engine::Label::createWithTTF(text, "fonts/arial.ttf", size))
        return label;
    engine::Label* label = engine::Label::create();
    label->setString(text);
    return label;
}

// Falls back to the plain digits when no formatted text comes back.
std::string jackpotText(uint64_t value) {
    engine::RefString* text = YQUtils::getNumString(value, false);
    return text ? text->getString() : std::to_string(value);
}

}  // namespace

// Each call builds a new scene; use hasScene when only the answer is needed.
engine::Scene* CustomButton::getScene(int machineCode) {
    SceneMaker maker = makerOf(machineCode);
    return maker ? maker(machineCode) : nullptr;
}

bool CustomButton::hasScene(int machineCode) {
    return makerOf(machineCode) != nullptr;
}

void CustomButton::withholdScene(int machineCode) {
    withheldMachine = machineCode;
}

// The place and lock state are set here rather than afterwards because init runs setIcon, which
// already reads them.
CustomButton::CustomButton(int machineCode, int index, bool isLocked, bool favourite)
    : iCode(machineCode), listIndex(index), locked(isLocked), isFavourite(favourite) {}

CustomButton* CustomButton::create(int machineCode, int listIndex, bool locked, bool isFavourite) {
    return engine::createAndInit<CustomButton>(
        engine::ctor(machineCode, listIndex, locked, isFavourite));
}

bool CustomButton::init() {
    if (!engine::ui::Button::init()) return false;
    setIcon();
    return true;
}

// Builds the whole look once: blank texture, machine animation, hidden lock with its text, and
// jackpot label. It adds children without removing earlier ones, so it is meant to run once per
// button, from init.
void CustomButton::setIcon() {
    loadTextures("lobby/blankIcon.png", "lobby/blankIcon.png", "");
    const float w = getContentSize().width, h = getContentSize().height;
    // A code without a folder name, or an animation that does not load, leaves just the blank
    // icon. The other methods look the animation up by tag and cope with its absence.
    if (const char* folder = machine_folders::nameOf(iCode)) {
        std::string file = engine::StringFormat::format("lobby/%s/%s.gaf", folder, folder);
        if (engine::GAFAsset* asset = engine::GAFAsset::create(file)) {
            if (engine::GAFObject* icon = asset->createObjectAndRun(true)) {
                icon->setPosition(engine::Vec2(0, h));
                addChild(icon, 0, MACHINE_ANIMATION_TAG);
            }
        }
    }
    addTouchEventListener(
        [this](engine::Ref* sender, TouchEventType type) { touchEvent(sender, type); });
    if (locked) {
        lockSprite = engine::Sprite::create("lobby/lock.png");
        // An empty sprite stands in for a missing picture, so the lines below and setLockClickAnim
        // can use the pointer unchecked.
        if (!lockSprite) lockSprite = engine::Sprite::create();
        lockSprite->setScale(0.75f);
        // Opacity 0 is more than a look: setLockClickAnim and setAnimState read it as "the lock is
        // not showing".
        lockSprite->setOpacity(0);
        lockSprite->setPosition(engine::Vec2(0.5f * w, 0.75f * h));
        addChild(lockSprite);
        // A negative place is raised to 0 first, as the cast to size_t would otherwise turn it
        // into an enormous index.
        int level = MachineListRules::levelOfPlace(ServerData::getInstance()->level_array,
                                                   size_t(std::max(listIndex, 0)));
        lockLabel = textLabel(
            engine::StringFormat::format(" Machine\n Locked \n\n Unlock at \n Level %d", level),
            30);
        if (lockLabel) {
            lockLabel->setOpacity(0);
            // The text hangs below the lock: for a label 100 high it is placed 88 under the lock's
            // lower edge.
            float lowerEdge = lockSprite->getBoundingBox().origin.y;
            lockLabel->setPosition(
                engine::Vec2(0.5f * w, lowerEdge - 0.8f * lockLabel->getContentSize().height - 8));
            addChild(lockLabel, 2);
        }
    }
    checkAndSetJackPotLabel();
}

// Gives four machine codes a running jackpot figure. 2027 and 2028 use the jackpot shared per bet,
// 2020 and 2021 one owned by the button, and other codes return without a label. Run it once per
// button, since each call makes a new label and takes hold of a jackpot again.
void CustomButton::checkAndSetJackPotLabel() {
    const float w = getContentSize().width, h = getContentSize().height;
    engine::Label* label = nullptr;
    if (iCode == 2027 || iCode == 2028) {
        YQUtils* utils = YQUtils::getInstance();
        // The jackpot is tied to the last entry of the bet ranges; for 2028 that bet is multiplied
        // by 9, so a bet of 100 becomes 900.
        int bet = utils->getBetValue(utils->getBetRangesVecSize() - 1);
        if (iCode == 2028) bet *= 9;
        // The jackpot classes take the zero-based place instead of the code, so 2027 is passed as
        // 26.
        const int index = iCode - GameScene::kFirstMachineCode;
        ZXJackPotManager* manager = ZXJackPotManager::getInstance();
        manager->machineCode = index;
        manager->checkAndSetJackpotData(bet);
        // Kept while the button lives: the application may let the singleton go first.
        zXjackPot = ZXJackPot::getInstance(index, bet);
        zXjackPot->retain();
        GameApplication* app = GameApplication::running();
        // The shared jackpot is set up again for this machine and bet except in the first lobby
        // after launch, or when no application is running.
        if (app && !app->firstLobbyOfLaunch) {
            zXjackPot->setmachineCode(index);
            zXjackPot->setcurrentBet(bet);
            zXjackPot->initVariables(index, bet);
        }
        float size = utils->getBetRangesVecSize() <= 10 ? 25 : 23;
        // The first figure is fetched without a label because the label is created from that very
        // text; later ticks pass the label along.
        label = engine::Label::createWithTTF(jackpotText(zXjackPot->updateJackPot(nullptr)),
                                             "fonts/arial.ttf", size);
        if (!label) return;
        label->setColor(iCode == 2027 ? engine::Color3B(255, 0, 0) : engine::Color3B(247, 247, 0));
        label->setPosition(engine::Vec2(0.5f * w, (iCode == 2027 ? 0.51f : 0.47f) * h));
        ZXJackPot* shared = zXjackPot;
        label->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::DelayTime::create(0.1f), engine::CallFunc::create([label, shared] {
                 label->setString(jackpotText(shared->updateJackPot(label)));
             })})));
    } else if (iCode == 2020 || iCode == 2021) {
        // Owned by the button and deleted in the destructor, unlike the shared jackpot above,
        // which is retained and released.
        jackPot = new JackPot(iCode - GameScene::kFirstMachineCode);
        label = engine::Label::createWithTTF(jackpotText(jackPot->updateJackPot(nullptr)),
                                             "fonts/arial.ttf", 25);
        if (!label) return;
        label->setPosition(engine::Vec2(0.5f * w, 0.46f * h));
        JackPot* own = jackPot;
        label->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::DelayTime::create(0.05f), engine::CallFunc::create([label, own] {
                 label->setString(jackpotText(own->updateJackPot(label)));
             })})));
    } else {
        return;
    }
    addChild(label, 0, JACKPOT_LABEL_TAG);
}

// The mark shows for five seconds over the faded icon, then the icon comes back.
void CustomButton::fadeBackAfterMark(const std::function<void()>& beforeResume) {
    // Shared by the lock and unavailable marks. The caller fades its mark in first and passes what
    // takes it away as beforeResume, which runs at the end, just before the animation resumes.
    auto* icon = dynamic_cast<engine::GAFObject*>(getChildByTag(MACHINE_ANIMATION_TAG));
    engine::Node* jackpotLabel = getChildByTag(JACKPOT_LABEL_TAG);
    if (jackpotLabel) jackpotLabel->runAction(engine::FadeOut::create(kMarkFade));
    // The children are looked up again by tag because seconds pass before this runs, and a pointer
    // taken now could be stale by then.
    auto back = [this, beforeResume] {
        if (engine::Node* label = getChildByTag(JACKPOT_LABEL_TAG))
            label->runAction(engine::FadeIn::create(kMarkFade));
        beforeResume();
        if (auto* animation =
                dynamic_cast<engine::GAFObject*>(getChildByTag(MACHINE_ANIMATION_TAG)))
            animation->resumeAnimation();
    };
    // With no animation to carry the sequence, the button itself waits 2 * 0.5 + 5 = 6 seconds,
    // the same length as the fades and the pause below.
    if (!icon) {
        runAction(engine::Sequence::create({engine::DelayTime::create(2 * kMarkFade + kMarkShows),
                                            engine::CallFunc::create(back)}));
        return;
    }
    // Paused for the whole time it is faded or hidden; the closing callback is what starts it
    // again.
    icon->pauseAnimation();
    icon->runAction(engine::Sequence::create(
        {engine::FadeOut::create(kMarkFade), engine::Hide::create(),
         engine::DelayTime::create(kMarkShows), engine::Show::create(),
         engine::FadeIn::create(kMarkFade), engine::CallFunc::create(back)}));
}

void CustomButton::setLockClickAnim() {
    // A lock that is already visible ignores further taps, so the fades cannot pile up. The
    // fade-out at the end returns the opacity to 0, which allows the next showing.
    if (!lockSprite || lockSprite->getOpacity() != 0) return;
    lockSprite->runAction(engine::FadeIn::create(kMarkFade));
    if (lockLabel) lockLabel->runAction(engine::FadeIn::create(kMarkFade));
    fadeBackAfterMark([this] {
        lockSprite->runAction(engine::FadeOut::create(kMarkFade));
        if (lockLabel) lockLabel->runAction(engine::FadeOut::create(kMarkFade));
    });
}

void CustomButton::setunAvailableIcon() {
    // The tagged mark doubles as the guard: while it is a child, further taps do nothing, and
    // removing it at the end makes the next tap count.
    if (getChildByTag(UNAVAILABLE_MARK_TAG)) return;
    engine::Sprite* mark = engine::Sprite::create("lobby/machineUnavailable.png");
    if (!mark) mark = engine::Sprite::create();
    mark->setOpacity(0);
    mark->setPosition(engine::Vec2(getContentSize().width / 2, getContentSize().height / 2));
    addChild(mark, 0, UNAVAILABLE_MARK_TAG);
    mark->runAction(engine::FadeIn::create(kMarkFade));
    fadeBackAfterMark([this] { removeChildByTag(UNAVAILABLE_MARK_TAG); });
}

void CustomButton::setAnimState(bool on) {
    // While the lock shows, fadeBackAfterMark controls the animation, so outside requests to run
    // or pause it are dropped.
    if (lockSprite && lockSprite->getOpacity() != 0) return;
    auto* icon = dynamic_cast<engine::GAFObject*>(getChildByTag(MACHINE_ANIMATION_TAG));
    if (!icon) return;
    if (on) {
        icon->resumeAnimation();
    } else {
        icon->pauseAnimation();
    }
}

// The bar and text are children of the background, so removing that one node clears the overlay.
// Both pointers stay valid only as long as the background does.
void CustomButton::setDownloadingAnim() {
    const float w = getContentSize().width, h = getContentSize().height;
    engine::Sprite* background = engine::Sprite::create("lobby/downloaderBg.png");
    if (!background) background = engine::Sprite::create();
    background->setPosition(engine::Vec2(0.5f * w, 0.15f * h));
    addChild(background, 3, DOWNLOAD_OVERLAY_TAG);
    const engine::Size size = background->getContentSize();
    downloadBar = engine::ui::LoadingBar::create("lobby/progress_bar_fill.png", 0);
    if (!downloadBar) downloadBar = engine::ui::LoadingBar::create();
    downloadBar->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    // This reuses the background's tag, but one level down; the button's own lookup by tag is
    // meant for the background.
    background->addChild(downloadBar, 1, DOWNLOAD_OVERLAY_TAG);
    downloadLabel = textLabel("Downloading 0.0%", 15);
    if (downloadLabel) {
        downloadLabel->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
        downloadLabel->setPosition(engine::Vec2(
            size.width / 2, size.height / 2 - 0.1f * downloadLabel->getContentSize().height));
        background->addChild(downloadLabel, 3);
    }
}

// Does nothing when no overlay is up, as both pointers are then null. A percent of 12.5 reads
// "Downloading 12.50%".
void CustomButton::updateDownloaderState(float percent) {
    if (downloadLabel)
        downloadLabel->setString(engine::StringFormat::format("Downloading %.2f%%", percent));
    if (downloadBar) downloadBar->setPercent(percent);
}

// The pointers are cleared along with the overlay so that a late updateDownloaderState cannot
// write to removed nodes.
void CustomButton::resetDownloadingAnim() {
    retireDownloader();
    removeChildByTag(DOWNLOAD_OVERLAY_TAG);
    downloadBar = nullptr;
    downloadLabel = nullptr;
}

void CustomButton::setzXjackPot(ZXJackPot* value) {
    // Retaining before releasing matters when the same jackpot is set again: the other order could
    // destroy it in between.
    if (value) value->retain();
    if (zXjackPot) zXjackPot->release();
    zXjackPot = value;
}

void CustomButton::setDownloader(ResourcesDownloader* value) {
    // Without this check, setting the current downloader again would retire the very object being
    // kept.
    if (value == downloader) return;
    retireDownloader();
    downloader = value;
}

void CustomButton::retireDownloader() {
    if (!downloader) return;
    // The lambda shares ownership and has an empty body: the downloader is deleted when the queued
    // task itself is discarded. The member is nulled at once, so the button counts as not
    // downloading from here on.
    std::shared_ptr<ResourcesDownloader> retired(downloader);
    downloader = nullptr;
    engine::runOnMainLoop([retired] {});
}

// The application holds plain pointers to downloading buttons, so this one must leave the list
// before it is gone. A finished download noted under this code is forgotten as well.
CustomButton::~CustomButton() {
    if (GameApplication* app = GameApplication::running()) {
        std::vector<CustomButton*>& buttons = app->downloadingButtons;
        buttons.erase(std::remove(buttons.begin(), buttons.end(), this), buttons.end());
        if (app->downloadedMachineButton == iCode) app->downloadedMachineButton = 0;
    }
    retireDownloader();
    // Must come before the release, which may drop the last reference to the jackpot.
    if (iCode == 2028 && zXjackPot) zXjackPot->deleteDefaultValue();
    if (zXjackPot) zXjackPot->release();
    delete jackPot;
}
