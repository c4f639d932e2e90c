#include <set>
#include <utility>

#include "app/GameManager.h"
#include "server/ServerData.h"

// Absolute record updates of one column, one at a time: the client's connections run in
// parallel, so two of them on the wire together may reach the server in either order, and the
// server would keep the older value until the next update.

namespace {

bool sharesAColumn(const std::vector<std::string>& columns, const std::set<std::string>& others) {
    for (const std::string& column : columns)
        if (others.count(column)) return true;
    return false;
}

// Every column of the older one is set again by the newer, so the newer alone leaves the
// server as both would.
bool supersedes(const std::vector<std::string>& newer, const std::vector<std::string>& older) {
    const std::set<std::string> set(newer.begin(), newer.end());
    for (const std::string& column : older)
        if (!set.count(column)) return false;
    return true;
}

}  // namespace

std::vector<std::string> ServerData::replacedColumns(const std::string& column,
                                                     const std::string& data,
                                                     const std::string& action) {
    if (action == "singlereplace")
        return column.empty() ? std::vector<std::string>() : std::vector<std::string>{column};
    std::vector<std::string> columns;
    if (action != "multiplereplace") return columns;
    const engine::Value parsed = GameManager::convertStringToValue(data.c_str());
    if (parsed.isMap())
        for (const auto& entry : parsed.asValueMap()) columns.push_back(entry.first);
    return columns;
}

bool ServerData::replaceMustWait(const HeldRequest& request) const {
    for (const std::string& column : request.replaces) {
        if (_replacesInFlight.count(column)) return true;
        for (const HeldRequest& waiting : _replacesWaiting)
            for (const std::string& other : waiting.replaces)
                if (other == column) return true;
    }
    return false;
}

void ServerData::waitForReplace(HeldRequest request) {
    for (auto it = _replacesWaiting.begin(); it != _replacesWaiting.end();) {
        if (supersedes(request.replaces, it->replaces))
            it = _replacesWaiting.erase(it);
        else
            ++it;
    }
    _replacesWaiting.push_back(std::move(request));
}

void ServerData::replaceAnswered(const std::vector<std::string>& columns, uint64_t order) {
    bool freed = false;
    for (const std::string& column : columns) {
        auto it = _replacesInFlight.find(column);
        if (it == _replacesInFlight.end() || it->second != order) continue;
        _replacesInFlight.erase(it);
        freed = true;
    }
    if (!freed) return;
    std::deque<HeldRequest> waiting = std::move(_replacesWaiting);
    _replacesWaiting.clear();
    // In the order they were made: one sharing a column with an earlier one that still waits
    // stays behind it.
    std::set<std::string> blocked;
    for (HeldRequest& request : waiting) {
        bool stays = sharesAColumn(request.replaces, blocked);
        for (const std::string& column : request.replaces)
            stays = stays || _replacesInFlight.count(column) != 0;
        if (!stays) {
            dispatch(std::move(request));
            continue;
        }
        blocked.insert(request.replaces.begin(), request.replaces.end());
        _replacesWaiting.push_back(std::move(request));
    }
}
