#pragma once

#include <string>
#include <utility>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

// A loaded picture, known by the key it was cached under; only its size matters headless.
class Texture2D : public Ref {
  public:
    Texture2D(std::string key, const Size& size) : _key(std::move(key)), _contentSize(size) {}
    const std::string& getKey() const { return _key; }
    const Size& getContentSize() const { return _contentSize; }

  private:
    std::string _key;
    Size _contentSize;
};

}  // namespace engine
