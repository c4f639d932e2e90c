#pragma once

#include <functional>
#include <string>

namespace host {

// The desktop stand-in of the app store's billing: "doTransaction" is charged and answered in
// one step with the receipt message the phone's store sends, signed under the session token.
class DesktopStore {
  public:
    using TokenSource = std::function<std::string()>;

    // The session token the receipts are signed under, asked for at each transaction.
    static void setSessionToken(TokenSource token);
    // Answers a "doTransaction" message (its JSON parameter text) on the next frame.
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
