#include "tools/gameserver/ServedMachines.h"

#include <gtest/gtest.h>

#include <string>

#include "slot/MachineFolderNames.h"

namespace served_machines = gameserver::served_machines;

namespace {

// The server serves a pack under the folder the game unpacks it into, for every machine.
TEST(ServedMachines, AgreeWithTheGamesFolderTable) {
    EXPECT_EQ(served_machines::kFirstCode, machine_folders::kFirstCode);
    EXPECT_EQ(served_machines::kCount, machine_folders::kCount);
    for (int code = machine_folders::kFirstCode - 2;
         code < machine_folders::kFirstCode + machine_folders::kCount + 2; ++code) {
        const char* ours = served_machines::folderOf(code);
        const char* game = machine_folders::nameOf(code);
        ASSERT_EQ(ours == nullptr, game == nullptr) << code;
        if (ours) {
            EXPECT_EQ(std::string(ours), game) << code;
        }
    }
}

}  // namespace
