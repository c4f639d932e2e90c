// The autoplay's lobby part: each popup the lobby shows answered as a player would ("thanks"
// on coin grants, "later" on the permission, close on offers), the hourly gift collected when
// it is ready, and the count-ups left to end on their totals.

#include <string>
#include <vector>

#include "app/BonusTimer.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "bonus/GrandWheelLayer.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "host/Autoplay.h"
#include "host/AutoplayInstantDeals.h"
#include "host/LobbyOfferSteps.h"
#include "host/AutoplayGrandWheel.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "store/SpecialOffers.h"

namespace host {
namespace {

// The paid wheel grows in over a second before a player could reach its close.
constexpr float kGrownWheel = 1.0f;
// A queue whose head shows nothing this long, with no popup up, waits for a later lobby (as
// after the last promotion): a player sees an idle lobby.
constexpr double kQueueStands = 3.0;

}  // namespace

bool Autoplay::answerLobby(Lobby* lobby) {
    GameApplication* app = GameApplication::running();
    // A flight or count-up runs on to its total first.
    if (answerLobbyPopup(lobby) || (app && app->getChangingScene()) ||
        lobby->isCoinFlightRunning() || lobby->isCountingUp() ||
        lobby->shownCoins != lobby->targetCoins) {
        _queueStill = 0;
        return true;
    }
    if (!PopUps::getInstance()->popupQueue.empty() && !queueWaits(lobby)) return true;
    if ((app && app->getshowingScreen()) || lobby->getShowingScreen()) return true;
    if (_giftCollectedIn != lobby && BonusTimer::getInstance()->getHaveHourBonus()) {
        _giftCollectedIn = lobby;
        _print("collecting the hourly gift");
        lobby->setHourlyPage();
        return true;
    }
    return false;
}

bool Autoplay::queueWaits(Lobby* lobby) {
    const std::vector<int>& queue = PopUps::getInstance()->popupQueue;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    GameApplication* app = GameApplication::running();
    const int head = queue.front();
    const bool shows = lobby->getChildByTag(head) || (scene && scene->getChildByTag(head)) ||
                       (app && app->getshowingScreen()) || lobby->getShowingScreen();
    if (shows || queue != _stillQueue) {
        _stillQueue = queue;
        _queueStill = 0;
        return false;
    }
    _queueStill += _frameSeconds;
    if (_queueStill < kQueueStands) return false;
    if (_queueWaitToldIn != lobby) {
        _queueWaitToldIn = lobby;
        std::string ids;
        for (int id : queue) ids += (ids.empty() ? "" : " ") + std::to_string(id);
        _print("the lobby's popup queue waits with nothing on screen (" + ids +
               "): the player goes on");
    }
    return true;
}

bool Autoplay::answerLobbyPopup(Lobby* lobby) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    PopUps* popups = PopUps::getInstance();
    if (_instantDeals->answer(lobby, _frameSeconds)) return true;
    for (int id : {POPUP_ARREARS_COINS, POPUP_LOCAL_NOTIFICATION_REWARD,
                   POPUP_PUSH_NOTIFICATION_REWARD, POPUP_MANDATORY_UPDATE_COINS}) {
        if (engine::MenuItem* thanks = findItem(scene->getChildByTag(id), id)) {
            _print("thanks on the coin grant " + std::to_string(id) + ", chips " +
                   std::to_string(GameManager::getInstance()->getChips()));
            thanks->activate();
            return true;
        }
    }
    if (scene->getChildByTag(POPUP_NOTIFY_PERMISSION)) {
        _print("later on the notification permission");
        popups->notifyLaterCB();
        return true;
    }
    if (scene->getChildByTag(POPUP_REWARD_VIDEO)) {
        _print("closing the video offer");
        popups->closeRewardVideoPopUp();
        return true;
    }
    if (engine::MenuItem* collect =
            findItem(scene->getChildByTag(POPUP_OFFER_SUCCESS), CLOSE_BUTTON_TAG)) {
        _print("collecting the offer");
        collect->activate();
        return true;
    }
    if (scene->getChildByTag(POPUP_OFFER_FAILURE)) {
        _print("ok on the offer refused: " + popups->offerMessage);
        popups->offerFailureOkCB();
        return true;
    }
    if (auto* special = dynamic_cast<SpecialOffers*>(lobby->getChildByTag(POPUP_SPECIAL_OFFER))) {
        // Closing already: it goes after its animation.
        if (special->isClosing()) return true;
        _print("closing the special offer");
        special->close();
        return true;
    }
    if (LobbyOfferSteps::answer(lobby, scene, _print)) return true;
    if (auto* paid = dynamic_cast<GrandWheelLayer*>(lobby->getChildByTag(PAID_GRAND_WHEEL_TAG))) {
        if (paid->getScale() < kGrownWheel || paid->getNumberOfRunningActions() > 0) return true;
        if (_buyPaidWheel) {
            _grandWheel->paidStep(*paid, _frameSeconds);
            return true;
        }
        _print("closing the paid grand wheel");
        paid->closeWheel();
        return true;
    }
    if (lobby->getChildByTag(DAILY_WHEEL_PAGE_TAG)) {
        // Told once the wheel stood and paid.
        if (lobby->dailyWinPending == 0 && _dailyToldIn != lobby) {
            _dailyToldIn = lobby;
            _print("daily wheel: segment " + std::to_string(lobby->dailyWinIndex) + ", value " +
                   std::to_string(lobby->dailyWheelValue) + ", days " +
                   std::to_string(lobby->dailyDaysBonus) + ", vip " +
                   std::to_string(lobby->dailyVipBonus) + ", chips " +
                   std::to_string(GameManager::getInstance()->getChips()));
        }
        return true;
    }
    if (engine::Node* page = lobby->getChildByTag(LOBBY_PAGE_TAG)) {
        if (page->getChildByTag(HOURLY_PAGE_BACKGROUND_TAG)) {
            if (lobby->hourlyCollecting) return true;
            _print("collect on the hourly gift");
            lobby->hourlyMenuCB(findItem(page, HOURLY_BUTTON_TAG));
            return true;
        }
        if (!popups->popupQueue.empty() && popups->popupQueue.front() == POPUP_HAPPY_HOURS) {
            _print("closing the happy hours");
            popups->happyPopCB(nullptr);
            return true;
        }
    }
    return false;
}

}  // namespace host
