#pragma once

#include <cstdint>
#include <string>

#include "engine/Sprite.h"

// The sprite of one reel symbol (an element code 2101-2148) of a classic machine: it picks the
// symbol's image by code, hides the blank, carries the machine's optional win animation and
// plays the win highlight that a machine marks it with.
class QMElemnt : public engine::Sprite {
  public:
    // Tag of the win animation child; the reels pause and hide it at every spin.
    static constexpr int kAnimationTag = 8888;

    static QMElemnt* createElement(int machineCode, int elementCode, int elementIndex, int lane);
    static QMElemnt* create(int machineCode, int elementCode, int elementIndex, int lane);
    bool init() override;

    virtual int getECode() const { return ECode; }
    virtual void setECode(int code) { ECode = code; }
    virtual int getElementIndex() const { return ElementIndex; }
    virtual void setElementIndex(int index) { ElementIndex = index; }
    virtual int getACode() const { return ACode; }
    virtual void setACode(int code) { ACode = code; }

    // Plays the highlight the animation code asks for: the animation child, or a pulse and
    // a glow.
    void animateNow();
    // End of the glow: the glow takes itself away.
    void animCB(engine::Node* node);

    ~QMElemnt() override;

    QMElemnt(int machineCode, int elementCode, int elementIndex, int lane);

  private:
    void addGlow(uint8_t opacity);

    int machineCode;
    int lane;
    int ECode;
    int ElementIndex;
    int ACode = -1;  // the win mark: -1 none, 2406, 2407 or 2408
};
