/*
 * Pure functions pick the store page and the grand wheel's numbers; unknown strategies get page
 * 154.
 */
#include "lobby/TopBarRules.h"

namespace topbar {

int storePage(int64_t buyPage, bool buyer) {
    switch (buyPage) {
        case 2: return buyer ? 154 : 156;
        case 3: return 157;
        case 4: return 155;
        default: return 154;
    }
}

float fillerPercent(int count, int target) {
    // Casting before dividing makes 250 of 1000 give 25, not 0.
    return target > 0 ? static_cast<float>(count) / static_cast<float>(target) * 100.0f : 0.0f;
}

int resetTarget(int serverTarget) {
    if (serverTarget <= 0) return 0;
    return serverTarget < 1000 ? 1000 : serverTarget;
}

}  // namespace topbar
