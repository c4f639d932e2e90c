#include "server/InstantDealVar.h"

#include <jansson.h>

namespace {

int64_t integer(const json_t* deal, const char* key) {
    return json_integer_value(json_object_get(deal, key));
}

std::string text(const json_t* deal, const char* key) {
    const char* value = json_string_value(json_object_get(deal, key));
    return value ? value : "";
}

}  // namespace

InstantDealVar::InstantDealVar(const json_t* deal) {
    _id = int32_t(integer(deal, "_id"));
    aggressive_meter = int32_t(integer(deal, "aggressive_meter"));
    template_type = int32_t(integer(deal, "template_type"));
    device_type = int32_t(integer(deal, "device_type"));
    max_buy_count = int32_t(integer(deal, "max_buy_count"));
    max_view_count = int32_t(integer(deal, "max_view_count"));
    view_count = int32_t(integer(deal, "view_count"));
    buy_count = int32_t(integer(deal, "buy_count"));
    image_url = text(deal, "image_url");
    product_id = text(deal, "product_id");
    button_label = text(deal, "button_label");
    if (button_label.empty()) button_label = "Buy";
    coins = integer(deal, "coins");
}
