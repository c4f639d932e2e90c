#include "engagement/QMOnBoardingUI.h"

#include "engine/Ref.h"

namespace {
const int kShrunkMachine = 2003;
}

QMOnBoardingUI* QMOnBoardingUI::create(bool dark) {
    return engine::createAndInit<QMOnBoardingUI>(dark);
}

bool QMOnBoardingUI::init(bool dark) {
    if (!initWithColor(dark ? engine::Color4B(0, 0, 0, 200) : engine::Color4B(0, 0, 0, 0))) {
        return false;
    }
    mainNode = engine::Node::create();
    addChild(mainNode);
    return true;
}

// The missions' texts come with the panel's own screens.
void QMOnBoardingUI::updateToNextTask() {}

void QMOnBoardingUI::setUpUIMultipliers() {
    if (machineCode != kShrunkMachine || !mainNode) return;
    mainNode->setScale(mainNode->getScaleX() - 0.2f, mainNode->getScaleY() - 0.2f);
    mainNode->setPositionX(-mainNode->getContentSize().width / 5);
}
