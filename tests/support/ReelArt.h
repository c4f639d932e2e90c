#pragma once

#include <cstdio>
#include <string>

#include "engine/AssetCatalog.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Types.h"

namespace testing_support {

// The sprite frames and files of a classic machine's reels, at fixed sizes, for the reel
// grid, reel and symbol tests (the asset catalogue is strict in tests).
struct ReelArt {
    static constexpr float kSymbolWidth = 100;
    static constexpr float kSymbolHeight = 80;
    static constexpr float kBlurHeight = 120;
    static constexpr float kReelWidth = 120;
    static constexpr float kReelHeight = 300;
    static constexpr float kCornerWidth = 140;

    static void frame(const std::string& name, float width, float height) {
        engine::SpriteFrameCache::getInstance()->declareSpriteFrame(name,
                                                                    engine::Size(width, height));
    }
    static void file(const std::string& name, float width = 10, float height = 10) {
        engine::AssetCatalog::getInstance()->declareImage(name, engine::Size(width, height));
    }

    // Every symbol image, 13 blur frames, the reel art of every machine and the files.
    static void declareAll() {
        char name[32];
        for (int n = 1; n <= 44; ++n) {
            std::snprintf(name, sizeof name, "%d.png", n);
            frame(name, kSymbolWidth, kSymbolHeight);
        }
        for (const char* named :
             {"x", "2x", "3x", "4x", "5x", "7x", "10x", "12x", "15x", "20x", "25x", "40x", "50x",
              "243", "253", "spinElm", "Major", "Mini", "Minor"}) {
            frame(std::string(named) + ".png", kSymbolWidth, kSymbolHeight);
        }
        for (int n = 1; n <= 13; ++n) {
            std::snprintf(name, sizeof name, "blur_%d.png", n);
            frame(name, kSymbolWidth, kBlurHeight);
        }
        for (const char* reel : {"reel_bg.png", "reel_fg.png", "reel1_bg.png", "reel1_fg.png"}) {
            frame(reel, kReelWidth, kReelHeight);
        }
        frame("reel_bg_corner.png", kCornerWidth, kReelHeight);
        frame("reel_fg_corner.png", kCornerWidth, kReelHeight);
        file("empty.png", kSymbolWidth, kSymbolHeight);
        file("glow_icon.png");
        file("reel_dark.png", kReelWidth, kReelHeight);
        file("ZXKBLVStar/multiplier.png");
    }
};

}  // namespace testing_support
