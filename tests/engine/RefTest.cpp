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

// An object whose destruction hands another to the pool: that one waits for the next drain,
// frame after frame, in the order handed over.
TEST_F(RefTest, ObjectsHandedOverWhileThePoolDrainsWaitForTheNextDrain) {
    struct Handing : Ref {
        Handing(std::vector<std::string>* journal, std::string name, int more)
            : journal(journal), name(std::move(name)), more(more) {}
        ~Handing() override {
            journal->push_back(name);
            if (more > 0) (new Handing(journal, name + "+", more - 1))->autorelease();
        }
        std::vector<std::string>* journal;
        std::string name;
        int more;
    };
    (new Handing(&journal, "a", 2))->autorelease();
    (new Handing(&journal, "b", 0))->autorelease();
    AutoreleasePool* pool = AutoreleasePool::getInstance();
    const std::vector<size_t> expectedSizes = {1, 1, 0, 0};
    std::vector<size_t> sizes;
    for (int drain = 0; drain < 4; ++drain) {
        pool->clear();
        sizes.push_back(pool->size());
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a+", "a++"}));
    EXPECT_EQ(sizes, expectedSizes);
}

}  // namespace
