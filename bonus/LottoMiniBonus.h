#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bonus/LottoMiniBonusRules.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class Lobby;

namespace engine {
class GAFAsset;
class GAFObject;
class Label;
class LayerColor;
class MenuItem;
}  // namespace engine

// The mega lotto: two balls out of a glass jar, a coin value and a multiplier, the win their
// product. Once a day the play is free and the server credits it ("megacash_ball"); otherwise
// the same screen sells a play (product 103, page 167) whose win is drawn before the purchase
// and whose balls are drawn once the purchase is credited. It opens over the lobby only.
class LottoMiniBonus : public engine::Layer {
  public:
    using Rules = LottoMiniBonusRules;

    static constexpr int kLayerTag = 2626;
    static constexpr int kPaidPage = 167;
    static constexpr int kPaidProduct = 103;
    static constexpr int kShuffleTag = 1;
    static constexpr int kSelectTag = 2;
    // Animation ids, which are also the tags of the objects placed from them.
    enum Animation {
        kBallShuffle = 1,
        kBallSelect = 2,
        kBackground = 3,
        kStageLight = 4,
        kBackPanel = 5,
        kStagePanel = 7,
        kLogo = 8,
    };

    static LottoMiniBonus* createMegaLotto(Lobby* lobby);
    // Over no lobby: for a caller that adds it where it likes.
    static LottoMiniBonus* create() { return createMegaLotto(nullptr); }
    LottoMiniBonus();
    ~LottoMiniBonus() override;
    bool init() override;

    virtual bool getISMegaLottoPurchased() const { return _purchased; }
    virtual void setISMegaLottoPurchased(bool purchased) { _purchased = purchased; }

    // The paid play was bought and credited: its draws run.
    void lotoInAppSucceed();

    // The steps, in the order they run.
    void dataInitilization();
    void calculateResult();
    void addGAFAAnimToMap();
    void addGamePlayLayer();
    void createGameUI();
    void showInfoPopUp();
    void playButtonClickEventListner(engine::Ref* sender);
    void updator(float dt);
    void startGamePlay();
    void ballSelectAnimation();
    void addAndMoveSelectedBall();
    void displayGamePlayResult();
    void collectButtonClickEventListner(engine::Ref* sender);
    void addbonusCoinsLbl(const engine::Vec2& start);
    engine::GAFObject* addGAFAnimToNode(engine::Node* node, int id, int z, bool run);
    // The close button, and the countdown once the free play is due.
    void closeLotto();

    bool isFree() const { return _free; }
    // A paid play was asked for and its purchase has not ended yet.
    bool isPurchasePending() const { return _purchasePending; }
    int32_t getBaseValue() const { return _baseValue; }
    int32_t getMultiplier() const { return _multiplier; }
    int32_t getWin() const { return _win; }
    int getDrawsLeft() const { return _drawsLeft; }
    const std::vector<std::string>& coloursLeft() const { return _colours; }
    const std::vector<std::string>& drawnColours() const { return _drawn; }
    bool hasAnimation(int id) const { return _assets.count(id) != 0; }
    engine::Node* getGameLayer() const { return _gameLayer; }
    engine::Node* getBackground() const { return _background; }
    engine::MenuItem* getPlayButton() const { return _playButton; }
    engine::MenuItem* getCloseButton() const { return _closeButton; }
    engine::MenuItem* getCollectButton() const { return _collectButton; }
    engine::Label* getCountdownLabel() const { return _countdownLabel; }
    engine::Label* getWinLabel() const { return _winLabel; }
    const std::vector<std::string>& soundFiles() const { return _sounds; }

  private:
    void afterCollect();
    void turnPaid();
    engine::Sprite* modeSprite(const std::string& file) const;
    void removeLotto();

    Lobby* _lobby = nullptr;  // not owned: the lotto is its child
    bool _free = false;
    bool _purchased = false;
    bool _purchasePending = false;
    bool _closed = false;
    std::vector<int> _values;
    std::vector<int> _multipliers;
    std::vector<int> _firstWeights;
    std::vector<int> _secondWeights;
    std::vector<std::string> _colours;
    std::vector<std::string> _drawn;
    int _drawsLeft = Rules::kDraws;
    int _colourIndex = 0;
    int32_t _baseValue = 0;
    int32_t _multiplier = 0;
    int32_t _win = 0;
    std::map<int, engine::GAFAsset*> _assets;  // retained until destruction
    std::function<void()> _afterCollect;
    std::vector<std::string> _sounds;

    engine::Sprite* _background = nullptr;
    engine::Node* _gameLayer = nullptr;
    engine::Sprite* _stage = nullptr;
    engine::Sprite* _jar = nullptr;
    engine::Sprite* _blackOverlay = nullptr;
    engine::GAFObject* _shuffle = nullptr;
    engine::GAFObject* _select = nullptr;
    engine::Sprite* _valueBall = nullptr;
    engine::Sprite* _multiplierBall = nullptr;
    engine::LayerColor* _infoDim = nullptr;
    engine::LayerColor* _resultDim = nullptr;
    engine::Sprite* _resultCard = nullptr;
    engine::MenuItem* _playButton = nullptr;
    engine::MenuItem* _closeButton = nullptr;
    engine::MenuItem* _collectButton = nullptr;
    engine::Label* _countdownLabel = nullptr;
    engine::Label* _winLabel = nullptr;
};
