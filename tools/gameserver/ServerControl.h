#pragma once

#include <jansson.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "tools/gameserver/JsonRef.h"
#include "tools/gameserver/ServerReply.h"

namespace gameserver {

// How the server misbehaves when a test asks it to. Commands are JSON objects posted in plain
// text to "/_control" on the server's own port (or listed in a --script file at start):
//   {"command":"script","path":P,"reply":R,"status":200,"times":N}
//        answer P with R (a JSON string is sent as raw text, so bad JSON and empty bodies
//        can be scripted; anything else is sent as JSON); N times, or until "clear" when
//        "times" is absent; scripts of one path queue up in order
//   {"command":"fail","count":N,"status":500,"body":"","path":P}
//        the next N requests (of P only, when given) get that status and body
//   {"command":"drop_reply","count":N,"path":P}
//        the next N requests (of P only, when given) are served as usual, the player's state
//        changed and saved, and then the connection is cut without the answer
//   {"command":"delay","ms":T,"count":N,"path":P}
//        the next N requests (every one when "count" is absent) wait T ms before the answer
//   {"command":"silent","on":true}   requests are held unanswered until "on":false or the end
//   {"command":"maintenance","value":"1:600"}   the configuration's maintenance field
//   {"command":"app_config","values":{...}}     keys laid over the login's "app_config"
//   {"command":"guest_record","values":{...}}   fields laid over every new guest's record, objects
//        merged at every depth (see layOver); a second command adds to the first
//   {"command":"received","clear":false}        the requests that arrived, bodies opened
//   {"command":"players"}                       every player as the server keeps it
//   {"command":"clear"}                         back to normal service (the log stays)
//   {"command":"stop"}                          the server ends after this answer
// A scripted, failed or silenced request is answered without touching any player.
class ServerControl {
  public:
    ServerControl();

    // The reply to one command. Commands about players are answered by the caller.
    ServerReply command(const json_t* command);
    // The misbehaviour due for a request to path, consuming its count; nothing for service
    // as usual. The delay is due also when the request is then served as usual.
    std::optional<ServerReply> intercept(const std::string& path, int& delayMs);
    // Whether the reply to this request, once served, is to be lost; consumes its count.
    bool dropsReply(const std::string& path);

    void noteArrival(const std::string& method, const std::string& path, const json_t* body);
    json_t* received() const { return _received.get(); }

    bool silent() const { return _silent; }
    bool stopRequested() const { return _stop; }
    const std::string& maintenance() const { return _maintenance; }
    const json_t* appConfigOverrides() const { return _appConfig.get(); }
    const json_t* guestRecordFields() const { return _guestRecord.get(); }

    // Paths are compared without their leading slash.
    static std::string normalPath(const std::string& path);

  private:
    struct Script {
        std::string path;
        int status = 200;
        std::string body;
        int64_t times = -1;  // below 0: until cleared
    };
    struct Rule {
        std::string path;  // empty: every path
        int64_t count = -1;
        int status = 500;
        std::string body;
        int delayMs = 0;
    };
    static bool takes(Rule& rule, const std::string& path);
    void clear();

    std::vector<Script> _scripts;
    std::deque<Rule> _failures;
    std::deque<Rule> _delays;
    std::deque<Rule> _drops;
    bool _silent = false;
    bool _stop = false;
    std::string _maintenance = "0:0";
    JsonRef _appConfig = JsonRef::object();
    JsonRef _guestRecord = JsonRef::object();
    JsonRef _received = JsonRef(json_array());
};

}  // namespace gameserver
