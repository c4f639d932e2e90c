#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ChipsAccount.h"
#include "engine/Application.h"
#include "lobby/Lobby.h"

namespace engine {
class RefString;
namespace network {
class Downloader;
}
}  // namespace engine

class CustomButton;
class IAPHandler;
class QMTournament;
class ZXKResizer;

// The one application object: launch, pause and resume, the three tournaments, sound by id,
// the reward and purchase entry points, and the flags that popups, lobby and machines share.
class GameApplication : public engine::Application {
  public:
    GameApplication();
    ~GameApplication() override;

    // The application object the engine runs; null when there is none (tests, and at exit).
    static GameApplication* running();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    virtual bool getonScreen() const { return onScreen; }
    virtual void setonScreen(bool value) { onScreen = value; }
    virtual bool getHavePopUp() const { return havePopUp; }
    virtual void setHavePopUp(bool value) { havePopUp = value; }
    virtual float getPrecent() const { return precent; }
    virtual void setPrecent(float value) { precent = value; }
    virtual bool getDealShownInSession() const { return dealShownInSession; }
    virtual void setDealShownInSession(bool value) { dealShownInSession = value; }
    virtual bool getisBackGround() const { return isBackGround; }
    virtual void setisBackGround(bool value) { isBackGround = value; }
    virtual bool getChangingScene() const { return changingScene; }
    virtual void setChangingScene(bool value) { changingScene = value; }
    virtual bool getShowHappyHoursPop() const { return showHappyHoursPop; }
    virtual void setShowHappyHoursPop(bool value) { showHappyHoursPop = value; }
    virtual bool getNetForGame() const { return netForGame; }
    virtual void setNetForGame(bool value) { netForGame = value; }
    virtual bool getshowingScreen() const { return showingScreen; }
    virtual void setshowingScreen(bool value) { showingScreen = value; }

    void initApp();
    // The argument is the scheduler's tick and is not used.
    void initiateTournament(float);
    void releaseTournament();
    void tournamentToBG();
    void tournamentToFG();
    void reDownloadFbPic();

    // Sound by id: 1001-1086 name a table entry, 1087-1089 and 1092-1113 need customPath (folder
    // is then the whole path without ".mp3"), 1090 stops all effects and 1091 the music.
    void jukeBox(int id, bool loop, const std::string& folder, bool customPath);
    // Stops only the latest effect started under the id.
    void jukeBoxStop(int id);
    // A named sound's file and log line kept from its last play from the same folder (the
    // default), or joined anew at every play; the same texts either way.
    static void setSoundTextsKept(bool kept);
    static bool areSoundTextsKept();

    // Credits the coins through the chips account; the screen showing counts them up.
    void assignRewards(uint64_t coins, bool sendToServer, buttonClick click, bool surprise,
                       ChipsSource source = ChipsSource::Reward);
    void purchaseNow(int productTag, int pageId);
    void dealHiding(bool releasePopup);
    void callPlayingDysEvents(int days);
    // The device text under key read digit by digit, without sign or check; a "happy_hours" of
    // 0 or less reads -1.
    int64_t getTime(const char* key);
    void setTime(const char* key, int64_t value);
    int getNumberOfDaysFromCreatedday();
    engine::RefString* getNumString(uint64_t value, bool flag);
    void setChips(uint64_t chips, ChipsSource source = ChipsSource::Set);
    uint64_t getChips();

    static constexpr int kSoundSlots = 113;

    unsigned effectHandles[kSoundSlots] = {};
    bool onScreen = false;
    // The code of a machine whose pack arrived while away or behind a popup; its button in
    // the lobby then showing opens on the next resume. A code, since the lobby that held the
    // button may be gone by then.
    int downloadedMachineButton = 0;
    bool havePopUp = false;
    float precent = 0;
    bool dealShownInSession = false;
    bool isBackGround = false;
    float viewScaleX = 0;
    float viewScaleY = 0;
    ZXKResizer* resizer = nullptr;
    bool promotionOpenedFeature = false;
    std::unique_ptr<engine::network::Downloader> downloader;
    std::string machineResourceRoot;
    // Where the machine being opened loads its assets: empty for the machines in the app.
    std::string machinePath;
    int64_t pauseClockMicros = 0;
    std::vector<CustomButton*> downloadingButtons;
    IAPHandler* purchaseHandler = nullptr;
    bool firstLobbyOfLaunch = false;
    bool machineOpened = false;
    bool instantDealAllowed = false;
    bool dealOfferedAfterStore = false;
    bool changingScene = false;
    bool showHappyHoursPop = false;
    bool netForGame = false;
    bool showingScreen = false;
    int currentMachineCode = 0;
    QMTournament* tournaments[3] = {};
    bool tournamentRunning = true;
    bool tournamentRoundOver = false;
    int DeviceClassCode = 0;
    bool largeScreen = false;
};
