#pragma once

#include <cstdint>
#include <string>

#include "engine/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One row of a tournament panel: picture, rank (with its circle) and points.
class QMPlayerView : public engine::Node {
  public:
    static QMPlayerView* getInstance();

    // Row 0 is the user's picture; rows 1 and 2 a bot's remote picture.
    void setView(int row, int pictureNumber, engine::Sprite* box);
    // A bot's picture against the row's box, in place of the old one.
    void placePicture(int pictureNumber, engine::Sprite* box);
    void showRank(const std::string& text, bool userRow);
    void showPoints(int64_t points);
    void showCircle();

    virtual engine::Sprite* getplayerImg() const { return _picture; }
    virtual void setplayerImg(engine::Sprite* picture) { _picture = picture; }
    virtual int32_t getplayerRank() const { return _rank; }
    virtual void setplayerRank(int32_t rank) { _rank = rank; }
    virtual int64_t getplayerPoints() const { return _points; }
    virtual void setplayerPoints(int64_t points) { _points = points; }

    // Children of the row, read by the panel's refresh.
    engine::Label* pointsLabel = nullptr;
    engine::Label* rankLabel = nullptr;
    engine::Sprite* rankCircle = nullptr;

    // The picture server's URL of a picture number; the pattern's one "%d" is replaced, the
    // rest is taken as text.
    static std::string pictureUrl(const std::string& pattern, int pictureNumber);

  private:
    void placeSprite(engine::Sprite* picture, engine::Sprite* box);

    engine::Sprite* _picture = nullptr;
    int32_t _rank = 0;
    int64_t _points = 0;
};
