/*
 * Binds a member's strip, weights, pay function and near-miss stops into the profile that a
 * machine's constructor takes.
 */
#include "machines/classic_hold/HoldProfiles.h"

#include "machines/classic_hold/HoldFamilyRules.h"

// These are stops, not codes: on the Fire strip 0, 18 and 30 hold 2101, 2117 and 2107, and the
// near stops 2 and 12 hold the wilds 2122 and 2125.
const int HoldProfiles::kFireExact[3] = {0, 18, 30};
const int HoldProfiles::kFireNear[2] = {2, 12};
const int HoldProfiles::kFreezeExact[2] = {0, 18};
const int HoldProfiles::kFreezeNear[3] = {0, 18, 2};

namespace {

// Stores the pointers it is given, so the strip and weights have to outlive the profile.
PlainClassicMachine::Profile profileWith(int code, const int32_t* strip,
                                         const int32_t (*weights)[PlainFrameRules::kStops],
                                         PlainFrameRules::Pay (*pay)(const int*)) {
    PlainClassicMachine::Profile profile;
    profile.code = code;
    profile.strip = strip;
    profile.weights = weights;
    profile.pay = pay;
    return profile;
}

}  // namespace

PlainClassicMachine::Profile HoldProfiles::fire(int code) {
    PlainClassicMachine::Profile profile = profileWith(
        code, HoldFamilyRules::kFireStrip, HoldFamilyRules::kFireWeights, HoldFamilyRules::firePay);
    profile.nearExact = kFireExact;
    // The counts travel apart from the arrays and have to match their lengths.
    profile.nearExactCount = 3;
    profile.nearList = kFireNear;
    profile.nearListCount = 2;
    return profile;
}

PlainClassicMachine::Profile HoldProfiles::freeze(int code) {
    PlainClassicMachine::Profile profile =
        profileWith(code, HoldFamilyRules::kFreezeStrip, HoldFamilyRules::kFreezeWeights,
                    HoldFamilyRules::freezePay);
    profile.nearExact = kFreezeExact;
    profile.nearExactCount = 2;
    profile.nearList = kFreezeNear;
    profile.nearListCount = 3;
    return profile;
}
