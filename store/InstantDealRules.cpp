/*
 * Turns the server's deals into what one device may show: it drops unfit deals, draws one per
 * price and looks up where a template puts its picture and buttons. The functions keep no state of
 * their own; they work from their arguments, the constant tables and, for the draws, the shared
 * generator. filterDeals() works on the owning list, while the later steps pass plain pointers, so
 * the owning list must outlive their results.
 */
#include "store/InstantDealRules.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Random.h"
#include "server/InstantDealParams.h"
#include "server/InstantDealVar.h"

namespace instantdeal {

const char* const kPrices[kPriceCount] = {"0.99",  "1.99",  "4.99", "9.99",
                                          "19.99", "49.99", "99.99"};

namespace {

constexpr int kFirstProduct = 101;
constexpr int kPhoneClass = 8000;
constexpr int kLastTemplate = 4;
// "device_type" 1 is for every class but the phone's, 2 for the phone's only.
constexpr int kNotPhone = 1;
constexpr int kPhoneOnly = 2;

// With a comma on both sides a search matches whole ids only: looking for 12 in ",112,12," skips
// the 112.
std::string marked(int id) {
    return "," + std::to_string(id) + ",";
}

}  // namespace

int productOfPrice(const std::string& price) {
    // "9.99" stands at index 3 and gives 104; "9.990" matches nothing and gives 0.
    for (int i = 0; i < kPriceCount; ++i) {
        if (price == kPrices[i]) return kFirstProduct + i;
    }
    return 0;
}

int wholeDollars(const std::string& price) {
    return std::atoi(price.c_str());
}

bool usedUp(const InstantDealVar& deal) {
    // Reaching either limit is enough, and a limit of 0 is already reached by a count of 0.
    return deal.view_count >= deal.max_view_count || deal.buy_count >= deal.max_buy_count;
}

void filterDeals(std::vector<std::unique_ptr<InstantDealVar>>& deals, int deviceClass) {
    // Every class other than 8000 is treated as not the phone. A device_type that is neither 1 nor
    // 2 passes on all classes.
    const int otherClass = deviceClass == kPhoneClass ? kNotPhone : kPhoneOnly;
    auto dropped = [otherClass](const std::unique_ptr<InstantDealVar>& deal) {
        return deal->template_type < 0 || deal->template_type > kLastTemplate ||
               deal->device_type == otherClass || usedUp(*deal);
    };
    // The list owns its deals, so the erase destroys the dropped ones; plain pointers to them must
    // not be used afterwards.
    deals.erase(std::remove_if(deals.begin(), deals.end(), dropped), deals.end());
}

std::string withoutCachedId(std::string ids, int id) {
    const size_t at = ids.find(marked(id));
    // One comma stays behind to keep the neighbours apart: ",5,7,9," without 7 becomes ",5,9,".
    if (at != std::string::npos) ids.replace(at, marked(id).size(), ",");
    return ids;
}

std::string withCachedId(std::string ids, int id) {
    if (ids.empty()) ids = ",";
    // An id already in the list is not added twice. An empty list given 7 becomes ",7,".
    if (ids.find(marked(id)) == std::string::npos) ids += std::to_string(id) + ",";
    return ids;
}

std::vector<InstantDealVar*> groupByPrice(const std::vector<InstantDealVar*>& loaded) {
    std::vector<InstantDealVar*> group;
    for (const char* price : kPrices) {
        std::vector<InstantDealVar*> same;
        for (InstantDealVar* deal : loaded) {
            if (deal->product_id == price) same.push_back(deal);
        }
        // A price without deals uses up no random number, and the range below never becomes 0 to
        // -1.
        if (same.empty()) continue;
        group.push_back(same[size_t(engine::Random::uniformInt(0, int64_t(same.size()) - 1))]);
    }
    sortDearestFirst(group);
    return group;
}

void sortDearestFirst(std::vector<InstantDealVar*>& deals) {
    std::sort(deals.begin(), deals.end(), [](const InstantDealVar* a, const InstantDealVar* b) {
        // Compared as numbers, because as text "4.99" would rank above "19.99". Deals of equal
        // whole dollars come in no fixed order.
        return wholeDollars(a->product_id) > wholeDollars(b->product_id);
    });
}

bool machineSwitchDue(const InstantDealParams& params, time_t lastShown, time_t now) {
    // A gap of exactly time_diff is enough: with 600 and a last showing at 1000, deals are due
    // from 1600 on.
    return params.show_no_of_deals_on_machine_switch >= 1 &&
           now - lastShown >= time_t(params.time_diff);
}

std::vector<InstantDealVar*> pickForMachineSwitch(std::vector<InstantDealVar*> group, int count) {
    group.erase(std::remove_if(group.begin(), group.end(),
                               [](const InstantDealVar* deal) { return usedUp(*deal); }),
                group.end());
    std::vector<InstantDealVar*> picked;
    // A count above the group's size yields the whole group, and zero or less yields nothing.
    for (int i = 0; i < count && !group.empty(); ++i) {
        const auto k = size_t(engine::Random::uniformInt(0, int64_t(group.size()) - 1));
        picked.push_back(group[k]);
        // Taking the drawn deal out keeps it from being picked twice; group is a copy, so the
        // caller's list stays whole.
        group.erase(group.begin() + std::ptrdiff_t(k));
    }
    sortDearestFirst(picked);
    return picked;
}

engine::ValueVector countsList(const std::vector<InstantDealVar*>& deals) {
    engine::ValueVector list;
    for (const InstantDealVar* deal : deals) {
        engine::ValueMap counts;
        counts["id"] = deal->_id;
        counts["buy_count"] = deal->buy_count;
        counts["view_count"] = deal->view_count;
        list.emplace_back(counts);
    }
    return list;
}

Layout layoutFor(int templateType, int deviceClass) {
    // Width on the phone class, width otherwise, height; buy and close images; their places.
    struct Row {
        float phoneWidth, otherWidth, height;
        const char* buy;
        const char* close;
        float buyX, buyY, closeX, closeY;
        bool inScreenFractions, buttonsOnLayer;
    };
    static const Row kRows[] = {
        {1013, 1013, 760, "accept_claim", "close", 0.5f, 0.15f, 0.965f, 0.95f, true, false},
        {1024, 1013, 768, "blank", "close", 0.5f, 0.225f, 0.93f, 0.93f, false, false},
        {1024, 1013, 768, "accept_claim", "reject", 0.67f, 0.13f, 0.33f, 0.13f, false, false},
        {1013, 1013, 760, "coins", "close", 0.5f, 0.225f, 0.975f, 0.92f, false, false},
        {1024, 1665, 768, "accept_claim", "close", 0.5f, 0.15f, 0.965f, 0.95f, true, true},
    };
    // A template outside 0-4 gets the first row instead of reading past the table.
    const Row& row = kRows[templateType >= 0 && templateType <= kLastTemplate ? templateType : 0];
    const std::string prefix = "instant_deal/qmt_instant_deal_";
    Layout layout;
    layout.pictureWidth = deviceClass == kPhoneClass ? row.phoneWidth : row.otherWidth;
    layout.pictureHeight = row.height;
    layout.buyImage = prefix + row.buy + "_button.png";
    layout.closeImage = prefix + row.close + "_button.png";
    layout.buyX = row.buyX;
    layout.buyY = row.buyY;
    layout.closeX = row.closeX;
    layout.closeY = row.closeY;
    layout.inScreenFractions = row.inScreenFractions;
    layout.buttonsOnLayer = row.buttonsOnLayer;
    return layout;
}

}  // namespace instantdeal
