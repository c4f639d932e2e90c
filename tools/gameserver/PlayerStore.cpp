/*
 * Keeps the players as one JSON object keyed by user id and moves it to and from a state file.
 * load replaces what is in memory, create adds to it, and find and findBy lend pointers into it
 * through which callers change a player in place; none of this reaches the disk until save is
 * called. The id counter travels in the file with the players, so numbering goes on after a
 * restart. With an empty file name, load and save succeed without touching the disk.
 */
#include "tools/gameserver/PlayerStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace gameserver {
namespace {

// Written by save and required by load, so raising it makes load refuse files saved under the old
// number.
constexpr int kStateVersion = 1;

// The starting record of a player: the keys the game reads at login, with the values a new
// guest gets. "N/A" marks what the game fills in itself through record updates.
const char* const kFreshRecord = R"({
  "name": "", "user_type": 1, "device_type": 2, "device_token": "N/A",
  "session_end_date_time": "", "days_since_user_created": 0, "seconds_since_last_session": 0,
  "session_count": 0, "custom_data": {}, "favourite_machines": [],
  "coins": 250000, "total_bet_amount": 0, "last_bet_placed": 0, "max_bet_placed": 0,
  "maximum_coins_reached": 250000, "maximum_win_machine": 0, "maximum_win": 0,
  "bonus_coins": 0, "progressive_jackpot": 0, "progressive_jackpot_winning_count": 0,
  "level": 1, "vip_points": 0, "win_10x": 0, "total_games_played": 0, "total_games_win": 0,
  "is_buyer": false, "dollar_spent": 0, "transaction_count": 0, "machine_tuning": 0,
  "is_inapp_verified": false, "buyer_jackpot_wheel_first_purchase": 0,
  "advertising_identifier": "N/A", "media_source": "N/A", "original_media_source": "N/A",
  "deal_remaining_seconds": "0", "deal_reflush_remaining_seconds": "0",
  "consecutive_days_count": 0, "deal_no_deal_consecutive_days_count": 0,
  "is_free_deal_no_deal_active": false,
  "hourly_bonus_remaining_seconds": "0", "daily_bonus_remaining_seconds": "0",
  "daily_challenges_remaining_seconds": "86400", "daily_bell_bonus_remaining_seconds": "0",
  "megacash_ball_remaining_seconds": "0",
  "piggy_bank": {"product_id": "4.99", "coins": "0", "max_coins": "3000000"},
  "daily_challenges_string": "", "promotional_ads": [], "reward_videos_see_count": 0
})";

// Returns true only once the whole text is written, synced and closed. A file left from an earlier
// try is truncated first.
bool syncedWrite(const std::string& path, const std::string& text, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        // write may take only part of the text, so the loop goes on from done; a call interrupted
        // by a signal is simply tried again.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        done += size_t(n);
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = path + ": " + std::strerror(errno);
    // close comes first in the condition so that the descriptor is released even when the sync
    // failed.
    return ::close(fd) == 0 && ok;
}

// For "data/state.json" this gives "data", for "/state.json" it gives "/", and for a bare
// "state.json" it gives ".", the current folder.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

PlayerStore::PlayerStore(std::string stateFile) : _stateFile(std::move(stateFile)) {}

bool PlayerStore::load(std::string& error) {
    _players = JsonRef::object();
    if (_stateFile.empty()) return true;
    std::ifstream in(_stateFile, std::ios::binary);
    if (!in) return true;
    std::stringstream text;
    text << in.rdbuf();
    JsonRef state = JsonRef::parse(text.str());
    json_t* players = json_object_get(state.get(), "players");
    if (!json_is_object(players) || JsonRef::integer(state.get(), "version") != kStateVersion) {
        error = _stateFile + ": not a state file of this server";
        return false;
    }
    // The parsed state only lends its players, so a reference is added to keep them once the state
    // is released.
    _players = JsonRef(json_incref(players));
    _nextId = std::max<int64_t>(JsonRef::integer(state.get(), "next_user_id"), 1);
    return true;
}

bool PlayerStore::save(std::string& error) const {
    if (_stateFile.empty()) return true;
    JsonRef state = JsonRef::object();
    json_object_set_new(state.get(), "version", json_integer(kStateVersion));
    json_object_set_new(state.get(), "next_user_id", json_integer(_nextId));
    // json_object_set adds its own reference, unlike the _new calls above, so the store still owns
    // its players after this state is freed.
    json_object_set(state.get(), "players", _players.get());
    // The temporary file sits in the same folder, so the rename stays within one file system and
    // swaps the file in one step.
    std::string temp = _stateFile + ".tmp";
    if (!syncedWrite(temp, state.dump() + "\n", error)) return false;
    if (::rename(temp.c_str(), _stateFile.c_str()) != 0) {
        error = _stateFile + ": " + std::strerror(errno);
        return false;
    }
    // The rename itself must reach the disk too, or a crash could bring back the old file.
    int dir = ::open(folderOf(_stateFile).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

json_t* PlayerStore::find(const std::string& userId) const {
    return userId.empty() ? nullptr : json_object_get(_players.get(), userId.c_str());
}

json_t* PlayerStore::findBy(const char* key, const std::string& value) const {
    if (value.empty()) return nullptr;
    const char* id;
    json_t* player;
    json_object_foreach(_players.get(), id, player) {
        if (JsonRef::text(player, key) == value) return player;
    }
    return nullptr;
}

json_t* PlayerStore::create(int64_t now) {
    // With the counter at its default, the first player gets "100001" and the counter moves on to
    // 100002.
    std::string id = std::to_string(_nextId++);
    json_t* player = json_object();
    json_object_set_new(player, "session_token", json_string(""));
    json_object_set_new(player, "created_at", json_integer(now));
    json_object_set_new(player, "last_seen", json_integer(now));
    json_object_set_new(player, "user_info", freshRecord(id));
    // The store takes over the reference here, so the returned pointer is borrowed and the caller
    // must not release it.
    json_object_set_new(_players.get(), id.c_str(), player);
    return player;
}

json_t* PlayerStore::freshRecord(const std::string& userId) {
    // Parsed anew for each player so that no two records share nested objects such as piggy_bank.
    json_t* record = json_loads(kFreshRecord, 0, nullptr);
    json_object_set_new(record, "user_id", json_string(userId.c_str()));
    json_object_set_new(record, "name", json_string(("Guest " + userId).c_str()));
    return record;
}

}  // namespace gameserver
