/*
 * Finds a machine's folder name by using its code's distance from kFirstCode as the index, so a
 * name's place in the table is its code and a row inserted in the middle would shift all later
 * ones.
 */
#include "tools/gameserver/ServedMachines.h"

namespace gameserver {
namespace served_machines {
namespace {

// In code order from kFirstCode.
const char* const kFolders[kCount] = {
    "ZXKQuintuple5x",
    "ZXKLightningRewind",
    "ZXKXMultipliers",
    "ZXKDiamondsForever",
    "ZXKTriplePay",
    "ZXKDiamond3X",
    "ZXKDiamond",
    "ZXKCrazyCherry",
    "ZXKWildX",
    "ZXKRespin",
    "ZXKBLVStar",
    "ZXKFreeSpins",
    "ZXKSpinTillYouWin",
    "ZXKFreeSpinner",
    "ZXKSpinTillYouWinTwik",
    "ZXKLightningRewindTwik",
    "ZXKFire",
    "ZXKFreeze",
    "ZXKBonusMachine",
    "ZXKCrystalSlot",
    "ZXKNeonSlot",
    "ZXKHalloweenSlot",
    "ZXKMagnetSlide",
    "ZXKGoldenSlot",
    "ZXKDoubleDiamond",
    "ZXKMagicMultipliers",
    "ZXKXTremeMachine",
    "ZXKPowerRespin",
};

}  // namespace

// 2003 gives index 2, the third name; 2000 gives -1 and 2029 gives 28, both outside the table.
const char* folderOf(int machineCode) {
    const int index = machineCode - kFirstCode;
    return index >= 0 && index < kCount ? kFolders[index] : nullptr;
}

}  // namespace served_machines
}  // namespace gameserver
