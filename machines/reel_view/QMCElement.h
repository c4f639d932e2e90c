#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"

namespace engine {
class Sprite;
}  // namespace engine

// One visible symbol of a reel-view machine's result: its code, image name, marks and the
// value a coin symbol carries. Reference-counted: whoever keeps one retains it.
class QMCElement : public engine::Ref {
  public:
    // An autoreleased element of the code; null when it cannot be made. The middle argument
    // is not read (every caller passes 99).
    static QMCElement* initWithNumber(int code, int spare, bool blurred);
    // The image name of a code: "%d.png" of code - 2100 but for the named symbols.
    static std::string createNameWithNumber(int code);

    ~QMCElement() override = default;
    virtual int getACode() const { return aCode; }
    virtual void setACode(int code) { aCode = code; }
    virtual int getECode() const { return eCode; }
    virtual void setECode(int code) { eCode = code; }
    virtual bool init(int code, int spare, bool blurred);
    virtual bool getTwoReelElement() const { return twoReelElement; }
    virtual void setTwoReelElement(bool value) { twoReelElement = value; }

    void setProperties(int code, bool clear);
    void changeElementTo(int code, bool flag);
    void setBonusElementValue(int64_t value, bool force);
    int64_t getBonusElementValue() const { return bonusElementValue; }
    void setPosition(int place) { position = place; }

    const std::string& getName() const { return name; }
    void setName(const std::string& value) { name = value; }
    const std::string& description() const { return descriptionText; }
    bool isBonus() const { return bonus; }
    bool isJackpot() const { return jackpot; }
    bool isScatter() const { return scatter; }
    bool isWild() const { return wild; }
    bool isSuperWild() const { return superWild; }
    bool isNormal() const { return normal; }

    std::string name;
    std::string descriptionText;
    int aCode = -1;
    int eCode = 0;
    bool bonus = false;
    bool scatter = false;
    bool wild = false;
    bool superWild = false;
    bool normal = false;
    bool blurred = false;
    bool jackpot = false;
    bool clearValue = false;
    int64_t bonusElementValue = 0;
    bool twoReelElement = false;
    int kindCode = 0;
    int freeSpinCount = 0;
    int position = 0;
    int reel = 0;
    int row = 0;
    engine::Sprite* imageSprite = nullptr;  // not owned

  private:
    void nameFromCode(int code);
};
