/*
 * Turns one JSON object into a promotion and manages its hold on the picture's texture. Reading is
 * lenient: a field of the wrong type is passed over, not reported.
 */
#include "store/PromotionalModel.h"

#include "engine/JsonNode.h"
#include "engine/Texture2D.h"

namespace {

int integer(const engine::JsonNode& object, const char* key) {
    const engine::JsonNode value = object[key];
    return value.isInteger() ? static_cast<int>(value.asInt64()) : 0;
}

// Leaves the target untouched unless the value is a string, which is how the "N/A" defaults
// survive.
void text(const engine::JsonNode& object, const char* key, std::string& into) {
    const engine::JsonNode value = object[key];
    if (value.isString()) into = value.asString();
}

}  // namespace

PromotionalModel* PromotionalModel::create(const engine::JsonNode& object) {
    auto* model = new PromotionalModel();
    model->_promotionID = integer(object, "_id");
    model->_maxVisitCount = integer(object, "max_visit_count");
    model->_maxViewCount = integer(object, "max_view_count");
    model->_visitCount = integer(object, "visit_count");
    model->_viewCount = integer(object, "view_count");
    model->_level = integer(object, "level");
    model->_templateType = integer(object, "template_type");
    text(object, "image_url", model->_imageURL);
    text(object, "promotion_url", model->_promotionURL);
    text(object, "button_label", model->_buttonLabel);
    text(object, "name", model->_name);
    text(object, "description", model->_description);
    std::string link;
    text(object, "link_type", link);
    // The match is exact and case-sensitive; other text, or none, leaves kNoLink.
    if (link == "EXTERNAL") model->linkType = kExternal;
    if (link == "INTERNAL") model->linkType = kInternal;
    // The caller gets no reference of its own and must retain the model to keep it.
    model->autorelease();
    return model;
}

PromotionalModel::~PromotionalModel() {
    if (_imageTexture) _imageTexture->release();
}

// Retaining first matters when the same texture is set again: releasing first could destroy it.
// Null just clears the picture.
void PromotionalModel::setImageTexture(engine::Texture2D* texture) {
    if (texture) texture->retain();
    if (_imageTexture) _imageTexture->release();
    _imageTexture = texture;
}
