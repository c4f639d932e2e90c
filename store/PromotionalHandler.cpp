#include "store/PromotionalHandler.h"

#include <jansson.h>

#include "engine/JsonConvert.h"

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

void PromotionalHandler::createAndAddPromotionalObject(json_t* object) {
    if (!json_is_object(object)) return;
    json_int_t type = json_integer_value(json_object_get(object, "template_type"));
    if (type != 1 && type != 2) return;
    _promotions.push_back(engine::JsonConvert::jsonToValue(object).asValueMap());
}

void PromotionalHandler::refinePromotionalImage() {
    ++_imageRefreshCount;
}

void PromotionalHandler::showPromotionalImage(engine::Scene*) {}
