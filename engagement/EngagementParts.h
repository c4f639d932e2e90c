#pragma once

#include <string>

#include "engine/Types.h"

namespace engine {
class Label;
}

// What the engagement popups share: their sounds and their texts.
namespace engagement_parts {

// A sound by id on the running application; nothing without one.
void playSound(int id);
// A font that does not load still leaves a label to read.
engine::Label* textLabel(const std::string& text, const std::string& font, float size,
                         const engine::Size& area = engine::Size());

}  // namespace engagement_parts
