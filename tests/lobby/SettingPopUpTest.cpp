/*
 * Drives the settings popup the way the lobby opens it: the fixture stores the two settings,
 * builds a lobby, presses the top bar's settings button and finds the popup by its tag. The tests
 * then hand buttons straight to the popup's callback and read the results from the saved record,
 * the button overlays, the logged server, audio and url calls, and the showing-screen flag. Sound
 * starts on and music off, and the expected values build on that.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/MenuItem.h"
#include "lobby/SettingPopUp.h"
#include "lobby/TopBarLayer.h"
#include "tests/support/LobbySceneTest.h"

namespace {

class SettingPopUpTest : public testing_support::LobbySceneTest {
  protected:
    void SetUp() override {
        LobbySceneTest::SetUp();
        record = QMUserDefault::getInstance();
        // Stored before the popup opens, so that its first overlays can be checked against them.
        // The two values differ so that a mix-up of the settings shows.
        record->setBoolForKey("sound", true);
        record->setBoolForKey("music", false);
        lobby = builtLobby();
        // Lowered before the press, so the raised flag the first test sees must come from opening
        // the popup.
        app->setshowingScreen(false);
        lobby->topBar->menuCloseCallback(lobby->topBar->settingsButton);
        popup = dynamic_cast<SettingPopUp*>(lobby->getChildByTag(SETTING_POPUP_TAG));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use popup
        // without a null check.
        ASSERT_NE(popup, nullptr);
    }
    engine::MenuItem* button(int tag) {
        return findItem(popup, tag);
    }
    // Searches depth first and tests a child before its own children, so a button is found ahead
    // of the overlay inside it that shares its tag. The start node itself is not tested.
    static engine::MenuItem* findItem(engine::Node* node, int tag) {
        for (engine::Node* child : node->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItem*>(child);
            if (item && item->getTag() == tag) return item;
            if (engine::MenuItem* found = findItem(child, tag)) return found;
        }
        return nullptr;
    }
    // The overlay is a child of the button under the button's own tag, and it shows while the
    // setting is off. Neither lookup is checked, so pass a tag that has both.
    bool overlayShows(int tag) { return button(tag)->getChildByTag(tag)->isVisible(); }
    void press(int tag) { popup->settingMenuCB(button(tag)); }
    bool played(const std::string& op) {
        for (const auto& call : engine::AudioEngine::calls())
            if (call.op == op) return true;
        return false;
    }

    QMUserDefault* record = nullptr;
    Lobby* lobby = nullptr;
    SettingPopUp* popup = nullptr;
};

TEST_F(SettingPopUpTest, TheTopBarOpensItOnItsParent) {
    EXPECT_TRUE(app->getshowingScreen());
    EXPECT_EQ(popup->getLocalZOrder(), TOP_BAR_POPUP_Z);
    EXPECT_FALSE(overlayShows(SOUND_BUTTON_TAG));
    EXPECT_TRUE(overlayShows(MUSIC_BUTTON_TAG));
    EXPECT_NE(button(FACEBOOK_LOGIN_BUTTON_TAG), nullptr);
}

TEST_F(SettingPopUpTest, TogglesMarkTheSettingAndSendBothValues) {
    struct Step {
        int tag;
        bool sound, music;
    };
    // The rows run on from each other, starting at sound on and music off. Each flips one setting
    // and lists both values after the press; the fourth ends back at the start.
    const Step steps[] = {{SOUND_BUTTON_TAG, false, false},
                          {MUSIC_BUTTON_TAG, false, true},
                          {SOUND_BUTTON_TAG, true, true},
                          {MUSIC_BUTTON_TAG, true, false}};
    for (const Step& s : steps) {
        // Emptied on each pass, so the single update expected below belongs to this press.
        ServerData::getInstance()->clearSentCallsForTest();
        press(s.tag);
        EXPECT_EQ(record->getBoolForKey("sound"), s.sound);
        EXPECT_EQ(record->getBoolForKey("music"), s.music);
        EXPECT_EQ(overlayShows(SOUND_BUTTON_TAG), !s.sound);
        EXPECT_EQ(overlayShows(MUSIC_BUTTON_TAG), !s.music);
        const engine::ValueMap& custom = userDataInfo::getInstance()->custom_data;
        EXPECT_EQ(custom.at("sound").asBool(), s.sound);
        EXPECT_EQ(custom.at("music").asBool(), s.music);
        EXPECT_EQ(serverCalls("updateCustomDataOnServer"), 1);
    }
}

TEST_F(SettingPopUpTest, MusicOnStartsTheMachineMusic) {
    // Drops the calls logged while the lobby and popup were being built, so a match must come from
    // the press.
    engine::AudioEngine::clearCalls();
    press(MUSIC_BUTTON_TAG);
    EXPECT_TRUE(played("playMusic") || played("playEffect"));
}

TEST_F(SettingPopUpTest, AfterCloseEveryPressIsIgnoredUntilItGoes) {
    // Keeps the popup alive once its parent lets go of it, so getParent can still be read below.
    // The release at the end balances this.
    popup->retain();
    press(2202);
    EXPECT_TRUE(popup->isClosing());
    press(SOUND_BUTTON_TAG);
    EXPECT_TRUE(record->getBoolForKey("sound")) << "ignored while closing";
    // A second close press during the closing must not upset the removal that follows.
    press(2202);
    advance(0.25);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_FALSE(app->getshowingScreen());
    popup->release();
}

TEST_F(SettingPopUpTest, LoginAsksTheJavaSideAndStaysOpen) {
    press(FACEBOOK_LOGIN_BUTTON_TAG);
    EXPECT_EQ(sent("loginButtonClicked"), 1);
    EXPECT_EQ(lobby->getChildByTag(SETTING_POPUP_TAG), popup);
    EXPECT_TRUE(app->getshowingScreen());
}

TEST_F(SettingPopUpTest, TheFanPageFallsBackToItsWebAddress) {
    ServerData::getInstance()->fbAppPageId = "12345";
    engine::Application* application = engine::Application::getInstance();
    ASSERT_NE(application, nullptr);
    // With openUrl answering false, the page address for the app counts as not opened and the web
    // address is tried next, which makes two logged urls for one press.
    application->setOpenUrlAnswer(false);
    size_t before = application->openedUrls().size();
    press(FAN_PAGE_BUTTON_TAG);
    ASSERT_EQ(application->openedUrls().size(), before + 2);
    EXPECT_EQ(application->openedUrls()[before], "fb://page/12345");
    EXPECT_EQ(application->openedUrls()[before + 1], SettingPopUp::fanPageWebAddress + "12345");
    // The application object is shared, so its answer is put back for later tests.
    application->setOpenUrlAnswer(true);
}

}  // namespace
