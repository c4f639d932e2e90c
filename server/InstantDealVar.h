#pragma once

#include <cstdint>
#include <string>

namespace engine {
class JsonNode;
class Texture2D;
}  // namespace engine

// One instant deal of the login reply: its limits and counts, its offer, and its picture once
// the popup has loaded it.
class InstantDealVar {
  public:
    // Read from the login reply's tree, so that the coins keep their 64 bits. Integers missing
    // or not integers read 0; a text present but not text reads empty.
    explicit InstantDealVar(const engine::JsonNode& deal);
    ~InstantDealVar();
    InstantDealVar(const InstantDealVar&) = delete;
    InstantDealVar& operator=(const InstantDealVar&) = delete;

    // Keeps the picture (retained) in place of the one held before.
    void setTexture(engine::Texture2D* picture);
    engine::Texture2D* getTexture() const { return _texture; }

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

  private:
    engine::Texture2D* _texture = nullptr;
};
