#include "lobby/CustomButton.h"

#include "app/GameApplication.h"
#include "app/YQUtils.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/StringFormat.h"
#include "server/ResourcesDownloader.h"

// No machine class exists yet; each one adds its code here as it arrives.
engine::Scene* CustomButton::getScene(int) {
    return nullptr;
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
    if (auto* app = dynamic_cast<GameApplication*>(engine::Application::getInstance())) {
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
