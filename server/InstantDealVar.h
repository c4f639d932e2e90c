#pragma once

#include <cstdint>
#include <string>

struct json_t;

namespace engine {
class Texture2D;
}

// One instant deal of the login's "app_config": a single product offered between screens,
// limited by views and purchases.
class InstantDealVar {
  public:
    // Integers read as jansson reads them (0 when missing or not an integer); texts taken when
    // present, empty when they are not text.
    explicit InstantDealVar(const json_t* deal);

    int32_t _id = 0;
    int32_t aggressive_meter = 0;
    int32_t template_type = 0;
    int32_t device_type = 0;
    int32_t max_buy_count = 0;
    int32_t max_view_count = 0;
    int32_t view_count = 0;
    int32_t buy_count = 0;
    std::string image_url;
    std::string product_id;
    std::string button_label;
    int64_t coins = 0;
    // Loaded and kept by the instant-deal popup; not owned here.
    engine::Texture2D* texture = nullptr;
};
