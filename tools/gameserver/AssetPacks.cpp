/*
 * Answers asset requests by the shape of their path: remote images, notification texts and machine
 * packs, with nothing returned for other paths so that the caller can tell them apart. A pack
 * request goes from the code in the path to the machine's folder name, then to an archive that is
 * built once and kept in memory by code. Building lists the placeholder folder, writes a temporary
 * zip file and reads it back. For packs and texts an empty string stands for failure and becomes a
 * 404.
 */
#include "tools/gameserver/AssetPacks.h"

#include <minizip/zip.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tools/gameserver/ServedMachines.h"

namespace fs = std::filesystem;

namespace gameserver {
namespace {

// The prefixes have no leading slash, so paths must arrive without one to match.
const std::string kPackPrefix = "assets/GameResources/";
const std::string kImagePrefix = "assets/images/";
// The local notifications' texts, beside the remote configuration.
const std::string kNotificationTexts = "notification_message.json";

bool startsWith(const std::string& text, const std::string& head) {
    return text.compare(0, head.size(), head) == 0;
}

bool endsWith(const std::string& text, const std::string& tail) {
    // The size is compared first because the subtraction is unsigned and would wrap for a text
    // shorter than the tail.
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string readFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Folders before the files in them, as the game's unpacker needs; names sorted so that a
// pack is the same on every run.
void collect(const fs::path& folder, const std::string& prefix,
             std::vector<std::pair<std::string, fs::path>>& out) {
    // The trailing slash marks a folder, and build relies on it to write no content. With prefix
    // "m" and one file a.png the list is "m/", "m/a.png".
    out.push_back({prefix + "/", folder});
    std::vector<fs::path> children;
    for (const fs::directory_entry& child : fs::directory_iterator(folder))
        children.push_back(child.path());
    std::sort(children.begin(), children.end());
    for (const fs::path& child : children) {
        const std::string name = prefix + "/" + child.filename().string();
        if (fs::is_directory(child))
            collect(child, name, out);
        else
            out.push_back({name, child});
    }
}

bool addEntry(zipFile zip, const std::string& name, const std::string& bytes) {
    // The zeroed info gives each entry the same fixed date, so the archive does not depend on when
    // it was built.
    zip_fileinfo info{};
    if (zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION) != ZIP_OK)
        return false;
    // Folders and empty files have nothing to write; their entry is just opened and closed.
    bool ok = bytes.empty() ||
              zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
    // The close comes first in the condition so that the entry is closed even when writing failed.
    return zipCloseFileInZip(zip) == ZIP_OK && ok;
}

}  // namespace

AssetPacks::AssetPacks(std::string folder)
    : _folder(folder.empty() ? std::string(SLOTS_GAMESERVER_ASSETS) : std::move(folder)) {}

std::optional<ServerReply> AssetPacks::answer(const std::string& path) {
    // The image's name plays no part: each one gets the same picture.
    if (startsWith(path, kImagePrefix) && endsWith(path, ".png"))
        return ServerReply{200, readFile(_folder + "/pack/1.png"), "image/png"};
    // The slash in the pattern means the file must lie in some folder of the path; the bare name
    // does not match.
    if (endsWith(path, "/" + kNotificationTexts)) {
        std::string texts = readFile(_folder + "/" + kNotificationTexts);
        if (texts.empty()) return ServerReply{404, "{\"result\":0,\"message\":\"No texts\"}"};
        return ServerReply{200, std::move(texts), "application/json"};
    }
    if (!startsWith(path, kPackPrefix) || !endsWith(path, ".zip")) return std::nullopt;
    // The 4 is the length of ".zip". For "assets/GameResources/2007.zip" that is 29 - 21 - 4 = 4
    // characters, "2007". The prefix ends in a slash, which ".zip" lacks, so the two cannot
    // overlap and the length cannot wrap.
    const std::string code = path.substr(kPackPrefix.size(), path.size() - kPackPrefix.size() - 4);
    // At most four plain digits, so std::stoi can neither throw nor overflow.
    const bool digits =
        !code.empty() && code.size() <= 4 &&
        std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
    std::string bytes = digits ? pack(std::stoi(code)) : std::string();
    if (bytes.empty()) return ServerReply{404, "{\"result\":0,\"message\":\"No such pack\"}"};
    return ServerReply{200, std::move(bytes), "application/zip"};
}

std::string AssetPacks::pack(int machineCode) {
    const char* folder = served_machines::folderOf(machineCode);
    // Unknown codes leave before the lookup, so the cache holds real machines only.
    if (!folder) return std::string();
    auto found = _packs.find(machineCode);
    // The first result is kept for the life of the object, an empty one included; later changes to
    // the placeholder folder do not show.
    if (found == _packs.end()) found = _packs.emplace(machineCode, build(folder)).first;
    return found->second;
}

std::string AssetPacks::build(const std::string& machineFolder) const {
    std::error_code ec;
    if (!fs::is_directory(_folder + "/pack", ec)) return std::string();
    std::vector<std::pair<std::string, fs::path>> entries;
    collect(_folder + "/pack", machineFolder, entries);

    // minizip writes to a file; the bytes are read back and the file goes.
    char pattern[] = "/tmp/slots-pack-XXXXXX";
    // mkstemp fills in the X's and creates the file, which reserves a unique name. Only the name
    // is needed, as minizip opens the path itself.
    int fd = mkstemp(pattern);
    if (fd < 0) return std::string();
    close(fd);
    zipFile zip = zipOpen64(pattern, APPEND_STATUS_CREATE);
    bool ok = zip != nullptr;
    for (const auto& [name, source] : entries) {
        if (!ok) break;
        ok = addEntry(zip, name, name.back() == '/' ? std::string() : readFile(source.string()));
    }
    // Closing writes the zip's central directory, so it must precede the reading back. It also
    // runs after a failed entry, to release the handle.
    if (zip) ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    std::string bytes = ok ? readFile(pattern) : std::string();
    fs::remove(pattern, ec);
    return bytes;
}

}  // namespace gameserver
