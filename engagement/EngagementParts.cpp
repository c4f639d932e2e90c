#include "engagement/EngagementParts.h"

#include "app/GameApplication.h"
#include "engine/Label.h"
#include "engine/TextAlignment.h"

namespace engagement_parts {

void playSound(int id) {
    if (GameApplication* app = GameApplication::running()) app->jukeBox(id, false, "", false);
}

engine::Label* textLabel(const std::string& text, const std::string& font, float size,
                         const engine::Size& area) {
    if (engine::Label* label = engine::Label::createWithTTF(
            text, font, size, area, engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER))
        return label;
    engine::Label* label = engine::Label::create();
    label->setString(text);
    return label;
}

}  // namespace engagement_parts
