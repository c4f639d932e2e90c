/*
 * Checks purchase receipts and credits each one once. answer first checks the fields and the
 * signature, then recognises two kinds of repeat that are confirmed without a second credit, then
 * refuses a receipt that has been used, and only after that writes to the player. Two lists on the
 * player, transactions and receipt_signatures, hold what was used, while transaction_sessions
 * remembers the session and signature behind each transaction so that a repeat can be told from a
 * reuse. The changed flag is set only when a receipt is taken for the first time.
 */
#include "tools/gameserver/ReceiptVerifier.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cctype>
#include <cstdlib>
#include <limits>

#include "tools/gameserver/CoinCredits.h"

namespace gameserver {
namespace {

constexpr int kRefusedReceipt = 710;
// The purchase-type code of the paid box game.
const char* const kBoxGameCode = "13";

// Result 1 goes out without an error code; any other result carries the same one, and the message
// tells the cases apart.
JsonRef verdict(int result, const char* message) {
    JsonRef reply = JsonRef::object();
    json_object_set_new(reply.get(), "result", json_integer(result));
    if (result != 1) json_object_set_new(reply.get(), "error_code", json_integer(kRefusedReceipt));
    json_object_set_new(reply.get(), "message", json_string(message));
    return reply;
}

bool wholeAmount(const std::string& text, json_int_t& out) {
    // Eighteen digits reach at most 999999999999999999, below the 64-bit limit of about 9.22e18,
    // so the conversion cannot overflow. A sign, point or space is refused, and out stays
    // untouched on a refusal.
    if (text.empty() || text.size() > 18) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = json_int_t(std::strtoll(text.c_str(), nullptr, 10));
    return true;
}

void add(json_t* record, const char* key, json_int_t amount) {
    json_int_t sum = 0;
    // A missing field counts as 0. The amounts passed in here are never negative, so an overflow
    // can only go upward, and the sum then stays at the largest value instead of wrapping round.
    if (__builtin_add_overflow(json_integer_value(json_object_get(record, key)), amount, &sum))
        sum = std::numeric_limits<json_int_t>::max();
    json_object_set_new(record, key, json_integer(sum));
}

std::string lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

ReceiptVerifier::ReceiptVerifier(PlayerStore& store) : _store(store) {}

bool ReceiptVerifier::serves(const std::string& path) {
    return path == "game_user/inapp/verify_receipt" ||
           path == "inappservice/index.php/v2/slots/emergency_inapp/verify_receipt";
}

// HMAC-SHA256 of the receipt data with the session token as the key, in lowercase hex: its 32
// bytes give 64 characters.
std::string ReceiptVerifier::sign(const std::string& sessionToken, const std::string& receiptData) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), sessionToken.data(), int(sessionToken.size()),
         reinterpret_cast<const unsigned char*>(receiptData.data()), receiptData.size(), mac,
         &length);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half goes first: a byte of 0xAF gives "a" and then "f".
        out.push_back(kHex[mac[i] >> 4]);
        out.push_back(kHex[mac[i] & 15]);
    }
    return out;
}

JsonRef ReceiptVerifier::answer(json_t* player, const json_t* body, bool& changed) const {
    changed = false;
    std::string transaction = JsonRef::text(body, "transaction_id");
    std::string receipt = JsonRef::text(body, "receipt_data");
    // sign writes lowercase hex, so the sent signature is lowered both to match it and to be
    // stored in one form for later comparisons.
    std::string signature = lower(JsonRef::text(body, "signature"));
    json_int_t chips = 0, vip = 0;
    if (transaction.empty() || receipt.empty()) return verdict(0, "No receipt");
    if (!wholeAmount(JsonRef::text(body, "chips"), chips)) return verdict(0, "No chips to credit");
    if (!signedForPlayer(player, receipt, signature)) return verdict(0, "Bad signature");
    std::string session = JsonRef::text(player, "session_token");
    // The same receipt again in the session that credited it: its reply was lost.
    json_t* sessions = json_object_get(player, "transaction_sessions");
    // When nothing is recorded, the jansson getters pass null along, and the null checks below
    // then rule out a repeat.
    json_t* recorded = json_object_get(sessions, transaction.c_str());
    const char* recordedSession = json_string_value(json_object_get(recorded, "session"));
    const char* recordedSignature = json_string_value(json_object_get(recorded, "signature"));
    if (recordedSession && recordedSignature && !session.empty() && session == recordedSession &&
        signature == recordedSignature) {
        JsonRef reply = verdict(1, "Receipt already credited");
        json_object_set(reply.get(), "coins",
                        json_object_get(PlayerStore::record(player), "coins"));
        return reply;
    }
    // A paid box game's receipt sent again in a later session: no login carried what it
    // bought, so its verdict stands while the game is owed.
    const bool boxGame = JsonRef::text(body, "is_deal") == kBoxGameCode;
    // Only a lookup: a confirmed repeat leaves paid_owed as it is, so one purchase is not owed
    // twice.
    json_t* column = json_object_get(PlayerStore::record(player), "deal_no_deal");
    if (boxGame && recordedSignature && signature == recordedSignature &&
        JsonRef::integer(column, "paid_owed") > 0) {
        JsonRef reply = verdict(1, "Receipt already credited");
        json_object_set(reply.get(), "coins",
                        json_object_get(PlayerStore::record(player), "coins"));
        return reply;
    }
    // Otherwise a receipt is good once: neither its transaction nor its signed data may come
    // again (another player; a later session, whose login carried the coins).
    if (seen("transactions", transaction) || seen("receipt_signatures", signature))
        return verdict(0, "Receipt already used");

    // Noted only after the search above, which also covers this player and would otherwise find
    // the receipt just added. Both values are kept, so a reuse is caught by either one.
    for (const auto& [key, value] :
         {std::pair<const char*, const std::string&>{"transactions", transaction},
          {"receipt_signatures", signature}}) {
        json_t* list = json_object_get(player, key);
        if (!json_is_array(list)) {
            list = json_array();
            json_object_set_new(player, key, list);
        }
        json_array_append_new(list, json_string(value.c_str()));
    }
    if (!json_is_object(sessions)) {
        sessions = json_object();
        json_object_set_new(player, "transaction_sessions", sessions);
    }
    // The session noted is the current session_token, even when a token from session_tokens made
    // the signature.
    json_t* entry = json_object();
    json_object_set_new(entry, "session", json_string(session.c_str()));
    json_object_set_new(entry, "signature", json_string(signature.c_str()));
    json_object_set_new(sessions, transaction.c_str(), entry);
    json_t* record = PlayerStore::record(player);
    // A trusted player's purchase was credited by the device at once: it is only recorded.
    if (!json_is_true(json_object_get(record, "is_inapp_verified"))) {
        add(record, "coins", chips);
        // Unlike chips, VIP points are optional: text that is not a whole amount is skipped and
        // the purchase still counts.
        if (wholeAmount(JsonRef::text(body, "vip_points"), vip)) add(record, "vip_points", vip);
    }
    // A paid box game is owed until its chips come.
    if (boxGame) {
        json_t* column = CoinCredits::dealNoDealColumn(record);
        // A first purchase finds no count, reads it as 0 and stores 1.
        json_int_t owed = json_integer_value(json_object_get(column, "paid_owed")) + 1;
        json_object_set_new(column, "paid_owed", json_integer(owed));
    }
    add(record, "transaction_count", 1);
    json_object_set_new(record, "is_buyer", json_true());
    changed = true;
    JsonRef reply = verdict(1, "Receipt verified");
    json_object_set(reply.get(), "coins", json_object_get(record, "coins"));
    return reply;
}

// Tries the current token first and then those listed in session_tokens, so a receipt signed under
// a listed token is accepted even after the current one has changed.
bool ReceiptVerifier::signedForPlayer(const json_t* player, const std::string& receipt,
                                      const std::string& signature) {
    auto matches = [&](const char* token) {
        // An absent or empty token is no key, so a player without a session matches nothing
        // through it.
        if (!token || !*token) return false;
        std::string expected = sign(token, receipt);
        // The lengths must agree first because CRYPTO_memcmp reads expected.size() bytes from both
        // sides; its running time does not depend on where they differ.
        return signature.size() == expected.size() &&
               CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) == 0;
    };
    if (matches(json_string_value(json_object_get(player, "session_token")))) return true;
    size_t i;
    json_t* token;
    json_array_foreach(json_object_get(player, "session_tokens"), i, token) {
        if (matches(json_string_value(token))) return true;
    }
    return false;
}

bool ReceiptVerifier::seen(const std::string& key, const std::string& value) const {
    const char* id;
    json_t* player;
    // Searches every player, so a receipt used by one is refused to all. The const_cast serves the
    // jansson macro, which wants a non-const pointer; nothing is changed through it.
    json_object_foreach(const_cast<json_t*>(_store.players()), id, player) {
        size_t i;
        json_t* entry;
        // A player without this list has length 0 here and is passed over.
        json_array_foreach(json_object_get(player, key.c_str()), i, entry) {
            const char* text = json_string_value(entry);
            if (text && value == text) return true;
        }
    }
    return false;
}

}  // namespace gameserver
