/*
 * Drives one reward video through a small state machine: begin presses the lobby's button, and
 * step moves on from the offer to the watching to the earned coins and back to idle. Stages change
 * on what the popups, the ad handler and the chip balance show at each step, since nothing calls
 * back into the watch.
 */
#include "host/LobbyVideoWatch.h"

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "store/AdvertiseHandler.h"

namespace host {
namespace {

uint64_t chips() {
    return GameManager::getInstance()->getChips();
}

bool videoPopupShows() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene && scene->getChildByTag(POPUP_REWARD_VIDEO);
}

}  // namespace

bool LobbyVideoWatch::begin(Lobby* lobby) {
    if (_watched || busy() || !lobby) return false;
    engine::MenuItem* button = lobby->freeCoinsItem;
    if (!button || !button->isVisible() || !button->isEnabled()) return false;
    // Never cleared again, so a video that pays nothing still uses up this object's one try.
    _watched = true;
    // Read before the press, so that a credit the press itself brings counts as pay.
    _chipsBefore = chips();
    _print("pressing free coins: a video is ready");
    button->activate();
    _stage = Stage::Offered;
    _inStage = 0;
    return true;
}

void LobbyVideoWatch::finish(const std::string& line) {
    _print(line);
    _stage = Stage::Idle;
}

// To be called while busy: the time is added and the limit tested before the stage is looked at.
void LobbyVideoWatch::step(Lobby*, double seconds) {
    _inStage += seconds;
    PopUps* popups = PopUps::getInstance();
    using Kind = PopUps::RewardPopUpKind;
    if (_inStage > kVideoLimit)
        return finish("the video paid nothing in " + std::to_string(int(kVideoLimit)) +
                      " s, chips " + std::to_string(chips()));
    switch (_stage) {
        case Stage::Idle:
            return;
        case Stage::Offered:
            if (videoPopupShows() && popups->openRewardPopUp == Kind::Plain) {
                _print("watching the video from its offer");
                popups->adsCustomWatchCB();
                _stage = Stage::Watching;
                // The clock starts anew here, so an offer taken after 20 seconds still leaves the
                // video its full limit.
                _inStage = 0;
                return;
            }
            // Played at once, without an offer first.
            if (AdvertiseHandler::getInstance()->rewardVideoRequested) {
                _stage = Stage::Watching;
                _inStage = 0;
            }
            return;
        case Stage::Watching:
            if (videoPopupShows() && popups->openRewardPopUp == Kind::EarnedCoins) {
                _print("the video paid " + std::to_string(popups->earnedCoins) + ": OK");
                _stage = Stage::Earned;
                // The closing line waits for the next step, so the chips it prints are read after
                // this OK has run.
                popups->adsEarnCoinsOkCB();
                return;
            }
            // Credited without a popup, or answered with no video at all.
            if (chips() > _chipsBefore)
                return finish("the video paid " + std::to_string(chips() - _chipsBefore) +
                              ", chips " + std::to_string(chips()));
            // Both must hold: while a request is pending or a screen is showing, the wait goes on.
            // With no running application, no screen counts as showing.
            if (!AdvertiseHandler::getInstance()->rewardVideoRequested &&
                !(GameApplication::running() && GameApplication::running()->getshowingScreen()))
                return finish("the video ended without pay, chips " + std::to_string(chips()));
            return;
        case Stage::Earned:
            return finish("free coins credited: " + std::to_string(_chipsBefore) + " -> " +
                          std::to_string(chips()) + ", videos seen " +
                          std::to_string(ServerData::getInstance()->reward_videos_see_count));
    }
}

}  // namespace host
