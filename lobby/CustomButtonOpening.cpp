// A machine button's release: the marks, the download of its pack, and the opening of the
// machine, which tears the lobby down before the machine's scene replaces it.

#include "lobby/CustomButton.h"

#include "app/GameApplication.h"
#include "app/NDKHelper.h"
#include "app/YQUtils.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/NumberConvert.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/MachineListRules.h"
#include "server/ResourcesDownloader.h"
#include "slot/MachineFolderNames.h"
#include "store/PromotionalHandler.h"

namespace {

constexpr int kClick = 1005;
constexpr int kLobbyMusic = 1002;
constexpr int kStopAllEffects = 1090;
constexpr int kStopMusic = 1091;

// Null when no scene runs, or when the running scene has no child with the lobby tag that is a
// Lobby.
Lobby* runningLobby() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<Lobby*>(scene->getChildByTag(LOBBY_LAYER_TAG)) : nullptr;
}

float appVersion() {
    return engine::NumberConvert::textToFloat(
        engine::UserDefault::getInstance()->getStringForKey("app_version").c_str());
}

// One stored text serves two readers: its leading version and the list of machine codes are both
// taken from it.
std::string unavailableText() {
    return engine::UserDefault::getInstance()->getStringForKey("server_machine_unavailable");
}

void jukeBox(int id, bool loop) {
    if (GameApplication* app = GameApplication::running()) app->jukeBox(id, loop, "sounds/", false);
}

}  // namespace

float CustomButton::getVersionForAvailiblity() {
    return MachineListRules::unavailableVersion(unavailableText());
}

bool CustomButton::isShipped() const {
    // A code without a folder name counts as not shipped, which also keeps a null pointer out of
    // find.
    const char* folder = machine_folders::nameOf(iCode);
    return folder && std::string(MACHINE_ON_CLIENT).find(folder) != std::string::npos;
}

// The unpacker moves a pack into place only once every file of it was written, so a folder
// there is a whole pack.
bool CustomButton::machineOnDevice() const {
    // Shipped machines need no folder on disk, so this answer does not depend on a running
    // application.
    if (isShipped()) return true;
    const char* folder = machine_folders::nameOf(iCode);
    GameApplication* app = GameApplication::running();
    return folder && app &&
           engine::FileUtils::getInstance()->isDirectoryExist(app->machineResourceRoot + folder);
}

// Collects the facts and leaves the choice to MachineReleaseRules::decide. It changes nothing, so
// it can be asked at any time.
MachineReleaseRules::Outcome CustomButton::releaseOutcome() const {
    GameApplication* app = GameApplication::running();
    Lobby* lobby = runningLobby();
    MachineReleaseRules::State state;
    state.sceneChangePending = YQUtils::getInstance()->getLobbyBtnClicked();
    state.changingScene = app && app->getChangingScene();
    // Both halves must hold. If the text names version 1.3, an app at 1.2 is refused the listed
    // machines only, and an app at 1.3 none.
    state.unavailable = appVersion() < getVersionForAvailiblity() &&
                        MachineListRules::listedUnavailable(iCode, unavailableText());
    state.locked = locked;
    state.openedByPromotion = PromotionalHandler::getInstance()->machineOpenedByPromotion;
    state.happyHours = lobby && lobby->getHaveHappyHours();
    state.shipped = isShipped();
    // True only for unpacked machines, so shipped and onDisk are never both set.
    state.onDisk = !state.shipped && machineOnDevice();
    state.downloading = downloader != nullptr;
    state.hasScene = hasScene(iCode);
    return MachineReleaseRules::decide(state);
}

void CustomButton::touchEvent(engine::Ref*, TouchEventType type) {
    using Outcome = MachineReleaseRules::Outcome;
    if (type != TouchEventType::ENDED) return;
    // Taken before the clicked flag is raised below, because that flag is itself an input and
    // would read as a scene change already pending.
    const Outcome outcome = releaseOutcome();
    switch (outcome) {
        case Outcome::Ignored:
            return;
        case Outcome::Unavailable:
            return setunAvailableIcon();
        case Outcome::Locked:
            setLockClickAnim();
            jukeBox(kClick, false);
            return;
        default:
            break;
    }
    GameApplication* app = GameApplication::running();
    YQUtils::getInstance()->setLobbyBtnClicked(true);
    jukeBox(kStopMusic, false);
    if (!PromotionalHandler::getInstance()->machineOpenedByPromotion) jukeBox(kClick, false);
    if (app) {
        app->machinePath.clear();
        app->downloadedMachineButton = 0;
        // The path stays empty for a shipped machine and points at the unpacked packs for the
        // rest.
        if (!isShipped()) app->machinePath = app->machineResourceRoot;
    }
    // NoScene goes this way too, since changeScene lowers the flag and restarts the music stopped
    // above.
    if (outcome == Outcome::Open || outcome == Outcome::NoScene) return changeScene();
    // A download leaves the player in the lobby, so the other buttons must respond again.
    YQUtils::getInstance()->setLobbyBtnClicked(false);
    // Returning here keeps a running download from getting a second overlay and downloader.
    if (outcome == Outcome::DownloadRunning) return;
    setDownloadingAnim();
    // Owned by this button until retireDownloader hands it on.
    downloader = new ResourcesDownloader(this, listIndex, iCode);
}

// Opens the machine, or backs out in two cases: a screen is showing, or the code has no scene.
// Both lower the clicked flag so that the lobby keeps responding.
void CustomButton::changeScene() {
    GameApplication* app = GameApplication::running();
    YQUtils* utils = YQUtils::getInstance();
    // A showing screen wins over the machine: the pending opening is dropped, along with the
    // button's download and overlay.
    if (app && app->getshowingScreen()) {
        app->downloadedMachineButton = 0;
        app->downloadingButtons.clear();
        retireDownloader();
        utils->setLobbyBtnClicked(false);
        removeChildByTag(DOWNLOAD_OVERLAY_TAG);
        downloadBar = nullptr;
        downloadLabel = nullptr;
        return;
    }
    // Made before anything is torn down, so a failure leaves the lobby intact.
    engine::Scene* scene = getScene(iCode);
    if (!scene) {
        // Without this every button would ignore taps until the next lobby.
        utils->setLobbyBtnClicked(false);
        jukeBox(kLobbyMusic, true);
        return;
    }
    // The tear-down below takes this button out of the list; it lives until the frame ends.
    retain();
    autorelease();
    if (app) {
        app->setChangingScene(true);
        app->instantDealAllowed = false;
    }
    jukeBox(kStopAllEffects, false);
    // Looked up while the lobby's scene is still the running one; it may be null, and the lobby
    // steps are then skipped.
    Lobby* lobby = runningLobby();
    if (lobby) {
        lobby->unscheduleTopbar();
        lobby->removeSlidingbar();
    }
    PromotionalHandler::getInstance()->machineOpenedByPromotion = false;
    utils->lobbyDownloadsActive = false;
    if (app) {
        app->downloadedMachineButton = 0;
        // Emptied before the lobby goes, so no pointers to its buttons are left behind.
        app->downloadingButtons.clear();
        app->machineOpened = true;
        app->setshowingScreen(false);
    }
    engine::Director* director = engine::Director::getInstance();
    director->purgeCachedData();
    // The lobby's listeners and selectors go before the replacement, so that neither can call into
    // a lobby on its way out.
    if (lobby) director->getEventDispatcher()->removeEventListenersForTarget(lobby);
    NDKHelper::RemoveSelectorsInGroup(Lobby::kSelectorGroup);
    director->replaceScene(scene);
}
