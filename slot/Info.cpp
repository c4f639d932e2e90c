/*
 * Builds the pay-table layer and answers its buttons. The row in MachineTraits picks one of two
 * layouts: a vertical scroll of pages whose textures are already cached, or a page view turned
 * with arrows. Buttons in both layouts end in menuCB, which tells them apart by tag alone, while
 * swipes reach the arrows through the page view's scroll event. The page view and arrow pointers
 * stay null in the scrolling layout, so code using them checks first. Entering the scene registers
 * the listeners once, and destruction drops the children before sweeping the texture cache.
 */
#include "slot/Info.h"

#include <string>

#include "app/GameApplication.h"
#include "app/ZXKResizer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/StringFormat.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "slot/GameScene.h"
#include "slot/MachineTraits.h"

using engine::Size;
using engine::Sprite;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

// The classic layout looks for this many pages, the last one lowest.
const int kHighestClassicPage = 11;
const int kCloseSound = 1005;
const char kBackground[] = "paytable_Common/paytable_bg.png";
const char kLeftArrow[] = "paytable_Common/left.png";
const char kLeftArrowDisabled[] = "paytable_Common/left_disabled.png";

// A machine that borrows another machine's art shows that machine's pages too.
std::string pagePath(int machineCode, int page) {
    // The borrowed folder already ends in a slash, so this format adds none: machine 2003, page 1
    // gives "ZXKQuintuple5x/paytable_1.png". The other format supplies the slash itself.
    if (const char* folder = MachineTraits::of(machineCode).symbolFolder) {
        return engine::StringFormat::format("%spaytable_%d.png", folder, page);
    }
    return engine::StringFormat::format("%s/paytable_%d.png",
                                        GameScene::machineAssetPath(machineCode).c_str(), page);
}

Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

}  // namespace

Info* Info::create(int machineCode) {
    return engine::createAndInit<Info>(machineCode);
}

bool Info::init(int machineCode) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 220))) return false;
    // Zero pages in the row means the scrolling layout; machine 2028, with 5, takes the paged one.
    if (MachineTraits::of(machineCode).payTablePages > 0)
        constructPaytableView(machineCode);
    else
        setInfoScene(machineCode);
    return true;
}

void Info::setInfoScene(int machineCode) {
    const Size size = visibleSize();
    // A missing background is tolerated here because the scroll view hangs on the layer, not on
    // the picture.
    if (Sprite* background = Sprite::create(kBackground)) {
        background->setPosition(size.width / 2, size.height / 2);
        addChild(background);
    }

    auto* scroll = ui::ScrollView::create();
    scroll->setDirection(ui::ScrollView::Direction::VERTICAL);
    scroll->setBounceEnabled(true);
    // The window is 210 shorter than the visible area, so at a height of 768 it shows 558 of the
    // stack at a time.
    scroll->setContentSize(Size(size.width - 15, size.height - 210));
    scroll->setPosition(2, 50);
    // Only pages the machine loaded while it loaded count; the others are left out.
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    float stacked = 0;
    // Heights grow upward from 0, so counting down puts page 1 on top. With three pages 300 high,
    // page 3 is centred at 150, page 2 at 450 and page 1 at 750. A skipped page adds nothing to
    // the stack and so leaves no gap.
    for (int page = kHighestClassicPage; page >= 1; --page) {
        engine::Texture2D* texture = cache->getTextureForKey(pagePath(machineCode, page));
        Sprite* sprite = texture ? Sprite::createWithTexture(texture) : nullptr;
        if (!sprite) continue;
        ZXKResizer::getInstance()->setFinalScaling(sprite);
        // The content size ignores scaling, so the scale just set must be multiplied in or the
        // pages would overlap or drift apart.
        float height = sprite->getContentSize().height * sprite->getScaleY();
        sprite->setPosition(size.width / 2, stacked + height / 2);
        scroll->addChild(sprite);
        stacked += height;
    }
    // The full height is known only after the loop has added up the pages shown.
    scroll->setInnerContainerSize(Size(size.width - 15, stacked));
    addChild(scroll);

    Sprite* normal = Sprite::create("close_btn.png");
    Sprite* pressed = Sprite::create("close_btn.png");
    if (!normal || !pressed) return;
    pressed->setScale(1.1f);
    auto* close = engine::MenuItemSprite::create(normal, pressed,
                                                 [this](engine::Ref* sender) { menuCB(sender); });
    const Size button = close->getContentSize();
    // 931 and 674 place the button's lower left corner; half its size is added because the
    // position is its centre. A 60 by 60 button is centred at (961, 704).
    close->setPosition(931 + button.width / 2, 674 + button.height / 2);
    close->setTag(kCloseTag);
    engine::Menu* menu = engine::Menu::createWithArray({close});
    // With the menu at the origin, the item's position counts from the layer's own corner.
    menu->setPosition(0, 0);
    addChild(menu, 2);
}

void Info::constructPaytableView(int machineCode) {
    const Size size = visibleSize();
    ZXKResizer* resizer = ZXKResizer::getInstance();
    // The pages hang on the background, so a missing picture leaves an empty one in its place.
    Sprite* background = Sprite::create(kBackground);
    if (!background) background = Sprite::create();
    background->setPosition(size.width / 2, size.height / 2);
    resizer->setFinalScaling(background);
    addChild(background);

    auto* back =
        ui::Button::create("paytable_Common/backtogame.png", "paytable_Common/backtogame.png");
    // Stands in for the button's box when the button can't be made, so the arrows still have a
    // spot to flank.
    engine::Rect backBox(size.width / 2, 65, 0, 0);
    if (back) {
        back->setTag(kCloseTag);
        resizer->setFinalScaling(back);
        back->setPosition(Vec2(size.width / 2, 65));
        back->addClickEventListener([this](engine::Ref* sender) { menuCB(sender); });
        addChild(back);
        // Taken after scaling and positioning, since the arrows are laid out from these final
        // edges.
        backBox = back->getBoundingBox();
    }

    // Page 2's picture sets the size of every page, so the page pictures should share one size.
    // The sprite only measures and is never added to the layer.
    Sprite* measure = Sprite::create(pagePath(machineCode, 2));
    const Size pageSize = measure ? measure->getContentSize() : Size();
    // Has to come before the loop, which inserts into the page view created here.
    initalStageOfPageView(pageSize, background);
    const int pages = MachineTraits::of(machineCode).payTablePages;
    for (int i = 0; i < pages; ++i) {
        ui::Layout* page = ui::Layout::create();
        page->setContentSize(pageSize);
        page->setPosition(Vec2(pageSize.width * float(i), 0));
        // Page indexes start at 0 but file names at 1. A missing picture leaves a blank page, so
        // the page count still matches the row.
        if (Sprite* picture = Sprite::create(pagePath(machineCode, i + 1))) {
            picture->setPosition(pageSize.width / 2, pageSize.height / 2);
            page->addChild(picture);
        }
        pageView->insertPage(page, i);
    }
    pageView->setCurrentPageIndex(0);

    const float y = backBox.getMidY();
    // The disabled picture also serves as the pressed one.
    leftArrow = ui::Button::create(kLeftArrow, kLeftArrowDisabled, kLeftArrowDisabled);
    rightArrow = ui::Button::create(kLeftArrow, kLeftArrowDisabled, kLeftArrowDisabled);
    if (!leftArrow || !rightArrow) {
        // Both are cleared together because menuCB and enableDisableArrowButton take a null arrow
        // as the sign to do nothing.
        leftArrow = rightArrow = nullptr;
        return;
    }
    resizer->setFinalScaling(leftArrow);
    resizer->setFinalScaling(rightArrow);
    // Both arrows use the left picture; negating the scale already set mirrors this one and keeps
    // its size.
    rightArrow->setScaleX(-rightArrow->getScaleX());
    leftArrow->setTag(kLeftArrowTag);
    rightArrow->setTag(kRightArrowTag);
    // Half the scaled width makes each arrow touch the button's edge: a button from 412 to 612 and
    // arrows 40 wide give centres at 392 and 632.
    const float halfWidth = leftArrow->getBoundingBox().size.width / 2;
    leftArrow->setPosition(Vec2(backBox.getMinX() - halfWidth, y));
    rightArrow->setPosition(Vec2(backBox.getMaxX() + halfWidth, y));
    for (ui::Button* arrow : {leftArrow, rightArrow}) {
        arrow->addClickEventListener([this](engine::Ref* sender) { menuCB(sender); });
        addChild(arrow);
    }
    // The view opens on page 0, where there is nothing to the left.
    leftArrow->setEnabled(false);
    rightArrow->setEnabled(true);
}

void Info::initalStageOfPageView(const Size& pageSize, Sprite* background) {
    pageView = ui::PageView::create();
    pageView->setContentSize(pageSize);
    pageView->removeAllPages();
    pageView->setCurrentPageIndex(0);
    // Together with the next line, this makes the position refer to the middle of the view.
    pageView->setAnchorPoint(Vec2(0.5f, 0.5f));
    pageView->setIgnoreAnchorPointForPosition(false);
    pageView->setPosition(background->getPosition() - Vec2(0, 30));
    // As a child of the background the view is scaled with it, which is why the pages keep their
    // unscaled picture size.
    background->addChild(pageView, 10);
    pageView->setSwallowTouches(true);
    // The explicit callback type selects the scroll view's listener, whose events include
    // container movement; through it a swipe updates the arrows just as a tap does.
    pageView->addEventListener(
        ui::ScrollView::ccScrollViewCallback([this](engine::Ref*, ui::ScrollView::EventType type) {
            if (type == ui::ScrollView::EventType::CONTAINER_MOVED) enableDisableArrowButton();
        }));
}

void Info::menuCB(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    switch (node->getTag()) {
        case kLeftArrowTag: {
            if (!pageView || !leftArrow || !rightArrow) return;
            ssize_t page = pageView->getCurrentPageIndex();
            if (page > 0) {
                pageView->scrollToPage(page - 1);
                // Judged by the target page, not by asking the view again while it may still be
                // scrolling. From page 1 the target is 0, so the left arrow goes off.
                leftArrow->setEnabled(page - 1 > 0);
            } else {
                leftArrow->setEnabled(false);
            }
            rightArrow->setEnabled(true);
            break;
        }
        case kRightArrowTag: {
            if (!pageView || !leftArrow || !rightArrow) return;
            ssize_t page = pageView->getCurrentPageIndex();
            // The cast comes before the subtraction, so an empty list gives -1 instead of a huge
            // unsigned number.
            ssize_t last = ssize_t(pageView->getPages().size()) - 1;
            if (page == last) {
                leftArrow->setEnabled(true);
                rightArrow->setEnabled(false);
            } else {
                pageView->scrollToPage(page + 1);
                leftArrow->setEnabled(true);
                // With 5 pages the last index is 4, so a tap on page 3 turns to page 4 and
                // switches the right arrow off.
                rightArrow->setEnabled(page + 1 != last);
            }
            break;
        }
        case kCloseTag: {
            // The sound goes through the application, which outlives this layer.
            GameApplication* app = GameApplication::running();
            // This may destroy the layer, so only locals and constants may be used after it; the
            // application pointer is fetched beforehand for that reason.
            removeFromParentAndCleanup(true);
            if (app) app->jukeBox(kCloseSound, false, "sounds/", false);
            break;
        }
        default:
            break;
    }
}

void Info::enableDisableArrowButton() {
    if (!pageView || !leftArrow || !rightArrow) return;
    ssize_t page = pageView->getCurrentPageIndex();
    ssize_t last = ssize_t(pageView->getPages().size()) - 1;
    leftArrow->setEnabled(page != 0);
    // Page 0 keeps the right arrow enabled even when it is also the last page, matching the state
    // set at construction.
    rightArrow->setEnabled(page != last || page == 0);
}

void Info::onEnter() {
    LayerColor::onEnter();
    // A node can enter a scene more than once; the flag prevents a second pair of listeners.
    if (_listening) return;
    _listening = true;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The back key belongs to the machine, which closes this layer itself.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [](engine::KeyCode, engine::Event*) {};
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    // Nothing under the pay table takes a touch while it shows.
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Returning true claims the touch, and swallowing then hides it from listeners below. The
    // layer's own buttons lie above it in the scene graph and are asked first.
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return getWorldBoundingBox().containsPoint(touch->getLocation());
    };
    touches->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    touches->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
}

Info::~Info() {
    unscheduleAllCallbacks();
    // The children go first because the sweep spares textures still in use, and these sprites hold
    // the page pictures.
    removeAllChildrenWithCleanup(true);
    // The page pictures go unless the machine still keeps them.
    engine::TextureCache::getInstance()->removeUnusedTextures();
}
