#include "store/PromotionalHandler.h"

#include <cstdint>

#include "engine/JsonNode.h"
#include "engine/Scene.h"
#include "store/PromotionalView.h"

namespace {
PromotionalHandler* s_instance = nullptr;
}

PromotionalHandler* PromotionalHandler::getInstance() {
    if (!s_instance) s_instance = new PromotionalHandler();
    return s_instance;
}

void PromotionalHandler::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void PromotionalHandler::createAndAddPromotionalObject(const engine::JsonNode& object) {
    if (!object.isObject()) return;
    // Only a JSON integer names a template: "1" or 1.0 reads as no type.
    const engine::JsonNode templateType = object["template_type"];
    const std::int64_t type = templateType.isInteger() ? templateType.asInt64() : 0;
    if (type != 1 && type != 2) return;
    _promotions.push_back(object.toValue().asValueMap());
}

void PromotionalHandler::refinePromotionalImage() {
    ++_imageRefreshCount;
}

// The current promotion is the first of the list; the paging between them comes with the
// promotions themselves.
void PromotionalHandler::showPromotionalImage(engine::Scene* scene) {
    if (!scene || _promotions.empty() || scene->getChildByTag(kPopupTag)) return;
    auto id = _promotions.front().find("id");
    int promotionId = id == _promotions.front().end() ? 0 : id->second.asInt();
    scene->addChild(PromotionalView::create(promotionId), kPopupZ, kPopupTag);
}
