#include "lobby/FavriteButton.h"

#include "engine/Ref.h"

FavriteButton* FavriteButton::create(int machineCode) {
    return engine::createAndInit<FavriteButton>(machineCode);
}

bool FavriteButton::init(int machineCode) {
    if (!engine::Node::init()) return false;
    _machineCode = machineCode;
    setTag(FAVOURITE_BUTTON_TAG);
    return true;
}

void FavriteButton::setIcon() {}
