/*
 * Receives the Java side's messages as a node and passes each to the part of the game concerned:
 * server updates, sign-in, offers, adverts, popups or notification rewards. getInstance creates
 * the node and initiateVariables registers it with NDKHelper under one group name, with itself as
 * target, so handlers run as actions on this node. Handlers that need parameters check that the
 * value is a map before reading fields from it. The weak-signal indicator hangs below the same
 * node.
 */
#include "app/NDKManager.h"

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/NDKHelper.h"
#include "app/QMCAppHelper.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "engagement/JXNotificationsHandler.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/StringFormat.h"
#include "engine/UserDefault.h"
#include "lobby/LayerTags.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"
#include "store/AdvertiseHandler.h"

#ifndef SLOTS_SUPPORT_BASE_URL
// A build may define its own base. It must end in a slash, because openMailUrl appends
// "support/new/?" directly to it.
#define SLOTS_SUPPORT_BASE_URL "https://support.slots.example/"
#endif

using engine::Node;
using engine::Value;
using engine::ValueMap;

namespace {

// A plain pointer that owns nothing; destroyInstance and the destructor both reset it.
NDKManager* s_instance = nullptr;

// Registration and removal both use this name. No other owner may share it, since removal drops
// every entry of the group.
const char* const kSelectorGroup = "NDKManagerSelectors";
const int kNodeTag = 20000182;
// A reward reads back digit by digit into 64 bits; 19 digits always fit.
const size_t kMaxRewardDigits = 19;

std::string textOf(const ValueMap& map, const char* key) {
    return engine::valueAt(map, key).asString();
}

// Accepts digits only, so "2500" and "007" pass while an empty text, "-5", "1.5" and "1,000" are
// refused. The length is limited before the characters are looked at.
bool isPlainDecimal(const std::string& text) {
    if (text.empty() || text.size() > kMaxRewardDigits) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Keeps only the characters a query value may carry as they stand.
std::string percentEncoded(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a byte above 0x7F held in a signed char would give a negative
    // index into kHex.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

// A plain function so that sign-in and sign-out can both hand it to checkInternetAvailability as
// the callback.
void resettingLogin() {
    ServerData::getInstance()->login(true, true);
}

}  // namespace

NDKManager* NDKManager::getInstance() {
    if (!s_instance) {
        // The pointer is set before init and initiateVariables run, so a getInstance call made
        // from within them gets this same object instead of building a second one.
        s_instance = new NDKManager();
        s_instance->init();
        // Gives up the reference that new created. initiateVariables then hands the node to the
        // director before the caller gets it.
        s_instance->autorelease();
        s_instance->initiateVariables();
    }
    return s_instance;
}

// Forgets the node without deleting it. Its handlers go first, so no later message reaches it by
// name, and the next getInstance builds a new node with its own registrations.
void NDKManager::destroyInstance() {
    if (!s_instance) return;
    NDKHelper::RemoveSelectorsInGroup(kSelectorGroup);
    s_instance = nullptr;
}

NDKManager::~NDKManager() {
    // After destroyInstance the group may belong to a newer instance.
    if (s_instance != this) return;
    NDKHelper::RemoveSelectorsInGroup(kSelectorGroup);
    // The node is dying while still current, so the pointer is cleared to keep getInstance from
    // returning a deleted object.
    s_instance = nullptr;
}

void NDKManager::initiateVariables() {
    // creditNotification shows a reward popup directly only when this queue is empty, so entries
    // left from earlier would hold it back.
    PopUps::getInstance()->popupQueue.clear();
    setTag(kNodeTag);
    engine::Director::getInstance()->setNotificationNode(this);
    _weakSignal = nullptr;

    using Handler = void (NDKManager::*)(Node*, const Value&);
    struct Entry {
        const char* name;
        Handler handler;
    };
    // The names must equal the sent message names exactly, case included, because HandleMessage
    // compares whole strings and drops what it cannot match. A new message needs a row here and a
    // method of the same signature.
    const Entry entries[] = {
        {"updateUserInformationOnServer", &NDKManager::updateUserInformationOnServer},
        {"updateFbInformationOnServer", &NDKManager::updateFbInformationOnServer},
        {"updateAppleInformationOnServer", &NDKManager::updateAppleInformationOnServer},
        {"openMailUrl", &NDKManager::openMailUrl},
        {"checkAndAssignOffer", &NDKManager::checkAndAssignOffer},
        {"checkVideoAdsLoaded", &NDKManager::checkVideoAdsLoaded},
        {"NetworkConnectionChanged", &NDKManager::NetworkConnectionChanged},
        {"calculateSpecificNotification", &NDKManager::calculateSpecificNotification},
        {"screenEnable", &NDKManager::screenEnable},
        {"notificationCredit", &NDKManager::notificationCredit},
        {"pushnotificationCredit", &NDKManager::pushnotificationCredit},
    };
    // A second run must not leave two entries per name.
    NDKHelper::RemoveSelectorsInGroup(kSelectorGroup);
    for (const Entry& entry : entries) {
        // Copied out so that the lambda holds the member pointer by value; the entries array is
        // gone by the time a message arrives.
        Handler handler = entry.handler;
        NDKHelper::AddSelector(
            kSelectorGroup, entry.name,
            [this, handler](Node* node, const Value& value) { (this->*handler)(node, value); },
            this);
    }
}

// Handles one kind of information per message, in a fixed order: media source or attribution, then
// device token, then advertising identifier. A message with both "media_source" and "device_token"
// therefore updates the source and leaves the token alone. Empty text counts as absent.
void NDKManager::updateUserInformationOnServer(Node*, const Value& value) {
    if (!value.isMap()) return;
    const ValueMap& params = value.asValueMap();
    const std::string mediaSource = textOf(params, "media_source");
    const std::string attribution = textOf(params, "media_source_attribution");
    const std::string offerId = textOf(params, "offer_id");
    const std::string engagement = textOf(params, "media_source_engagement");
    const std::string deviceToken = textOf(params, "device_token");
    const std::string advertisingId = textOf(params, "advertising_identifier");
    ServerData* server = ServerData::getInstance();
    userDataInfo* user = userDataInfo::getInstance();

    if (!mediaSource.empty() || !attribution.empty()) {
        // An offer is passed on only together with a source or attribution; an "offer_id" by
        // itself has no effect here. The whole value goes along, not just the id.
        if (!offerId.empty()) PopUps::getInstance()->checkAndAssignOffer(this, value);
        if (!mediaSource.empty()) server->updateOriginalSource("media_source", mediaSource);
        if (!attribution.empty()) {
            server->updateOriginalSource("media_source_attribution", attribution);
        }
        if (!engagement.empty()) {
            server->updateData("media_source_engagement", engagement, "", "singlereplace");
        }
    } else if (!deviceToken.empty()) {
        const std::string known = user->getdevice_token();
        // Sent only for a user with an id whose known token is not empty and differs. With "A"
        // known, "B" is sent and "A" is not; with none known, the token is only stored below.
        if (!user->getuser_id().empty() && !known.empty() && deviceToken != known) {
            server->updateData("device_token", deviceToken, "", "singlereplace");
        }
        // Kept on the device either way: the notifications schedule only with a
        // token, and before login it waits here for the login to send it.
        engine::UserDefault::getInstance()->setStringForKey("deviceToken", deviceToken);
    } else if (!advertisingId.empty()) {
        const std::string& known = user->advertising_identifier;
        // A known value of "N/A" forces the update even if the new text is the same; otherwise an
        // unchanged identifier costs no server call.
        if (known == "N/A" || advertisingId != known) {
            server->updateData("advertising_identifier", advertisingId, "", "singlereplace");
        }
    }
}

void NDKManager::updateFbInformationOnServer(Node*, const Value& value) {
    updateSignInOnServer(value, "fb_login", "fb_logout",
                         ServerData::getInstance()->isFacebookLogin);
}

void NDKManager::updateAppleInformationOnServer(Node*, const Value& value) {
    updateSignInOnServer(value, "Apple_login", "Apple_logout",
                         ServerData::getInstance()->isAppleLogin);
}

// Shared by both sign-in services; the flag comes by reference so that a sign-out clears the one
// of the right service. A login entry wins if both keys carry text. Both paths hand over the same
// login callback, but only sign-out changes the flag, and it does so before the connection check,
// so a login started by that check already sees it cleared.
void NDKManager::updateSignInOnServer(const Value& value, const char* loginKey,
                                      const char* logoutKey, bool& signedInFlag) {
    if (!value.isMap()) return;
    const ValueMap& params = value.asValueMap();
    if (!textOf(params, loginKey).empty()) {
        ServerData::getInstance()->checkInternetAvailability(resettingLogin);
    } else if (!textOf(params, logoutKey).empty()) {
        signedInFlag = false;
        ServerData::getInstance()->checkInternetAvailability(resettingLogin);
    }
}

void NDKManager::openMailUrl(Node*, const Value&) {
    // The e-mail may hold "&", "#", "+" or blanks, which would break the query.
    const std::string email = engine::UserDefault::getInstance()->getStringForKey("userEmail");
    const std::string url = std::string(SLOTS_SUPPORT_BASE_URL) + "support/new/?" +
                            "email=" + percentEncoded(email) +
                            "&app_id=" + percentEncoded(ServerData::getInstance()->appIdText) +
                            "&user_id=" + percentEncoded(userDataInfo::getInstance()->getuser_id());
    // Without a running application there is nothing to open the page with, and the request is
    // dropped.
    if (engine::Application* app = engine::Application::getInstance()) app->openURL(url);
}

void NDKManager::checkAndAssignOffer(Node*, const Value& value) {
    PopUps::getInstance()->checkAndAssignOffer(this, value);
}

void NDKManager::checkVideoAdsLoaded(Node*, const Value& value) {
    AdvertiseHandler::getInstance()->checkVideoAdsLoaded(this, value);
}

// A map without "isConnected" counts as a lost connection and shows the popup; a value that is no
// map changes nothing.
void NDKManager::NetworkConnectionChanged(Node*, const Value& value) {
    if (!value.isMap()) return;
    const ValueMap& params = value.asValueMap();
    auto it = params.find("isConnected");
    if (it != params.end() && it->second.asBool()) {
        PopUps::getInstance()->deactivateInternetPopup();
    } else {
        PopUps::getInstance()->showInternetLostPopUp();
    }
}

void NDKManager::calculateSpecificNotification(Node*, const Value&) {
    GameManager::getInstance()->getChips();
}

void NDKManager::screenEnable(Node*, const Value&) {
    auto* app = GameApplication::running();
    // The message may arrive with no game application running, hence the check.
    if (app) app->setshowingScreen(false);
}

void NDKManager::notificationCredit(Node*, const Value& value) {
    creditNotification(value, "user_Local_info", POPUP_LOCAL_NOTIFICATION_REWARD);
}

void NDKManager::pushnotificationCredit(Node*, const Value& value) {
    creditNotification(value, "user_info", POPUP_PUSH_NOTIFICATION_REWARD);
}

// Common path of local and push rewards. Each has its own store key, so one kind does not
// overwrite the other's amount. When the user is not logged in the message is dropped and nothing
// is stored for later.
void NDKManager::creditNotification(const Value& value, const char* storeKey, int popupId) {
    if (!ServerData::getInstance()->isLoggedIn || !value.isMap()) return;
    const std::string rewards = textOf(value.asValueMap(), "Rewards");
    // The amount comes from outside; the popup credits the stored text as it stands.
    if (!isPlainDecimal(rewards)) {
        log_printf("NDKManager: notification reward \"%s\" is not a number", rewards.c_str());
        return;
    }
    // Must come before the popup is shown, as the popup takes its amount from this key.
    engine::UserDefault::getInstance()->setStringForKey(storeKey, rewards);
    PopUps* popups = PopUps::getInstance();
    // With other popups waiting, the reward joins the queue instead of opening on top of them.
    if (popups->popupQueue.empty()) {
        popups->showPopUpAccToIndex(popupId);
    } else {
        popups->addPopUpIndex(popupId);
    }
}

void NDKManager::FacebookLoginSucessfully(Node*, const Value&) {
    ServerData::getInstance()->isFacebookLogin = true;
}

void NDKManager::updatedIDFAAskForNotificationPermission(Node*, const Value&) {
    JXNotificationsHandler::getInstance()->updatedIDFAAskForNotificationPermission();
}

// The first call builds the indicator even when asked to hide it. If the base picture does not
// load, _weakSignal stays null and the next call tries again.
void NDKManager::showWeakSignal(bool show) {
    if (!_weakSignal) {
        engine::Sprite* base = engine::Sprite::create("weakSignal/weak_Signal_Base.png");
        if (!base) {
            log_printf("NDKManager: no weak-signal picture");
            return;
        }
        ZXKResizer::getInstance()->setFinalScaling(base);
        const engine::Size layout = QMCAppHelper::getInstance()->getCalculationSize();
        // Near the top right corner: a layout of 1000 by 600 puts it at (900, 510).
        base->setPosition(layout.width * 0.9f, layout.height * 0.85f);
        addChild(base);

        engine::Sprite* bars = engine::Sprite::create("weakSignal/weak_Signal_1.png");
        if (bars) {
            // The bars are a child of the base, so their centre is half of the base's own content
            // size, without the screen scaling applied above.
            const engine::Size size = base->getContentSize();
            bars->setPosition(size.width / 2, size.height / 2);
            base->addChild(bars);
            engine::Animation* animation = engine::Animation::create();
            // Four pictures of 0.2 seconds each make one pass last 0.8 seconds.
            for (int i = 1; i <= 4; ++i) {
                animation->addSpriteFrameWithFile(
                    engine::StringFormat::format("weakSignal/weak_Signal_%d.png", i));
            }
            animation->setDelayPerUnit(0.2f);
            animation->setRestoreOriginalFrame(true);
            bars->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
        }
        // Set even when the bars are missing, so the still base alone serves as the indicator. The
        // pointer is not retained; being a child of this node keeps the sprite alive.
        _weakSignal = base;
    }
    _weakSignal->setVisible(show);
}

void NDKManager::showNotificationWithCompleteTask(const std::string& text) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // The cast gives null both when no child has the tag and when that child is not a GameScene,
    // so outside a machine the call does nothing.
    auto* machine = dynamic_cast<GameScene*>(scene->getChildByTag(MACHINE_LAYER_TAG));
    if (!machine) return;
    machine->showDailyTaskCompleteBarStatus(text);
    machine->completedDcTask();
}
