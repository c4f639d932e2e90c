#include "lobby/TopBarLayer.h"

#include "app/GameManager.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/ProgressTimer.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/StringFormat.h"
#include "engine/gaf/GAFObject.h"

namespace {
const int kAnimationChildTag = 1;
}

TopBarLayer* TopBarLayer::create(bool inLobby) {
    return engine::createAndInit<TopBarLayer>(inLobby);
}

bool TopBarLayer::init(bool inLobby) {
    if (!engine::Layer::init()) return false;
    _inLobby = inLobby;
    setTag(TOP_BAR_TAG);
    QMCAppHelper* helper = QMCAppHelper::getInstance();

    coinLabel = engine::Label::create();
    addChild(coinLabel);
    updateUserCurrentCoins(0);

    engine::Node* levelBox = helper->getSprite("lobby/TopBar/progress_bar_bg.png", "");
    addChild(levelBox);
    levelProgress =
        engine::ProgressTimer::create(helper->getSprite("lobby/TopBar/progress_bar.png", ""));
    levelProgress->setType(engine::ProgressTimer::Type::BAR);
    levelProgress->setBarChangeRate(engine::Vec2(1, 0));
    levelProgress->setMidpoint(engine::Vec2(0, 0.1f));
    levelBox->addChild(levelProgress, 50, 1);
    levelStar = helper->getSprite("lobby/TopBar/starLevel.png", "");
    levelBox->addChild(levelStar, 51);
    levelLabel = engine::Label::create();
    levelLabel->setString(engine::StringFormat::format(
        "Level %d", QMUserDefault::getInstance()->getIntegerForKey("level")));
    levelBox->addChild(levelLabel, 100);
    return true;
}

void TopBarLayer::updateUserCurrentCoins(float) {
    if (!coinLabel) return;
    // The stored total as it stands: the label never resets a capped one.
    coinLabel->setString(
        GameManager::getCurrencyFormatOfNumber(GameManager::getInstance()->getTotalChips()));
}

engine::Vec2 TopBarLayer::coinFlyTarget() const {
    engine::Node* mark = coinIcon ? coinIcon : static_cast<engine::Node*>(coinLabel);
    if (!mark || !mark->getParent()) return convertToWorldSpace(engine::Vec2());
    return mark->getParent()->convertToWorldSpace(mark->getPosition());
}

void TopBarLayer::setBuyPages(int) {}

void TopBarLayer::removeUpdator() {}

void TopBarLayer::resetGrandWheel() {}

void TopBarLayer::addSurpiseBonusCoinsLbl(uint64_t) {}

void TopBarLayer::scheduleDealTimer() {}

void TopBarLayer::piggyPlaySequence(const std::string& name) {
    if (!piggyButton || name.empty()) return;
    if (name == "piggy_disable") piggyButton->setEnabled(false);
    if (name == "piggy_enable") piggyButton->setEnabled(true);
    playPiggySequence(piggyButton, name);
}

bool TopBarLayer::playPiggySequence(engine::Node* item, const std::string& name) {
    if (!item) return false;
    auto* animation = dynamic_cast<engine::GAFObject*>(item->getChildByTag(kAnimationChildTag));
    if (!animation) return false;
    animation->playSequence(name, true);
    animation->start();
    return true;
}
