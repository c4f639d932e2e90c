#pragma once

#include <cstdint>
#include <vector>

#include "machines/classic_plain/PlainFrameRules.h"
#include "slot/GameScene.h"
#include "slot/SlotScreen.h"
#include "slot/SpinRules.h"

namespace engine {
class Sprite;
}  // namespace engine

// The scene side shared by the nine plain classic machines: three reels and one line on a
// 36-stop strip, drawn and paid by the machine's rules, with the frame's reel display, flash,
// anticipation, near miss, server strip and comparison marker. Each machine hands it a
// profile of its rules and overrides only where it departs.
class PlainClassicMachine : public GameScene {
  public:
    // What one machine brings to the frame; a null hook means the machine has no such effect.
    struct Profile {
        int code = 0;
        const int32_t* strip = nullptr;
        const int32_t (*weights)[PlainFrameRules::kStops] = nullptr;
        PlainFrameRules::Pay (*pay)(const int* codes) = nullptr;
        bool (*anticipates)(int first, int second) = nullptr;
        bool (*flashes)(int code, int reelIndex) = nullptr;
        const int* nearExact = nullptr;
        int nearExactCount = 0;
        const int* nearList = nullptr;
        int nearListCount = 0;
        int winMark = 2406;
        // Row step factor of a blank in the stopped reel.
        float blankFactor = 285;
        int glowZOrder = 0;
    };

    static constexpr int kStopMoveTag = 2414;
    static constexpr int kMarkerZOrder = 50;
    static constexpr const char* kMarkerImage = "spinglow2.png";

    // The profile of a machine's rules: its strip, weight tables and pay.
    template <class Rules>
    static Profile profileOf(int code) {
        Profile profile;
        profile.code = code;
        profile.strip = Rules::kStrip;
        profile.weights = Rules::kWeights;
        profile.pay = Rules::pay;
        return profile;
    }
    // The profile of a machine with the frame's flash, anticipation pairs and near miss.
    template <class Rules, int ExactCount, int NearCount>
    static Profile framedProfileOf(int code, const int (&exact)[ExactCount],
                                   const int (&nearList)[NearCount]) {
        Profile profile = profileOf<Rules>(code);
        profile.anticipates = Rules::anticipates;
        profile.flashes = Rules::flashes;
        profile.nearExact = exact;
        profile.nearExactCount = ExactCount;
        profile.nearList = nearList;
        profile.nearListCount = NearCount;
        return profile;
    }

    explicit PlainClassicMachine(const Profile& profile);
    ~PlainClassicMachine() override;
    bool init() override;

    void generateResult(int reelSet) override;
    void checkValueClintAndServer(engine::ValueMap record) override;
    void changeTotalProbabilities() override;
    void calculatePayment(bool final) override;
    void checkExcitement() override;
    void checkFadeInOut(int reelStopped) override;
    void quickResetAndUpdateUI() override;
    void updateServerDataOnMachine() override;
    void rollUpdator(float dt) override;
    void setFalseWin() override;
    std::vector<engine::Sprite*> setResult(int stop, int reel, int reelSet) override;
    void spin() override;
    void setSlotScrns(int reelSet) override;
    // Server weights are checked again on the 36 stops this family draws from.
    void machineRecordReply(const engine::Value& reply) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // The line's codes of a reel set from its drawn stops, reel order.
    virtual void lineCodes(int reelSet, int* codes) const;
    virtual PlainFrameRules::Pay linePay(const int* codes) const { return profile.pay(codes); }
    // The line sprite of each stopped reel of a reel set, in stop order: the middle one of
    // three, or the only one.
    std::vector<engine::Sprite*> lineSpritesOf(int reelSet) const;
    // The same into line, whose room is kept from one spin to the next.
    void fillLineSprites(int reelSet, std::vector<engine::Sprite*>& line) const;
    // Marks the sprites of the line positions in marks with the machine's win mark.
    void markLine(const std::vector<engine::Sprite*>& line, unsigned marks) const;
    // The frame's draw of the three symbol reels into reel set 0's stops.
    void drawSymbolReels();
    // The draw table of the current payout level's weights, one of tables (one per level),
    // worked out again only when the weights or their total changed since.
    const StopTable& levelTable(StopTable* tables, const int32_t* weights, int32_t total);
    // Adds the comparison marker; the reply that differs shows it.
    void showComparisonMarker();
    // Removes the highlight nodes of the last win from the layer.
    void clearHighlights();
    // The highlight of machines 2024, 2021 and 2020: particles up and down each reel for an
    // ordinary win, a colour-cycling glow over each reel from ten times the bet. Neon's
    // particles keep the preset's texture and take its colours.
    void showReelHighlight(int kind, bool neonParticles);
    const Profile& getProfile() const { return profile; }

    // The strip the pay rules read: the built-in one until the server sends its own.
    int32_t strip[PlainFrameRules::kStops] = {};
    // The draw tables of the symbol reels' weights, one per payout level.
    StopTable symbolTables[PlainFrameRules::kLevels];

  protected:
    // A member's own resets of a spin, after the frame's and before the reels start.
    virtual void resetForSpin() {}
    // Whether this spin takes the bet; a member's free replays and respins do not.
    virtual bool takesBet() const { return true; }
    // Whether the end of the roll schedules the next automatic spin; a feature round that
    // starts its own spins says no.
    virtual bool schedulesAutoSpin() const { return !isRolling; }
    // False when with these weights a member's redraw rule could accept no draw.
    virtual bool drawEndsWith(const int32_t* /*weights*/) const { return true; }
    // Moves every reel set on by a frame; true while one still rolls or bounces.
    bool updateReelSets(float dt);
    // updateReelSets where no pass is kept.
    [[gnu::noinline]] bool rollReelSets(int grids, float dt);
    // updateReelSets of the only grid whose list is kept.
    [[gnu::noinline]] bool rollOneKept(float dt);
    // The frame's end of a roll: the payment, and the next automatic spin.
    [[gnu::noinline]] void rollEnded();
    // What was kept of the grids, forgotten as one leaves.
    void forgetGrids();
    // The frame's stopped-reel placement; startFactor and the quick-stop time are members'.
    std::vector<engine::Sprite*> placeResult(int stop, int reel, int reelSet, bool xMultiplier);
    // placeResult into a row, in its room.
    void fillResult(std::vector<engine::Sprite*>& row, int stop, int reel, int reelSet,
                    bool xMultiplier);
    // The frame's reel-set creation for one slot and layout variant.
    void createReelSet(int slot, int variant);
    // True when the two weight rows differ on the compared count.
    static bool differs(const std::vector<int>& server, const int* held, int count);

    Profile profile;
    // The grids' answer while none of them has anything to run.
    SlotScreen::JoinedWaits joinedWaits;
    // The grids' last pass, while its driver alone rolls them.
    SlotScreen::KeptPass keptPass;
};
