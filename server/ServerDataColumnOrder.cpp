#include <set>
#include <utility>

#include "app/GameManager.h"
#include "server/ServerData.h"

// Requests that change one record column, one at a time: the client's connections run in
// parallel, so two of them on the wire together may reach the server in either order, and the
// server would keep an older balance until the next update, or add a credit on top of a newer
// balance that already holds it.

namespace {

std::vector<std::string> columnsOf(const ServerData::HeldRequest& request) {
    std::vector<std::string> columns = request.replaces;
    columns.insert(columns.end(), request.changes.begin(), request.changes.end());
    return columns;
}

bool sharesAColumn(const std::vector<std::string>& columns, const std::set<std::string>& others) {
    for (const std::string& column : columns)
        if (others.count(column)) return true;
    return false;
}

// Both only set columns, and every column of the older one is set again by the newer, so the
// newer alone leaves the server as both would. A credit or a report is never dropped.
bool supersedes(const ServerData::HeldRequest& newer, const ServerData::HeldRequest& older) {
    if (!newer.changes.empty() || !older.changes.empty() || older.replaces.empty()) return false;
    const std::set<std::string> set(newer.replaces.begin(), newer.replaces.end());
    for (const std::string& column : older.replaces)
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

bool ServerData::changeMustWait(const HeldRequest& request) const {
    std::set<std::string> waiting;
    for (const HeldRequest& other : _changesWaiting) {
        const std::vector<std::string> columns = columnsOf(other);
        waiting.insert(columns.begin(), columns.end());
    }
    return blockedOnWire(request) || sharesAColumn(columnsOf(request), waiting);
}

bool ServerData::blockedOnWire(const HeldRequest& request) const {
    auto onWire = [this](const std::string& column, bool replacesOnly) {
        auto range = _changesOnWire.equal_range(column);
        for (auto it = range.first; it != range.second; ++it)
            if (!replacesOnly || it->second.second) return true;
        return false;
    };
    for (const std::string& column : request.replaces)
        if (onWire(column, false)) return true;
    for (const std::string& column : request.changes)
        if (onWire(column, true)) return true;
    return false;
}

void ServerData::waitForChange(HeldRequest request) {
    for (auto it = _changesWaiting.begin(); it != _changesWaiting.end();) {
        if (supersedes(request, *it))
            it = _changesWaiting.erase(it);
        else
            ++it;
    }
    _changesWaiting.push_back(std::move(request));
}

void ServerData::changeAnswered(const std::vector<std::string>& columns, uint64_t order) {
    bool freed = false;
    for (const std::string& column : columns) {
        auto range = _changesOnWire.equal_range(column);
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second.first != order) continue;
            _changesOnWire.erase(it);
            freed = true;
            break;
        }
    }
    if (!freed) return;
    std::deque<HeldRequest> waiting = std::move(_changesWaiting);
    _changesWaiting.clear();
    // In the order they were made: one sharing a column with an earlier one that still waits
    // stays behind it.
    std::set<std::string> blocked;
    for (HeldRequest& request : waiting) {
        const std::vector<std::string> columns = columnsOf(request);
        if (!sharesAColumn(columns, blocked) && !blockedOnWire(request)) {
            dispatch(std::move(request));
            continue;
        }
        blocked.insert(columns.begin(), columns.end());
        _changesWaiting.push_back(std::move(request));
    }
}
