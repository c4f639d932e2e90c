/*
 * Plays the store's side of a purchase: a transaction message comes in as JSON, the configured
 * behaviour picks the outcome, and the reply goes back as JSON through the Java side's native
 * entry, directly or after a scheduled delay. The charged path makes an id, builds the receipt
 * text, signs that text and wraps all three in one message. The behaviour and the token source are
 * process-wide state, so both must be set before the transaction they are meant to affect.
 */
#include "host/DesktopStore.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>
#include <random>

#include "engine/Director.h"
#include "engine/JavaSide.h"
#include "engine/JsonConvert.h"
#include "engine/Scheduler.h"
#include "engine/Value.h"
#include "host/Transcript.h"

namespace host {
namespace {

// Kept inside a function so that it is built on first use, whatever order the static objects of
// other files are initialised in.
DesktopStore::TokenSource& tokenSource() {
    static DesktopStore::TokenSource source;
    return source;
}

DesktopStore::Behaviour& behaviour() {
    static DesktopStore::Behaviour current;
    return current;
}

// The target of the delayed answers on the scheduler.
int s_delayedAnswers = 0;
unsigned s_answerCount = 0;

// The message reaches the game through the entry, on the frame after it is handed over.
void deliver(const std::string& message, double delaySeconds) {
    if (delaySeconds <= 0) {
        engine::JavaSide::nativeEntry(message.c_str());
        return;
    }
    // The lambda owns a copy of the message, as the caller's string is gone by the time it runs.
    // The counter gives each delayed answer its own key, "answer-1" then "answer-2", under the one
    // shared target.
    engine::Director::getInstance()->getScheduler()->schedule(
        [message](float) { engine::JavaSide::nativeEntry(message.c_str()); }, &s_delayedAnswers, 0,
        0, delaySeconds, false, "answer-" + std::to_string(++s_answerCount));
}

// JSON text of a string, quotes and escapes included.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out.push_back('\\');
        // Control characters are dropped rather than escaped, so a line break in the text
        // vanishes. The cast matters where char is signed: UTF-8 bytes from 0x80 up would be
        // negative and be dropped as well.
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out.push_back(c);
    }
    return out + "\"";
}

}  // namespace

void DesktopStore::setSessionToken(TokenSource token) {
    tokenSource() = std::move(token);
}

std::optional<DesktopStore::Behaviour> DesktopStore::parseAnswer(const std::string& text) {
    Behaviour out;
    if (text == "receipt") {
        out.answer = Behaviour::Answer::Receipt;
    } else if (text == "cancel") {
        out.answer = Behaviour::Answer::Cancel;
    } else if (text == "verdict-2" || text == "verdict-3") {
        out.answer = Behaviour::Answer::Verdict;
        out.verdict = text.back() - '0';
    } else if (text == "silent") {
        out.answer = Behaviour::Answer::Silent;
    } else {
        return std::nullopt;
    }
    return out;
}

void DesktopStore::setBehaviour(const Behaviour& wanted) {
    behaviour() = wanted;
}

void DesktopStore::answer(const std::string& json) {
    engine::Value params = engine::JsonConvert::parseJsonText(json);
    // The Java side gets the whole message: its parameters are under "calling_method_params".
    if (params.isMap()) {
        auto inner = params.asValueMap().find("calling_method_params");
        if (inner != params.asValueMap().end() && inner->second.isMap()) {
            // Copied out first, because inner points into params and the assignment overwrites
            // what it points to.
            engine::Value fields = inner->second;
            params = fields;
        }
    }
    // A missing key, or a message that is no map, reads as empty text, so the steps below need no
    // checks of their own.
    auto field = [&params](const char* key) {
        if (!params.isMap()) return std::string();
        auto it = params.asValueMap().find(key);
        return it == params.asValueMap().end() ? std::string() : it->second.asString();
    };
    std::string product = field("prod_Id");
    const Behaviour& how = behaviour();
    switch (how.answer) {
        case Behaviour::Answer::Silent:
            Transcript::get().line("store", "no answer to the transaction of " + product);
            return;
        case Behaviour::Answer::Cancel:
            Transcript::get().line("store", "the player cancelled " + product);
            deliver(R"({"calling_method_name":"removeLoaderOnInAppPurchaseError"})",
                    how.delaySeconds);
            return;
        case Behaviour::Answer::Verdict:
            Transcript::get().line("store", "the charge of " + product + " failed: verdict " +
                                                std::to_string(how.verdict));
            deliver(R"({"calling_method_name":"ReceiptVerificationCB","calling_method_params":)"
                    R"({"responseValue":)" +
                        std::to_string(how.verdict) + "}}",
                    how.delaySeconds);
            return;
        case Behaviour::Answer::Receipt:
            break;
    }
    std::string transaction = newTransactionId();
    // The price as the game names it in "strPriceValue".
    std::string receipt = receiptText(transaction, product, field("strPriceValue"));
    // Calling an empty std::function throws, hence the test. The source is asked here and not
    // earlier, so a token that changed since the last purchase is picked up.
    std::string token = tokenSource() ? tokenSource()() : std::string();
    Transcript::get().line("store", "charged " + product + ", transaction " + transaction);
    std::string message =
        "{\"calling_method_name\":\"ReceiptVerificationCBAndroid\","
        "\"calling_method_params\":{\"transactionID\":" +
        quoted(transaction) + ",\"signature\":" + quoted(sign(token, receipt)) +
        ",\"receipt\":" + quoted(receipt) + "}}";
    // The entry hands it to the main loop: the game sees it on the next frame.
    deliver(message, how.delaySeconds);
}

std::string DesktopStore::newTransactionId() {
    // Static, so the generator is seeded once per process and each later id draws the next number
    // from it.
    static std::mt19937_64 random{std::random_device{}()};
    auto now = std::chrono::system_clock::now().time_since_epoch();
    long long millis = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    return "desktop-" + std::to_string(millis) + "-" + std::to_string(random() % 1000000000ULL);
}

std::string DesktopStore::receiptText(const std::string& transaction, const std::string& product,
                                      const std::string& price) {
    return "{\"transaction\":" + quoted(transaction) + ",\"product\":" + quoted(product) +
           ",\"price\":" + quoted(price) + "}";
}

std::string DesktopStore::sign(const std::string& token, const std::string& receipt) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The MAC covers the receipt's exact bytes, before quoted() escapes them for the message. Any
    // change to the layout in receiptText therefore changes the signature.
    HMAC(EVP_sha256(), token.data(), int(token.size()),
         reinterpret_cast<const unsigned char*>(receipt.data()), receipt.size(), mac, &length);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xAF gives index 10, 'a', then index 15, 'f'. The 32 bytes of
        // SHA-256 become 64 characters.
        out.push_back(kHex[mac[i] >> 4]);
        out.push_back(kHex[mac[i] & 15]);
    }
    return out;
}

}  // namespace host
