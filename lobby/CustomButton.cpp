#include "lobby/CustomButton.h"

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

void CustomButton::changeScene() {}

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
