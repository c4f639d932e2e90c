#pragma once

#include <functional>
#include <optional>
#include <string>

namespace host {

// The desktop stand-in of the app store's billing: "doTransaction" is charged and answered in
// one step with the receipt message the phone's store sends, signed under the session token.
class DesktopStore {
  public:
    using TokenSource = std::function<std::string()>;

    // How the store answers a transaction: the receipt, the player's cancel
    // ("removeLoaderOnInAppPurchaseError"), a failed charge reported through
    // "ReceiptVerificationCB" with its verdict, or not at all; after a delay in game seconds.
    struct Behaviour {
        enum class Answer { Receipt, Cancel, Verdict, Silent };
        Answer answer = Answer::Receipt;
        int verdict = 2;
        double delaySeconds = 0;
    };
    // "receipt", "cancel", "verdict-2", "verdict-3" or "silent"; nothing for another text.
    static std::optional<Behaviour> parseAnswer(const std::string& text);
    static void setBehaviour(const Behaviour& behaviour);

    // The session token the receipts are signed under, asked for at each transaction.
    static void setSessionToken(TokenSource token);
    // Answers a "doTransaction" message (its JSON parameter text) on the next frame, or as
    // the behaviour says.
    static void answer(const std::string& json);

    // A transaction id no earlier run gave: the time and a random part.
    static std::string newTransactionId();
    // The receipt's JSON text: transaction, product and price.
    static std::string receiptText(const std::string& transaction, const std::string& product,
                                   const std::string& price);
    // HMAC-SHA256 of the receipt under the token, in lower-case hex.
    static std::string sign(const std::string& token, const std::string& receipt);
};

}  // namespace host
