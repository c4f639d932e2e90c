/*
 * Builds the reply for one machine from the request's machine_id and holds no state. An id within
 * the served range gets result 1 and a machine object; any other gets result 0 and a message.
 */
#include "tools/gameserver/MachineRecord.h"

#include <cstdlib>
#include <string>

namespace gameserver {
namespace {

const char* const kBetLadder = "50,100,500,1000,5000,10000,50000,100000,500000";

}  // namespace

JsonRef MachineRecord::answer(const json_t* body) {
    std::string id = JsonRef::text(body, "machine_id");
    // An empty or wordy id parses to 0, which the range check below turns away.
    long code = std::strtol(id.c_str(), nullptr, 10);
    JsonRef reply = JsonRef::object();
    if (code < 2001 || code > 2028) {
        json_object_set_new(reply.get(), "result", json_integer(0));
        json_object_set_new(reply.get(), "message", json_string("No such machine"));
        return reply;
    }
    json_t* machine = json_object();
    json_object_set_new(machine, "machine_id", json_integer(code));
    json_object_set_new(machine, "bet_range_array", json_string(kBetLadder));
    json_object_set_new(reply.get(), "result", json_integer(1));
    json_object_set_new(reply.get(), "machine", machine);
    return reply;
}

}  // namespace gameserver
