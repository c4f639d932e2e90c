#pragma once

#include <string>

#include "engine/ui/Button.h"

const int FAVOURITE_TOGGLE_TAG = 2375;
const int FAVOURITE_BUTTON_TAG = FAVOURITE_TOGGLE_TAG;

// The favourite toggle on a machine button: a tap adds the machine to the player's favourites
// or takes it out, and the server is told. While the machine's pack is not on the device it
// shows a download mark and takes no taps.
class FavriteButton : public engine::ui::Button {
  public:
    static FavriteButton* create(int machineCode, int listIndex = 0, bool isFavourite = false);
    bool init() override;

    // The picture of the current state; a machine without its pack shows the download mark.
    void setIcon();
    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // The picture of the state it shows.
    const std::string& getImage() const { return image; }

    virtual int getiCode() const { return iCode; }
    virtual void setiCode(int value) { iCode = value; }
    virtual bool getenable() const { return enable; }
    virtual void setenable(bool value) { enable = value; }
    virtual bool getisDownloadble() const { return isDownloadble; }
    virtual void setisDownloadble(bool value) { isDownloadble = value; }

    FavriteButton(int machineCode, int listIndex, bool isFavourite);

  private:
    void showImage(const char* file);

    int iCode = 0;
    bool enable = false;
    bool isDownloadble = false;
    [[maybe_unused]] int listIndex = 0;  // kept, never read
    std::string image;
};
