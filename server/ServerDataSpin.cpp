/*
 * Fetches a machine's record from the server and reports each spin to it. Both requests work
 * alike: with no connection they hand a repeat of themselves to the connectivity check and return,
 * otherwise they fill a map body and send it with a callback for the reply. Spin reports also
 * count themselves in unansweredPingCount until a map reply clears it. forShowingMachine turns a
 * GameScene method into such a callback, one that finds the machine when the reply arrives and
 * drops the reply if another machine, or none, is showing.
 */
#include "server/ServerData.h"

#include <iterator>
#include <string>
#include <utility>

#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "app/userDataInfo.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/StringFormat.h"
#include "engine/network/HttpResponse.h"
#include "lobby/LayerTags.h"
#include "server/CustomDataText.h"
#include "slot/GameScene.h"

// The machine scenes' requests: a machine's record, and the report after every spin.

namespace {

std::string boolText(bool value) {
    return value ? "1" : "0";
}

// The payout level is the index into this list, so the order of the names is part of what the
// server is told.
const char* const kPayoutArrayNames[] = {"payout_array_85", "payout_array_92", "payout_array_97",
                                         "payout_array_140", "payout_array_300"};

}  // namespace

const char* ServerData::payoutArrayName(int payoutLevel) {
    const int levels = int(std::size(kPayoutArrayNames));
    // A level outside the list falls back to the first name: 2 gives payout_array_97, while -1 and
    // 5 both give payout_array_85.
    return kPayoutArrayNames[payoutLevel >= 0 && payoutLevel < levels ? payoutLevel : 0];
}

// Whole-number division makes the limit exact: a win of 999 on a bet of 100 gives 9 and so 0, a
// win of 1000 gives 10 and so 1. Dividing the win avoids the overflow that multiplying the bet
// could bring, and the first test keeps out a zero divisor and a negative bet that would turn into
// a huge unsigned one.
int ServerData::tenTimesWinFlag(uint64_t win, int64_t totalBet) {
    if (totalBet <= 0) return 0;
    return win / uint64_t(totalBet) >= 10 ? 1 : 0;
}

ServerData::ReplyCallback ServerData::forShowingMachine(
    int machineCode, void (GameScene::*handler)(const engine::Value&)) {
    // Captures the machine code and not the scene, because the scene may be destroyed before the
    // reply comes.
    return [machineCode, handler](const engine::Value& reply) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return;
        auto* machine = dynamic_cast<GameScene*>(scene->getChildByTag(MACHINE_LAYER_TAG));
        if (!machine || machine->machineCode != machineCode) return;
        // The handler may take the machine off the screen; it lives until the handler returns.
        machine->retain();
        (machine->*handler)(reply);
        machine->release();
    };
}

void ServerData::loadSlotData(int machineCode, ReplyCallback callback, bool isReload, bool retry) {
    record("loadSlotData", {std::to_string(machineCode), boolText(isReload), boolText(retry)});
    if (!isInternetAvailable()) {
        // The repeat enters from the top with the same arguments, so waiting for a connection does
        // not use up the retry.
        checkInternetAvailability([machineCode, callback, isReload, retry] {
            ServerData::getInstance()->loadSlotData(machineCode, callback, isReload, retry);
        });
        return;
    }
    engine::ValueMap body;
    body["machine_id"] = engine::StringFormat::format("%d", machineCode);
    body["is_reload"] = engine::Value(isReload);
    sendGameRequest("game_user/machine/get", std::move(body),
                    [machineCode, callback, isReload, retry](
                        const engine::Value& reply, engine::network::HttpResponse* response) {
                        if (response && response->isSucceed()) {
                            if (callback) callback(reply);
                        } else if (retry) {
                            // Passing false for retry limits this to one repeat. If that fails
                            // too, the request ends without the callback being called.
                            ServerData::getInstance()->loadSlotData(machineCode, callback, isReload,
                                                                    false);
                        }
                    });
}

void ServerData::updateReelSpin(uint64_t win, int payoutLevel, int win10x, ReplyCallback callback,
                                int64_t totalBet, int extraRound) {
    record("updateReelSpin",
           {std::to_string(win), std::to_string(payoutLevel), std::to_string(win10x),
            std::to_string(totalBet), std::to_string(extraRound)});
    if (!isInternetAvailable()) {
        checkInternetAvailability(
            [win, payoutLevel, win10x, callback = std::move(callback), totalBet, extraRound] {
                // The callback may be moved into the lambda because this path returns without
                // using it again.
                ServerData::getInstance()->updateReelSpin(win, payoutLevel, win10x, callback,
                                                          totalBet, extraRound);
            });
        return;
    }
    // From here on this variable hides the record function called above.
    QMUserDefault* record = QMUserDefault::getInstance();
    engine::ValueMap body;
    body["total_coins"] = GameManager::getInstance()->chipsAccount().storedText();
    body["max_bet_placed"] = record->getStringForKey(RecordKey::maxbetplaced, "0");
    body["maximum_coins_reached"] = record->getStringForKey(RecordKey::maximumcoinsreached, "0");
    // A non-zero totalBet only selects the stored bet text; its own value is not what is sent.
    // Without a bet the stored text would name an earlier spin's bet, hence the "0".
    body["bet_amount"] =
        totalBet != 0 ? record->getStringForKey(RecordKey::last_played_bet, "") : "0";
    // uint64_t is unsigned long on some platforms, so the cast makes the argument fit %llu.
    body["win_amount"] = engine::StringFormat::format("%llu", static_cast<unsigned long long>(win));
    body["last_played_theme"] = record->getStringForKey(RecordKey::last_played_theme, "");
    // A report without a bet has no multiple of it, whatever the caller computed.
    body["win_10x"] = win10x != 0 && totalBet != 0 ? "1" : "0";
    body["extra_round"] = engine::Value(extraRound);
    body["level"] = std::to_string(record->getIntegerForKey(RecordKey::level, 0));
    body["vip_points"] = std::to_string(record->getIntegerForKey(RecordKey::vip, 0));
    body["progressive_jackpot_winning_count"] =
        engine::Value(getprogressive_jackpot_winning_count());
    body["custom_data"] = CustomDataText::shared().of(userDataInfo::getInstance()->custom_data);
    body["machine_current_running_array"] = payoutArrayName(payoutLevel);
    // Counted before sending, so that the reply's reset always comes after the report's own count.
    ++unansweredPingCount;
    // The report carries the whole balance, so a copy that went twice does no harm to it.
    sendGameRequest(
        "game_user/spin", std::move(body),
        [callback](const engine::Value& reply, engine::network::HttpResponse*) {
            // Only an answer proves the line alive; a failed exchange stays counted.
            if (!reply.isMap()) return;
            // Cleared, not lowered by one: after three unanswered reports, an answer to the fourth
            // takes the count from 4 to 0.
            ServerData::getInstance()->unansweredPingCount = 0;
            if (callback) callback(reply);
        },
        true, Resend::Always);
}
