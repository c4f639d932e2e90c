#pragma once

#include <map>
#include <optional>
#include <string>

#include "tools/gameserver/ServerReply.h"

namespace gameserver {

// The asset server's side of the loopback server: every machine's asset pack, a zip archive
// built on first request from one small folder of placeholder files under the machine's
// folder name, one tiny picture for any remote image and the local notifications' texts
// ("notification_message.json" beside the configuration). Not thread-safe: the game server
// calls it under its lock.
class AssetPacks {
  public:
    // The placeholder folder; the one kept with the tools when empty.
    explicit AssetPacks(std::string folder = "");

    // "assets/GameResources/<code>.zip", "assets/images/<name>.png" and any
    // ".../notification_message.json"; none for any other
    // path, a 404 for a code without a machine.
    std::optional<ServerReply> answer(const std::string& path);
    // The archive bytes of a machine's pack; empty when the code names no machine or the
    // folder cannot be read.
    std::string pack(int machineCode);

  private:
    std::string build(const std::string& machineFolder) const;

    std::string _folder;
    std::map<int, std::string> _packs;
};

}  // namespace gameserver
