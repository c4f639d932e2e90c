#pragma once

#include "machines/classic_plain/PlainClassicMachine.h"

// The frame profiles of the hold family: strip, tables, pay and near-miss lists.
struct HoldProfiles {
    static PlainClassicMachine::Profile fire(int code);
    static PlainClassicMachine::Profile halloween(int code) { return fire(code); }
    static PlainClassicMachine::Profile freeze(int code);

    // Near misses: two of the exact stops and a blank beside a near stop.
    static const int kFireExact[3];
    static const int kFireNear[2];
    static const int kFreezeExact[2];
    static const int kFreezeNear[3];
};
