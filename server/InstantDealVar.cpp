/*
 * Builds a deal from a JSON node and holds a counted reference to its picture. The constructor
 * copies numbers and texts through the helpers below, and the picture comes later through
 * setTexture. The destructor gives back the last reference.
 */
#include "server/InstantDealVar.h"

#include "engine/JsonNode.h"
#include "engine/NumberConvert.h"
#include "engine/Texture2D.h"

namespace {

// A JSON integer only: a number given as text or a real reads 0.
int64_t readInt64(const engine::JsonNode& deal, const char* key) {
    const engine::JsonNode value = deal[key];
    return value.isInteger() ? value.asInt64() : 0;
}

int32_t readInt(const engine::JsonNode& deal, const char* key) {
    return engine::NumberConvert::saturate<int32_t>(readInt64(deal, key));
}

// Only a key that is present is taken; a value that is not text gives empty text.
void readText(const engine::JsonNode& deal, const char* key, std::string& field) {
    const engine::JsonNode value = deal[key];
    if (value.isMissing()) return;
    field = value.isString() ? value.asString() : std::string();
}

}  // namespace

InstantDealVar::InstantDealVar(const engine::JsonNode& deal) {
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
    // Covers a label that is missing, is not text or is empty.
    if (button_label.empty()) button_label = "Buy";
    // Skips readInt, whose result has only 32 bits.
    coins = readInt64(deal, "coins");
}

InstantDealVar::~InstantDealVar() {
    if (_texture) _texture->release();
}

void InstantDealVar::setTexture(engine::Texture2D* picture) {
    // Retained before the old one is released, so that setting the same picture again cannot
    // destroy it in between. Null just drops the old picture.
    if (picture) picture->retain();
    if (_texture) _texture->release();
    _texture = picture;
}
