/*
 * Creates tournament entries and resets one to its starting values.
 */
#include "engagement/QMPlayer.h"

#include "engine/Ref.h"

QMPlayer* QMPlayer::getInstance() {
    return engine::createAndInit<QMPlayer>();
}

void QMPlayer::set(int32_t id) {
    _id = id;
    _rank = id;
    _points = 0;
}
