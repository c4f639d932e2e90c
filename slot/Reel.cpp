#include "slot/Reel.h"

#include "engine/Sprite.h"

Reel* Reel::create(int machineCode, int lane, int reelType, const int* strip) {
    auto* reel = new Reel();
    reel->setReel(machineCode, lane, reelType, strip);
    if (!reel->init()) {
        delete reel;
        return nullptr;
    }
    reel->autorelease();
    return reel;
}

bool Reel::init() {
    return engine::Node::init();
}

Reel::~Reel() = default;

void Reel::setElementsVec(const std::vector<engine::Sprite*>& list) {
    ElementsVec = list;
}
void Reel::setDispElementsVec(const std::vector<engine::Sprite*>& list) {
    DispElementsVec = list;
}
void Reel::setElementsPosVec(const std::vector<float>& list) {
    ElementsPosVec = list;
}

void Reel::setReel(int code, int lane, int type, const int*) {
    machineCode = code;
    LaneCode = lane;
    reelType = type;
}
void Reel::setPhysicalReel(const int*) {}
void Reel::setBlurReel() {}
void Reel::setWildReel(const int*) {}
void Reel::setWildBlurReel(const int*) {}
void Reel::clearWildReel() {}
void Reel::updateRoll(float) {}
void Reel::updateWildRoll(float) {}
void Reel::stopRolling(bool) {
    Rolling = false;
}
void Reel::setFadeOut(bool) {}
void Reel::setFadeIn() {}
void Reel::setParentScale() {}
void Reel::resetPosition(int) {}
void Reel::startRolling() {
    elapsed = 0;
    Rolling = true;
}
void Reel::reSetElements() {}
std::string Reel::getMString() const {
    return std::string();
}
void Reel::addSprite(engine::Sprite*, float) {}
void Reel::recycleFirst(float) {}
void Reel::moveSprites(float) {}
