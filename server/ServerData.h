#pragma once

#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Value.h"
#include "server/AppConfigMiscData.h"
#include "server/InstantDealParams.h"
#include "server/InstantDealVar.h"
#include "server/ServerDataSettings.h"

// The game server's client and the holder of the settings the server tunes. Requests are
// recorded here until their transport exists; a request that would defer runs its action at
// once when the device is online and is kept otherwise.
namespace engine {
class JsonTree;
namespace network {
class HttpResponse;
}  // namespace network
}  // namespace engine
class GameScene;

class ServerData {
  public:
    // One request as the client was asked to make it, its arguments as decimal or plain text.
    struct SentCall {
        std::string name;
        std::vector<std::string> args;
    };

    static ServerData* getInstance();
    static void destroyInstance();

    void initiateVariables();

#define SERVER_DATA_ACCESSORS(Type, name, start, map, key, read, floor) \
    virtual Type get##name() const {                                    \
        return _##name;                                                 \
    }                                                                   \
    virtual void set##name(Type value) {                                \
        _##name = std::move(value);                                     \
    }
    SERVER_DATA_SETTINGS(SERVER_DATA_ACCESSORS)
#undef SERVER_DATA_ACCESSORS

    // Requests.
    void updateData(const std::string& column, const std::string& columnValue,
                    const std::string& data, const std::string& action);
    void updateCustomDataOnServer();
    void updateOriginalSource(std::string column, std::string value);
    void updateActiveMultipleReplaceOnServer(engine::ValueMap map);
    void updateActiveGameMachineOnServer(std::string game, std::string machine);
    void updatefavouriteMachinesOnServer(std::string machine_id, std::string action);
    void login(bool resetGame, bool refreshLobby);
    // Posts the body to the URL; the callback gets the reply parsed (null when the
    // exchange failed or the text is not JSON) and the response, on the main loop.
    using ServiceCallback =
        std::function<void(const engine::Value& reply, engine::network::HttpResponse* response)>;
    void callService(std::string url, std::string body, ServiceCallback callback);
    // Runs the action now when online, else parks it until a poll finds the network.
    void checkInternetAvailability(std::function<void()> action);
    // Runs the action now when the player's id is known, else parks it until it is.
    void checkUserIdAvailability(std::function<void()> action);
    bool isInternetAvailable() const;
    void pingServer();
    void pingResp(const engine::Value& reply, engine::network::HttpResponse* response);
    void loadAppConfigJSONData();
    void updateInAppOnServer(std::string signature, std::string productId, std::string productPrice,
                             std::string chips, int isDeal, std::string transactionId,
                             std::string receiptData, int64_t vipPoints, int retryFlag,
                             int attempt);
    void updateDealActive(int64_t dealActiveSeconds, std::string dealProductId,
                          int64_t dealRewardChips, int requestType);
    void setNewBuyPageStrategy();
    void initializeDealStrategy(engine::ValueMap appConfig);
    void instantDealViewAndBuy(int instantDealId, bool isView);
    void updatePromotionalAdsViewOrVisitCount(int promotionalAdId, bool isView);
    std::string getNotificationJsonURL() const;
    // The configuration's address: a build setting (SLOTS_CONFIG_URL) that a host may
    // point at its own server.
    void setConfigUrl(std::string url) {
        configUrl = std::move(url);
    }
    void loadConfigReply(engine::network::HttpResponse* response);
    void doAssetURLVersioning();
    static bool replace(std::string& text, const std::string& from, const std::string& to);
    void loadLocalConfigFile() {}
    void migrateOlduserOnNewTool();

    // The login reply's "app_config": the settings it names, the country, the happy-hour
    // flag and the misc-data record. Settings it does not name keep their values.
    void setAppConfigureData(engine::ValueMap appConfig);
    // Offers the happy-hour popup when none runs, the next one is due and the server allows it.
    void setHappyHoursStrategy();
    // The login's reply, parsed once: the session, the record, the settings and the deals,
    // with the 64-bit amounts read from the same tree. A failure is tried again after a wait
    // that grows. True when the server accepted the login.
    bool loginResp(const engine::JsonTree& reply, engine::network::HttpResponse* response);
    void initPromotionalModuleData(engine::ValueMap userInfo);
    void setLoyalUserStrategyAndFirstTimeuser();
    // The fixed token the login presents: a build setting (SLOTS_CLIENT_TOKEN) that a host may
    // replace. It is never logged.
    static void setClientToken(std::string token);
    // 1 for a device of 1,025 MB or less, or a model containing "SM-J"; 2 otherwise.
    static int deviceClassFor(double megabytes, const std::string& model);

    // What a request that the server may not have had is worth sending again: an absolute
    // value always, an increment only when the failure shows the server never had it (sent
    // twice it would count twice), a ping never (the next ping stands for it).
    enum class Resend { Never, Always, IfNeverReceived };
    // What a finished exchange shows of its request: the server answered it (a refusal
    // included), never had it (no connection, refused, 502/503/504, cut off before the
    // request had left), or may have had it (the reply was lost after the request left).
    enum class Delivery { Answered, NeverReceived, Unknown };
    static Delivery deliveryOf(const engine::network::HttpResponse* response);
    static bool sendsAgain(Resend resend, Delivery delivery);
    // One game request held for the server: its own keys, without the player's id and
    // session token, which are those of the moment it goes out again.
    struct HeldRequest {
        uint64_t order = 0;
        std::string path;
        engine::ValueMap body;
        ServiceCallback callback;
        bool withSessionToken = true;
        Resend resend = Resend::Never;
        // The record columns it sets to absolute values, and those it adds to. An absolute
        // update of a column goes alone; credits of it go together, between its updates.
        std::vector<std::string> replaces;
        std::vector<std::string> changes;
    };
    // The resend kind of a record update by its action; an unknown action counts as an
    // increment, since nothing says the server may take it twice.
    static Resend resendOfUpdate(const std::string& action);
    // The columns a record update sets to absolute values: the column of a "singlereplace",
    // the keys of a "multiplereplace"'s data; none for an increment.
    static std::vector<std::string> replacedColumns(const std::string& column,
                                                    const std::string& data,
                                                    const std::string& action);
    // Requests that change a record column waiting for the reply of an earlier one.
    size_t waitingChangeCountForTest() const {
        return _changesWaiting.size();
    }
    // The wait before the first held request is tried again: doubles up to a ceiling while the
    // server stays away, back to its floor once it answers.
    double serverRetryWait = 1.0;
    // The scheduler key of that wait, cancelled with the client.
    static constexpr const char* kServerRetryJob = "resendToServer";
    size_t heldCountForTest() const {
        return _held.size();
    }
    // Requests made that the server has not had yet: held for it, or parked for the network.
    bool hasUnsentRequests() const {
        return !_held.empty() || _probeOut || !_changesWaiting.empty() ||
               !_parked[kNetworkSlot].empty();
    }

    // Doubles up to a ceiling with every failed login, back to its floor after a success.
    double loginRetryWait = 1.0;
    // The scheduler key of that wait, cancelled with the client.
    static constexpr const char* kLoginRetryJob = "login";

    const std::vector<SentCall>& sentCallsForTest() const {
        return _sentCalls;
    }
    void clearSentCallsForTest() {
        _sentCalls.clear();
    }
    bool hasParkedActionForTest() const {
        return !_parked[kNetworkSlot].empty();
    }
    size_t parkedCountForTest(bool waitsForUserId) const {
        return _parked[waitsForUserId ? kUserIdSlot : kNetworkSlot].size();
    }

    virtual ~ServerData();

    // Plain fields.
    int32_t specialOfferShownCount = 0;
    bool specialOfferShownFlag = false;
    int64_t bonus_max_consecutive_days = 0;
    bool isAppleLogin = false;
    std::vector<int32_t> level_array;
    std::vector<double> machine_order;
    std::string configUrl;
    std::string geolocationUrl;
    // The wait before a failed configuration fetch is repeated: doubles up to a ceiling,
    // back to its floor after a success.
    double configRetryWait = 1.0;
    std::string appNameId;
    std::string appIdText;
    std::string lastOfferId;
    std::string sessionToken;
    double offerRewardCoins = 0;
    std::string serverBaseUrl;
    std::string appleAppId;
    std::string assetUrl;
    std::string fbAppPageId;
    int32_t machineTuningMode = 0;
    int32_t productionMode = 0;
    int32_t appIdNumber = 0;
    bool isFacebookLogin = false;
    bool facebookRewardGiven = false;
    bool mandatoryUpdateRewardFlag = false;
    int32_t reward_videos_see_count = 0;
    int32_t biasing_status = 0;
    bool gameWasReset = false;
    bool isLoggedIn = false;
    time_t lastInstantDealTime = 0;
    int32_t instantDealIndex = 0;
    int32_t unansweredPingCount = 0;
    // Owned records: destroyed after the timed deal, which may still read them.
    std::unique_ptr<AppConfigMiscData> miscData;
    // The server's instant deals in reply order; the popup filters the list in place.
    std::vector<std::unique_ptr<InstantDealVar>> instantDeals;
    // None until a login reply builds them.
    std::unique_ptr<InstantDealParams> instantDealParams;

  private:
    ServerData();
    ServerData(const ServerData&) = delete;
    ServerData& operator=(const ServerData&) = delete;

    void record(const char* name, std::vector<std::string> args);
    // Posts the body to the URL as callService does; the callback gets the response alone,
    // for a caller that reads the reply text its own way.
    using ResponseCallback = std::function<void(engine::network::HttpResponse* response)>;
    void post(const std::string& url, std::string body, ResponseCallback callback);
    // A reply's bytes as text, up to the first NUL.
    static std::string replyText(engine::network::HttpResponse* response);
    // The fixed token of the login and of the offline-install upgrade.
    static std::string& clientToken();

#define SERVER_DATA_MEMBERS(Type, name, start, map, key, read, floor) Type _##name{};
    SERVER_DATA_SETTINGS(SERVER_DATA_MEMBERS)
#undef SERVER_DATA_MEMBERS

    std::vector<SentCall> _sentCalls;
    // Held until the network returns; the poll that runs it comes with the transport.
    // The two waiting slots: for the network and for the player's id. Each keeps every
    // call parked in it, in order, so that nothing waiting is lost.
    enum Slot { kNetworkSlot = 0, kUserIdSlot = 1 };
    // Taken by value and moved in: a spin parked offline copies its closure no further.
    void park(Slot slot, std::function<void()> action);
    // A game request: the player's id and, unless told otherwise, the session token, then
    // the request's own keys, as sealed JSON to the server base URL plus the path.
    // A request of a resend kind whose exchange fails in a way that kind allows is held, in
    // the order it was first sent, and sent again once the server answers; while any is held,
    // later ones of a resend kind queue behind it, so the server sees them in order.
    // An absolute update of a record column waits while another request that changes it is
    // on the wire, and a credit of it while an absolute update of it is, since parallel
    // connections may deliver two in either order: the server would keep an older balance, or
    // add a credit that the newer balance already holds.
    void sendGameRequest(const std::string& path, engine::ValueMap body, ServiceCallback callback,
                         bool withSessionToken = true, Resend resend = Resend::Never,
                         std::vector<std::string> replaces = {},
                         std::vector<std::string> changes = {});
    void dispatch(HeldRequest request);
    void putOnWire(HeldRequest request, bool probe);
    void hold(HeldRequest request);
    void scheduleResend();
    void resendHeld();
    // Sorted by order; the first is the next one tried.
    std::deque<HeldRequest> _held;
    // Counted across clients: a reply to a request of the client before, delivered to the one
    // that replaced it, must not pass for one of the new client's own.
    static uint64_t s_nextOrder;
    // A held request is on the wire to see whether the server answers again.
    bool _probeOut = false;
    bool changeMustWait(const HeldRequest& request) const;
    // A request of a column on the wire keeps it back.
    bool blockedOnWire(const HeldRequest& request) const;
    void waitForChange(HeldRequest request);
    // The reply of the request of that order came: what waited for it goes on.
    void changeAnswered(const std::vector<std::string>& columns, uint64_t order);
    // The requests on the wire that change each column: their order, and whether absolute.
    std::multimap<std::string, std::pair<uint64_t, bool>> _changesOnWire;
    // In the order they were made; no absolute update sets only columns that a later absolute
    // update sets too.
    std::deque<HeldRequest> _changesWaiting;
    void pollSlot(Slot slot);
    bool slotReady(Slot slot) const;
    std::vector<std::function<void()>> _parked[2];

  public:
    // What the bonuses, challenges, bonus games, piggy bank and offers tell the server. The
    // features credit and show their coins themselves; only the piggy bank and the offers
    // read a reply.
    void collectBonus(std::string bonus_type, int64_t coins);
    void updateChallengesStr(std::string daily_challenges_string, bool isToUpdate);
    void callDealNoDealService(std::string action, int64_t coins);
    void callDealNoDealPaidChipsService(int64_t chips);
    // The reply acts on the screen that runs when it comes, and only if it is still the
    // kind of screen the request left.
    void updateDataPiggyInitOnServer();
    // The callback runs once per exchange, with the reply or the null value.
    using OfferCallback = std::function<void(const engine::Value& reply)>;
    void hitServerWithCodeAndCallBack(OfferCallback callback, std::string offer_id, int code);

    // Selling rules.
    void setMachineFactorAndWinStrategy();
    bool doShowSpecialOfferPop(bool random);
    // Machine data and spin reports.
    using ReplyCallback = std::function<void(const engine::Value& reply)>;
    // Asks for a machine's record; the callback gets the reply of a successful exchange. A
    // failed exchange is asked once more when retry is set.
    void loadSlotData(int machineCode, ReplyCallback callback, bool isReload, bool retry);
    // Reports one finished spin; the callback gets the reply when it is a map.
    void updateReelSpin(uint64_t win, int payoutLevel, int win10x, ReplyCallback callback,
                        int64_t totalBet, int extraRound);
    // A reply callback for the machine of that code: it reaches the machine layer that shows
    // when the reply comes, and does nothing when another screen or machine shows then.
    static ReplyCallback forShowingMachine(int machineCode,
                                           void (GameScene::*handler)(const engine::Value&));
    // The report's ten-times flag: 1 when the win is ten times the total bet or more; 0 for a
    // total bet of 0, which has no multiple.
    static int tenTimesWinFlag(uint64_t win, int64_t totalBet);
    // The server's name of a payout level; an unknown level is the lowest.
    static const char* payoutArrayName(int payoutLevel);

    // Offline-install upgrade: the old install's player as "app/offline/upgrade" takes it.
    static engine::ValueMap offlineInstallBody(const ServerData& server, bool facebookLogin);

    // Receipt verification. The second attempt goes here: an absolute address on the
    // operator's verification service, whose host is a build setting
    // (SLOTS_EMERGENCY_RECEIPT_HOST) that a host may replace.
    std::string emergencyReceiptUrl = emergencyReceiptUrlOn(defaultEmergencyReceiptHost());
    static std::string emergencyReceiptUrlOn(const std::string& host);
    static std::string defaultEmergencyReceiptHost();

  private:
    // Whether one purchase's coins were credited; shared by that verification's attempts
    // only, so overlapping verifications never see each other's state.
    using CreditState = std::shared_ptr<bool>;
    void verifyReceipt(engine::ValueMap purchase, int attempt, CreditState credited);
    void receiptReply(const engine::Value& reply, engine::ValueMap purchase, int attempt,
                      CreditState credited, const std::string& session);
};
