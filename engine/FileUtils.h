#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>
namespace engine {
// Stand-in until the real file layer arrives; only what images, sheets and fonts read.
struct FileUtils {
    static FileUtils* getInstance() {
        static FileUtils f;
        return &f;
    }
    void purgeCachedEntries() {}
    void addVirtualFile(const std::string& name) { virtualFiles.insert(name); }
    bool isFileExist(const std::string& name) const {
        std::error_code ec;
        return virtualFiles.count(name) || std::filesystem::is_regular_file(name, ec);
    }
    std::string fullPathForFilename(const std::string& name) const { return name; }
    std::vector<unsigned char> getDataFromFile(const std::string& name) const {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string getStringFromFile(const std::string& name) const {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::set<std::string> virtualFiles;
};
}  // namespace engine
