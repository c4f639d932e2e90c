#pragma once

#include <cstdint>

// The machine-tuning file in memory, byte for byte: the data's version, then five weight
// tables of 45 stops for each of the machines 2001 to 2024.
struct DownloadedAppData {
    float version;
    int32_t weights[24][5][45];
};
