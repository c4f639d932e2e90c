/*
 * Shows a machine's favourite state as a picture and turns a finished tap into a change of the
 * player's list. The constructor takes the starting state, init shows it and wires the taps, and
 * setIcon then looks whether the machine's pack is there. Showing and tapping meet in two flags:
 * enable picks the picture and the direction of the next tap, and isDownloadble blocks taps.
 */
#include "lobby/FavriteButton.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/userDataInfo.h"
#include "engine/FileUtils.h"
#include "engine/Ref.h"
#include "lobby/CustomButton.h"
#include "server/ServerData.h"
#include "slot/MachineFolderNames.h"

namespace {

const char* const kFavourite = "lobby/favouriteimage/qmt_fav_enable.png";
const char* const kNotFavourite = "lobby/favouriteimage/qmt_fav_disable.png";
const char* const kDownloadFirst = "lobby/favouriteimage/download.png";

}  // namespace

FavriteButton::FavriteButton(int machineCode, int index, bool isFavourite)
    : iCode(machineCode), enable(isFavourite), listIndex(index) {}

FavriteButton* FavriteButton::create(int machineCode, int listIndex, bool isFavourite) {
    return engine::createAndInit<FavriteButton>(engine::ctor(machineCode, listIndex, isFavourite));
}

bool FavriteButton::init() {
    if (!engine::ui::Button::init()) return false;
    showImage(enable ? kFavourite : kNotFavourite);
    addTouchEventListener(
        [this](engine::Ref* sender, TouchEventType type) { touchEvent(sender, type); });
    return true;
}

void FavriteButton::showImage(const char* file) {
    image = file;
    loadTextures(file, file, "");
}

void FavriteButton::setIcon() {
    isDownloadble = false;
    showImage(enable ? kFavourite : kNotFavourite);
    const char* folder = machine_folders::nameOf(iCode);
    // A machine without a folder name, or one named in MACHINE_ON_CLIENT, needs no look at the
    // disk and keeps the picture set above.
    if (!folder || std::string(MACHINE_ON_CLIENT).find(folder) != std::string::npos) return;
    GameApplication* app = GameApplication::running();
    std::string root = app ? app->machineResourceRoot : std::string();
    if (engine::FileUtils::getInstance()->isDirectoryExist(root + folder)) return;
    showImage(kDownloadFirst);
    enable = false;
    isDownloadble = true;
}

void FavriteButton::touchEvent(engine::Ref*, TouchEventType type) {
    // A touch reports several phases; acting on ENDED alone makes one tap toggle once.
    if (type != TouchEventType::ENDED || isDownloadble) return;
    std::vector<int>& favourites = userDataInfo::getInstance()->favourite_machines;
    ServerData* server = ServerData::getInstance();
    // The list is asked apart from enable, since the two can differ: with enable false but the
    // code already listed, the picture turns on with no second entry and no ADD sent.
    const bool held = std::find(favourites.begin(), favourites.end(), iCode) != favourites.end();
    if (enable) {
        if (held) {
            favourites.erase(std::remove(favourites.begin(), favourites.end(), iCode),
                             favourites.end());
            server->updatefavouriteMachinesOnServer(std::to_string(iCode), "REMOVE");
        }
        showImage(kNotFavourite);
        enable = false;
        return;
    }
    if (!held) {
        favourites.push_back(iCode);
        server->updatefavouriteMachinesOnServer(std::to_string(iCode), "ADD");
    }
    showImage(kFavourite);
    enable = true;
}
