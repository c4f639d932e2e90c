#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/ChipsAccount.h"
#include "engine/Layer.h"
#include "engine/Types.h"
#include "engine/Value.h"

namespace engine {
class Label;
class Node;
class Scene;
}  // namespace engine

class QMUserDefault;

// The chips store with the bet totals, the game's number and text conversions, and the
// watchdog of the link to the game server. It is a layer only so that timers can target it;
// it is created directly and never initialised as one.
class GameManager : public engine::LayerColor {
  public:
    static GameManager* getInstance();
    static void destroyInstance();

    // The balance in coins, held by the chips account: a balance of 10^12 or more is never
    // stored: it is reported, the game's input stops and the Java side is told; one found
    // stored reads back as 1,000,000.
    ChipsAccount& chipsAccount() { return _chips; }
    uint64_t getChips();
    void setChips(uint64_t chips, ChipsSource source = ChipsSource::Set);
    static constexpr uint64_t kChipsCap = ChipsAccount::kCap;
    // Reports the system error, stops the game's input and tells the Java side.
    void refuseChips();
    // Without the cap test, for the top bar's count-up; the next getChips catches a capped one.
    uint64_t getTotalChips();
    void setTotalChips(uint64_t chips, bool sendToServer);

    // Lifetime, session, latest and highest totals, once per spin.
    void setTotalBet(uint64_t totalBet);
    // The lifetime total.
    uint64_t getTotalBet();
    // Any text entry of the record, read as a decimal amount.
    uint64_t getValueForKey(const std::string& key);

    // 1 for a low-end device, 2 otherwise; set by the login.
    int getDeviceClass() const { return _deviceClass; }
    void setDeviceClass(int deviceClass) { _deviceClass = deviceClass; }
    // In megabytes, as the login computed it.
    double getDeviceMemory() const { return _deviceMemory; }
    void setDeviceMemory(double megabytes) { _deviceMemory = megabytes; }

    // The ping watchdog: a tick every server-tuned ping time judges the unanswered pings; eight
    // of them switch to a 0.5 s poll for the network.
    void startPinging();
    void stopPinging();
    void checkForPing(float dt);
    void checkForLastPingResp();
    void onConnectionResume();
    // The server no longer takes the session: a blocking overlay whose Retry logs in again.
    void handleInvalidSession();
    // The login's reply handler calls it on a failed login; a re-login from the overlay then
    // offers Retry again.
    void onLoginFailed();
    // A spinning "loader.png" around the position; with (0, 0) the caller adds it.
    engine::Node* setupLoaderOnScreen(engine::Node* parent, const engine::Vec2& position);

    // "1,234,567"; 0 gives "0".
    static std::string getCurrencyFormatOfNumber(uint64_t n);
    // The same text written into a buffer of kCurrencyTextRoom characters, unterminated, for
    // labels that count up every frame; returns its length.
    static constexpr size_t kCurrencyTextRoom = 26;
    static size_t formatCurrencyInto(char* out, uint64_t n);
    // Whole units with a suffix, truncated: 1,500 gives "1K", 999,999 gives "999K".
    static std::string abbreviateNumber(uint64_t n);
    static std::string trimLeadingZero(const std::string& text);
    // "$" and the abbreviation.
    static std::string getFormattedChipsTitle(uint64_t n);
    // Grouped below 100,000, then "500K", "2M", "1.5M", "1.25M".
    static std::string getBetInThousandFormat(uint64_t n);
    // The largest of size, size - 1, ... whose estimated width fits the label's maximum line
    // width; never below 1, and a width of 0 sets no limit.
    static float getAdjustedFontSizeOfLabel(const engine::Label* label, float size);

    // Pieces between delimiters; a trailing delimiter adds no empty piece.
    static std::vector<std::string> splitOfString(const std::string& text, char delimiter);
    // Runs of delimiters count as one; a piece without digits reads 0.
    static std::vector<int> getIntVectorFromString(char* text, const char* delimiters);
    // Comma-separated; an empty piece reads 0.
    static std::vector<int> extractIntVectorFromSring(const std::string& text);
    // Comma-separated; after the first, only values in [1, 2029) are kept.
    static std::vector<double> extractVectorFromSring(const std::string& text);

    static engine::Value convertStringToValue(const char* json);
    static std::string convertValueToString(const engine::Value& value);

  private:
    GameManager();

    void pollForNetwork(float dt);
    void showReloginOverlay(engine::Scene* scene);
    void reloginOverlayGone();
    void retryLogin(engine::Node* overlay, engine::Node* background);

    QMUserDefault* _record = nullptr;
    ChipsAccount _chips;
    int _deviceClass = 2;
    double _deviceMemory = 0;
    // A 706 put the overlay up and no login has succeeded since.
    bool _sessionRejected = false;
    // Retry was pressed and its login has not answered yet.
    bool _reloginStarted = false;
};
