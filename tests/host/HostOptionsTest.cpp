/*
 * Feeds made-up command lines to host::HostOptions::parse and checks both the options it returns
 * and the error text it fills in. The local parse helper turns a list of strings into argc and
 * argv, so a test names just the arguments after the program name. Accepted lines are checked
 * field by field, defaults included. Refused lines must return no options and are compared with
 * the full message, so rewording a message means changing its row here; the background trip is the
 * exception and looks for a fragment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostOptions.h"

namespace {

// Takes the arguments by value because argv needs writable strings. They are gone when the helper
// returns, so the options must not keep pointers into argv. Unlike the argv of main, this one has
// no null pointer after its last entry: the parser has to stop by the count.
std::optional<host::HostOptions> parse(std::vector<std::string> args, std::string& error) {
    // The program name goes in before any pointer is taken; inserting afterwards would move the
    // strings and leave the pointers stale.
    args.insert(args.begin(), "slots_host");
    std::vector<char*> argv;
    // The loop variable has to be a reference, since a copy would die at the end of each pass and
    // argv would point at freed text.
    for (std::string& arg : args) argv.push_back(arg.data());
    return host::HostOptions::parse(int(argv.size()), argv.data(), error);
}

TEST(HostOptions, AutoplayTakesAMachineItsSpinsAndItsBet) {
    std::string error;
    auto options = parse({"--machine", "2001", "--spins", "200", "--bet", "1000"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->machineCode, 2001);
    EXPECT_EQ(options->spins, 200);
    EXPECT_EQ(options->bet, 1000);
}

TEST(HostOptions, AMachineAloneFiftySpinsAtTheOpeningBet) {
    std::string error;
    auto options = parse({"--machine", "2007"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->spins, 50);
    // A bet of 0 stands for no bet given. It cannot be confused with a typed one, because "--bet
    // 0" is refused.
    EXPECT_EQ(options->bet, 0);
}

TEST(HostOptions, TheSessionLastsAsLongAsThePlayUnlessSecondsAreGiven) {
    struct Case {
        std::vector<std::string> args;
        double seconds;
    };
    // Without a machine the session lasts 10 seconds. With one it lasts 120 seconds plus 20 for
    // each spin, so 10 spins give 320. An explicit --seconds wins over both, as the last row shows
    // with a machine present.
    const Case cases[] = {
        {{}, 10},
        {{"--seconds", "3"}, 3},
        {{"--machine", "2007", "--spins", "10"}, 120 + 20 * 10},
        {{"--machine", "2007", "--seconds", "30"}, 30},
    };
    for (const Case& c : cases) {
        std::string error;
        auto options = parse(c.args, error);
        ASSERT_TRUE(options) << error;
        EXPECT_DOUBLE_EQ(options->sessionSeconds(), c.seconds) << c.args.size();
    }
}

TEST(HostOptions, WrongAutoplayArgumentsAreRefusedWithTheirReason) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The machine and bet rows sit just outside the ends of their ranges: 2000 and 2029 around
    // 2001 to 2028, and 2147483648 one above the largest 32-bit int. The twenty-digit bet does not
    // fit 64 bits either and must be refused, not wrapped into range. "20o7" has a letter in it,
    // so the digits before a stray character are not enough. The last two rows are valid numbers
    // refused because no machine is named.
    const Case cases[] = {
        {{"--machine", "2000"}, "--machine takes a machine code from 2001 to 2028"},
        {{"--machine", "2029"}, "--machine takes a machine code from 2001 to 2028"},
        {{"--machine", "20o7"}, "--machine takes a machine code from 2001 to 2028"},
        {{"--machine"}, "--machine needs a value"},
        {{"--machine", "2007", "--spins", "0"},
         "--spins takes a number of spins from 1 to 1000000"},
        {{"--machine", "2007", "--spins", "-5"},
         "--spins takes a number of spins from 1 to 1000000"},
        {{"--machine", "2007", "--bet", "0"}, "--bet takes a bet from 1 to 2147483647"},
        {{"--machine", "2007", "--bet", "2147483648"}, "--bet takes a bet from 1 to 2147483647"},
        {{"--machine", "2007", "--bet", "99999999999999999999"},
         "--bet takes a bet from 1 to 2147483647"},
        {{"--spins", "10"}, "--spins and --bet need --machine"},
        {{"--bet", "100"}, "--spins and --bet need --machine"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left by the case before cannot make this one
        // pass.
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(HostOptions, ANetScriptIsCheckedWhenTheCommandLineIsRead) {
    std::string error;
    auto options = parse({"--net-script", "off 30s, on 45s"}, error);
    ASSERT_TRUE(options) << error;
    // The script is checked during parsing but kept as the text that was typed.
    EXPECT_EQ(options->netScript, "off 30s, on 45s");
    EXPECT_FALSE(parse({"--net-script", "off soon"}, error));
    // This is the wording NetScript::parse uses for a malformed step, so a change there shows up
    // here too.
    EXPECT_EQ(error,
              "--net-script: \"off soon\" is not a state (on, off, drop, 503, silent) and a time "
              "such as 30s");
}

TEST(HostOptions, StoreAnswersPurchasePointsAndThePlaysPurchases) {
    std::string error;
    // The delay stands before the store's answer on purpose: reading --store must leave a delay
    // already read alone. Flags without a value, such as --piggy, are mixed in to show that they
    // do not swallow the argument after them.
    auto options = parse({"--store-delay", "2.5", "--store", "verdict-3", "--crash-at", "reply",
                          "--offline-at", "receipt", "--offline-for", "12", "--machine", "2007",
                          "--buy", "105", "--piggy", "--buyers-wheel", "--lotto", "--ads", "closed"},
                         error);
    ASSERT_TRUE(options) << error;
    // "verdict-3" is split in two: the kind of answer goes in one field and the number 3 in
    // another.
    EXPECT_EQ(options->store.answer, host::DesktopStore::Behaviour::Answer::Verdict);
    EXPECT_EQ(options->store.verdict, 3);
    EXPECT_DOUBLE_EQ(options->store.delaySeconds, 2.5);
    EXPECT_EQ(options->crashAt, host::PurchasePoint::Reply);
    EXPECT_EQ(options->offlineAt, host::PurchasePoint::Receipt);
    EXPECT_DOUBLE_EQ(options->offlineSeconds, 12);
    EXPECT_EQ(options->buyProduct, 105);
    EXPECT_TRUE(options->piggy);
    EXPECT_TRUE(options->buyersWheel);
    EXPECT_TRUE(options->lotto);
    EXPECT_EQ(options->ads, host::DesktopAdNetworks::Answer::Closed);

    // An empty command line shows the defaults, which must stay distinct from what a user can ask
    // for.
    auto plain = parse({}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->store.answer, host::DesktopStore::Behaviour::Answer::Receipt);
    EXPECT_EQ(plain->crashAt, host::PurchasePoint::None);
    EXPECT_EQ(plain->buyProduct, 0);
    // Here -1 means the option was not given, because 0 is already taken by "never" and 1 to 3
    // name the offer taken.
    EXPECT_EQ(plain->boxGameDeal, -1);
    for (const auto& [when, deal] : {std::pair<const char*, int>{"never", 0}, {"2", 2}}) {
        auto box = parse({"--machine", "2007", "--box-game", when}, error);
        ASSERT_TRUE(box) << error;
        EXPECT_EQ(box->boxGameDeal, deal) << when;
    }
    EXPECT_FALSE(plain->buyersWheel);
    EXPECT_FALSE(plain->lotto);
    EXPECT_EQ(plain->ads, host::DesktopAdNetworks::Answer::Fill);

    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // "nan" is worth its own row: number parsers such as strtod accept it, and as every ordering
    // comparison with NaN is false, a check for "below 0 or above 86400" would let it through.
    // Products 100 and 108 lie just outside 101 to 107. The rows without --machine hold options
    // that make sense only in a machine's play.
    const Case wrong[] = {
        {{"--store", "verdict-1"}, "--store takes receipt, cancel, verdict-2, verdict-3 or silent"},
        {{"--store-delay", "-1"}, "--store-delay takes a number of seconds from 0 to 86400"},
        {{"--offline-for", "nan"}, "--offline-for takes a number of seconds from 0 to 86400"},
        {{"--crash-at", "exit"}, "--crash-at takes receipt, sent, reply or popup"},
        {{"--offline-at", ""}, "--offline-at takes receipt, sent, reply or popup"},
        {{"--machine", "2007", "--buy", "100"},
         "--buy takes a product from 101 to 107, or 0 for none"},
        {{"--machine", "2007", "--buy", "108"},
         "--buy takes a product from 101 to 107, or 0 for none"},
        {{"--buy", "105"}, "--buy and --piggy need --machine"},
        {{"--piggy"}, "--buy and --piggy need --machine"},
        {{"--paid-wheel"}, "--paid-wheel needs --machine"},
        {{"--machine", "2007", "--box-game", "4"},
         "--box-game takes never or the offer taken, 1 to 3"},
        {{"--box-game", "never"}, "--box-game needs --machine"},
        {{"--lotto"}, "--buyers-wheel and --lotto need --machine"},
        {{"--buyers-wheel"}, "--buyers-wheel and --lotto need --machine"},
        {{"--ads", "always"}, "--ads takes fill, nofill or closed"},
    };
    for (const Case& c : wrong) {
        // The error string is shared by the cases here, so parse has to replace the old message;
        // appending to it would fail the comparison below.
        EXPECT_FALSE(parse(c.args, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(HostOptions, ABackgroundTripIsCheckedWhenTheCommandLineIsRead) {
    std::string error;
    auto options = parse({"--background", "40:900"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->background, "40:900");
    EXPECT_FALSE(parse({"--background", "40"}, error));
    // Only the format hint is looked for, so the rest of this message may be reworded freely.
    EXPECT_NE(error.find("AFTER:SECONDS"), std::string::npos);
}

}  // namespace

TEST(HostOptions, TakeDealNamesTheInstantDealBoughtInAMachinesPlay) {
    std::string error;
    auto options = parse({"--machine", "2007", "--take-deal", "2"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->takeDeal, 2);
    auto plain = parse({"--machine", "2007"}, error);
    ASSERT_TRUE(plain) << error;
    // 0 means no deal is taken. Typing "--take-deal 0" is refused below, which keeps that meaning
    // unambiguous.
    EXPECT_EQ(plain->takeDeal, 0);

    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The number has a lower limit but no upper one in its message, so the rows try 0, a word, and
    // a valid number without a machine.
    const Case wrong[] = {
        {{"--machine", "2007", "--take-deal", "0"},
         "--take-deal takes the number of an instant deal, from 1"},
        {{"--machine", "2007", "--take-deal", "x"},
         "--take-deal takes the number of an instant deal, from 1"},
        {{"--take-deal", "1"}, "--take-deal needs --machine"},
    };
    for (const Case& c : wrong) {
        EXPECT_FALSE(parse(c.args, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}
