#pragma once

#include "engine/Node.h"

// Answers the messages of the Java side; it is the engine's notification node.
class NDKManager : public engine::Node {
  public:
    // Made on first use, which also makes it the notification node.
    static NDKManager* getInstance();
    // Drops its handler group and its own reference.
    static void destroyInstance();
};
