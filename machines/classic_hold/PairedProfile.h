#pragma once

#include "machines/classic_plain/PlainClassicMachine.h"

// The profile of a feature machine whose rules bring a strip, weight tables, a pay, the
// anticipation pairs and the near miss's two lists, and no first-reel flash.
template <class Rules>
PlainClassicMachine::Profile pairedProfileOf(int code) {
    PlainClassicMachine::Profile profile = PlainClassicMachine::profileOf<Rules>(code);
    profile.anticipates = Rules::anticipates;
    profile.nearExact = Rules::kNearExact;
    profile.nearExactCount = int(sizeof Rules::kNearExact / sizeof Rules::kNearExact[0]);
    profile.nearList = Rules::kNearList;
    profile.nearListCount = int(sizeof Rules::kNearList / sizeof Rules::kNearList[0]);
    return profile;
}
