#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/Types.h"

namespace engine {

// What the headless runtime knows of each animation file, since no ".gaf" file is
// parsed: tests describe the assets they care about, the rest get the defaults.
class GAFAssetTable {
  public:
    struct Description {
        int frames = 24;
        float fps = 24;
        Size size = Size(100, 100);
        // Name to first and last frame. Left empty, every name asked for exists and
        // spans the whole timeline.
        std::map<std::string, std::pair<int, int>> sequences;
    };

    static void describe(const std::string& file, const Description& description);
    // Gives the sequence enough frames to last that long at the asset's frame rate,
    // from frame 0; other sequences stay as they were.
    static void setSequenceDuration(const std::string& file, const std::string& sequence,
                                    float seconds);
    static void clear();

    // The description of a file, or the defaults.
    static const Description& lookup(const std::string& file);
    // Answers false for a name the file does not have.
    static bool findSequence(const std::string& file, const std::string& sequence, int* first,
                             int* last);
};

}  // namespace engine
