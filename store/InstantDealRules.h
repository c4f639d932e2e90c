#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/Value.h"

class InstantDealVar;
class InstantDealParams;

// The instant deals' rules without a scene: which server deals a device keeps, the cached
// picture ids, one deal per price drawn from the shared generator, the machine-switch gate,
// the counts reported in the custom data, and each template's layout.
namespace instantdeal {

// The store's seven prices; position i sells product 101 + i.
constexpr int kPriceCount = 7;
extern const char* const kPrices[kPriceCount];
// The product of a price text matched byte for byte; 0 for none of the seven.
int productOfPrice(const std::string& price);
// The whole dollars of a price text ("19.99" counts 19), by which deals are ordered.
int wholeDollars(const std::string& price);

// Shown or bought as often as the server allows.
bool usedUp(const InstantDealVar& deal);
// Drops in place, keeping the order: templates without a layout, deals for the other device
// class, and deals used up.
void filterDeals(std::vector<std::unique_ptr<InstantDealVar>>& deals, int deviceClass);

// The cached picture ids as stored: a leading comma and a comma after each id.
std::string withoutCachedId(std::string ids, int id);
std::string withCachedId(std::string ids, int id);

// One deal for each price, drawn in load order among the deals of exactly that price, then
// the dearest first.
std::vector<InstantDealVar*> groupByPrice(const std::vector<InstantDealVar*>& loaded);
void sortDearestFirst(std::vector<InstantDealVar*>& deals);

// Whether a return from a machine may show deals now.
bool machineSwitchDue(const InstantDealParams& params, time_t lastShown, time_t now);
// The deals not used up, then up to count of them drawn at random, dearest first.
std::vector<InstantDealVar*> pickForMachineSwitch(std::vector<InstantDealVar*> group, int count);

// The "instant_deal_inapp_list" of the custom data: id and counts of each deal, in order.
engine::ValueVector countsList(const std::vector<InstantDealVar*>& deals);

// Where a template puts its picture and buttons. Positions are fractions of the picture's
// size, or of the visible size when inScreenFractions is set.
struct Layout {
    float pictureWidth = 0;
    float pictureHeight = 0;
    std::string buyImage;
    std::string closeImage;
    float buyX = 0, buyY = 0;
    float closeX = 0, closeY = 0;
    bool inScreenFractions = false;
    // The buttons stand on the popup layer, not on the picture.
    bool buttonsOnLayer = false;
};
// Templates 0-4 on the two device classes (8001 is the tablet class).
Layout layoutFor(int templateType, int deviceClass);

}  // namespace instantdeal
