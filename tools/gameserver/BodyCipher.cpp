/*
 * Seals and opens message bodies with AES-256-GCM and reads the session key from hexadecimal text.
 * Both directions share one routine, which either produces the tag or checks it; the base64
 * helpers sit between it and the wire. Sealing joins nonce, cipher text and tag in that order, and
 * opening cuts them apart by their fixed lengths. The key is the object's only state, and neither
 * direction changes it.
 */
#include "tools/gameserver/BodyCipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

namespace gameserver {
namespace {

// These lengths fix the layout on the wire. An empty text seals to 12 + 16 = 28 bytes, which is 40
// characters of base64.
constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

unsigned char* raw(std::string& s) {
    return reinterpret_cast<unsigned char*>(&s[0]);
}
const unsigned char* raw(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

int nibble(char c) {
    if (std::isdigit(static_cast<unsigned char>(c))) return c - '0';
    const char lower = char(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

std::string base64(const std::string& bytes) {
    // One character more than the text needs, for the terminating zero that EVP_EncodeBlock
    // writes; the resize drops it. For 28 bytes: 4 * 10 + 1 = 41, cut to 40.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    text.resize(size_t(EVP_EncodeBlock(raw(text), raw(bytes), int(bytes.size()))));
    return text;
}

std::optional<std::string> unbase64(const std::string& text) {
    // Base64 comes in groups of four. Refusing empty text also keeps the look at the last two
    // characters in range.
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    std::string bytes(text.size() / 4 * 3, '\0');
    const int decoded = EVP_DecodeBlock(raw(bytes), raw(text), int(text.size()));
    if (decoded < 0) return std::nullopt;
    // The decoder counts each '=' of the padding as a zero byte of the output.
    const size_t padding =
        size_t(text[text.size() - 1] == '=') + size_t(text[text.size() - 2] == '=');
    // "TQ==" decodes to 3 bytes, and its two padding signs leave 1.
    bytes.resize(size_t(decoded) - padding);
    return bytes;
}

// Runs the GCM pass over `in`; the tag is read after sealing and checked before opening ends.
bool gcm(bool sealing, const std::string& key, const std::string& nonce, const std::string& in,
         std::string& out, std::string& tag) {
    Context ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // The cipher is chosen first without key or nonce, because the nonce length has to be set
    // before the nonce is handed over in the second call.
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, sealing) != 1)
        return false;
    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(kNonceBytes), nullptr);
    if (EVP_CipherInit_ex(ctx.get(), nullptr, nullptr, raw(key), raw(nonce), sealing) != 1)
        return false;
    out.assign(in.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int written = 0, last = 0;
    if (EVP_CipherUpdate(ctx.get(), raw(out), &written, raw(in), int(in.size())) != 1) return false;
    // When opening, the expected tag must be in place before the final call, which compares it.
    if (!sealing) EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(kTagBytes), &tag[0]);
    // Opening fails here when key, nonce, text or tag do not fit together. The output may already
    // hold unverified text, so a caller must not use it after false.
    if (EVP_CipherFinal_ex(ctx.get(), raw(out) + written, &last) != 1) return false;
    out.resize(size_t(written + last));
    if (sealing) {
        tag.assign(kTagBytes, '\0');
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(kTagBytes), &tag[0]);
    }
    return true;
}

}  // namespace

std::optional<std::string> BodyCipher::parseKey(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) digits += c;
    // The exact count also guarantees that the loop below finds a second digit for each first one.
    if (digits.size() != 2 * kKeyBytes) return std::nullopt;
    std::string key;
    for (size_t i = 0; i < digits.size(); i += 2) {
        const int high = nibble(digits[i]), low = nibble(digits[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The first digit is the high half: "4f" gives 4 * 16 + 15 = 79.
        key += char(high << 4 | low);
    }
    return key;
}

std::optional<std::string> BodyCipher::loadKey(const std::string& keyFile) {
    // The variable is read only when no file is named. A named file that cannot be read gives
    // nothing and does not fall back to it.
    if (keyFile.empty()) {
        const char* variable = std::getenv("SLOTS_KEY");
        return variable ? parseKey(variable) : std::nullopt;
    }
    std::ifstream in(keyFile);
    if (!in) return std::nullopt;
    return parseKey(std::string(std::istreambuf_iterator<char>(in), {}));
}

// The key must be kKeyBytes long, as parseKey returns it, since the cipher reads 32 bytes through
// a bare pointer.
BodyCipher::BodyCipher(std::string key) : _key(std::move(key)) {}

std::string BodyCipher::seal(const std::string& plain) const {
    std::string nonce(kNonceBytes, '\0'), sealed, tag;
    RAND_bytes(raw(nonce), int(nonce.size()));
    // An empty result can only mean failure, because a sealed body always holds a nonce and a tag.
    if (!gcm(true, _key, nonce, plain, sealed, tag)) return std::string();
    return base64(nonce + sealed + tag);
}

std::optional<std::string> BodyCipher::open(const std::string& wire) const {
    const std::optional<std::string> bytes = unbase64(wire);
    // Checked before the cuts below, whose unsigned subtractions would wrap. Exactly 28 bytes
    // pass, with a cipher text of length zero.
    if (!bytes || bytes->size() < kNonceBytes + kTagBytes) return std::nullopt;
    const std::string nonce = bytes->substr(0, kNonceBytes);
    std::string tag = bytes->substr(bytes->size() - kTagBytes);
    std::string plain;
    if (!gcm(false, _key, nonce,
             bytes->substr(kNonceBytes, bytes->size() - kNonceBytes - kTagBytes), plain, tag))
        return std::nullopt;
    return plain;
}

}  // namespace gameserver
