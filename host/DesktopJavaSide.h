#pragma once

#include <memory>

namespace host {

class Cipher;
struct HostOptions;

// The desktop stand-in of the app's Java side: the static methods the game calls
// directly, a receiver that prints every message the game sends, and the entry by
// which the host hands messages back.
class DesktopJavaSide {
  public:
    // Nothing is encrypted without a key: "encryptString" then answers empty, as a
    // missing method would, so no body leaves the game in the clear.
    static void install(const HostOptions& options, std::shared_ptr<Cipher> cipher);
    static void uninstall();
};

}  // namespace host
