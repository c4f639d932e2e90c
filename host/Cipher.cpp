/*
 * Seals text with AES-256-GCM and opens it again, carrying the result as base64 of nonce, cipher
 * text and tag in that order. encrypt and decrypt must agree on this layout, because the two
 * lengths at the ends are the only guide to where the body lies. Keys come in through loadKey and
 * parseKey, which yield the raw 32 bytes the cipher needs. Failures on the reading side come back
 * as an empty optional.
 */
#include "host/Cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace host {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

const unsigned char* bytes(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

// Blanks are dropped wherever they stand, so a key broken over several lines or ending in a
// newline still reads. Each pair of digits makes one byte: "a3" gives 10 * 16 + 3 = 163.
std::optional<std::string> Cipher::parseKey(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) digits.push_back(c);
    if (digits.size() != kKeyBytes * 2) return std::nullopt;
    std::string key(kKeyBytes, '\0');
    for (size_t i = 0; i < kKeyBytes; ++i) {
        int hi = hexDigit(digits[2 * i]), lo = hexDigit(digits[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        key[i] = char(hi * 16 + lo);
    }
    return key;
}

std::optional<std::string> Cipher::loadKey(const std::string& keyFile) {
    // A named file decides alone: when it cannot be opened or holds no valid key, the environment
    // variable is not tried.
    if (!keyFile.empty()) {
        std::ifstream in(keyFile);
        if (!in) return std::nullopt;
        std::stringstream text;
        text << in.rdbuf();
        return parseKey(text.str());
    }
    if (const char* env = std::getenv("SLOTS_KEY")) return parseKey(env);
    return std::nullopt;
}

std::string Cipher::encrypt(const std::string& plain) const {
    // Each message gets a fresh random nonce, since GCM loses its protection when a nonce repeats
    // under one key.
    std::string nonce(kNonceBytes, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), int(nonce.size()));
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::string out(plain.size() + 16, '\0');
    int len = 0, total = 0;
    // The cipher is chosen first without key or nonce, so that the nonce length can be set before
    // both are loaded.
    EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr);
    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(kNonceBytes), nullptr);
    EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(_key), bytes(nonce));
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    EVP_EncryptUpdate(ctx.get(), dst, &len, bytes(plain), int(plain.size()));
    total = len;
    EVP_EncryptFinal_ex(ctx.get(), dst + total, &len);
    total += len;
    out.resize(size_t(total));
    std::string tag(kTagBytes, '\0');
    // GCM has the tag ready only after the final step, so it is fetched here and not earlier.
    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(kTagBytes), tag.data());
    return toBase64(nonce + out + tag);
}

std::optional<std::string> Cipher::decrypt(const std::string& text) const {
    std::optional<std::string> raw = fromBase64(text);
    // The shortest valid message is 12 + 16 = 28 bytes, an empty text; the check also keeps the
    // subtractions below from wrapping around.
    if (!raw || raw->size() < kNonceBytes + kTagBytes) return std::nullopt;
    std::string nonce = raw->substr(0, kNonceBytes);
    std::string tag = raw->substr(raw->size() - kTagBytes);
    std::string body = raw->substr(kNonceBytes, raw->size() - kNonceBytes - kTagBytes);
    CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::string out(body.size() + 16, '\0');
    int len = 0, total = 0;
    EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr);
    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(kNonceBytes), nullptr);
    EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(_key), bytes(nonce));
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    EVP_DecryptUpdate(ctx.get(), dst, &len, bytes(body), int(body.size()));
    total = len;
    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(kTagBytes), tag.data());
    // The final step compares the tag set just above. Until it succeeds, out holds unverified
    // bytes, so a failure must return before they reach the caller.
    if (EVP_DecryptFinal_ex(ctx.get(), dst + total, &len) <= 0) return std::nullopt;
    total += len;
    out.resize(size_t(total));
    return out;
}

std::string Cipher::toBase64(const std::string& raw) {
    // EVP_EncodeBlock ends its output with a zero byte, hence the extra one: 4 raw bytes need 4 *
    // 2 + 1 = 9, of which 8 are kept.
    std::string out(4 * ((raw.size() + 2) / 3) + 1, '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes(raw), int(raw.size()));
    out.resize(size_t(n));
    return out;
}

std::optional<std::string> Cipher::fromBase64(const std::string& text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    std::string out(3 * (text.size() / 4), '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes(text),
                            int(text.size()));
    if (n < 0) return std::nullopt;
    // The block decoder counts the padding as zero bytes.
    size_t pad = 0;
    // "QQ==" decodes to n = 3 with two padding signs, which leaves the single byte "A". The empty
    // text was refused above, so both positions exist.
    if (text[text.size() - 1] == '=') ++pad;
    if (text[text.size() - 2] == '=') ++pad;
    out.resize(size_t(n) - pad);
    return out;
}

}  // namespace host
