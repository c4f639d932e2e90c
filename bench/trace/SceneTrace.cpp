// A fingerprint of what the plain machines show, frame by frame, over fixed-seed spins at the
// host's 1/60 s frames: every node's place, scale, rotation, opacity and visibility, the screen's
// lines, the log, the sounds and the requests. Two builds that print the same lines showed the
// same frames. Read every frame, or every N-th (so that what is computed when read is read late).
// One machine a process: a game's singletons keep what an earlier machine left.
//
//   slots_scene_trace MACHINE [SPINS [EVERY]]

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/MachineSession.h"
#include "engine/Screen.h"
#include "lobby/CustomButton.h"

namespace {

// FNV-1a over everything read.
struct Fingerprint {
    uint64_t value = 1469598103934665603ull;
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    void add(const std::string& text) { add(text.data(), text.size() + 1); }
    template <class T>
    void addValue(T v) {
        add(&v, sizeof v);
    }
};

void addTree(const engine::Node* node, Fingerprint& print) {
    print.add(node->getKind());
    print.addValue(node->getPositionX());
    print.addValue(node->getPositionY());
    print.addValue(node->getScaleX());
    print.addValue(node->getScaleY());
    print.addValue(node->getRotation());
    print.addValue(node->getOpacity());
    print.addValue(node->isVisible());
    print.addValue(node->getTag());
    print.addValue(node->getNumberOfRunningActions());
    print.addValue(node->getChildren().size());
    for (const engine::Node* child : node->getChildren()) addTree(child, print);
}

void addRecords(bench_support::MachineSession& session, Fingerprint& print) {
    for (const std::string& line : engine::Log::lines()) print.add(line);
    for (const engine::AudioCall& call : engine::AudioEngine::calls()) {
        print.add(call.op);
        print.add(call.path);
        print.addValue(call.loop);
    }
    for (const ServerData::SentCall& call : ServerData::getInstance()->sentCallsForTest()) {
        print.add(call.name);
        for (const std::string& arg : call.args) print.add(arg);
    }
    session.forgetRecords();
}

uint64_t trace(int code, int spins, int readEvery, uint64_t& won) {
    bench_support::MachineSession session(&CustomButton::getScene, code);
    GameScene* machine = session.machine;
    if (!machine || machine->isLoading) return 0;
    engine::Director* director = engine::Director::getInstance();
    Fingerprint print;
    won = 0;
    int frame = 0;
    for (int spin = 0; spin < spins; ++spin) {
        machine->spin();
        // The spin, then the pause auto-spin leaves, with the win's count-up and sparks.
        int after = -1;
        for (int i = 0; i < 1800 && after != 0; ++i) {
            director->step(1.0 / 60);
            if (after > 0) --after;
            if (after < 0 && !machine->isRolling) after = machine->getCurrentWin() ? 90 : 60;
            if (frame++ % readEvery != 0) continue;
            addTree(director->getRunningScene(), print);
            for (const std::string& line : engine::Screen::lines()) print.add(line);
        }
        won += machine->getCurrentWin();
        print.addValue(machine->getCurrentWin());
        print.addValue(machine->getTotalScore());
        addRecords(session, print);
        machine->unwaitWinIncrement();
        if (machine->getTotalScore() < 1000000) GameManager::getInstance()->setChips(1000000000);
    }
    return print.value;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: slots_scene_trace MACHINE [SPINS [EVERY]]\n");
        return 2;
    }
    const int code = std::atoi(argv[1]);
    const int spins = argc > 2 ? std::atoi(argv[2]) : 40;
    const int readEvery = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
    engine::Log::setEcho(false);
    uint64_t won = 0;
    const uint64_t print = trace(code, spins, readEvery, won);
    std::printf("%d %d spins, read every %d frames: %016llx won %llu\n", code, spins, readEvery,
                static_cast<unsigned long long>(print), static_cast<unsigned long long>(won));
    return print != 0 ? 0 : 1;
}
