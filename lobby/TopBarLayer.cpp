// The top bar's build: both layouts, the coin and level boxes, and the final placement.

#include "lobby/TopBarLayer.h"

#include <cstdlib>

#include "app/CustomLabel.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/ProgressTimer.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/StringFormat.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "lobby/BottomBarRules.h"
#include "lobby/TopBarRules.h"
#include "server/ServerData.h"
#include "store/ZXKDeal.h"

namespace {

// The animation and the coin label can share the number 1 because they hang on different parents:
// the animation on an icon or button, the label on the coin box.
const int kAnimationChildTag = 1;
const int kCoinLabelTag = 1;
const int kCoinIconTag = 2;
const char* const kFont = "fonts/TT0504M_.TTF";

// Falls back to a plain label when the fitted one cannot be made, so callers place the result
// without checking it. The plain label ignores the size and the space.
engine::Label* fittedLabel(const std::string& text, float size, const engine::Size& space) {
    if (CustomLabel* label = CustomLabel::createWithTTF(text, kFont, size, space, 10))
        return label;
    engine::Label* plain = engine::Label::create();
    plain->setString(text);
    return plain;
}

}  // namespace

TopBarLayer* TopBarLayer::create(bool inLobby) {
    return engine::createAndInit<TopBarLayer>(inLobby);
}

// The layout flag and the size are stored before createComponent, because the placement code reads
// both. A helper size without width is replaced by the visible size, as nearly every position is a
// fraction of it.
bool TopBarLayer::init(bool inLobby) {
    if (!engine::Layer::init()) return false;
    _inLobby = inLobby;
    calculationSize = QMCAppHelper::getInstance()->getCalculationSize();
    if (calculationSize.width <= 0) calculationSize = engine::Director::getInstance()->getVisibleSize();
    createComponent(inLobby);
    setTag(TOP_BAR_TAG);
    return true;
}

// Gives an amount to add to a scale, not a factor; it is zero on devices of other classes and
// without a running application.
engine::Vec2 TopBarLayer::boost() const {
    GameApplication* app = GameApplication::running();
    if (!app || app->DeviceClassCode != bottombar::kTabletClass) return engine::Vec2(0, 0);
    return app->largeScreen ? engine::Vec2(0.4f, 0.3f) : engine::Vec2(0.3f, 0.2f);
}

// Adds to the scale the node has now, so it must come after the call that sets that scale, and
// each further call adds again. On a tablet without the large screen 0.8 becomes 1.1 across and
// 1.0 up.
void TopBarLayer::boostScale(engine::Node* node) const {
    engine::Vec2 add = boost();
    node->setScaleX(node->getScaleX() + add.x);
    node->setScaleY(node->getScaleY() + add.y);
}

// The animation is an extra: if the node, the asset or its object is missing, the node simply
// stays as it is. It is placed at the node's top left corner. With run false it is attached but
// not started, which leaves the start to playPiggySequence.
void TopBarLayer::decorate(engine::Node* node, const char* file, int tag, int z, bool run) {
    if (!node) return;
    engine::GAFAsset* asset = engine::GAFAsset::create(file);
    engine::GAFObject* animation = asset ? asset->createObject() : nullptr;
    if (!animation) return;
    animation->setPosition(engine::Vec2(0, node->getContentSize().height));
    node->addChild(animation, z, tag);
    if (run) {
        animation->setLooped(true);
        animation->start();
    }
}

// Builds the bar from back to front, and the order matters. Buttons are scaled before their edges
// are measured, the coin box exists before the grand wheel uses its width, and placeFinal comes
// last because it works from the finished positions of the settings button and the level box.
void TopBarLayer::createComponent(bool inLobby) {
    QMCAppHelper* helper = QMCAppHelper::getInstance();
    ZXKResizer* resizer = ZXKResizer::getInstance();
    QMUserDefault* record = QMUserDefault::getInstance();
    const float W = calculationSize.width;
    const float H = calculationSize.height;
    auto click = [this](engine::Ref* sender) { menuCloseCallback(sender); };

    background = helper->createWithSprite(
        inLobby ? "lobby/TopBar/top_bg.png" : "lobby/TopBar/top_bg_2.png", engine::Vec2(0, 0), 0);
    float Hb = background->getContentSize().height;
    container = engine::Node::create();
    container->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    container->setContentSize(background->getContentSize());
    // The container is anchored at its centre, so this sets it flush with the top: with H 720 and
    // a background 100 high the centre is 670 and the bar spans 620 to 720.
    container->setPosition(engine::Vec2(0.5f * W, H - 0.5f * Hb));
    addChild(container, 1);
    background->setPosition(engine::Vec2(0.5f * W, 0.5f * Hb));
    container->addChild(background);
    // The common height for the side buttons and both boxes, 70% of the way up the background.
    rowHeight = 0.7f * Hb;

    // The left place holds the VIP button in the lobby and the way back to the lobby in a machine.
    // Both live in leftButton, so the code below need not ask which one it is.
    if (inLobby) {
        leftButton = helper->createMenuItemAndPosition("lobby/TopBar/vip.png", "lobby/TopBar/vip.png",
                                                       engine::Vec2(0.05f * W, rowHeight), click,
                                                       VIP_BUTTON_TAG, true, false);
        resizer->setFinalScaling(leftButton);
        decorate(leftButton, "lobby/TopBar/vip/vip.gaf", 2218, 1, true);
    } else {
        leftButton = helper->createMenuItemAndPosition(
            "lobby/TopBar/btn_back.png", "lobby/TopBar/btn_back.png",
            engine::Vec2(0.05f * W, rowHeight), click, LOBBY_BUTTON_TAG, false, false);
        resizer->setFinalScaling(leftButton);
    }
    boostScale(leftButton);

    buyButton = helper->createMenuItemAndPosition("lobby/TopBar/btn_buy_full.png",
                                                  "lobby/TopBar/btn_buy_full.png",
                                                  engine::Vec2(0.5f * W, 0.6f * Hb), click,
                                                  BUY_BUTTON_TAG, true, false);
    dealButton = helper->createMenuItemAndPosition("lobby/TopBar/btn_deal.png", "lobby/TopBar/btn_deal.png",
                                                   engine::Vec2(0.5f * W, 0.6f * Hb), click,
                                                   DEAL_BUTTON_TAG, true, false);
    // Moves the button right by half its width so that its left edge meets the middle of the bar:
    // with W 1000 and a width of 120 the centre is 560.
    dealButton->setPositionX(0.5f * W + 0.5f * dealButton->getBoundingBox().size.width);
    dealButton->setVisible(false);
    settingsButton = helper->createMenuItemAndPosition(
        "lobby/TopBar/settings.png", "lobby/TopBar/settings.png", engine::Vec2(0.95f * W, rowHeight),
        click, SETTINGS_BUTTON_TAG, false, false);
    resizer->setFinalScaling(settingsButton);
    boostScale(settingsButton);

    menu = engine::Menu::create();
    menu->setPosition(engine::Vec2(0, 0));
    for (engine::MenuItem* item : {leftButton, buyButton, dealButton, settingsButton})
        menu->addChild(item, 0, item->getTag());
    // Lifts the buy button above the other items, which are all added to the menu at order 0.
    buyButton->setLocalZOrder(10);
    container->addChild(menu, 1);

    coinBox = helper->getSprite("lobby/TopBar/progress_bar_bg.png", "");
    coinBox->setPosition(engine::Vec2(0.24f * W, rowHeight));
    resizer->setFinalScaling(coinBox);
    boostScale(coinBox);
    container->addChild(coinBox, 2);
    engine::Size box = coinBox->getContentSize();
    coinIcon = helper->getSprite("lobby/TopBar/coinSmall.png", "");
    coinIcon->setPosition(engine::Vec2(0, 0.5f * box.height));
    coinBox->addChild(coinIcon, 2, kCoinIconTag);
    coinIconScale = coinIcon->getScale();
    decorate(coinIcon, "lobby/TopBar/coinSmall/coinSmall.gaf", kAnimationChildTag, 1, true);

    levelBox = helper->getSprite("lobby/TopBar/progress_bar_bg.png", "");
    levelBox->setPosition(engine::Vec2(0.79f * W, rowHeight));
    resizer->setFinalScaling(levelBox);
    boostScale(levelBox);
    container->addChild(levelBox, 2);
    engine::Size level = levelBox->getContentSize();
    levelStar = helper->getSprite("lobby/TopBar/starLevel.png", "");
    levelStar->setPosition(engine::Vec2(0, 0.5f * level.height));
    levelBox->addChild(levelStar, 51);
    decorate(levelStar, "lobby/TopBar/starLevel/starLevel.gaf", kAnimationChildTag, 1, true);
    levelProgress = engine::ProgressTimer::create(helper->getSprite("lobby/TopBar/progress_bar.png", ""));
    levelProgress->setType(engine::ProgressTimer::Type::BAR);
    levelProgress->setAnchorPoint(engine::Vec2(0, 0));
    // Growth is limited to the horizontal axis, and the midpoint's x of 0 anchors it at the left
    // edge, so 40 percent shows the left 40 percent of the picture.
    levelProgress->setBarChangeRate(engine::Vec2(1, 0));
    levelProgress->setMidpoint(engine::Vec2(0, 0.1f));
    levelProgress->setPosition(engine::Vec2(0, 0));
    const engine::ValueMap& custom = userDataInfo::getInstance()->custom_data;
    auto bar = custom.find("levelBar");
    // A player whose custom data has no level bar entry yet starts with an empty bar.
    levelProgress->setPercentage(bar == custom.end() ? 0.0f : bar->second.asFloat());
    levelBox->addChild(levelProgress, 50, 1);
    levelLabel = fittedLabel(engine::StringFormat::format("Level %d", record->getIntegerForKey("level")),
                             28, level);
    levelLabel->setPosition(engine::Vec2(0.5f * level.width, 0.5f * level.height));
    levelBox->addChild(levelLabel, 100);

    // The default place of the coin box. placeGrandWheel takes this variable by reference and
    // changes it only when it builds a wheel.
    float coinBoxX = 0.24f * W;
    if (inLobby) {
        // A lobby with a Facebook login builds no piggy button here, which is why the code below
        // tests the pointer before using it.
        if (!ServerData::getInstance()->isFacebookLogin) {
            settingsButton->setPositionX(0.96f * W);
            piggyButton = helper->createMenuItemAndPosition("lobby/TopBar/piggy.png", "lobby/TopBar/piggy.png",
                                                            engine::Vec2(0, rowHeight), click,
                                                            TOP_BAR_PIGGY_BUTTON_TAG, false, false);
        }
    } else {
        piggyButton = helper->createMenuItemAndPosition("lobby/TopBar/piggy.png", "lobby/TopBar/piggy.png",
                                                        engine::Vec2(0, rowHeight), click,
                                                        TOP_BAR_PIGGY_BUTTON_TAG, false, false);
        resizer->setFinalScaling(piggyButton);
        boostScale(piggyButton);
        placeGrandWheel(coinBoxX);
    }
    coinBox->setPositionX(coinBoxX);
    // These two exist only in some layouts, so they join the menu here and not in the loop that
    // fills it.
    if (piggyButton) menu->addChild(piggyButton, 0, TOP_BAR_PIGGY_BUTTON_TAG);
    if (grandWheelButton) menu->addChild(grandWheelButton, 0, GRAND_WHEEL_BUTTON_TAG);

    coinLabel = fittedLabel("", 30, engine::Size(0.78f * box.width, box.height));
    // Anchored at its right end, so a longer total grows to the left, towards the icon. In a box
    // 200 wide the text ends at 186 and may take 156 units, which leaves the first 30 free for the
    // icon.
    coinLabel->setAnchorPoint(engine::Vec2(1, 0.5f));
    coinLabel->setPosition(engine::Vec2(0.93f * box.width, 0.5f * box.height));
    coinBox->addChild(coinLabel, 3, kCoinLabelTag);
    // Called once by hand so that the label does not stay empty until the first tick half a second
    // later.
    updateUserCurrentCoins(0);
    schedule(schedule_selector(TopBarLayer::updateUserCurrentCoins), 0.5f);
    setBuyCoinAndDealAnimaion(false);

    dealLabel = fittedLabel("00:00:00", 23, dealButton->getContentSize());
    engine::Size deal = dealButton->getContentSize();
    dealLabel->setPosition(engine::Vec2(0.48f * deal.width, 0.36f * deal.height));
    dealButton->addChild(dealLabel, 5);
    // Both buttons get their final scale before correctBuyItemPositionAndFrames arranges them.
    for (engine::MenuItem* item : {dealButton, buyButton}) {
        resizer->setFinalScaling(item);
        boostScale(item);
    }
    if (ZXKDeal::getInstance()->getCanSetDeal()) {
        dealButton->setVisible(true);
        correctBuyItemPositionAndFrames(false);
        // Run at once as well as scheduled, so the countdown does not wait a second for its first
        // update.
        updateDeal(0);
        schedule(schedule_selector(TopBarLayer::updateDeal), 1.0f);
    } else {
        dealButton->setVisible(false);
        correctBuyItemPositionAndFrames(true);
    }
    placeFinal();
}

// A machine's grand wheel shows while its target stands; the coin box then moves right.
void TopBarLayer::placeGrandWheel(float& coinBoxX) {
    QMUserDefault* record = QMUserDefault::getInstance();
    int target = record->getIntegerForKey("grand_wheel_spin_to_make");
    // With no target there is no wheel: the button is not created and the caller's coin box
    // position stays as it was.
    if (target == 0) return;
    QMCAppHelper* helper = QMCAppHelper::getInstance();
    const float W = calculationSize.width;
    grandWheelButton = helper->createMenuItemAndPosition(
        "GameButtons/BottomButtons/grandWheelButton.png", "GameButtons/BottomButtons/grandWheelButton.png",
        engine::Vec2(0, rowHeight), [this](engine::Ref* sender) { menuCloseCallback(sender); },
        GRAND_WHEEL_BUTTON_TAG, false, false);
    ZXKResizer::getInstance()->setFinalScaling(grandWheelButton);
    grandWheelButton->setScale(0.9f);
    // Measured after the scale is set, because the bounding box includes it. If the left button
    // ends at 100 and the wheel is 80 wide, its centre goes to 145, which leaves a gap of 5.
    float width = grandWheelButton->getBoundingBox().size.width;
    grandWheelButton->setPosition(
        engine::Vec2(leftButton->getBoundingBox().getMaxX() + 0.5f * width + 5, rowHeight));
    settingsButton->setPositionX(0.96f * W);
    engine::Sprite* fill = helper->getSprite("GameButtons/BottomButtons/grandWheelButtonFiller.png", "");
    engine::ProgressTimer* filler = engine::ProgressTimer::create(fill);
    filler->setType(engine::ProgressTimer::Type::RADIAL);
    engine::Size size = grandWheelButton->getContentSize();
    filler->setPosition(engine::Vec2(0.5f * size.width, 0.5f * size.height));
    // The target cannot be zero here, thanks to the early return above.
    filler->setPercentage(
        topbar::fillerPercent(record->getIntegerForKey("grand_wheel_spin_count"), target));
    grandWheelButton->addChild(filler, 1, GRAND_WHEEL_FILLER_TAG);
    // Continues the row from the wheel's right edge. If that is 185 and the coin box is 200 wide,
    // the box's centre goes to 185 + 106 + 33 = 324.
    coinBoxX = grandWheelButton->getBoundingBox().getMaxX() + 0.53f * coinBox->getContentSize().width + 33;
}

// Moves the level box to its final place, measures the gap between it and the settings button and
// sets the piggy button by that gap. Without a piggy button the level box goes back to where it
// was, so the move counts only when there is one.
void TopBarLayer::placeFinal() {
    GameApplication* app = GameApplication::running();
    bool tablet = app && app->DeviceClassCode == bottombar::kTabletClass;
    float f = tablet ? 0.26f : 0.24f;
    float k = tablet ? 0.5f : 0.65f;
    const float W = calculationSize.width;
    float before = levelBox->getPositionX();
    // With W 1000 the box is centred at 760, or at 740 on a tablet.
    levelBox->setPositionX(W - W * f);
    float gap = settingsButton->getBoundingBox().getMinX() * settingsButton->getScaleX() -
                levelBox->getBoundingBox().getMaxX() * levelBox->getScaleX();
    if (!piggyButton) {
        levelBox->setPositionX(before);
        return;
    }
    float width = piggyButton->getContentSize().width;
    if (_inLobby) {
        // With W 1000, a gap of 70, a button 60 wide and k at 0.65 this gives 1000 - 70 - 39 + 7 =
        // 898. The machine layout leaves out the 7 and gets 891.
        piggyButton->setPosition(engine::Vec2(W - gap - k * width + 7, rowHeight));
    } else {
        piggyButton->setPositionX(W - gap - k * width);
    }
    // Must come before playPiggySequence, which looks the animation up by its tag and starts it
    // with the sequence chosen from the coins saved and their maximum.
    decorate(piggyButton, "lobby/TopBar/piggy/piggy.gaf", kAnimationChildTag, 1, false);
    userDataInfo* info = userDataInfo::getInstance();
    playPiggySequence(piggyButton,
                      bottombar::piggySequence(info->getpiggy_bank_coins(), info->getpiggy_bank_max_coins()));
}

// Runs from the schedule and by direct call; the time argument is not used.
void TopBarLayer::updateUserCurrentCoins(float) {
    if (!coinLabel) return;
    // The stored total as it stands: the label never resets a capped one.
    coinLabel->setString(
        GameManager::getCurrencyFormatOfNumber(GameManager::getInstance()->getTotalChips()));
}

// Ends only the coin label's regular refresh. The label keeps its last text, and the deal's own
// schedule goes on.
void TopBarLayer::removeUpdator() {
    unschedule(schedule_selector(TopBarLayer::updateUserCurrentCoins));
}

// The coins land on the icon wherever the bar stands.
engine::Vec2 TopBarLayer::coinFlyTarget() const {
    // The icon's position is in the coin box's coordinates, so the box has to convert it. Without
    // a box the target is the layer's own origin.
    return coinBox ? coinBox->convertToWorldSpace(coinIcon->getPosition()) : convertToWorldSpace(engine::Vec2());
}

// Returns false when there is no item or when decorate could not attach an animation to it.
// Otherwise the named sequence loops from here on.
bool TopBarLayer::playPiggySequence(engine::Node* item, const std::string& name) {
    if (!item) return false;
    auto* animation = dynamic_cast<engine::GAFObject*>(item->getChildByTag(kAnimationChildTag));
    if (!animation) return false;
    animation->playSequence(name, true);
    animation->start();
    return true;
}
