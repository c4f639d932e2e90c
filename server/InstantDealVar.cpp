#include "server/InstantDealVar.h"

#include <jansson.h>

#include "engine/NumberConvert.h"
#include "engine/Texture2D.h"

namespace {

int32_t readInt(const json_t* deal, const char* key) {
    return engine::NumberConvert::low32(json_integer_value(json_object_get(deal, key)));
}

// Only a key that is present is taken; a value that is not text gives empty text.
void readText(const json_t* deal, const char* key, std::string& field) {
    const json_t* value = json_object_get(deal, key);
    if (!value) return;
    const char* text = json_string_value(value);
    field = text ? text : "";
}

}  // namespace

InstantDealVar::InstantDealVar(const json_t* deal) {
    _id = readInt(deal, "_id");
    aggressive_meter = readInt(deal, "aggressive_meter");
    template_type = readInt(deal, "template_type");
    device_type = readInt(deal, "device_type");
    max_buy_count = readInt(deal, "max_buy_count");
    max_view_count = readInt(deal, "max_view_count");
    view_count = readInt(deal, "view_count");
    buy_count = readInt(deal, "buy_count");
    readText(deal, "image_url", image_url);
    readText(deal, "product_id", product_id);
    readText(deal, "button_label", button_label);
    if (button_label.empty()) button_label = "Buy";
    coins = json_integer_value(json_object_get(deal, "coins"));
}

InstantDealVar::~InstantDealVar() {
    if (_texture) _texture->release();
}

void InstantDealVar::setTexture(engine::Texture2D* picture) {
    if (picture) picture->retain();
    if (_texture) _texture->release();
    _texture = picture;
}
