#include "lobby/JXSlidingModule.h"

#include "app/QMCAppHelper.h"
#include "app/ZXKResizer.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/ui/PageView.h"
#include "lobby/Lobby.h"

JXSlidingModule* JXSlidingModule::create(Lobby* lobby) {
    return engine::createAndInit<JXSlidingModule>(lobby);
}

bool JXSlidingModule::init(Lobby* owner) {
    if (!engine::LayerColor::init()) return false;
    setOpacity(0);
    lobby = owner;
    addPageView();
    return true;
}

void JXSlidingModule::addPageView() {
    frame = QMCAppHelper::getInstance()->getSprite("base.png", "");
    if (!frame) frame = engine::Sprite::create();
    engine::Size size = frame->getContentSize();
    pageView = engine::ui::PageView::create();
    pageView->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    pageView->setContentSize(size);
    pageView->setBackGroundImage("base.png");
    pageView->setIndicatorEnabled(true);
    pageView->setIndicatorSpaceBetweenIndexNodes(15);
    pageView->setIndicatorIndexNodesScale(0.8f);
    pageView->setIndicatorIndexNodesOpacity(255);
    pageView->setIndicatorPosition(engine::Vec2(size.width * 0.5f, size.height * 0.035f));
    pageView->setClippingEnabled(true);
    pageView->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    pageView->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    frame->addChild(pageView, -1);
    pageView->removeAllPages();
    pageView->setCurrentPageIndex(currentIndex);
    ZXKResizer::getInstance()->setFinalScaling(frame);
    frame->setPosition(
        engine::Vec2(frame->getBoundingBox().size.width * 0.55f, getContentSize().height * 0.5f));
    addChild(frame);
}
