/*
 * Checks the host's text cipher, its Base64 helpers and the parsing of command line options. A key
 * is parsed from hex, then a Cipher built on it seals text that decrypt opens again. Parsing and
 * decrypting report failure through their return value, so a wrong key or altered text gives no
 * result instead of garbage.
 */
#include <gtest/gtest.h>

#include "host/Cipher.h"
#include "host/HostOptions.h"

using host::Cipher;

namespace {

const std::string kHexKey = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

TEST(Cipher, SealedTextOpensWithTheSameKeyOnly) {
    Cipher cipher(*Cipher::parseKey(kHexKey));
    std::string plain = "{\"user_id\":\"42\",\"session_token\":\"t\"}";
    std::string sealed = cipher.encrypt(plain);
    EXPECT_EQ(sealed.find("user_id"), std::string::npos);
    EXPECT_EQ(cipher.decrypt(sealed), plain);
    EXPECT_NE(cipher.encrypt(plain), sealed);  // a fresh nonce each time

    std::string otherKey = kHexKey;
    // A single changed digit, turning the first key byte from 0x00 to 0x10, must be enough to
    // refuse the text.
    otherKey[0] = '1';
    EXPECT_FALSE(Cipher(*Cipher::parseKey(otherKey)).decrypt(sealed));
    std::string tampered = sealed;
    // The replacement is again a Base64 character, so decoding succeeds and it is the integrity
    // check that has to catch the change.
    tampered[20] = tampered[20] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(cipher.decrypt(tampered));
    EXPECT_FALSE(cipher.decrypt("not base64!"));
    // An empty text is a valid result, distinct from the missing result of a failed decrypt.
    EXPECT_EQ(cipher.decrypt(cipher.encrypt("")), std::string());
}

TEST(Cipher, KeyMustBeSixtyFourHexDigits) {
    EXPECT_TRUE(Cipher::parseKey(" " + kHexKey + "\n"));
    EXPECT_FALSE(Cipher::parseKey(kHexKey.substr(2)));
    // This one has the right length of 64, so it is refused for its characters alone.
    EXPECT_FALSE(Cipher::parseKey(kHexKey.substr(2) + "zz"));
    EXPECT_FALSE(Cipher::parseKey(""));
}

TEST(Cipher, Base64RoundTripsEveryByte) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(char(i));
    // Lengths 1, 2 and 3 cover two, one and no padding characters.
    for (size_t n : {0u, 1u, 2u, 3u, 4u, 255u, 256u}) {
        std::string part = all.substr(0, n);
        if (n == 0) continue;
        EXPECT_EQ(Cipher::fromBase64(Cipher::toBase64(part)), part) << n;
    }
}

TEST(HostOptions, ParsesTheCommandLine) {
    const char* argv[] = {"slots_host",          "--fast",     "--seconds", "2.5",      "--server",
                          "http://127.0.0.1:9/", "--writable", "/tmp/w",    "--offline"};
    std::string error;
    auto options = host::HostOptions::parse(9, const_cast<char**>(argv), error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->fast);
    EXPECT_TRUE(options->offline);
    EXPECT_DOUBLE_EQ(options->seconds, 2.5);
    // The path gains a closing slash, so file names can be appended to it directly.
    EXPECT_EQ(options->writablePath, "/tmp/w/");
    const char* bad[] = {"slots_host", "--seconds"};
    EXPECT_FALSE(host::HostOptions::parse(2, const_cast<char**>(bad), error));
    EXPECT_EQ(error, "--seconds needs a value");
}

}  // namespace
