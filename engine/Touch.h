#pragma once

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

// One finger on the screen, from its start to its end; locations are in design space.
// The first finger is id 0.
class Touch : public Ref {
  public:
    Touch(int id, const Vec2& location);

    int getID() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previous; }
    const Vec2& getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }
    // The finger moved: the current location becomes the previous one.
    void moveTo(const Vec2& location);

  private:
    int _id;
    Vec2 _location;
    Vec2 _previous;
    Vec2 _start;
};

}  // namespace engine
