#include "tools/gameserver/BodyCipher.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "host/Cipher.h"
#include "tests/support/EngineTest.h"

using gameserver::BodyCipher;

namespace {

const std::string kKey = "0123456789abcdef0123456789ABCDEF";

// The game's side and the server's side use the same wire, though they share no code.
TEST(BodyCipher, OpensWhatTheHostSealsAndTheHostOpensWhatItSeals) {
    const BodyCipher server(kKey);
    const host::Cipher game(kKey);
    const std::string plains[] = {"", "{}", std::string("\0\xff\x01", 3),
                                  std::string(1000, 'x') + "{\"user_id\":\"100001\"}"};
    for (const std::string& plain : plains) {
        EXPECT_EQ(server.open(game.encrypt(plain)), plain) << plain.size();
        EXPECT_EQ(game.decrypt(server.seal(plain)), plain) << plain.size();
        EXPECT_EQ(server.open(server.seal(plain)), plain) << plain.size();
    }
    EXPECT_NE(server.seal("{}"), server.seal("{}"));  // a fresh nonce each time
}

TEST(BodyCipher, RefusesWhatDoesNotOpen) {
    const BodyCipher server(kKey);
    std::string forged = host::Cipher(kKey).encrypt("{\"coins\":1}");
    forged[20] = forged[20] == 'A' ? 'B' : 'A';
    const std::string cases[] = {
        "",
        "plain text",
        "abc",                                             // not a whole base64 block
        host::Cipher::toBase64(std::string(27, 'n')),      // shorter than a nonce and a tag
        host::Cipher(std::string(32, 'x')).encrypt("{}"),  // another key
        forged,
    };
    for (const std::string& wire : cases) EXPECT_EQ(server.open(wire), std::nullopt) << wire;
}

TEST(BodyCipher, ReadsAKeyAsTheHostDoes) {
    const std::string hex = "000102030405060708090a0b0c0d0e0f101112131415161718191A1B1C1D1E1F";
    struct Case {
        std::string text;
        bool valid;
    } cases[] = {
        {hex, true},
        {hex + "\n", true},
        {" " + hex.substr(0, 10) + "\t" + hex.substr(10), true},
        {hex.substr(1), false},
        {hex + "00", false},
        {"g" + hex.substr(1), false},
        {"", false},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> key = BodyCipher::parseKey(c.text);
        EXPECT_EQ(key.has_value(), c.valid) << c.text;
        EXPECT_EQ(key, host::Cipher::parseKey(c.text)) << c.text;
    }
    std::string bytes;
    for (int i = 0; i < 32; ++i) bytes += char(i);
    EXPECT_EQ(BodyCipher::parseKey(hex), bytes);
}

class BodyCipherKeyFile : public testing_support::EngineTest {};

TEST_F(BodyCipherKeyFile, ComesFromTheNamedFile) {
    const std::string path = writablePath() + "key";
    std::ofstream(path) << std::string(64, 'a') << "\n";
    EXPECT_EQ(BodyCipher::loadKey(path), std::string(32, '\xaa'));
    EXPECT_EQ(BodyCipher::loadKey(path + ".missing"), std::nullopt);
}

}  // namespace
