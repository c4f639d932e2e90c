/*
 * Holds the misbehaviour that tests ask for and applies it to requests as they arrive. command
 * fills the rule queues and switches; intercept and dropsReply use them up, and noteArrival keeps
 * a bounded log that "received" returns. intercept picks a delay first, then tries silence,
 * failures and scripts in that order, and the first of those three that applies decides the reply.
 */
#include "tools/gameserver/ServerControl.h"

#include "tools/gameserver/RecordOverlay.h"

namespace gameserver {
namespace {

// Enough for any test run; the oldest go first so a long demo cannot grow without end.
constexpr size_t kReceivedLimit = 10000;

ServerReply answer(int status, const char* message) {
    JsonRef body = JsonRef::object();
    json_object_set_new(body.get(), "result", json_integer(status == 200 ? 1 : 0));
    if (message) json_object_set_new(body.get(), "message", json_string(message));
    return ServerReply{status, body.dump()};
}

// A value that is not a JSON integer, such as "3" in quotes, also falls back to absent.
int64_t countOf(const json_t* command, const char* key, int64_t absent) {
    const json_t* value = json_object_get(command, key);
    return json_is_integer(value) ? int64_t(json_integer_value(value)) : absent;
}

}  // namespace

ServerControl::ServerControl() = default;

// "/a/b" and "//a/b" both become "a/b". A path of slashes alone becomes empty, which a Rule takes
// as every path.
std::string ServerControl::normalPath(const std::string& path) {
    size_t start = path.find_first_not_of('/');
    return start == std::string::npos ? std::string() : path.substr(start);
}

ServerReply ServerControl::command(const json_t* command) {
    std::string name = JsonRef::text(command, "command");
    std::string path = normalPath(JsonRef::text(command, "path"));
    if (name == "script") {
        const json_t* reply = json_object_get(command, "reply");
        if (path.empty() || !reply) return answer(400, "a script needs a path and a reply");
        Script script{path, int(countOf(command, "status", 200)),
                      json_is_string(reply) ? json_string_value(reply) : JsonRef::dump(reply),
                      countOf(command, "times", -1)};
        // A script with times 0 must not be queued: intercept erases one only when its count drops
        // from above 0 to 0, so a stored 0 would answer until "clear".
        if (script.times != 0) _scripts.push_back(script);
    } else if (name == "fail") {
        Rule rule{path, countOf(command, "count", 1), int(countOf(command, "status", 500)),
                  JsonRef::text(command, "body"), 0};
        _failures.push_back(rule);
    } else if (name == "drop_reply") {
        // dropsReply looks only at the path and the count; the other values just fill the Rule.
        _drops.push_back(Rule{path, countOf(command, "count", 1), 200, std::string(), 0});
    } else if (name == "delay") {
        Rule rule{path, countOf(command, "count", -1), 200, std::string(),
                  int(countOf(command, "ms", 0))};
        _delays.push_back(rule);
    } else if (name == "silent") {
        const json_t* on = json_object_get(command, "on");
        // The command without "on" switches silence on; with it, anything but true switches
        // silence off.
        _silent = on ? json_is_true(on) : true;
    } else if (name == "maintenance") {
        _maintenance = JsonRef::text(command, "value");
    } else if (name == "app_config") {
        const json_t* values = json_object_get(command, "values");
        if (!json_is_object(values)) return answer(400, "app_config needs an object of values");
        // This merge is shallow: a nested object in values replaces the earlier one whole, unlike
        // the guest record's merge below.
        json_object_update(_appConfig.get(), const_cast<json_t*>(values));
    } else if (name == "guest_record") {
        const json_t* values = json_object_get(command, "values");
        if (!json_is_object(values)) return answer(400, "guest_record needs an object of values");
        layOver(_guestRecord.get(), values);
    } else if (name == "received") {
        JsonRef body = JsonRef::object();
        json_object_set_new(body.get(), "result", json_integer(1));
        // The body takes its own reference to the log, so clearing can put a fresh array in place
        // without emptying the one being returned.
        json_object_set(body.get(), "requests", _received.get());
        if (json_is_true(json_object_get(command, "clear"))) _received.reset(json_array());
        return ServerReply{200, body.dump()};
    } else if (name == "clear") {
        clear();
    } else if (name == "stop") {
        _stop = true;
        _silent = false;
    } else {
        return answer(400, "unknown command");
    }
    return answer(200, nullptr);
}

std::optional<ServerReply> ServerControl::intercept(const std::string& path, int& delayMs) {
    delayMs = 0;
    // Only the first matching delay is used and counted; delays do not add up. Running before the
    // silence test, this uses up a delay even for a request that is then held.
    for (Rule& rule : _delays)
        if (takes(rule, path)) {
            delayMs = rule.delayMs;
            break;
        }
    if (_silent) {
        ServerReply held;
        held.silent = true;
        return held;
    }
    for (Rule& rule : _failures)
        if (takes(rule, path)) return ServerReply{rule.status, rule.body, "text/plain"};
    // With two scripts for one path, the first with times 2, the third request gets the second
    // script. A script without a limit hides those queued behind it.
    for (auto it = _scripts.begin(); it != _scripts.end(); ++it) {
        if (it->path != path) continue;
        // The reply is copied out first because erase destroys the script that it refers to.
        ServerReply reply{it->status, it->body};
        if (it->times > 0 && --it->times == 0) _scripts.erase(it);
        return reply;
    }
    return std::nullopt;
}

// Each true answer uses up one count, so ask once per request.
bool ServerControl::dropsReply(const std::string& path) {
    for (Rule& rule : _drops)
        if (takes(rule, path)) return true;
    return false;
}

// A count of 2 goes to 1, then 0, and the rule stops matching; a negative count is never lowered
// and matches until "clear".
bool ServerControl::takes(Rule& rule, const std::string& path) {
    // Spent rules stay until the next clear; they take nothing more.
    if (rule.count == 0 || (!rule.path.empty() && rule.path != path)) return false;
    if (rule.count > 0) --rule.count;
    return true;
}

void ServerControl::noteArrival(const std::string& method, const std::string& path,
                                const json_t* body) {
    json_t* entry = json_object();
    json_object_set_new(entry, "method", json_string(method.c_str()));
    json_object_set_new(entry, "path", json_stringn(path.data(), path.size()));
    // A deep copy, so that later changes to the body do not alter the log.
    json_object_set_new(entry, "body", body ? json_deep_copy(body) : json_null());
    json_array_append_new(_received.get(), entry);
    while (json_array_size(_received.get()) > kReceivedLimit) json_array_remove(_received.get(), 0);
}

// _stop is left alone, so a requested stop survives a "clear". The values set here match the
// members' initial ones and must change with them.
void ServerControl::clear() {
    _scripts.clear();
    _failures.clear();
    _delays.clear();
    _drops.clear();
    _silent = false;
    _maintenance = "0:0";
    _appConfig = JsonRef::object();
    _guestRecord = JsonRef::object();
}

}  // namespace gameserver
