#pragma once

#include <string>

#include "engine/Node.h"

class JackPot;
class ResourcesDownloader;
class ZXJackPot;

namespace engine {
class Label;
class ProgressTimer;
class Scene;
class Touch;
}  // namespace engine

const int DOWNLOAD_OVERLAY_TAG = 2324;

// A machine's button in the lobby, and the machine factory that opens a machine by its code.
class CustomButton : public engine::Node {
  public:
    // The machine's scene; none for a code without a machine class.
    static engine::Scene* getScene(int machineCode);
    static CustomButton* create(int machineCode);

    bool init(int machineCode);
    void changeScene();
    void touchEvent(engine::Ref* sender, int type);
    void updateDownloaderState(float percent);
    void resetDownloadingAnim();

    int getiCode() const { return _iCode; }
    JackPot* getjackPot() const { return _jackPot; }
    ZXJackPot* getzXjackPot() const { return _zXjackPot; }
    ResourcesDownloader* getDownloader() const { return _downloader; }
    // Takes ownership; a download already kept is deleted.
    void setDownloader(ResourcesDownloader* downloader);

    ~CustomButton() override;

    // Not owned: parts of the button's node tree while a download shows.
    engine::Label* downloadLabel = nullptr;
    engine::ProgressTimer* loadingBar = nullptr;

  private:
    int _iCode = 0;
    JackPot* _jackPot = nullptr;
    ZXJackPot* _zXjackPot = nullptr;
    ResourcesDownloader* _downloader = nullptr;
};
