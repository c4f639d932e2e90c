#pragma once

#include <optional>
#include <string>

namespace host {

// The desktop stand-in of the app's request-body encryption: AES-256-GCM with a
// key kept outside the repository. The text form is base64 of nonce, cipher text
// and tag, so the loopback server can open what the game sends.
class Cipher {
  public:
    static constexpr size_t kKeyBytes = 32;
    static constexpr size_t kNonceBytes = 12;
    static constexpr size_t kTagBytes = 16;

    // A key as 64 hexadecimal digits (surrounding blanks allowed); nothing on any other text.
    static std::optional<std::string> parseKey(const std::string& text);
    // Reads the key from a file, else from the environment variable SLOTS_KEY.
    static std::optional<std::string> loadKey(const std::string& keyFile);

    explicit Cipher(std::string key) : _key(std::move(key)) {}
    std::string encrypt(const std::string& plain) const;
    // Nothing when the text is not base64, is too short, or fails authentication.
    std::optional<std::string> decrypt(const std::string& text) const;

    static std::string toBase64(const std::string& bytes);
    static std::optional<std::string> fromBase64(const std::string& text);

  private:
    std::string _key;
};

}  // namespace host
