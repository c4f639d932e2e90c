#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Ref.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Records what reached its constructor and initialiser, and when it goes.
struct Made : Ref {
    Made(std::vector<std::string>* journal, std::unique_ptr<int> code, std::string& seenBy)
        : journal(journal), code(*code) {
        seenBy = "constructor";
        journal->push_back("construct " + std::to_string(this->code));
    }
    explicit Made(std::vector<std::string>* journal) : journal(journal) {
        journal->push_back("construct");
    }
    ~Made() override { journal->push_back("destroy"); }

    bool init(bool succeed, std::unique_ptr<std::string> name) {
        journal->push_back("init " + *name);
        return succeed;
    }
    bool init(bool succeed) { return init(succeed, std::make_unique<std::string>("plain")); }

    std::vector<std::string>* journal;
    int code = 0;
};

// Built the old way: a default constructor and an initialiser with arguments.
struct Plain : Ref {
    bool init(int value, bool succeed) {
        stored = value;
        return succeed;
    }
    int stored = 0;
};

// The journal outlives the objects the release pool still holds when a test ends.
class RefTest : public testing_support::EngineTest {
  protected:
    std::vector<std::string> journal;
};

TEST_F(RefTest, ArgumentsReachTheConstructorAndTheInitialiser) {
    std::string seenBy;
    Made* made = createAndInit<Made>(ctor(&journal, std::make_unique<int>(2007), seenBy), true,
                                     std::make_unique<std::string>("reel"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->code, 2007);
    EXPECT_EQ(seenBy, "constructor");  // an lvalue reaches the constructor as itself, not a copy
    EXPECT_EQ(journal, (std::vector<std::string>{"construct 2007", "init reel"}));

    Plain* plain = createAndInit<Plain>(36, true);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->stored, 36);
}

TEST_F(RefTest, FailedInitialiserDeletesTheObjectAndAnswersNull) {
    std::string seenBy;
    EXPECT_EQ(createAndInit<Made>(ctor(&journal, std::make_unique<int>(1), seenBy), false,
                                  std::make_unique<std::string>("x")),
              nullptr);
    EXPECT_EQ(createAndInit<Made>(ctor(&journal), false), nullptr);
    EXPECT_EQ(createAndInit<Plain>(1, false), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"construct 1", "init x", "destroy", "construct",
                                                 "init plain", "destroy"}));
}

TEST_F(RefTest, CreatedObjectBelongsToTheReleasePool) {
    Made* made = createAndInit<Made>(ctor(&journal), true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getReferenceCount(), 1u);
    Made* kept = createAndInit<Made>(ctor(&journal), true);
    kept->retain();
    journal.clear();
    frame();  // the pool gives up its references at the end of the frame
    EXPECT_EQ(journal, (std::vector<std::string>{"destroy"}));
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
}

// Hands a smaller one of its kind to the release pool as it goes.
struct Chain : Ref {
    Chain(std::vector<std::string>* journal, int left) : journal(journal), left(left) {}
    ~Chain() override {
        journal->push_back("destroy " + std::to_string(left));
        if (left > 0) (new Chain(journal, left - 1))->autorelease();
    }
    std::vector<std::string>* journal;
    int left;
};

TEST_F(RefTest, ObjectsHandedOverWhileThePoolDrainsWaitForTheNextDrain) {
    AutoreleasePool* pool = AutoreleasePool::getInstance();
    pool->clear();
    (new Chain(&journal, 2))->autorelease();
    (new Chain(&journal, 0))->autorelease();
    std::vector<std::string> drains;
    for (int i = 0; i < 4; ++i) {
        journal.clear();
        pool->clear();
        drains.push_back(std::to_string(pool->size()) + ":");
        for (const std::string& line : journal) drains.back() += " " + line;
    }
    EXPECT_EQ(drains, (std::vector<std::string>{"1: destroy 2 destroy 0", "1: destroy 1",
                                                "0: destroy 0", "0:"}));
}

}  // namespace
