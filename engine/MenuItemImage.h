#pragma once

#include <string>

#include "engine/MenuItemSprite.h"

namespace engine {

// A menu item whose images are sprites from files or from sprite-frame names. The factories
// answer nullptr when the normal image cannot be made; a selected or disabled image that
// cannot be made is left out, and an empty name asks for none.
class MenuItemImage : public MenuItemSprite {
  public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const Callback& callback = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile,
                                 const Callback& callback = nullptr);
    static MenuItemImage* createWithSpriteFrameNames(const std::string& normalFrame,
                                                     const std::string& selectedFrame,
                                                     const Callback& callback = nullptr);
    static MenuItemImage* createWithSpriteFrameNames(const std::string& normalFrame,
                                                     const std::string& selectedFrame,
                                                     const std::string& disabledFrame,
                                                     const Callback& callback = nullptr);

    virtual bool initWithNormalImage(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const Callback& callback);
    virtual bool initWithSpriteFrameNames(const std::string& normalFrame,
                                          const std::string& selectedFrame,
                                          const std::string& disabledFrame,
                                          const Callback& callback);

    const char* getKind() const override { return "MenuItemImage"; }

    MenuItemImage() = default;

  private:
    using SpriteMaker = Node* (*)(const std::string& name);
    bool initWithMaker(SpriteMaker make, const std::string& normal, const std::string& selected,
                       const std::string& disabled, const Callback& callback);
    static MenuItemImage* createWithMaker(SpriteMaker make, const std::string& normal,
                                          const std::string& selected, const std::string& disabled,
                                          const Callback& callback);
};

}  // namespace engine
