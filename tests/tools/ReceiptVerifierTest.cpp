/*
 * Checks how ReceiptVerifier judges purchase receipts: the signature must match a session of the
 * player, and a receipt credits its chips once. Two players in one store let the tests see what
 * holds per player and what holds across the store. Session tokens are put straight into the
 * player objects, since no login runs here, and a later session is played by swapping the token
 * and listing the old one. The results are then read from the player's record.
 */
#include "tools/gameserver/ReceiptVerifier.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/gameserver/CoinCredits.h"
#include "tools/gameserver/PlayerStore.h"

using gameserver::JsonRef;
using gameserver::PlayerStore;
using gameserver::ReceiptVerifier;

namespace {

class ReceiptVerifierTest : public ::testing::Test {
  protected:
    void SetUp() override {
        json_object_set_new(player, "session_token", json_string("session-1"));
        json_object_set_new(other, "session_token", json_string("session-2"));
    }
    // All values are sent as JSON strings, numbers included, so the verifier has to parse chips
    // and vip_points itself.
    JsonRef receipt(const std::string& transaction, const std::string& data,
                    const std::string& signature, const std::string& chips = "10000") {
        JsonRef body = JsonRef::object();
        auto set = [&](const char* key, const std::string& value) {
            json_object_set_new(body.get(), key, json_string(value.c_str()));
        };
        set("transaction_id", transaction);
        set("receipt_data", data);
        set("signature", signature);
        set("chips", chips);
        set("vip_points", "20");
        return body;
    }
    // Also holds the verifier to a rule: a result of 1 comes with a change and a result of 0
    // without one. A receipt repeated in its own session breaks that rule by design, so tests of
    // it call the verifier directly.
    int verify(json_t* who, const JsonRef& body) {
        bool changed = false;
        JsonRef reply = verifier.answer(who, body.get(), changed);
        EXPECT_EQ(changed, JsonRef::integer(reply.get(), "result") == 1);
        return int(JsonRef::integer(reply.get(), "result"));
    }
    int64_t coins(json_t* who) const { return JsonRef::integer(PlayerStore::record(who), "coins"); }

    PlayerStore store;
    // The initialisers run in declaration order, so store must stay above the players and the
    // verifier. Both pointers are used for the whole test and lead into data the store holds.
    json_t* player = store.create(1000);
    json_t* other = store.create(1000);
    ReceiptVerifier verifier{store};
};

TEST_F(ReceiptVerifierTest, SignatureIsTheHmacOfTheReceiptUnderTheSession) {
    // RFC 4231, test case 2.
    EXPECT_EQ(ReceiptVerifier::sign("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST_F(ReceiptVerifierTest, AGoodReceiptCreditsOnceAndOthersAreRefused) {
    const std::string good = ReceiptVerifier::sign("session-1", "r-1");
    struct Case {
        const char* name;
        json_t* who;
        std::string transaction, data, signature, chips;
        int result;
        int64_t coinsAfter;
    };
    // The rows run in order on the same two players, so each balance builds on the rows before. A
    // new player has 250000 coins. The refused rows use t-1 without spending it, since the good
    // row then credits 10000 under that id and gives 260000. From there t-1 is refused for the
    // other player too, while t-9 brings that one to 250500.
    const Case cases[] = {
        {"signed under another session", player, "t-1", "r-1",
         ReceiptVerifier::sign("session-2", "r-1"), "10000", 0, 250000},
        {"signature of other data", player, "t-1", "r-2", good, "10000", 0, 250000},
        {"no signature", player, "t-1", "r-1", "", "10000", 0, 250000},
        {"chips not a number", player, "t-1", "r-1", good, "ten", 0, 250000},
        {"good, upper-case hex", player, "t-1", "r-1",
         [&] {
             std::string s = good;
             for (char& c : s) c = char(std::toupper(c));
             return s;
         }(),
         "10000", 1, 260000},
        {"the same transaction again", player, "t-1", "r-3",
         ReceiptVerifier::sign("session-1", "r-3"), "10000", 0, 260000},
        {"the same receipt under a new transaction", player, "t-2", "r-1", good, "10000", 0,
         260000},
        {"another player, seen transaction", other, "t-1", "r-9",
         ReceiptVerifier::sign("session-2", "r-9"), "10000", 0, 250000},
        {"another player, new transaction", other, "t-9", "r-9",
         ReceiptVerifier::sign("session-2", "r-9"), "500", 1, 250500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(verify(c.who, receipt(c.transaction, c.data, c.signature, c.chips)), c.result);
        EXPECT_EQ(coins(c.who), c.coinsAfter);
    }
    // Four receipts of this player follow or precede the good one with the same 20 points, yet 20
    // and a count of 1 show that refusals leave these fields alone.
    EXPECT_EQ(JsonRef::integer(PlayerStore::record(player), "vip_points"), 20);
    EXPECT_EQ(JsonRef::integer(PlayerStore::record(player), "transaction_count"), 1);
    EXPECT_TRUE(json_is_true(json_object_get(PlayerStore::record(player), "is_buyer")));
}

// A lost reply: the same receipt again in its session answers 1 without a second credit; a
// later session, or a receipt signed in an earlier one under a new transaction, as the rule says.
TEST_F(ReceiptVerifierTest, TheSameReceiptInItsSessionAnswersOneWithoutCredit) {
    const std::string signature = ReceiptVerifier::sign("session-1", "r-1");
    EXPECT_EQ(verify(player, receipt("t-1", "r-1", signature)), 1);
    // Starts as true to show that the verifier itself reports no change.
    bool changed = true;
    JsonRef again = verifier.answer(player, receipt("t-1", "r-1", signature).get(), changed);
    EXPECT_EQ(JsonRef::integer(again.get(), "result"), 1);
    EXPECT_FALSE(changed);
    EXPECT_EQ(coins(player), 260000);
    // The signature was made with session-1, which is no session of the other player.
    EXPECT_EQ(verify(other, receipt("t-1", "r-1", signature)), 0);

    // Moves the player to a new session: session-1 goes into the list of earlier tokens and
    // session-3 becomes the current one. The object takes over the array, so it is not released
    // here.
    json_t* tokens = json_array();
    json_array_append_new(tokens, json_string("session-1"));
    json_object_set_new(player, "session_tokens", tokens);
    json_object_set_new(player, "session_token", json_string("session-3"));
    EXPECT_EQ(verify(player, receipt("t-1", "r-1", signature)), 0);
    // Signed in the earlier session, never used: a restored purchase is good.
    EXPECT_EQ(verify(player, receipt("t-4", "r-4", ReceiptVerifier::sign("session-1", "r-4"))), 1);
    // 250000 plus 10000 for t-1 and 10000 for t-4; the repeats added nothing.
    EXPECT_EQ(coins(player), 270000);
}

TEST_F(ReceiptVerifierTest, ATrustedPlayersPurchaseIsOnlyRecorded) {
    // With this flag in the record the purchase still counts as a transaction and answers 1, but
    // its 10000 chips are not added.
    json_object_set_new(PlayerStore::record(player), "is_inapp_verified", json_true());
    bool changed = false;
    JsonRef reply = verifier.answer(
        player, receipt("t-1", "r-1", ReceiptVerifier::sign("session-1", "r-1")).get(), changed);
    EXPECT_EQ(JsonRef::integer(reply.get(), "result"), 1);
    EXPECT_TRUE(changed);
    EXPECT_EQ(coins(player), 250000);
    EXPECT_EQ(JsonRef::integer(PlayerStore::record(player), "transaction_count"), 1);
}

TEST_F(ReceiptVerifierTest, BothVerificationPathsAreServed) {
    // Paths are given without a leading slash.
    EXPECT_TRUE(ReceiptVerifier::serves("game_user/inapp/verify_receipt"));
    EXPECT_TRUE(
        ReceiptVerifier::serves("inappservice/index.php/v2/slots/emergency_inapp/verify_receipt"));
    EXPECT_FALSE(ReceiptVerifier::serves("game_user/spin"));
}

}  // namespace

// A paid box game is owed from its verification until its chips come. Its receipt sent again
// from a later session, by a device that never heard the verdict, is answered as credited
// while the game is owed (no login carried what it bought), and refused once it was played.
TEST_F(ReceiptVerifierTest, APaidBoxGamesReceiptStandsInALaterSessionWhileTheGameIsOwed) {
    // The is_deal field is what marks a receipt as paying for a box game; the rest of the body
    // stays the same.
    auto boxGame = [](JsonRef body) {
        json_object_set_new(body.get(), "is_deal", json_string("13"));
        return body;
    };
    auto owed = [this] {
        return JsonRef::integer(json_object_get(PlayerStore::record(player), "deal_no_deal"),
                                "paid_owed");
    };
    const std::string signature = ReceiptVerifier::sign("session-1", "r-1");
    EXPECT_EQ(verify(player, boxGame(receipt("t-1", "r-1", signature, "0"))), 1);
    // An ordinary purchase next to the box game: the count of owed games stays at 1.
    EXPECT_EQ(verify(player, receipt("t-2", "r-2", ReceiptVerifier::sign("session-1", "r-2"))), 1);
    EXPECT_EQ(owed(), 1);

    json_t* tokens = json_array();
    json_array_append_new(tokens, json_string("session-1"));
    json_object_set_new(player, "session_tokens", tokens);
    json_object_set_new(player, "session_token", json_string("session-3"));
    bool changed = true;
    JsonRef again =
        verifier.answer(player, boxGame(receipt("t-1", "r-1", signature, "0")).get(), changed);
    // In this later session an ordinary receipt already used would get 0, as t-2 does below. The
    // owed game makes the difference, and answering does not use it up.
    EXPECT_EQ(JsonRef::integer(again.get(), "result"), 1);
    EXPECT_FALSE(changed);
    EXPECT_EQ(owed(), 1);
    EXPECT_EQ(verify(other, boxGame(receipt("t-1", "r-1", signature, "0"))), 0);
    EXPECT_EQ(verify(player, receipt("t-2", "r-2", ReceiptVerifier::sign("session-1", "r-2"))), 0);

    // An empty string means the chips were accepted. It settles the debt, taking the count from 1
    // to 0, after which the same receipt is refused.
    EXPECT_TRUE(
        gameserver::CoinCredits::recordPaidChips(PlayerStore::record(player), "40000").empty());
    EXPECT_EQ(owed(), 0);
    EXPECT_EQ(verify(player, boxGame(receipt("t-1", "r-1", signature, "0"))), 0);
    // Chips with no game owed must not take the count below 0.
    gameserver::CoinCredits::recordPaidChips(PlayerStore::record(player), "40000");
    EXPECT_EQ(owed(), 0);
}
