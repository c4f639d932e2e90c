#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

inline std::string readOffersOverlay(const std::string& sourceDir, const std::string& name,
                                     const std::string& base) {
    std::ifstream in(sourceDir + "/tools/play/" + name + ".json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string mark = "@SERVER@";
    for (size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + base.size()))
        text.replace(at, mark.size(), base);
    return text;
}

// The server's ads, timed deal, promotions and instant deals as make play lays them over the
// login's configuration: the "app_config" control command of tools/play/offers_app_config.json
// with its pictures on the server at base ("http://127.0.0.1:PORT/"). Empty when the file is
// missing. sourceDir is the checkout (SLOTS_SOURCE_DIR in the end-to-end tests).
inline std::string offersAppConfig(const std::string& sourceDir, const std::string& base) {
    return readOffersOverlay(sourceDir, "offers_app_config", base);
}

// The "guest_record" control command that goes with it: a new guest past the on-boarding, whose
// first lobby queues the promotions.
inline std::string offersGuestRecord(const std::string& sourceDir) {
    return readOffersOverlay(sourceDir, "offers_guest_record", "");
}

}  // namespace testing_support
