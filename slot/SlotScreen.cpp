#include "slot/SlotScreen.h"

#include "slot/Reel.h"

SlotScreen::SlotScreen(int code) : TotalReels(code == 2011 ? 4 : 3), machineCode(code) {}

SlotScreen::~SlotScreen() = default;

SlotScreen* SlotScreen::create(const int* strip, int machineCode, int layoutVariant,
                               const int* wildData) {
    auto* grid = new SlotScreen(machineCode);
    grid->build(strip, layoutVariant, wildData);
    if (!grid->init()) {
        delete grid;
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

bool SlotScreen::init() {
    return engine::Node::init();
}

void SlotScreen::setResultReel(const std::vector<std::vector<engine::Sprite*>>& list) {
    ResultReel = list;
}
void SlotScreen::setResultReelAncient(const std::vector<std::vector<engine::Sprite*>>& list) {
    ResultReelAncient = list;
}
void SlotScreen::setDisplayedReels(const std::vector<Reel*>& list) {
    DisplayedReels = list;
}
void SlotScreen::setPhysicalReels(const std::vector<Reel*>& list) {
    PhysicalReels = list;
}
void SlotScreen::setBlurReels(const std::vector<Reel*>& list) {
    BlurReels = list;
}
void SlotScreen::setBlurReelsWild(const std::vector<Reel*>& list) {
    BlurReelsWild = list;
}
void SlotScreen::setWildReel(const std::vector<Reel*>& list) {
    WildReel = list;
}

void SlotScreen::build(const int*, int, const int*) {}
void SlotScreen::startRoll(bool) {}
bool SlotScreen::stopARoll(float) {
    return true;
}
void SlotScreen::updateSlot(float) {}
bool SlotScreen::isSlotRunning() {
    return false;
}
void SlotScreen::updateSlotWild(float) {}
void SlotScreen::lightsOff(int, int) {}
void SlotScreen::setReelsDirection(int) {}
bool SlotScreen::isHeld(int, bool) const {
    return false;
}
GameScene* SlotScreen::machine() const {
    return nullptr;
}
