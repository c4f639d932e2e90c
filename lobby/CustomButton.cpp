#include "lobby/CustomButton.h"

#include "app/GameApplication.h"
#include "app/YQUtils.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/StringFormat.h"
#include "machines/classic_plain/ZXKBLVStar.h"
#include "machines/classic_plain/ZXKCrazyCherry.h"
#include "machines/classic_plain/ZXKCrystalSlot.h"
#include "machines/classic_plain/ZXKDiamond.h"
#include "machines/classic_plain/ZXKDoubleDiamond.h"
#include "machines/classic_plain/ZXKGoldenSlot.h"
#include "machines/classic_plain/ZXKNeonSlot.h"
#include "machines/classic_plain/ZXKQuintuple5x.h"
#include "machines/classic_plain/ZXKXMultipliers.h"
#include "machines/reel_view/ZXKMagicMultiply.h"
#include "machines/reel_view/ZXKPowerRespin.h"
#include "machines/reel_view/ZXKXTremeMachine.h"
#include "server/ResourcesDownloader.h"
#include "slot/GameScene.h"

namespace {

using SceneMaker = engine::Scene* (*)(int machineCode);

// The scene maker of each machine code from 2001; a machine class fills its entry as it comes.
const SceneMaker kMachineScenes[] = {
    ZXKQuintuple5x::createScene,    // 2001
    nullptr,                        // 2002 ZXKLightningRewind
    ZXKXMultipliers::createScene,   // 2003
    nullptr,                        // 2004 ZXKDiamondsForever
    nullptr,                        // 2005 ZXKTriplePay
    nullptr,                        // 2006 ZXKDiamond3X
    ZXKDiamond::createScene,        // 2007
    ZXKCrazyCherry::createScene,    // 2008
    nullptr,                        // 2009 ZXKWildX
    nullptr,                        // 2010 ZXKRespin
    ZXKBLVStar::createScene,        // 2011
    nullptr,                        // 2012 ZXKFreeSpins
    nullptr,                        // 2013 ZXKSpinTillYouWin
    nullptr,                        // 2014 ZXKFreeSpinner
    nullptr,                        // 2015 ZXKSpinTillYouWinTwik
    nullptr,                        // 2016 ZXKLightningRewindTwik
    nullptr,                        // 2017 ZXKFire
    nullptr,                        // 2018 ZXKFreeze
    nullptr,                        // 2019 ZXKBonusMachine
    ZXKCrystalSlot::createScene,    // 2020
    ZXKNeonSlot::createScene,       // 2021
    nullptr,                        // 2022 ZXKHalloweenSlot
    nullptr,                        // 2023 ZXKMagnetSlide
    ZXKGoldenSlot::createScene,     // 2024
    ZXKDoubleDiamond::createScene,  // 2025
    ZXKMagicMultiply::createScene,  // 2026
    ZXKXTremeMachine::createScene,  // 2027
    ZXKPowerRespin::createScene,    // 2028
};
static_assert(sizeof kMachineScenes / sizeof kMachineScenes[0] == GameScene::kMachineCount,
              "one entry per machine code");

}  // namespace

engine::Scene* CustomButton::getScene(int machineCode) {
    int index = machineCode - GameScene::kFirstMachineCode;
    if (index < 0 || index >= GameScene::kMachineCount || !kMachineScenes[index]) return nullptr;
    return kMachineScenes[index](machineCode);
}

CustomButton* CustomButton::create(int machineCode) {
    return engine::createAndInit<CustomButton>(machineCode);
}

bool CustomButton::init(int machineCode) {
    if (!engine::Node::init()) return false;
    _iCode = machineCode;
    return true;
}

CustomButton::~CustomButton() {
    delete _downloader;
}

void CustomButton::setDownloader(ResourcesDownloader* downloader) {
    if (downloader == _downloader) return;
    delete _downloader;
    _downloader = downloader;
}

// The download bookkeeping of leaving the lobby; the lobby's tear-down comes with the lobby.
void CustomButton::changeScene() {
    YQUtils::getInstance()->lobbyDownloadsActive = false;
    if (auto* app = GameApplication::running()) {
        app->downloadedMachineButton = nullptr;
        app->downloadingButtons.clear();
        app->machineOpened = true;
        app->setshowingScreen(false);
    }
    if (engine::Scene* scene = getScene(_iCode))
        engine::Director::getInstance()->replaceScene(scene);
}

void CustomButton::touchEvent(engine::Ref*, int) {}

void CustomButton::updateDownloaderState(float percent) {
    if (downloadLabel)
        downloadLabel->setString(engine::StringFormat::format("Downloading %.2f%%", percent));
    if (loadingBar) loadingBar->setPercentage(percent);
}

void CustomButton::resetDownloadingAnim() {
    delete _downloader;
    _downloader = nullptr;
    removeChildByTag(DOWNLOAD_OVERLAY_TAG);
}
