#pragma once

#include "engine/Layer.h"

// The base of every machine scene: the machine layer of the running scene.
class GameScene : public engine::Layer {
  public:
    virtual bool getisAutoSpinning() const { return _isAutoSpinning; }
    virtual void setisAutoSpinning(bool on) { _isAutoSpinning = on; }
    // Switches auto-spin off.
    void removeAutoSpinning() { _isAutoSpinning = false; }

  protected:
    bool _isAutoSpinning = false;
};
