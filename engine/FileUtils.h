#pragma once
#include <set>
#include <string>
namespace engine {
struct FileUtils {
    static FileUtils* getInstance() {
        static FileUtils f;
        return &f;
    }
    bool isFileExist(const std::string& name) const { return _declared.count(name) > 0; }
    void addVirtualFile(const std::string& name) { _declared.insert(name); }
    void purgeCachedEntries() {}
    std::set<std::string> _declared;
};
}  // namespace engine
