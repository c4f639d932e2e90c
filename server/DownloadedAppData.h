#pragma once

#include <cstdint>

// The machine-tuning file in memory, byte for byte: the data's version, then five weight
// tables of 45 stops for each of the machines 2001 to 2024.
struct DownloadedAppData {
    static constexpr int kMachines = 24;
    static constexpr int kLevels = 5;
    static constexpr int kStops = 45;

    float version;
    int32_t weights[kMachines][kLevels][kStops];
};

static_assert(sizeof(DownloadedAppData) == 21604, "the record is the file's image");
