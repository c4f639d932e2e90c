#pragma once
namespace engine {
struct FileUtils {
    static FileUtils* getInstance() {
        static FileUtils f;
        return &f;
    }
    void purgeCachedEntries() {}
};
}  // namespace engine
