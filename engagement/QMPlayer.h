/*
 * Holds one entry's standing as plain values. QMTournament fills in the target and picture after
 * set(), then the scoring steps change the points and the ranking rewrites the rank.
 */
#pragma once

#include <cstdint>

#include "engine/Node.h"

// One entry of a tournament's field: the user (id 100) or a bot.
class QMPlayer : public engine::Node {
  public:
    static QMPlayer* getInstance();

    // Id, rank := id, points := 0.
    void set(int32_t id);

    virtual int32_t getplayerId() const { return _id; }
    virtual void setplayerId(int32_t id) { _id = id; }
    virtual int64_t getplayerPoints() const { return _points; }
    virtual void setplayerPoints(int64_t points) { _points = points; }
    virtual int32_t getplayerRank() const { return _rank; }
    virtual void setplayerRank(int32_t rank) { _rank = rank; }
    virtual int64_t getplayerTargetWin() const { return _targetWin; }
    virtual void setplayerTargetWin(int64_t target) { _targetWin = target; }
    virtual int32_t getplayerImageIndex() const { return _imageIndex; }
    virtual void setplayerImageIndex(int32_t index) { _imageIndex = index; }

  private:
    int32_t _id = 0;
    int64_t _points = 0;
    int32_t _rank = 0;
    // The score a bot is led towards; set() leaves it and the picture index as they are.
    int64_t _targetWin = 0;
    int32_t _imageIndex = 0;
};
