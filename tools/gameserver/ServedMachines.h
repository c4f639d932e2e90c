#pragma once

namespace gameserver {

// The machines whose asset packs the server builds, by code, and the folder each pack unpacks
// into. The game keeps its own table; the two must agree, which a test checks.
namespace served_machines {

constexpr int kFirstCode = 2001;
constexpr int kCount = 28;

// The pack's folder name; null for a code the server has no machine for.
const char* folderOf(int machineCode);

}  // namespace served_machines
}  // namespace gameserver
