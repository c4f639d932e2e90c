/*
 * Copies each announced total into the caller's figure, which must outlive this follower.
 */
#include "app/ChipsFollower.h"

#include "app/GameManager.h"

ChipsFollower::ChipsFollower(uint64_t& figure)
    : _subscription(GameManager::getInstance()->chipsAccount().subscribe(
          [&figure](const ChipsChange& change) { figure = change.total; })) {}
