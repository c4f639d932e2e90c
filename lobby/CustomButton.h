#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "lobby/MachineReleaseRules.h"

class JackPot;
class Lobby;
class ResourcesDownloader;
class ZXJackPot;

namespace engine {
class Label;
class Scene;
class Sprite;
namespace ui {
class LoadingBar;
}
}  // namespace engine

const int DOWNLOAD_OVERLAY_TAG = 2324;
const int MACHINE_ANIMATION_TAG = 8888;
const int JACKPOT_LABEL_TAG = 2336;
const int UNAVAILABLE_MARK_TAG = 1010;

// The machines whose assets ship inside the app, by folder name; a machine counts as shipped
// when its folder name occurs in the text.
extern const char* const MACHINE_ON_CLIENT;

// A machine's button in the lobby's list, and the machine factory that opens a machine by its
// code. Its look, jackpot labels and marks live here; the release and the opening of the
// machine in CustomButtonOpening.cpp.
class CustomButton : public engine::ui::Button {
  public:
    // The machine's scene; none for a code without a machine class.
    static engine::Scene* getScene(int machineCode);
    // Whether the factory has a scene for the code, without making one.
    static bool hasScene(int machineCode);
    // Tests: the factory gives no scene for this code, as for a machine without a class
    // (0: it withholds none).
    static void withholdScene(int machineCode);
    static CustomButton* create(int machineCode, int listIndex = 0, bool locked = false,
                                bool isFavourite = false);

    bool init() override;
    void setIcon();
    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // What a release would do now.
    MachineReleaseRules::Outcome releaseOutcome() const;
    void changeScene();
    // The leading version of "server_machine_unavailable"; -1 when it is empty.
    static float getVersionForAvailiblity();

    void setLockClickAnim();
    void setunAvailableIcon();
    void setAnimState(bool on);
    void setDownloadingAnim();
    void updateDownloaderState(float percent);
    void resetDownloadingAnim();
    void checkAndSetJackPotLabel();

    // Its assets ship in the app, or its pack was unpacked whole.
    bool machineOnDevice() const;
    bool isShipped() const;
    bool isLocked() const { return locked; }
    int getListIndex() const { return listIndex; }
    bool getIsFavourite() const { return isFavourite; }
    ResourcesDownloader* getDownloader() const { return downloader; }
    // Takes ownership; a download already kept is retired.
    void setDownloader(ResourcesDownloader* value);

    virtual JackPot* getjackPot() const { return jackPot; }
    virtual void setjackPot(JackPot* value) { jackPot = value; }
    virtual ZXJackPot* getzXjackPot() const { return zXjackPot; }
    // Retains the shared jackpot.
    virtual void setzXjackPot(ZXJackPot* value);
    virtual int getiCode() const { return iCode; }
    virtual void setiCode(int value) { iCode = value; }

    ~CustomButton() override;
    CustomButton(int machineCode, int listIndex, bool locked, bool isFavourite);

    // Not owned: parts of the button's node tree while they show.
    engine::Sprite* lockSprite = nullptr;
    engine::Label* lockLabel = nullptr;
    engine::ui::LoadingBar* downloadBar = nullptr;
    engine::Label* downloadLabel = nullptr;

  private:
    // The downloader goes on the next frame: it may be the one whose handler runs now.
    void retireDownloader();
    void fadeBackAfterMark(const std::function<void()>& beforeResume);

    int iCode = 0;
    int listIndex = 0;
    bool locked = false;
    bool isFavourite = false;
    ResourcesDownloader* downloader = nullptr;  // owned
    JackPot* jackPot = nullptr;                 // owned
    ZXJackPot* zXjackPot = nullptr;             // the shared per-bet jackpot; retained
};
