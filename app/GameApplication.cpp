/*
 * Drives the game from launch to teardown and holds the state that the lobby, the machines and the
 * popups share. Launch fits the view, resets the session state, preloads sounds and opens the
 * lobby; pausing stamps two clocks, and resuming reads both to catch up the tournaments and the
 * bonus timer. Rewards, the closing of a deal and resume look up the layer now showing by its tag
 * and act on the lobby or on the machine. Sounds go by number through one entry that checks the
 * player's switches first, then picks music, a stop or an effect. Chips and stored times pass
 * through thin wrappers over the managers and the device store.
 */
#include "app/GameApplication.h"

#include <algorithm>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/BonusTimer.h"
#include "app/GameManager.h"
#include "app/JavaBridge.h"
#include "app/NDKManager.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/YQUtils.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "engagement/JXNotificationsHandler.h"
#include "engagement/QMTournament.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NumberConvert.h"
#include "engine/RefString.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "engine/View.h"
#include "engine/network/Downloader.h"
#include "lobby/CustomButton.h"
#include "lobby/LayerTags.h"
#include "lobby/PopUps.h"
#include "lobby/TopBarLayer.h"
#include "server/RemoteSprite.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"
#include "slot/JackPot.h"
#include "slot/ZXJackPot.h"
#include "store/AdvertiseHandler.h"
#include "store/IAPHandler.h"
#include "store/InstantDealPopup.h"
#include "store/ZXKDeal.h"

namespace {

// An id minus this is its slot, the index into the name table, the kinds and the effect handles:
// 1011 gives slot 10, "coins_notif".
const int kFirstSoundId = 1001;
const int kTableSounds = 86;
const int kStopAllEffects = 1090;
const int kStopMusic = 1091;
const int kCoinsNotifSound = 1011;
// Holds the second of the day at which the app was paused. An absent or empty value means no
// absence is waiting to be caught up, so launch and resume both delete it.
const char* const kTimeFromBackground = "time_from_background";

// Fixed 25-byte fields, as the sound files were named on the device.
const char kSoundNames[kTableSounds][25] = {
    "ambience_back",
    "ambience",
    "reel_stop",
    "excitement",
    "btn_click",
    "flash",
    "slide_1",
    "slide_2",
    "slide_3",
    "coins",
    "coins_notif",
    "coin_more",
    "hugeWinCoins",
    "bigWinCoins",
    "big_win_sound",
    "grandWinCoins",
    "hugeWinCoins_tone",
    "bigWinCoins_tone",
    "grandWinCoins_tone",
    "reverse",
    "bonus_bg",
    "wheel",
    "bonusWin",
    "bonusPop",
    "wild",
    "xxWild",
    "reverse",
    "respinRoll",
    "fSpin",
    "fSpinFirstReelExcitment",
    "spinTillWin",
    "ZXKFire",
    "iceFreezing",
    "jackpotWin",
    "megaWin",
    "HalloweenBgSound",
    "paidWheelBG",
    "paidWheelSpin",
    "wheelBonus",
    "wheelBonusShort",
    "compansateBg_0",
    "compansateBg_1",
    "compansate_Spin",
    "compansate_Win",
    "iconWheelSpin0",
    "iconWheelSpin1",
    "iconWheelSpin2",
    "XtreamPays",
    "MagicFreeSpinCoins",
    "FREE_SPINS",
    "SPECIALDEAL",
    "JACKPOTWINV",
    "qmt_jackpot_grand",
    "qmt_jackpot_major",
    "qmt_jackpot_minor",
    "qmt_jackpot_mini",
    "qmt_respins_awarded",
    "qmt_jackpot_win_sound",
    "powerReSpinIcon",
    "piggy_bank_bg",
    "piggy_break",
    "piggy_entry_board",
    "piggy_entry_break_for",
    "piggy_entry_pig",
    "piggy_slide",
    "GiftBoxOpen",
    "missionOpen",
    "dealnodealIntro",
    "dealnodealbg",
    "dealreelExcitement",
    "dealreel_normal",
    "dealMachineSelection",
    "dealMachineAppearance",
    "dealSideBoardEntry",
    "dealmultiappearance",
    "dealergirlappearance",
    "dealreelStop",
    "dealhandle",
    "qmt_congratulations",
    "popUpScale",
    "lottoBgMusic",
    "lottoBallSelect",
    "lottoIntroSFX",
    "lottoResultSFX",
    "lottobutton",
    "lotto_glass_ball landing",
};

// Ids that play as the one music track instead of as effects. jukeBox looks their names up before
// its range check and ignores customPath for them, so an id added here must lie within the table,
// 1001 to 1086.
constexpr int kMusicIds[] = {1001, 1002, 1021, 1024, 1025, 1037, 1041,
                             1042, 1060, 1069, 1070, 1071, 1081};
// Effects that follow the "sound" switch. An effect left out of this list follows the "music"
// switch instead.
constexpr int kSoundSwitchIds[] = {1003, 1005, 1072, 1077, 1078};

// Which switch gates a sound and whether it is music, by slot: asked at every sound.
constexpr uint8_t kBySoundSwitch = 1, kIsMusic = 2;
// Folds the two lists into one byte per slot while compiling, so a sound costs one array read
// instead of two searches. An id whose slot falls outside the array stops the build, since a
// constant expression may not write out of bounds.
struct SoundKinds {
    uint8_t of[GameApplication::kSoundSlots] = {};
    constexpr SoundKinds() {
        for (int id : kSoundSwitchIds) of[id - kFirstSoundId] |= kBySoundSwitch;
        for (int id : kMusicIds) of[id - kFirstSoundId] |= kIsMusic;
    }
};
constexpr SoundKinds kSoundKinds;

// Ids outside the slots are neither: music's switch gates them.
uint8_t soundKind(int id) {
    // 1113 gives slot 112, the last one; 1114 gives 113 and so reads as 0, as does an id below
    // 1001.
    const int slot = id - kFirstSoundId;
    return slot >= 0 && slot < GameApplication::kSoundSlots ? kSoundKinds.of[slot] : 0;
}

// Does no range check: the caller must pass 1001 to 1086. The longest name has 24 characters,
// which with its closing zero just fills a field.
const char* tableName(int id) {
    return kSoundNames[id - kFirstSoundId];
}

// Runs from 0 to 86399 and starts over at midnight, so a difference of two readings can be
// negative: paused at 23:59:50 (86390) and resumed at 00:00:10 (10) gives -86380. tournamentToFG
// relies on that sign.
int secondsOfDayNow() {
    engine::LocalTime now = engine::Clock::localTime();
    return now.hour * 3600 + now.minute * 60 + now.second;
}

// Null both without a running scene and when the scene has no child with the tag. Callers pass the
// result straight to dynamic_cast, which turns null into null, so one test covers a missing layer
// and one of another type.
engine::Node* runningChild(int tag) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByTag(tag) : nullptr;
}

// A machine has a time-driven jackpot or a per-bet one; the time-driven one wins.
void refreshJackPotAfterPause(JackPot* timed, ZXJackPot* perBet) {
    if (timed)
        timed->setInitialValueAfterForeGround();
    else if (perBet)
        perBet->setInitialValueAfterForeGround();
}

// Odd steps make the counter land on the total less often than a round step would.
uint64_t raisedToOdd(uint64_t step) {
    // 100 becomes 101 and 51 stays. Zero becomes 1, so a count-up cannot stall on an empty step.
    return step % 2 == 0 ? step + 1 : step;
}

}  // namespace

// The engine's current-application pointer is the holder: a new object replaces the last.
void engine::applicationMain() {
    // The old object has to be gone before the new one is made: its destructor tears down the
    // singletons that the new one will use, and deleting null at the first start does nothing.
    delete engine::Application::getInstance();
    new GameApplication();
}

namespace {

// The application object alive and complete; running() answers it without a cast while it is
// the engine's current one, and casts otherwise (while it is made or ended, or another one runs).
GameApplication* s_made = nullptr;

}  // namespace

GameApplication::GameApplication() {
    s_made = this;
}

// The pointer is compared with the engine's current one at each call, so s_made alone is not taken
// as proof that this object is still the running one.
GameApplication* GameApplication::running() {
    engine::Application* current = engine::Application::getInstance();
    if (current && current == s_made) return s_made;
    return dynamic_cast<GameApplication*>(current);
}

GameApplication::~GameApplication() {
    // Cleared before the teardown below, so running() takes the slower cast from here on. The test
    // leaves the entry alone if a later object has already put itself there.
    if (s_made == this) s_made = nullptr;
    engine::AudioEngine::end();
    // The handler is a node that holds itself; its singleton lets it go.
    IAPHandler::destroyInstance();
    // A borrowed pointer, dropped along with the singleton it pointed to.
    purchaseHandler = nullptr;
    ZXKResizer::destroyInstance();
    ServerData::destroyInstance();
    userDataInfo::destroyInstance();
    YQUtils::destroyInstance();
    ZXJackPot::destroyInstance();
    NDKManager::destroyInstance();
    AdvertiseHandler::destroyInstance();
    InstantDealPopup::destroyInstance();
    QMUserDefault::destroyInstance();
    GameManager::destroyInstance();
    BonusTimer::destroyInstance();
    engine::TextureCache::getInstance()->removeAllTextures();
    // Gives back the references taken in initiateTournament; a slot may be null after
    // releaseTournament or when no tournament was handed out.
    for (QMTournament*& tournament : tournaments) {
        if (tournament) tournament->release();
        tournament = nullptr;
    }
    // Plain pointers that hold no reference: the buttons are forgotten here, not freed.
    downloadingButtons.clear();
    downloader.reset();
}

void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    engine::Application::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) director->setOpenGLView(engine::View::create("MyApp"));
    engine::View* view = director->getOpenGLView();
    resizer = ZXKResizer::getInstance();
    // EXACT_FIT stretches the 1024 by 768 design over the whole frame, so the two axes can scale
    // differently. That is why both scales are kept, and why they are read only after this call
    // has set them.
    view->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::EXACT_FIT);
    viewScaleX = view->getScaleX();
    viewScaleY = view->getScaleY();
    resizer->setFinalScaling(engine::Vec2(viewScaleX, viewScaleY));
    // Measured against a 1663 by 768 frame, apart from the design size above: a frame of 3326 by
    // 1536 gives 2 and 2.
    const engine::Size& frame = view->getFrameSize();
    resizer->setIphoneScaling(engine::Vec2(frame.width / 1663.0f, frame.height / 768.0f));
    // Comes before the lobby is made, so the lobby starts with the flags reset and the downloader,
    // the tournaments and the purchase handler in place.
    initApp();
    director->runWithScene(Lobby::createScene(-1));
    changingScene = false;
    log_printf("Start load CONFIG_URL");
    ServerData::getInstance()->loadAppConfigJSONData();
    return true;
}

// Puts the shared flags back to their launch values and then sets up the stores, preloads and
// tournaments. Flags come first, so whatever the later calls read of them is this session's value.
void GameApplication::initApp() {
    promotionOpenedFeature = false;
    showingScreen = false;
    machineOpened = false;
    downloadedMachineButton = 0;
    isBackGround = false;
    largeScreen = false;
    downloadingButtons.clear();

    // A node kept by the director apart from the running scene, so what hangs on it outlives a
    // change of scene.
    engine::Director::getInstance()->setNotificationNode(engine::Node::create());
    NDKManager::getInstance();
    engine::UserDefault* device = engine::UserDefault::getInstance();
    downloader = std::make_unique<engine::network::Downloader>();
    machineResourceRoot = engine::FileUtils::getInstance()->getWritablePath() + "machineResources/";

    havePopUp = false;
    dealShownInSession = false;
    firstLobbyOfLaunch = true;
    instantDealAllowed = true;
    dealOfferedAfterStore = false;
    changingScene = false;
    showHappyHoursPop = false;
    netForGame = false;
    currentMachineCode = 0;

    // Despite its name, the key is true once the first launch is past. The joining version is
    // therefore written a single time and later updates leave it alone.
    if (!device->getBoolForKey("firstTymLaunch", false)) {
        device->setBoolForKey("firstTymLaunch", true);
        std::string version = device->getStringForKey("app_version");
        device->setFloatForKey("userJoiningVersion",
                               engine::NumberConvert::textToFloat(version.c_str()));
    }
    QMUserDefault* record = QMUserDefault::getInstance();
    if (record->getStringForKey("last_played_theme").empty())
        record->setStringForKey("last_played_theme", "Lobby");
    // A stamp left by a run that ended while paused would otherwise be taken off this run's fresh
    // tournament clocks at the next resume.
    device->deleteValueForKey(kTimeFromBackground);
    record->setDoubleForKey("session_count", device->getDoubleForKey("session_count", 0) + 1);
    // These counters and flags describe one session, so they are cleared in the stored record at
    // launch instead of carrying over.
    record->setIntegerForKey("session_bet", 0);
    record->setIntegerForKey("machine_tunning", 0);
    record->setBoolForKey("adv_shown_in_session", false);
    record->setIntegerForKey("showSaleViewCount", 0);

    // Room enough: "sounds/" with the longest table name and ".mp3" takes 35 characters and the
    // closing zero.
    char path[64];
    for (int id : {1001, 1002}) {
        std::snprintf(path, sizeof path, "sounds/%s.mp3", tableName(id));
        engine::AudioEngine::preloadMusic(path);
    }
    engine::AudioEngine::preloadEffect("sounds/bonusWin.mp3");
    // The ids 1028 to 1034 run from "respinRoll" to "jackpotWin", none of them music. The path is
    // built exactly as jukeBox builds it for the folder "sounds/", so the preloaded file is the
    // one later asked for.
    for (int id = 1028; id <= 1034; ++id) {
        std::snprintf(path, sizeof path, "sounds/%s.mp3", tableName(id));
        engine::AudioEngine::preloadEffect(path);
    }

    initiateTournament(0);
    purchaseHandler = IAPHandler::getInstance();
    YQUtils::getInstance()->checkAndSetJackPotData();
    reDownloadFbPic();
    onScreen = true;
}

void GameApplication::reDownloadFbPic() {
    engine::UserDefault* device = engine::UserDefault::getInstance();
    // Players without the Facebook link have no picture to fetch.
    if (!device->getBoolForKey("fb_enabled", false)) return;
    std::string url = "https://graph.facebook.com/" + device->getStringForKey("userFacebookId") +
                      "/picture?width=135&height=135";
    RemoteSprite* picture =
        RemoteSprite::createWithURL(url, "tournament/qmt_person_male.png", false);
    if (!picture) return;
    picture->setProfilePicture(true);
    // Lives until the picture is stored; the sprite then gives this reference up itself.
    picture->retain();
}

// Fills the three slots with tournaments numbered 1 to 3 and marks a round as running. It may be
// called over a round already held, since the old references are given up slot by slot.
void GameApplication::initiateTournament(float) {
    tournamentRunning = true;
    tournamentRoundOver = false;
    for (int i = 0; i < 3; ++i) {
        QMTournament* fresh = QMTournament::getInstance(i + 1);
        // Taken before the old reference is released: should getInstance hand back the object
        // already in the slot, releasing first could destroy it. A null result is stored as it is,
        // hence the null checks elsewhere.
        if (fresh) fresh->retain();
        if (tournaments[i]) tournaments[i]->release();
        tournaments[i] = fresh;
    }
}

// The first slot answers for the three: when it is empty nothing is touched, not even the flags,
// so a second call in a row does nothing. Our own reference keeps a tournament alive while it
// leaves its parent.
void GameApplication::releaseTournament() {
    if (!tournaments[0]) return;
    for (QMTournament*& tournament : tournaments) {
        if (!tournament) continue;
        tournament->removeFromParentAndCleanup(true);
        tournament->release();
        tournament = nullptr;
    }
    tournamentRunning = false;
    tournamentRoundOver = true;
}

void GameApplication::tournamentToBG() {
    setTime(kTimeFromBackground, secondsOfDayNow());
}

// Takes the time spent away off the tournament clocks if the round is still on, and otherwise ends
// the round and has a machine on screen connect to a new one. Without a stamp it does nothing.
void GameApplication::tournamentToFG() {
    engine::UserDefault* device = engine::UserDefault::getInstance();
    if (device->getStringForKey(kTimeFromBackground).empty()) return;
    int64_t away = secondsOfDayNow() - getTime(kTimeFromBackground);
    // Taken once: a later catch-up must not take the same absence off the clocks again.
    device->deleteValueForKey(kTimeFromBackground);

    // The first tournament's clock decides for the three. The round goes on only if more time was
    // left than has passed; an equal amount ends it, and so does a negative absence from a pause
    // across midnight.
    QMTournament* first = tournaments[0];
    if (away >= 0 && tournamentRunning && first &&
        int64_t(first->minutes) * 60 + first->seconds > away) {
        int awayMinutes = int(away / 60);
        int awaySeconds = int(away % 60);
        // Copied before the loop, because its first pass changes this very clock and the later
        // ones must still take the same branch.
        int firstSeconds = first->seconds;
        for (QMTournament* t : tournaments) {
            if (!t) continue;
            // Plain subtraction when no minute has to be borrowed: 5:30 left and 70 seconds away
            // is 1 minute 10, leaving 4:20.
            if (awaySeconds < firstSeconds) {
                t->minutes -= awayMinutes;
                t->seconds -= awaySeconds;
            } else {
                // Borrows a minute: 5:30 left and 100 seconds away is 1 minute 40, so the minutes
                // go down by 2 to 3 and the seconds become 60 - (40 - 30) = 50, leaving 3:50.
                t->minutes -= awayMinutes + 1;
                t->seconds = 60 - (awaySeconds - firstSeconds);
            }
        }
        // Replays the absence in steps of five seconds, so the bots' points move on as they would
        // have in play. 12 seconds away gives two steps, at 12 and at 7; five seconds or fewer
        // give none.
        for (int64_t s = away; s > 5; s -= 5) {
            for (QMTournament* t : tournaments) {
                if (!t) continue;
                t->remainingSeconds -= 5;
                t->ticks += 5;
                t->updateBotsPoints(t->remainingSeconds / 5);
            }
        }
        return;
    }
    // Reached when the round ran out, when the day changed, or when no round was held. The machine
    // on screen is told in each case.
    if (tournaments[0]) releaseTournament();
    if (auto* machine = dynamic_cast<GameScene*>(runningChild(MACHINE_LAYER_TAG))) {
        machine->restartedAfterPause = true;
        // Machine 2003 gets the restart flag but does not connect to a tournament.
        if (machine->machineCode != 2003) {
            machine->hideWaitingTournament();
            machine->connectingTournament(0);
        }
    }
}

// Stamps the pause twice: the time of day as stored text for the tournaments, and the steady clock
// in memory for the bonus timer, which a change of the device's time does not disturb.
void GameApplication::applicationDidEnterBackground() {
    log_printf("applicationDidEnterBackground");
    isBackGround = true;
    JXNotificationsHandler::getInstance()->scheduleLocalNotifications(true);
    tournamentToBG();
    onScreen = false;
    engine::Director::getInstance()->stopAnimation();
    pauseClockMicros = engine::Clock::steadyMicros();
}

// Brings the layer on screen up to date, then the tournaments, then the bonus timer, and last
// opens a machine whose download finished in the meantime. isBackGround keeps its value until the
// steps that depend on it are done.
void GameApplication::applicationWillEnterForeground() {
    log_printf("applicationWillEnterForeground");
    engine::Director::getInstance()->startAnimation();
    if (isBackGround) JXNotificationsHandler::getInstance()->scheduleLocalNotifications(false);
    // During a scene change the layers may be half built or on their way out, so they are not
    // refreshed.
    if (!changingScene) {
        if (auto* lobby = dynamic_cast<Lobby*>(runningChild(LOBBY_LAYER_TAG))) {
            lobby->addPlists(nullptr, engine::Value());
            for (CustomButton* button : lobby->machineButtons)
                refreshJackPotAfterPause(button->getjackPot(), button->getzXjackPot());
        } else if (auto* machine = dynamic_cast<GameScene*>(runningChild(MACHINE_LAYER_TAG))) {
            machine->addPlists(nullptr, engine::Value());
            refreshJackPotAfterPause(machine->machineJackPot, machine->betJackPot);
        }
    }
    tournamentToFG();
    if (isBackGround) {
        // Subtracted as whole microseconds before the cast: a float has about seven digits and
        // would lose a short absence inside two large clock readings. A difference of 90500000
        // gives 90.5 seconds.
        float away = float(engine::Clock::steadyMicros() - pauseClockMicros) / 1000000.0f;
        BonusTimer::getInstance()->backgroundTimerHandler(away);
        log_printf("_secondsPerFrame = %f ", away);
    }
    isBackGround = false;
    onScreen = true;
    auto* lobby = dynamic_cast<Lobby*>(runningChild(LOBBY_LAYER_TAG));
    // Zero means no machine is waiting. With no lobby on screen the code is kept for a later
    // resume.
    if (lobby && downloadedMachineButton) {
        log_printf("downloadedMachine");
        CustomButton* button = lobby->buttonOf(downloadedMachineButton);
        // Cleared before the machine opens, and also when this lobby has no such button, so the
        // same download does not open a machine again at the next resume.
        downloadedMachineButton = 0;
        if (button) button->changeScene();
    }
}

namespace {

// The sound's file, joined as the 512-byte path buffer it was written into held it.
std::string soundPath(const std::string& folder, const char* name) {
    // 512 bytes less the closing zero. A longer path is cut at its end, so it loses part or all of
    // ".mp3".
    constexpr size_t kLongestPath = 511;
    std::string path;
    path.reserve(folder.size() + std::strlen(name) + 4);
    path.append(folder.c_str()).append(name).append(".mp3");
    if (path.size() > kLongestPath) path.resize(kLongestPath);
    return path;
}

// A sound's file and log line, made at its first play from a folder.
struct SoundText {
    // folder is what the other two were made from and is compared at the next play; line is filled
    // for table sounds and stays empty for custom ones.
    std::string folder, path, line;
};

// Handed out by reference, so the setter writes through it. It starts as true on first use.
bool& soundTextsKept() {
    static bool kept = true;
    return kept;
}

// The text's file made anew, when it has none or another folder's: a made path is never empty,
// it ends in ".mp3" or is a cut 511 bytes long.
[[gnu::noinline]] void remake(SoundText& text, const std::string& folder, const char* name) {
    text.folder = folder;
    text.path = soundPath(folder, name);
}

// Asked at every sound: the kept folder is nearly always the one given.
inline bool refit(SoundText& text, const std::string& folder, const char* name) {
    // The test for an empty path is needed because an unused entry also has an empty folder, and
    // comparing folders alone would take it as made for a folder given as "". True tells the
    // caller that the path is new.
    if (!text.path.empty() && text.folder == folder) return false;
    remake(text, folder, name);
    return true;
}

// A sound given by its whole file but for ".mp3", kept by slot.
const std::string& customPathOf(int slot, const std::string& folder) {
    // Sized once and not resized after that, so the returned reference stays good until the same
    // slot is asked for with another folder. An entry holds one folder: two used in turn under one
    // id are joined anew at each change.
    static std::vector<SoundText> texts(static_cast<size_t>(GameApplication::kSoundSlots));
    SoundText& text = texts[static_cast<size_t>(slot)];
    refit(text, folder, "");
    return text.path;
}

// A sound of the table, kept by id.
const SoundText& namedTextOf(int id, const std::string& folder) {
    static std::vector<SoundText> texts(static_cast<size_t>(kTableSounds));
    SoundText& text = texts[static_cast<size_t>(id - kFirstSoundId)];
    // The log line is rebuilt only along with the path, so the two cannot drift apart. The id must
    // be in the table; jukeBox checks that before calling.
    if (refit(text, folder, tableName(id))) text.line = "strSoundName " + text.path;
    return text;
}

}  // namespace

// Switching off leaves the kept texts where they are, and switching on again reuses those whose
// folder still matches.
void GameApplication::setSoundTextsKept(bool kept) {
    soundTextsKept() = kept;
}

bool GameApplication::areSoundTextsKept() {
    return soundTextsKept();
}

// Settles the cases in a fixed order: the player's switch, music, the two stops, the range check,
// then the effect. Effects leave their handle in the id's slot for jukeBoxStop; music leaves none
// and is stopped through 1091.
void GameApplication::jukeBox(int id, bool loop, const std::string& folder, bool customPath) {
    // The two switches, read at every sound.
    static QMUserDefault::KeptBool soundOn("sound", true), musicOn("music", true);
    const uint8_t kind = soundKind(id);
    if (!((kind & kBySoundSwitch) ? soundOn : musicOn).read()) return;
    if (kind & kIsMusic) {
        engine::AudioEngine::playMusic(soundPath(folder, tableName(id)), loop);
        return;
    }
    if (id == kStopAllEffects) {
        engine::AudioEngine::stopAllEffects();
        return;
    }
    if (id == kStopMusic) {
        engine::AudioEngine::stopMusic();
        return;
    }
    int slot = id - kFirstSoundId;
    // Callers pass no other ids; one from outside the table would read past it.
    bool named = slot >= 0 && slot < kTableSounds;
    // A slot beyond the table is accepted with customPath alone: 1100 is slot 99, past the 86
    // names but within the 113 handles. Without this check it would index past the name table.
    if (slot < 0 || slot >= kSoundSlots || (!customPath && !named)) {
        log_printf("jukeBox: no sound %d", id);
        return;
    }
    if (customPath && soundTextsKept()) {
        effectHandles[slot] =
            engine::AudioEngine::playEffect(customPathOf(slot, folder), loop, 1.0f, 0.0f, 1.0f);
        return;
    }
    if (customPath) {
        effectHandles[slot] =
            engine::AudioEngine::playEffect(soundPath(folder, ""), loop, 1.0f, 0.0f, 1.0f);
        return;
    }
    if (soundTextsKept()) {
        const SoundText& text = namedTextOf(id, folder);
        effectHandles[slot] = engine::AudioEngine::playEffect(text.path, loop, 1.0f, 0.0f, 1.0f);
        // The finished line is written as it stands, sparing the formatting done in the branch
        // below, and reads the same.
        engine::Log::writeLine(text.line);
        return;
    }
    const std::string path = soundPath(folder, tableName(id));
    effectHandles[slot] = engine::AudioEngine::playEffect(path, loop, 1.0f, 0.0f, 1.0f);
    log_printf("strSoundName %s", path.c_str());
}

// Looks the handle up by slot, so it reaches custom sounds as well; an id outside the slots is
// ignored.
void GameApplication::jukeBoxStop(int id) {
    int slot = id - kFirstSoundId;
    if (slot < 0 || slot >= kSoundSlots) return;
    engine::AudioEngine::stopEffect(effectHandles[slot]);
}

// Credits through whichever layer is showing, lobby or machine, and straight to the chips account
// when neither is. The server update and the coin sound follow for the three paths alike.
void GameApplication::assignRewards(uint64_t coins, bool sendToServer, buttonClick click,
                                    bool surprise, ChipsSource source) {
    // The stored chips take the credit first; at the cap nothing counts up or flies.
    if (auto* lobby = dynamic_cast<Lobby*>(runningChild(LOBBY_LAYER_TAG))) {
        // A refused credit leaves the whole method, so neither the server nor the sound hears of
        // it.
        if (!lobby->creditCoins(coins, source, CountUpCaller::Reward)) return;
        if (lobby->isCountingUp()) {
            lobby->setScoreLabel();
            if (lobby->topBar) lobby->topBar->addSurpiseBonusCoinsLbl(coins);
        } else if (surprise) {
            lobby->startCountUp();
            if (lobby->topBar) lobby->topBar->addSurpiseBonusCoinsLbl(coins);
        } else {
            lobby->coinsAnimation(click, coins, false);
        }
    } else if (auto* machine = dynamic_cast<GameScene*>(runningChild(MACHINE_LAYER_TAG))) {
        // The count-up starts from the score before the credit, which makes left equal to coins.
        machine->displayedScore = machine->totalScore;
        uint64_t left = machine->totalScore + coins - machine->displayedScore;
        // Counts up in about ten steps: 1000 coins give 100, raised to 101. Below 20 coins the
        // step is 1, as a tenth would round down to 1 or 0.
        machine->addScore = raisedToOdd(coins >= 20 ? left / 10 : 1);
        setChips(machine->totalScore + coins, source);
        float delay = 0;
        // A count-up already running is not scheduled a second time; it goes on with the new step,
        // and the label with the coins appears without the delay.
        if (machine->isScheduled(schedule_selector(GameScene::updateCoin))) {
            if (machine->topBar) machine->topBar->updateUserCurrentCoins(0);
        } else {
            machine->schedule(schedule_selector(GameScene::updateCoin), machine->winCountInterval);
            delay = 0.53f;
        }
        if (TopBarLayer* bar = machine->topBar) {
            bar->runAction(engine::Sequence::create(
                engine::DelayTime::create(delay),
                engine::CallFunc::create([bar, coins] { bar->addSurpiseBonusCoinsLbl(coins); })));
        }
    } else {
        // A machine that is still loading has no layer yet; the coins are the player's anyway.
        GameManager::getInstance()->chipsAccount().credit(coins, source);
    }
    if (sendToServer) {
        char text[32];
        // The server is sent the new total, not the reward, so this has to come after the credit.
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(getChips()));
        ServerData::getInstance()->updateData("coins", text, "", "singlereplace");
    }
    if (coins > 0) jukeBox(kCoinsNotifSound, false, "sounds/", false);
}

void GameApplication::purchaseNow(int productTag, int pageId) {
    IAPHandler::getInstance()->makePurchase(productTag, pageId);
    SendMessageWithParams("sendCheckInInitiatedAppsflyerEvent", engine::Value());
}

// Closes the deal and lets the popup queue go on. With releasePopup false the panel is kept for
// the next showing; with true it is discarded, at once if the deal is off the screen, otherwise
// when the closing animation ends.
void GameApplication::dealHiding(bool releasePopup) {
    ZXKDeal* deal = ZXKDeal::getInstance();
    auto* machine = dynamic_cast<GameScene*>(runningChild(MACHINE_LAYER_TAG));
    if (machine && !deal->getDealStatus().empty()) {
        if (machine->topBar) machine->topBar->scheduleDealTimer();
    } else if (auto* lobby = dynamic_cast<Lobby*>(runningChild(LOBBY_LAYER_TAG))) {
        if (lobby->topBar) lobby->topBar->scheduleDealTimer();
    }
    // A second call while the close runs only widens it to discarding the panel.
    if (releasePopup) deal->setReleaseOnClose(true);
    engine::Node* panel = deal->dealPanel;
    if (panel && !deal->getParent() && deal->getReleaseOnClose()) {
        // Off the screen there is nothing to animate.
        panel->removeFromParentAndCleanup(true);
        deal->dealPanel = nullptr;
        deal->setReleaseOnClose(false);
    } else if (panel && !deal->isClosing() && deal->getParent()) {
        // Marks the close as under way, so a second call during the animation does not start
        // another one or remove the deal twice.
        deal->setClosing(true);
        deal->setDealOnScreen(false);
        QMCAppHelper::getInstance()->easyBackInAnimToPopup(panel, 0.2f);
        deal->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.2f), engine::CallFunc::create([deal] {
                deal->removeFromParentAndCleanup(true);
                deal->setClosing(false);
                // Read when the animation ends, not when it starts, so a call made in between can
                // still ask for the panel to be discarded.
                if (deal->getReleaseOnClose() && deal->dealPanel) {
                    deal->dealPanel->removeFromParentAndCleanup(true);
                    deal->dealPanel = nullptr;
                }
                deal->setReleaseOnClose(false);
                // Only once the panel is off the screen can its textures go.
                engine::TextureCache::getInstance()->removeUnusedTextures();
            })));
    }
    // Only the touches: the deal's other listeners are not the popup's to drop.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(
        deal, engine::EventListener::Type::TOUCH_ONE_BY_ONE, false);
    // Set again here for the paths that start no animation.
    deal->setDealOnScreen(false);
    showingScreen = false;
    deal->setPurchaseInitiatedFromDeal(false);
    // The lobby's queue goes on past the deal, whichever way it closed, also when a
    // promotion's link opened it over the queue.
    PopUps* popups = PopUps::getInstance();
    // With the deal in the queue, removing its entry is what moves the queue on. The promotion
    // flag is cleared too, so the branch below cannot also act on it at a later close.
    if (std::find(popups->popupQueue.begin(), popups->popupQueue.end(), POPUP_DEAL) !=
        popups->popupQueue.end()) {
        promotionOpenedFeature = false;
        popups->removePopUPIndex(POPUP_DEAL);
    } else if (promotionOpenedFeature) {
        // The deal came from a promotion and has no entry to remove, so the popup at the front of
        // the queue is shown again.
        promotionOpenedFeature = false;
        if (!popups->popupQueue.empty()) popups->showPopUpAccToIndex(popups->popupQueue.front());
    }
}

// Reports from the seventh day on; 6 or fewer send nothing.
void GameApplication::callPlayingDysEvents(int days) {
    if (days <= 6) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", days);
    SendMessageWithParams("sendPlayingDaysAppsflyerEvent",
                          engine::ValueMap{{"AppsFlyerPlayingDays", engine::Value(text)}});
}

int64_t GameApplication::getTime(const char* key) {
    // Wraps as the unchecked reading always did, without overflowing a signed value.
    int64_t result = static_cast<int64_t>(
        YQUtils::readDigitByDigit(engine::UserDefault::getInstance()->getStringForKey(key, "0")));
    // Folds an unset or spent "happy_hours" into -1; other keys return their 0 as it is.
    if (std::string(key) == "happy_hours" && result <= 0) return -1;
    return result;
}

// Writes the decimal text that getTime reads back. Values should be zero or above, because that
// reading knows no sign.
void GameApplication::setTime(const char* key, int64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    engine::UserDefault::getInstance()->setStringForKey(key, text);
}

int GameApplication::getNumberOfDaysFromCreatedday() {
    if (engine::UserDefault::getInstance()->getStringForKey("user_created").empty()) return 0;
    // Whole spans of 86400 seconds, not calendar days: 90000 seconds after creation gives 1. A
    // missing creation time has already returned 0, or the count would run from the start of the
    // epoch.
    return int((engine::Clock::time() - getTime("user_created")) / 86400);
}

engine::RefString* GameApplication::getNumString(uint64_t value, bool flag) {
    return YQUtils::getNumString(value, flag);
}

void GameApplication::setChips(uint64_t chips, ChipsSource source) {
    GameManager::getInstance()->setChips(chips, source);
}

uint64_t GameApplication::getChips() {
    return GameManager::getInstance()->getChips();
}
