#pragma once

// The machines' folder names by code - 2001: each is the machine's asset folder, the folder
// of its downloaded asset pack and the pack's task identifier. Header-only, so that the
// server client and the machine scene read the same table.
namespace machine_folders {

constexpr int kFirstCode = 2001;
constexpr int kCount = 28;

// Fixed 23-byte fields, as the table was laid out on the device.
constexpr char kNames[kCount][23] = {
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

// Null for a code outside 2001-2028.
inline const char* nameOf(int machineCode) {
    int index = machineCode - kFirstCode;
    return index >= 0 && index < kCount ? kNames[index] : nullptr;
}

}  // namespace machine_folders
