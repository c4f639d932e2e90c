#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Value.h"

namespace engine {
class Sprite;
}

// The receiver of the Java side's messages that belong to no screen, kept as the engine's
// notification node so that its handlers run whatever scene shows. It also draws the
// weak-signal indicator above every scene.
class NDKManager : public engine::Node {
  public:
    static NDKManager* getInstance();
    // Drops the handlers; the node stays with the engine.
    static void destroyInstance();

    void initiateVariables();
    // Built on first use, then only shown or hidden.
    void showWeakSignal(bool show);
    // Only while a machine shows.
    void showNotificationWithCompleteTask(const std::string& text);

    // Handlers of the Java messages of the same names.
    void updateUserInformationOnServer(engine::Node* node, const engine::Value& value);
    void updateFbInformationOnServer(engine::Node* node, const engine::Value& value);
    void updateAppleInformationOnServer(engine::Node* node, const engine::Value& value);
    void openMailUrl(engine::Node* node, const engine::Value& value);
    void checkAndAssignOffer(engine::Node* node, const engine::Value& value);
    void checkVideoAdsLoaded(engine::Node* node, const engine::Value& value);
    void NetworkConnectionChanged(engine::Node* node, const engine::Value& value);
    void calculateSpecificNotification(engine::Node* node, const engine::Value& value);
    void screenEnable(engine::Node* node, const engine::Value& value);
    void notificationCredit(engine::Node* node, const engine::Value& value);
    void pushnotificationCredit(engine::Node* node, const engine::Value& value);

    // Not registered as handlers.
    void FacebookLoginSucessfully(engine::Node* node, const engine::Value& value);
    void updatedIDFAAskForNotificationPermission(engine::Node* node, const engine::Value& value);

    ~NDKManager() override;

  private:
    NDKManager() = default;

    void updateSignInOnServer(const engine::Value& value, const char* loginKey,
                              const char* logoutKey, bool& signedInFlag);
    void creditNotification(const engine::Value& value, const char* storeKey, int popupId);

    engine::Sprite* _weakSignal = nullptr;
};
