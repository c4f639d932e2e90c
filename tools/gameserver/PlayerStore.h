#pragma once

#include <jansson.h>

#include <cstdint>
#include <string>

#include "tools/gameserver/JsonRef.h"

namespace gameserver {

// The players the server knows, in memory and, when given a file, on disk. Each player is a
// JSON object: the record the login hands out under "user_info", and beside it what only the
// server sees (session token, sign-in ids, device facts, times). The file is replaced whole
// through a synced temporary file, so a write cut short leaves the previous state readable.
class PlayerStore {
  public:
    explicit PlayerStore(std::string stateFile = std::string());

    // Reads the state file; a missing file is an empty store. False, with the reason, when the
    // file exists but cannot be read as a state: the store is then left empty and the file is
    // not touched, so a bad file is never overwritten by accident.
    bool load(std::string& error);
    // True without a state file. False, with the reason, when the file could not be replaced.
    bool save(std::string& error) const;

    json_t* find(const std::string& userId) const;
    // The first player whose server-side field key holds value; nullptr for an empty value.
    json_t* findBy(const char* key, const std::string& value) const;
    // A new player with the next free id and a fresh record, created at the given time.
    json_t* create(int64_t now);

    const json_t* players() const { return _players.get(); }
    size_t size() const { return json_object_size(_players.get()); }
    const std::string& stateFile() const { return _stateFile; }

    static json_t* record(json_t* player) { return json_object_get(player, "user_info"); }

  private:
    static json_t* freshRecord(const std::string& userId);

    std::string _stateFile;
    JsonRef _players = JsonRef::object();
    int64_t _nextId = 100001;
};

}  // namespace gameserver
