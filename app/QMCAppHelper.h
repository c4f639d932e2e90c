#pragma once

#include "engine/MenuItemSprite.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {
class LayerColor;
class Node;
class Sprite;
}  // namespace engine

// User-interface services shared by popups and screens: popup open and close animations,
// a modal touch blocker, sprite factories that fall back from image files to sheet frames,
// the weighted pick of the bonus games and reel-view machines, and a few values the
// reel-view machines and the lobby share.
class QMCAppHelper {
  public:
    static QMCAppHelper* getInstance();
    static void destroyInstance();

    // Shared values.
    virtual int getNumColumns() const { return _numColumns; }
    virtual void setNumColumns(int columns) { _numColumns = columns; }
    virtual int getNumRows() const { return _numRows; }
    virtual void setNumRows(int rows) { _numRows = rows; }
    virtual bool getIsProductionMode() const { return _isProductionMode; }
    virtual void setIsProductionMode(bool on) { _isProductionMode = on; }
    virtual bool getActiveThreeReel() const { return _activeThreeReel; }
    virtual void setActiveThreeReel(bool on) { _activeThreeReel = on; }
    virtual bool getisNotificationOnSetting() const { return _notificationOnSetting; }
    virtual void setisNotificationOnSetting(bool on) { _notificationOnSetting = on; }
    bool getPurchaseCoinCheck() const { return _purchaseCoinCheck; }
    void setPurchaseCoinCheck(bool on) { _purchaseCoinCheck = on; }
    bool getPopupAnimationsOff() const { return _popupAnimationsOff; }
    void setPopupAnimationsOff(bool off) { _popupAnimationsOff = off; }
    const std::string& getResourcePath() const { return _resourcePath; }
    void setResourcePath(const std::string& path) { _resourcePath = path; }
    // The visible size plus the visible origin, taken again from the screen.
    void setCalculationSize();
    engine::Size getCalculationSize() const { return _calculationSize; }
    // A weak device: features leave some of their animations out.
    bool getLowMemory() const { return _lowMemory; }
    void setLowMemory(bool low) { _lowMemory = low; }
    void scaleNodeAccToHeight(engine::Node* node);

    // Popup animations; they start the actions only, the caller removes its popup.
    void popUpOpenAnimation(engine::Node* node, bool alreadyScaled);
    void easyBackOutAnimToPopup(engine::Node* sprite, float seconds);
    void easyBackInAnimToPopup(engine::Node* sprite, float seconds);
    void fadeLayerAnimToPopup(engine::LayerColor* layer, float seconds);

    // While the node is in the running scene nothing below it receives touches.
    void disableTouchEventFrom(engine::Node* node);

    // Sprites from the image file, else the sheet frame of the name; with neither, the
    // empty picture, so that callers may add the result straight away.
    engine::Sprite* getSprite(const std::string& name, const std::string& suffix);
    engine::Sprite* createWithSprite(const std::string& name, const engine::Vec2& position,
                                     int tag);
    // An image item from the files of the two names, or from their sheet frames when the
    // normal file does not load; scaled by the screen scaler when asked. The last flag
    // takes no part. With no picture at all it still answers an item, showing the empty one.
    engine::MenuItemSprite* createMenuItemAndPosition(const std::string& normal,
                                                      const std::string& selected,
                                                      const engine::Vec2& position,
                                                      const engine::MenuItem::Callback& callback,
                                                      int tag, bool scale, bool extra);
    // Changes the picture from the texture cache, a file or a sheet frame; with none of
    // them, or a file that does not load, the sprite keeps what it shows.
    void setTextureForSprite(engine::Sprite* sprite, const std::string& name);
    // a + b, unless either is shorter than two characters: then a alone.
    std::string getConcatenatedString(const std::string& a, const std::string& b);

    // Weighted pick; the two plain ones need no screen.
    static int64_t sumOfProbabilities(const std::vector<int>& weights);
    // The first index whose running sum exceeds r; the number of weights when none does.
    static int fallingIndexOfNumber(const std::vector<int>& weights, int64_t r);
    // An index drawn from the shared generator in proportion to its weight; -1, with no
    // draw taken, when the weights add up to nothing.
    int drawIndexOfWeights(const std::vector<int>& weights);

    virtual ~QMCAppHelper() = default;

  private:
    QMCAppHelper();

    std::string _resourcePath;      // of the running reel-view machine
    engine::Size _calculationSize;  // many popups lay themselves out in it
    bool _lowMemory = false;
    int _numColumns = 0;            // of the running reel-view machine
    int _numRows = 0;
    bool _isProductionMode = false;  // the element matrix preloads its placeholders
    bool _activeThreeReel = false;
    bool _notificationOnSetting = false;
    bool _purchaseCoinCheck = false;   // read and cleared by the top bar
    bool _popupAnimationsOff = false;  // turns off the two back-easing animations
};
