#pragma once

#include <optional>
#include <string>

namespace gameserver {

// Opens the game's request bodies and seals bodies the same way: AES-256-GCM under the
// session key, on the wire as base64 of the 12-byte nonce, the cipher text and the 16-byte
// tag. The server's own copy, so that it shares the wire format with the game and no code.
class BodyCipher {
  public:
    static constexpr size_t kKeyBytes = 32;

    // 64 hexadecimal digits, blanks anywhere ignored; nothing for any other text.
    static std::optional<std::string> parseKey(const std::string& text);
    // The key of the file when one is named, else of the environment variable SLOTS_KEY.
    static std::optional<std::string> loadKey(const std::string& keyFile);

    // The key as 32 raw bytes.
    explicit BodyCipher(std::string key);

    std::string seal(const std::string& plain) const;
    // Nothing for text that is not base64, too short to hold a nonce and a tag, or forged.
    std::optional<std::string> open(const std::string& wire) const;

  private:
    std::string _key;
};

}  // namespace gameserver
