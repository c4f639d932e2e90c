#include "app/CustomLabel.h"

#include <gtest/gtest.h>

#include "engine/AssetCatalog.h"
#include "engine/FontMetrics.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

constexpr const char* kFont = "fonts/amount.ttf";

// "W" is 3.25 em wide, so 130 at 40 points; other glyphs take the default 0.6 em.
class CustomLabelTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        AssetCatalog::getInstance()->declareFile(kFont);
        FontMetrics::setAdvance(kFont, U'W', 3.25);
    }
    static CustomLabel* make(const char* text, float size, float minimum, float width) {
        return CustomLabel::createWithTTF(text, kFont, size, Size(width, 40), minimum);
    }
};

TEST_F(CustomLabelTest, ShrinksAPointAtATimeUntilNarrowerThanTheParent) {
    struct Case {
        const char* what;
        float size, minimum, parentWidth, endSize;
    };
    const Case cases[] = {
        {"under the width at 30", 40, 20, 100, 30},
        {"stops at the minimum though still too wide", 40, 35, 100, 35},
        {"exactly as wide still shrinks a step", 40, 20, 97.5f, 29},
        {"fits at once", 40, 20, 200, 40},
        {"starts from the size cut to a whole number", 40.7f, 20, 200, 40},
        {"a step below a fractional minimum is refused", 40, 30.5f, 100, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CustomLabel* label = make("W", c.size, c.minimum, c.parentWidth);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getTTFConfig().fontSize, c.endSize);
    }
}

TEST_F(CustomLabelTest, AShortTextAfterALongOneGrowsBackToTheBaseSize) {
    CustomLabel* label = make("WW", 40, 10, 100);
    EXPECT_EQ(label->getTTFConfig().fontSize, 15);
    label->setString("W");
    EXPECT_EQ(label->getTTFConfig().fontSize, 30);
    label->setString("1");
    EXPECT_EQ(label->getTTFConfig().fontSize, 40);
}

TEST_F(CustomLabelTest, KeepsLeftTopAlignmentAndRefusesAMissingFont) {
    CustomLabel* label = CustomLabel::createWithTTF("1", kFont, 20, Size(100, 40), 10, Size::ZERO,
                                                    TextHAlignment::CENTER, TextVAlignment::CENTER);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::LEFT);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::TOP);
    EXPECT_EQ(CustomLabel::createWithTTF("1", "fonts/none.ttf", 20, Size(100, 40), 10), nullptr);
}

}  // namespace
