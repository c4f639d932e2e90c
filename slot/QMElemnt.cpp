#include "slot/QMElemnt.h"

QMElemnt::QMElemnt(int machineCode, int elementCode, int elementIndex, int lane)
    : machineCode(machineCode), lane(lane), ECode(elementCode), ElementIndex(elementIndex) {}

QMElemnt::~QMElemnt() = default;

QMElemnt* QMElemnt::createElement(int machineCode, int elementCode, int elementIndex, int lane) {
    auto* element = new QMElemnt(machineCode, elementCode, elementIndex, lane);
    if (!element->init()) {
        delete element;
        return nullptr;
    }
    element->autorelease();
    return element;
}

QMElemnt* QMElemnt::create(int machineCode, int elementCode, int elementIndex, int lane) {
    return createElement(machineCode, elementCode, elementIndex, lane);
}

bool QMElemnt::init() {
    return engine::Sprite::init();
}

void QMElemnt::animateNow() {}

void QMElemnt::animCB(engine::Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
}
