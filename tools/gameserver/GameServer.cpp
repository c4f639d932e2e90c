/*
 * Turns each request into a reply, one at a time under a single lock. handle() takes plain control
 * commands first, then opens the body, lets ServerControl step in, tries the asset packs and fixed
 * answers, and leaves the rest to gameRequest(), which checks the session before the services
 * touch a player. Those services change the players held in _store, and persist() decides whether
 * the change is written now or left to saveIfDue(). The private methods expect _mutex to be held
 * already, since it is not recursive.
 */
#include "tools/gameserver/GameServer.h"

#include <ctime>

#include "tools/gameserver/BonusCountdowns.h"
#include "tools/gameserver/FeatureRequests.h"
#include "tools/gameserver/MachineRecord.h"
#include "tools/gameserver/RecordUpdate.h"

namespace gameserver {
namespace {

// Sent as "error_code" inside the body, apart from the HTTP status: a refused update travels as
// HTTP 200 with 708.
constexpr int kBadBody = 700;
constexpr int kInvalidSession = 706;
constexpr int kRefusedUpdate = 708;

ServerReply jsonReply(int status, const JsonRef& body) {
    return ServerReply{status, body.dump()};
}

ServerReply refusal(int status, int code, const std::string& message) {
    JsonRef body = JsonRef::object();
    json_object_set_new(body.get(), "result", json_integer(0));
    json_object_set_new(body.get(), "error_code", json_integer(code));
    json_object_set_new(body.get(), "message", json_string(message.c_str()));
    return jsonReply(status, body);
}

ServerReply success(const char* message) {
    JsonRef body = JsonRef::object();
    json_object_set_new(body.get(), "result", json_integer(1));
    json_object_set_new(body.get(), "message", json_string(message));
    return jsonReply(200, body);
}

// The size test must come first: with a shorter text the subtraction would wrap around and
// compare() would throw.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Members are built in the header's order, not this list's. _settings has to stay first, as the
// others read it after the parameter was moved from, and _store has to precede the services that
// are handed it.
GameServer::GameServer(Settings settings)
    : _settings(std::move(settings)),
      _store(_settings.stateFile),
      _login(_store, _settings.clientToken, _settings.seed),
      _assets(_settings.assetFolder),
      _upgrade(_store, _settings.clientToken),
      _spins(_settings.payoutLevel),
      _receipts(_store),
      _clock([] { return int64_t(std::time(nullptr)); }) {
    // Without a key _cipher stays empty, so no POST body opens and game requests end in kBadBody.
    if (_settings.key) _cipher.emplace(*_settings.key);
}

GameServer::~GameServer() {
    saveNow();
}

bool GameServer::start(std::string& error) {
    std::lock_guard<std::mutex> lock(_mutex);
    return _store.load(error);
}

void GameServer::setBaseUrl(const std::string& url) {
    std::lock_guard<std::mutex> lock(_mutex);
    _settings.baseUrl = url;
}

void GameServer::setClock(std::function<int64_t()> clock) {
    std::lock_guard<std::mutex> lock(_mutex);
    _clock = std::move(clock);
}

void GameServer::setLog(std::function<void(const std::string&)> log) {
    std::lock_guard<std::mutex> lock(_mutex);
    _log = std::move(log);
}

// Polled by HttpFrontEnd while it holds a reply back, on another thread than the command that ends
// the silence; hence the lock in a const method.
bool GameServer::silent() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _control.silent();
}

bool GameServer::stopRequested() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _control.stopRequested();
}

ServerReply GameServer::handle(const std::string& method, const std::string& path,
                               const std::string& body) {
    std::lock_guard<std::mutex> lock(_mutex);
    std::string where = ServerControl::normalPath(path);
    // Commands are answered before the cipher and before intercept(), so they need no key and
    // still get through while the server is set to stay silent.
    if (method == "POST" && where == "_control") {
        ServerReply reply = control(body);
        if (_log) _log("control " + std::to_string(reply.status) + " " + body);
        return reply;
    }

    // Empty for a GET, without a key or when the cipher rejects the body. That is kept apart from
    // a body that opens but is not JSON.
    std::optional<std::string> opened;
    if (method == "POST" && _cipher) opened = _cipher->open(body);
    JsonRef parsed = opened ? JsonRef::parse(*opened) : JsonRef();
    // Opened text that is not JSON is wrapped as a JSON string so that noteArrival() and the log
    // can show it. gameRequest() then refuses it for not being an object.
    if (opened && !parsed) parsed = JsonRef(json_stringn(opened->data(), opened->size()));
    _control.noteArrival(method, where, parsed.get());

    int delayMs = 0;
    // An intercepted reply wins over everything below, assets included; delayMs is filled in here
    // but applied to whichever reply results.
    std::optional<ServerReply> reply = _control.intercept(where, delayMs);
    if (!reply && method == "GET") reply = _assets.answer(where);
    if (!reply) {
        // The order of the branches matters: the country look-up comes before the test of opened,
        // because its empty body need not open.
        if (method == "GET" && endsWith(where, "config.json"))
            reply = ServerReply{200, configJson()};
        else if (method == "GET" && where == "health")
            reply = ServerReply{200, "ok", "text/plain"};
        else if (method == "POST" && where == "json.gp")
            // The country look-up the game asks for after login, with an empty body.
            reply = ServerReply{200, R"({"geoplugin_countryCode":"US"})"};
        else if (method != "POST")
            reply = refusal(404, 404, "Not found");
        else if (!opened)
            reply = refusal(400, kBadBody, "Body does not open with the session key");
        else
            reply = gameRequest(where, parsed.get());
        // Set after the request has been carried out, so a dropped reply still leaves its change
        // in the store, as when a connection breaks on the way back.
        reply->dropped = _control.dropsReply(where);
    }
    reply->delayMs = delayMs;
    log(method, where, parsed.get(), *reply);
    return *reply;
}

// Skips the cipher, the arrival note, intercept() and the log, but takes the lock and goes through
// the same session checks as handle(). Text that does not parse gives a null body, which
// gameRequest() refuses.
ServerReply GameServer::answer(const std::string& path, const std::string& plainBody) {
    std::lock_guard<std::mutex> lock(_mutex);
    JsonRef body = JsonRef::parse(plainBody);
    return gameRequest(ServerControl::normalPath(path), body.get());
}

// Takes no lock of its own: handle() calls it with _mutex held, and locking again would deadlock.
std::string GameServer::configJson() const {
    JsonRef config = JsonRef::object();
    json_t* c = config.get();
    json_object_set_new(c, "APP_NAME_ID", json_string("LoopbackSlots"));
    json_object_set_new(c, "APPID", json_string("7"));
    json_object_set_new(c, "SERVER_BASE_URL", json_string(_settings.baseUrl.c_str()));
    json_object_set_new(c, "ASSET_URL", json_string((_settings.baseUrl + "assets/").c_str()));
    json_object_set_new(c, "APPLE_APP_ID", json_string("1000000007"));
    json_object_set_new(c, "FB_APP_PAGE_ID", json_string("100000000000007"));
    json_object_set_new(c, "MACHINE_TUNING", json_integer(0));
    json_object_set_new(c, "PRODUCTION_MODE", json_integer(0));
    json_object_set_new(c, "SERVER_UNDER_MAINTENANCE_DATA",
                        json_string(_control.maintenance().c_str()));
    return config.dump();
}

// "arrears" and "players" are answered here because they need the store; other names go to
// ServerControl.
ServerReply GameServer::control(const std::string& body) {
    JsonRef command = JsonRef::parse(body);
    if (!command.isObject()) return refusal(400, kBadBody, "a command is a JSON object");
    std::string name = JsonRef::text(command.get(), "command");
    if (name == "arrears") return setArrears(command.get());
    if (name != "players") return _control.command(command.get());
    JsonRef reply = JsonRef::object();
    json_object_set_new(reply.get(), "result", json_integer(1));
    // json_object_set adds a reference instead of taking the store's own, so the reply can be
    // released without harming the players. The cast only satisfies jansson's signature.
    json_object_set(reply.get(), "players", const_cast<json_t*>(_store.players()));
    return jsonReply(200, reply);
}

// {"command":"arrears","user_id":..,"coins":n}: owed to the player from its next login.
ServerReply GameServer::setArrears(const json_t* command) {
    json_t* player = _store.find(JsonRef::text(command, "user_id"));
    const json_t* coins = json_object_get(command, "coins");
    // A missing "coins" is a null pointer, which json_is_integer rejects, as it does "5" or 5.0; 0
    // is accepted.
    if (!player || !json_is_integer(coins) || json_integer_value(coins) < 0)
        return refusal(400, kBadBody, "arrears need a known user_id and coins of 0 or more");
    BonusCountdowns::setArrears(player, int64_t(json_integer_value(coins)));
    persist();
    return success("Arrears set");
}

ServerReply GameServer::gameRequest(const std::string& path, const json_t* body) {
    if (!json_is_object(body)) return refusal(400, kBadBody, "Body is not a JSON object");
    // Login and upgrade are answered ahead of the session check below; login is what issues the
    // token that check compares.
    if (path == "login") {
        bool changed = false;
        JsonRef reply = _login.answer(body, _clock(), _control.appConfigOverrides(), changed,
                                      _control.guestRecordFields());
        if (changed) persist();
        return jsonReply(200, reply);
    }
    if (path == "app/offline/upgrade") {
        bool changed = false;
        JsonRef reply = _upgrade.answer(body, _clock(), changed);
        if (changed) persist();
        return jsonReply(200, reply);
    }
    bool update = path == "game_user/update_data";
    bool favourite = path == "game/user/machines/favourite";
    bool feature = FeatureRequests::handles(path);
    bool play = path == "game_user/machine/get" || path == "game_user/spin" ||
                ReceiptVerifier::serves(path);
    // Unknown paths end here, before the player is looked up, so they get a 404 whatever session
    // they carry.
    if (!update && !favourite && !feature && !play && path != "game_user/ping")
        return refusal(404, 404, "Not found");

    json_t* player = _store.find(JsonRef::text(body, "user_id"));
    std::string token = JsonRef::text(body, "session_token");
    // Only the token of the latest login matches, since each login overwrites it. An empty one is
    // refused outright: JsonRef::text() gives "" for a missing member, so a player without a token
    // would otherwise match a request without one.
    if (!player || token.empty() || token != JsonRef::text(player, "session_token"))
        return refusal(200, kInvalidSession, "Invalid session");
    json_t* record = PlayerStore::record(player);
    if (play) return playRequest(path, player, body);

    if (feature) {
        JsonRef reply = JsonRef::object();
        json_object_set_new(reply.get(), "result", json_integer(1));
        std::string error = FeatureRequests::answer(path, record, body, reply.get());
        // The reply may already be partly filled by the handler; it is discarded and a fresh
        // refusal sent.
        if (!error.empty()) return refusal(200, kRefusedUpdate, error);
        // The countdown is kept on the player, while FeatureRequests sees only the record, so it
        // is updated here, and only once the bonus has been granted.
        if (path == "game_user/bonus/collect")
            BonusCountdowns::collected(player, JsonRef::text(body, "bonus_type"), _clock());
        persist();
        return jsonReply(200, reply);
    }

    // Only the ping is left at this point. It changes nothing and so does not persist; a record
    // without "is_inapp_verified" reports false.
    if (!update && !favourite) {
        JsonRef reply = JsonRef::object();
        json_object_set_new(reply.get(), "result", json_integer(1));
        json_object_set_new(
            reply.get(), "is_inapp_verified",
            json_boolean(json_is_true(json_object_get(record, "is_inapp_verified"))));
        json_object_set_new(reply.get(), "server_time", json_integer(_clock()));
        return jsonReply(200, reply);
    }
    // The members arrive as text: a "column_value" of 250 becomes "250", while a boolean, a real
    // or a nested object becomes "".
    std::string error = update ? RecordUpdate::apply(record, JsonRef::text(body, "action"),
                                                     JsonRef::text(body, "column"),
                                                     JsonRef::text(body, "column_value"),
                                                     JsonRef::text(body, "data"))
                               : RecordUpdate::favourite(record, JsonRef::text(body, "machine_id"),
                                                         JsonRef::text(body, "action"));
    if (!error.empty()) return refusal(200, kRefusedUpdate, error);
    persist();
    return success(update ? "Record updated" : "Favourites updated");
}

// The branches must cover the same paths as the play test in gameRequest(); one added only there
// would fall through to the 404. Machine records leave changed false, so reading one causes no
// save.
ServerReply GameServer::playRequest(const std::string& path, json_t* player, const json_t* body) {
    bool changed = false;
    JsonRef reply;
    if (path == "game_user/machine/get")
        reply = MachineRecord::answer(body);
    else if (path == "game_user/spin")
        reply = _spins.answer(PlayerStore::record(player), body, changed);
    else if (ReceiptVerifier::serves(path))
        reply = _receipts.answer(player, body, changed);
    else
        return refusal(404, 404, "Not found");
    if (changed) persist();
    return jsonReply(200, reply);
}

// Example: after a save at 0 ms, changes at 30 and 60 ms only set _unsaved, and the first
// saveIfDue() from 100 ms on writes both. A change at 150 ms with nothing saved in between is
// written at once.
void GameServer::persist() {
    _unsaved = true;
    if (std::chrono::steady_clock::now() - _lastSave >= kSaveInterval) save();
}

// Needed because persist() runs only when a request changes something; without this call the last
// changes of a burst would wait for the next one.
void GameServer::saveIfDue() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_unsaved && std::chrono::steady_clock::now() - _lastSave >= kSaveInterval) save();
}

void GameServer::saveNow() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_unsaved) save();
}

// The caller must hold _mutex, which is why persist() comes here directly: saveNow() would lock a
// second time. The interval counts from the start of the write, not its end.
void GameServer::save() {
    _unsaved = false;
    _lastSave = std::chrono::steady_clock::now();
    std::string error;
    if (!_store.save(error) && _log) _log("state not saved: " + error);
}

void GameServer::log(const std::string& method, const std::string& path, const json_t* body,
                     const ServerReply& reply) const {
    // Leaves early to spare the deep copy when nobody listens.
    if (!_log) return;
    // Tokens are shortened so that a log of the session never hands one out.
    JsonRef shown(json_deep_copy(body));
    // "0123456789" is shown as "0123..."; values of four characters or fewer stay as they are, and
    // a missing key is not added. Working on the copy keeps the request itself intact.
    auto shorten = [&shown](const char* key) {
        std::string value = JsonRef::text(shown.get(), key);
        if (value.size() > 4)
            json_object_set_new(shown.get(), key,
                                json_string((value.substr(0, 4) + "...").c_str()));
    };
    for (const char* key : {"session_token", "security_token", "device_token"}) shorten(key);
    // So is a push token sent as a record update.
    if (JsonRef::text(shown.get(), "column") == "device_token") shorten("column_value");
    std::string line = method + " " + path + " " + std::to_string(reply.status);
    if (reply.silent) line += " (held silent)";
    if (reply.dropped) line += " (reply dropped)";
    if (reply.delayMs > 0) line += " (after " + std::to_string(reply.delayMs) + " ms)";
    if (shown) line += " " + shown.dump();
    _log(line);
}

}  // namespace gameserver
