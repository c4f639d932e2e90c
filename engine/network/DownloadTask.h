#pragma once

#include <string>

namespace engine {
namespace network {

// One file download as its creator sees it; shared by the downloader and whoever keeps it.
struct DownloadTask {
    static constexpr int ERROR_NO_ERROR = 0;
    static constexpr int ERROR_INVALID_PARAMS = -1;
    static constexpr int ERROR_FILE_OP_FAILED = -2;
    // The transfer failed; the internal code is the HTTP status or the libcurl code.
    static constexpr int ERROR_IMPL_INTERNAL = -3;

    DownloadTask(std::string identifier, std::string requestURL, std::string storagePath)
        : identifier(std::move(identifier)),
          requestURL(std::move(requestURL)),
          storagePath(std::move(storagePath)) {}

    const std::string identifier;
    const std::string requestURL;
    const std::string storagePath;
};

}  // namespace network
}  // namespace engine
