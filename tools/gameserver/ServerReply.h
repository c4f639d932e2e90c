#pragma once

#include <string>

namespace gameserver {

// What the server answers to one request, and how the socket side should deliver it.
struct ServerReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    // Held this long before the answer goes out.
    int delayMs = 0;
    // Held while the server is told to be silent, then the connection is dropped unanswered.
    bool silent = false;
    // Served, then the connection is dropped unanswered at once.
    bool dropped = false;
};

}  // namespace gameserver
