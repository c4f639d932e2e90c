/*
 * Builds a menu item from images for its normal, selected and disabled states, named by file or by
 * sprite frame. The two kinds of name differ only in the maker function passed along:
 * spriteFromFile or spriteFromFrame. initWithMaker calls it once for each state and hands the
 * resulting nodes to initWithNormalSprite. Forms without a disabled image pass an empty name, so
 * they follow the same path as the full ones.
 */
#include "engine/MenuItemImage.h"

#include "engine/Sprite.h"

namespace engine {
namespace {

// An empty name stands for a state without an image and gives nullptr without asking for a sprite.
// Both makers return Node* so that either fits the SpriteMaker parameter.
Node* spriteFromFile(const std::string& file) {
    return file.empty() ? nullptr : Sprite::create(file);
}

Node* spriteFromFrame(const std::string& frame) {
    return frame.empty() ? nullptr : Sprite::createWithSpriteFrameName(frame);
}

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const Callback& callback) {
    // With "a.png" and "b.png", the item gets a sprite for each of these and nullptr for the
    // disabled state.
    return createWithMaker(spriteFromFile, normalFile, selectedFile, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const Callback& callback) {
    return createWithMaker(spriteFromFile, normalFile, selectedFile, disabledFile, callback);
}

MenuItemImage* MenuItemImage::createWithSpriteFrameNames(const std::string& normalFrame,
                                                         const std::string& selectedFrame,
                                                         const Callback& callback) {
    return createWithMaker(spriteFromFrame, normalFrame, selectedFrame, std::string(), callback);
}

MenuItemImage* MenuItemImage::createWithSpriteFrameNames(const std::string& normalFrame,
                                                         const std::string& selectedFrame,
                                                         const std::string& disabledFrame,
                                                         const Callback& callback) {
    return createWithMaker(spriteFromFrame, normalFrame, selectedFrame, disabledFrame, callback);
}

MenuItemImage* MenuItemImage::createWithMaker(SpriteMaker make, const std::string& normal,
                                              const std::string& selected,
                                              const std::string& disabled,
                                              const Callback& callback) {
    auto* item = new MenuItemImage();
    // Until autorelease the new item belongs to this function, so a failed initialisation has to
    // delete it here.
    if (item->initWithMaker(make, normal, selected, disabled, callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemImage::initWithNormalImage(const std::string& normalFile,
                                        const std::string& selectedFile,
                                        const std::string& disabledFile, const Callback& callback) {
    return initWithMaker(spriteFromFile, normalFile, selectedFile, disabledFile, callback);
}

bool MenuItemImage::initWithSpriteFrameNames(const std::string& normalFrame,
                                             const std::string& selectedFrame,
                                             const std::string& disabledFrame,
                                             const Callback& callback) {
    return initWithMaker(spriteFromFrame, normalFrame, selectedFrame, disabledFrame, callback);
}

bool MenuItemImage::initWithMaker(SpriteMaker make, const std::string& normal,
                                  const std::string& selected, const std::string& disabled,
                                  const Callback& callback) {
    // C++ leaves the order of these three calls open, so a maker must not rely on another state's
    // sprite having been made first.
    return initWithNormalSprite(make(normal), make(selected), make(disabled), callback);
}

}  // namespace engine
