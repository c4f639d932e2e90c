// The promotion carousel: its slides by the player's state, the automatic paging and the taps.

#include "lobby/JXSlidingModule.h"

#include "app/BonusTimer.h"
#include "app/QMCAppHelper.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyBottomBarTags.h"
#include "lobby/PopUps.h"
#include "lobby/TopBarLayer.h"
#include "server/ServerData.h"
#include "store/InstantDealPopup.h"
#include "store/ZXKDeal.h"

JXSlidingModule* JXSlidingModule::create(Lobby* lobby) {
    return engine::createAndInit<JXSlidingModule>(lobby);
}

bool JXSlidingModule::init(Lobby* owner) {
    if (!engine::LayerColor::init()) return false;
    setOpacity(0);
    lobby = owner;
    addPageView();
    schedule(schedule_selector(JXSlidingModule::changePageView), carousel::kPageSeconds);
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
    pageView->setIndicatorIndexNodesTexture("RotatingModule/selectedDot.png");
    pageView->setIndicatorSelectedIndexOpacity(255);
    pageView->setIndicatorSelectedIndexColor(engine::Color3B(0, 0, 0));
    pageView->setIndicatorPosition(engine::Vec2(size.width * 0.5f, size.height * 0.035f));
    pageView->setClippingEnabled(true);
    pageView->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    pageView->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    frame->addChild(pageView, -1);
    pageView->removeAllPages();
    pageView->setCurrentPageIndex(paging.index);

    // Slides stand in the order of these calls, and one whose condition fails leaves no gap: with
    // the deal alone to show, it is page 0. The page count for the paging is not taken here;
    // checkAndAddHTFToPageView and addStartUpSlides do that.
    addMegaLottoSlideToPageView();
    addPiggySlideToPageView();
    addSpecialDealSlideToPageView();

    // While the view scrolls, held makes changePageView skip its ticks. When the scroll comes to
    // rest, the index is read back from the view, so paging goes on from the page reached: after a
    // swipe to page 3 the next step starts at 3.
    pageView->addEventListener([this](engine::Ref*, engine::ui::ScrollView::EventType type) {
        if (type == engine::ui::ScrollView::EventType::SCROLLING) {
            paging.held = true;
        } else if (type == engine::ui::ScrollView::EventType::AUTOSCROLL_ENDED) {
            paging.index = static_cast<int>(pageView->getCurrentPageIndex());
            paging.held = false;
        }
    });
    // The frame is scaled first because its bounding box, read below for the position and
    // listOffset, includes the scale.
    ZXKResizer::getInstance()->setFinalScaling(frame);
    frame->setPosition(
        engine::Vec2(frame->getBoundingBox().size.width * 0.55f, getContentSize().height * 0.5f));
    addChild(frame);
    // Only stored: the lobby places its list from the page view.
    listOffset = frame->getPositionX() + frame->getBoundingBox().size.width * 0.52f;
}

// Builds a page holding one touchable image and appends it. The handler is a member function
// pointer, so one builder serves the three kinds of tap.
void JXSlidingModule::addSlide(const std::string& picture, int tag,
                               void (JXSlidingModule::*tap)(engine::Ref*)) {
    engine::Size size = pageView->getContentSize();
    engine::ui::Layout* page = engine::ui::Layout::create();
    page->setContentSize(size);
    engine::ui::ImageView* image = engine::ui::ImageView::create(picture);
    // Without the picture an empty image stands in, so the page still carries its tag and its
    // handler.
    if (!image) image = engine::ui::ImageView::create();
    image->setTouchEnabled(true);
    if (tag >= 0) image->setTag(tag);
    image->setContentSize(size);
    image->setPosition(engine::Vec2(0.5f * size.width, 0.5f * size.height));
    image->addClickEventListener([this, tap](engine::Ref* sender) { (this->*tap)(sender); });
    // The animation is an extra: when the asset or its object can't be made, the slide shows its
    // picture alone.
    if (engine::GAFAsset* asset =
            engine::GAFAsset::create("RotatingModule/Rotating_Modules_ZX/Rotating_Modules_ZX.gaf")) {
        if (engine::GAFObject* animation = asset->createObject()) {
            animation->setPosition(engine::Vec2(0, image->getContentSize().height));
            image->addChild(animation, 1, 1);
            animation->setLooped(true);
            animation->start();
        }
    }
    page->addChild(image);
    // slideCount is the next free index: the first slide goes in at 0, the second at 1. Counting
    // up after the insert keeps it so.
    pageView->insertPage(page, slideCount);
    ++slideCount;
}

void JXSlidingModule::addMegaLottoSlideToPageView() {
    if (BonusTimer::getInstance()->getHaveLottoBonus())
        addSlide("RotatingModule/megaLottoSlide.png", MEGA_LOTTO_BUTTON_TAG, &JXSlidingModule::slideTapped);
}

void JXSlidingModule::addPiggySlideToPageView() {
    if (userDataInfo::getInstance()->isPiggyCoinsSavingReached(carousel::kPiggyThreshold))
        addSlide("RotatingModule/piggySlide.png", TOP_BAR_PIGGY_BUTTON_TAG, &JXSlidingModule::slideTapped);
}

void JXSlidingModule::addSpecialDealSlideToPageView() {
    bool show = InstantDealPopup::getInstance()->showSlidingModuleInstantDeal();
    // The deal is asked whenever it may run, even when an instant deal already shows the slide.
    ZXKDeal* deal = ZXKDeal::getInstance();
    if (deal->getCanSetDeal() && deal->flushDeal(true)) show = true;
    if (show) addSlide("RotatingModule/dealSlide.png", DEAL_BUTTON_TAG, &JXSlidingModule::specialDealTapped);
}

void JXSlidingModule::checkAndAddHTFToPageView() {
    // The flag is set only when the slide went in, so addStartUpSlides can ask again later without
    // adding it twice.
    if (userDataInfo::getInstance()->getis_free_deal_no_deal_active()) {
        addHitTheFortuneSlideToPageView();
        fortuneSlideAdded = true;
    }
    addTotalPageSize();
}

void JXSlidingModule::addHitTheFortuneSlideToPageView() {
    addSlide("RotatingModule/htfSlide.png", MEGA_BONUS_BUTTON_TAG, &JXSlidingModule::slideTapped);
}

void JXSlidingModule::addBuyPageSlideToPageView() {
    addSlide(carousel::buySlideImage(ServerData::getInstance()->getserver_buy_page()), BUY_BUTTON_TAG,
             &JXSlidingModule::slideTapped);
}

void JXSlidingModule::checkAndAddHotMachineSlideToPageView() {
    // The room is checked first: when slideCount doesn't allow the slide, no machine is drawn and
    // hotMachineCode stays as it was.
    if (carousel::hotMachineSlideFits(slideCount) && isHotMachineAvailableInLobby())
        addSlide("RotatingModule/feelingLuckySlide.png", -1, &JXSlidingModule::hotMachineTapped);
}

void JXSlidingModule::addTotalPageSize() {
    // carousel::step is given paging alone, so this count must be taken again after slides are
    // added.
    paging.pageCount = static_cast<int>(pageView->getItems().size());
}

void JXSlidingModule::addStartUpSlides() {
    if (!fortuneSlideAdded) checkAndAddHTFToPageView();
    addBuyPageSlideToPageView();
    checkAndAddHotMachineSlideToPageView();
    addTotalPageSize();
}

// More than a question: with a lobby it draws a machine, handing in the previous code, and stores
// the result for hotMachineTapped. A code below 0 means there is none. Without a lobby the stored
// code decides.
bool JXSlidingModule::isHotMachineAvailableInLobby() {
    if (!lobby) return hotMachineCode >= 0;
    hotMachineCode = carousel::drawHotMachine(lobby->hotMachines, hotMachineCode);
    return hotMachineCode >= 0;
}

void JXSlidingModule::changePageView(float) {
    if (paging.held) return;
    carousel::step(paging);
    pageView->scrollToPage(paging.index, carousel::kPageSeconds);
}

void JXSlidingModule::slideTapped(engine::Ref* sender) {
    if (lobby && lobby->topBar) lobby->topBar->menuCloseCallback(sender);
}

// Picks one of three offers in turn: an instant deal first, then the timed deal if it can be set
// and its popup isn't on the lobby, else the special offer. The second branch returns even when
// flushDeal gives false, so such a tap doesn't fall through to the special offer.
void JXSlidingModule::specialDealTapped(engine::Ref* sender) {
    InstantDealPopup* instant = InstantDealPopup::getInstance();
    if (instant->showSlidingModuleInstantDeal()) {
        instant->showInstantDealIfAvailable();
        return;
    }
    ZXKDeal* deal = ZXKDeal::getInstance();
    if (deal->getCanSetDeal() && lobby && !lobby->getChildByTag(POPUP_DEAL)) {
        deal->stopAllActions();
        if (deal->flushDeal(true)) slideTapped(sender);
        return;
    }
    PopUps::getInstance()->setupSpecialOfferPop(0);
}

void JXSlidingModule::hotMachineTapped(engine::Ref*) {
    // Opens the machine drawn last, which is why the code is kept in a member.
    if (lobby) lobby->openMachineWithID(hotMachineCode);
}
