#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "tools/gameserver/AssetPacks.h"
#include "tools/gameserver/BodyCipher.h"
#include "tools/gameserver/LoginService.h"
#include "tools/gameserver/OfflineUpgrade.h"
#include "tools/gameserver/PlayerStore.h"
#include "tools/gameserver/ReceiptVerifier.h"
#include "tools/gameserver/ServerControl.h"
#include "tools/gameserver/ServerReply.h"
#include "tools/gameserver/SpinService.h"

namespace gameserver {

// The loopback game server without its sockets: every request, as a method, a path and the
// body as it came over the wire, turns into a reply. Game requests are opened with the
// session key; "/_control" takes the plain commands of ServerControl. Safe to call from the
// socket threads at once.
class GameServer {
  public:
    struct Settings {
        std::string stateFile;
        std::optional<std::string> key;  // 32 raw bytes; without one no body opens
        std::string clientToken;         // empty: any "security_token"
        uint64_t seed = 1;               // of the session tokens
        std::string baseUrl = "http://127.0.0.1/";
        std::string assetFolder;  // of the pack placeholders; empty: the one kept here
        int payoutLevel = 0;  // handed out with every spin reply
    };

    explicit GameServer(Settings settings);
    // Writes what is not saved yet.
    ~GameServer();

    // Loads the players of the state file; false, with the reason, when it cannot be read.
    bool start(std::string& error);

    ServerReply handle(const std::string& method, const std::string& path, const std::string& body);
    // The answer to a game request whose body is already open (no test misbehaviour).
    ServerReply answer(const std::string& path, const std::string& plainBody);
    std::string configJson() const;

    void setBaseUrl(const std::string& url);
    void setClock(std::function<int64_t()> clock);
    // Receives one line per request, with the tokens shortened.
    void setLog(std::function<void(const std::string&)> log);

    bool silent() const;
    bool stopRequested() const;

    // State saves are coalesced: a change after a quiet spell is saved at once, the ones that
    // follow within the save interval together once it has passed. The front end calls this
    // between requests; a kill loses at most the last interval of changes.
    void saveIfDue();
    // Saves now whatever changed since the last save.
    void saveNow();
    static constexpr std::chrono::milliseconds kSaveInterval{100};

  private:
    ServerReply control(const std::string& body);
    ServerReply setArrears(const json_t* command);
    ServerReply gameRequest(const std::string& path, const json_t* body);
    // Machine records, spin reports and receipts of a player whose session is checked.
    ServerReply playRequest(const std::string& path, json_t* player, const json_t* body);
    // Marks the state changed and saves it when the interval allows.
    void persist();
    void save();
    void log(const std::string& method, const std::string& path, const json_t* body,
             const ServerReply& reply) const;

    mutable std::mutex _mutex;
    Settings _settings;
    std::optional<BodyCipher> _cipher;
    PlayerStore _store;
    ServerControl _control;
    LoginService _login;
    AssetPacks _assets;
    OfflineUpgrade _upgrade;
    SpinService _spins;
    ReceiptVerifier _receipts;
    std::function<int64_t()> _clock;
    std::function<void(const std::string&)> _log;
    bool _unsaved = false;
    std::chrono::steady_clock::time_point _lastSave{};
};

}  // namespace gameserver
