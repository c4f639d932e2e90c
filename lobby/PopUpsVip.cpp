// The VIP status popup: tier line, bar towards the next tier and badges.
#include "app/GameApplication.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/ZXKResizer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/StringFormat.h"
#include "engine/ui/LoadingBar.h"
#include "lobby/PopUpContext.h"
#include "lobby/PopUpFrame.h"
#include "lobby/PopUps.h"
#include "lobby/VipStatus.h"

namespace {

const int kVipZ = 100;
const float kRedrawSeconds = 0.5f;
const float kLargeDeviceBoost = 0.3f;
const int kLargeDeviceClass = 8001;

}  // namespace

// Returns without building anything when no scene runs or when the running scene already has a
// child tagged LOBBY_PAGE_TAG. The frame gets the same tag, so one page at a time holds it.
void PopUps::setUpVipPopUp() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildByTag(LOBBY_PAGE_TAG)) return;
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    PopUpFrame frame("vip/vip.png", LOBBY_PAGE_TAG);
    frame.panel->setTag(VIP_PANEL_TAG);
    engine::Size panel = frame.panel->getContentSize();

    // The stored tier number decides all that varies below: the line's text, the bar's percentage
    // and the two badge pictures.
    VipStatus status = VipStatus::of(QMUserDefault::getInstance()->getIntegerForKey("vip"));
    engine::Label* line = PopUpFrame::fittedLabel(status.tierLine, "fonts/MyriadPro-Regular.otf",
                                                  40, engine::Size(panel.width, 40), 40);
    line->setColor(engine::Color3B(255, 255, 0));
    float lineHeight = line->getContentSize().height;
    line->setPosition(engine::Vec2(panel.width / 2, 0.75f * panel.height - 1.25f * lineHeight));
    frame.panel->addChild(line);

    engine::Sprite* barBack = QMCAppHelper::getInstance()->getSprite("vip/progress_bar_bg.png", "");
    barBack->setPosition(engine::Vec2(visible.width / 2, 0.62f * visible.height));
    frame.panel->addChild(barBack);
    engine::Size barSize = barBack->getContentSize();
    engine::ui::LoadingBar* bar = engine::ui::LoadingBar::create("vip/progress_bar_fg.png");
    // The bar is a child of its backing picture, so half of that picture's size is its centre.
    bar->setPosition(engine::Vec2(barSize.width / 2, barSize.height / 2));
    bar->setPercent(status.barPercent);
    barBack->addChild(bar);

    engine::Vec2 barCentre = barBack->getPosition();
    for (bool left : {true, false}) {
        int badgeTier = left ? status.leftBadge : status.rightBadge;
        engine::Sprite* badge = QMCAppHelper::getInstance()->getSprite(
            engine::StringFormat::format("vip/%d.png", badgeTier), "");
        float half = badge->getContentSize().width / 2;
        // A badge's centre lies half the bar plus half the badge away from the bar's centre, so
        // their edges touch. For a bar 400 wide centred at x 500 and badges 80 wide, the centres
        // are 260 and 740.
        float edge = barCentre.x + (left ? -barSize.width / 2 - half : barSize.width / 2 + half);
        badge->setPosition(engine::Vec2(edge, barCentre.y));
        badge->setTag(left ? 1 : 2);
        frame.panel->addChild(badge);
    }

    engine::MenuItem* close = frame.addMenuItem(
        "cross_button.png", "cross_button.png",
        engine::Vec2(0.91f * panel.width, 0.88f * panel.height),
        [this](engine::Ref* sender) { menuCB(sender); }, CLOSE_BUTTON_TAG);
    GameApplication* application = GameApplication::running();
    // The boost is added to the scale already set, so 1.0 becomes 1.3.
    if (application && application->DeviceClassCode == kLargeDeviceClass) {
        close->setScaleX(close->getScaleX() + kLargeDeviceBoost);
        close->setScaleY(close->getScaleY() + kLargeDeviceBoost);
    }

    frame.open(scene, kVipZ);
    PopUpContext::openSound();
    // A draw node has no colour of its own: the dimming is drawn again in black.
    engine::DrawNode* dim = frame.dim;
    // The callback runs after this method has returned, so it takes the size by value. The action
    // runs on the dimming node itself, which keeps the captured pointer tied to the node's own
    // life.
    dim->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kRedrawSeconds), engine::CallFunc::create([dim, visible] {
             dim->clear();
             dim->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(visible.width, visible.height),
                                engine::Color4F(0, 0, 0, PopUpFrame::kDimAlpha));
         })}));
}
