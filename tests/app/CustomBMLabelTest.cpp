/*
 * Checks how a bitmap-font label fits its parent: the scale starts at the base scale and drops by
 * 0.01 until the text is narrower than the parent or the minimum scale is reached. The fixture
 * gives one glyph a known width, so the expected scales can be worked out by hand.
 */
#include "app/CustomBMLabel.h"

#include <gtest/gtest.h>

#include "engine/AssetCatalog.h"
#include "engine/FontMetrics.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

constexpr const char* kFont = "fonts/score.fnt";
constexpr const char* kTenDigits = "8888888888";

// Each "8" is 10 wide at scale 1 (a font file with no text has a line height of 32).
class CustomBMLabelTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        AssetCatalog::getInstance()->declareFile(kFont);
        FontMetrics::setAdvance(kFont, U'8', 10.0 / 32);
    }
    static CustomBMLabel* make(const char* text, float baseScale, float width) {
        return CustomBMLabel::createWithBMFont(kFont, text, TextHAlignment::CENTER, Size(width, 40),
                                               baseScale);
    }
};

TEST_F(CustomBMLabelTest, ShrinksByHundredthsUntilNarrowerThanTheParent) {
    struct Case {
        const char* what;
        float baseScale, parentWidth, endScale;
    };
    // The ten digits are 100 wide at scale 1. Under 77.5 the scale 0.78 is still too wide with 78,
    // and 0.77 fits with 77. A parent of 100 needs 0.99, because equal is not narrower.
    const Case cases[] = {
        {"77 wide fits under 77.5", 1, 77.5f, 0.77f},
        {"exactly as wide still shrinks a step", 1, 100, 0.99f},
        {"fits at once", 1, 200, 1},
        {"starts from the base scale", 0.5f, 77.5f, 0.5f},
        {"stops at the minimum scale", 1, 5, CustomBMLabel::kMinimumScale},
        {"no width leaves the base scale", 0.9f, 0, 0.9f},
        {"a negative width leaves the base scale", 1, -10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CustomBMLabel* label = make(kTenDigits, c.baseScale, c.parentWidth);
        ASSERT_NE(label, nullptr);
        // Hundredths are not exact in a float, hence the tolerance.
        EXPECT_NEAR(label->getScaleX(), c.endScale, 1e-4);
        EXPECT_EQ(label->getScaleY(), label->getScaleX());
    }
}

TEST_F(CustomBMLabelTest, AShortTextAfterALongOneGrowsBackToTheBaseScale) {
    CustomBMLabel* label = make(kTenDigits, 1, 77.5f);
    EXPECT_NEAR(label->getScaleX(), 0.77f, 1e-4);
    // A new text is fitted from the base scale and not from the 0.77 left by the last one; "88" is
    // only 20 wide.
    label->setString("88");
    EXPECT_EQ(label->getScaleX(), 1);
    EXPECT_EQ(label->getMinFontSize(), 1);
}

TEST_F(CustomBMLabelTest, AMissingFontMakesNoLabel) {
    EXPECT_EQ(CustomBMLabel::createWithBMFont("fonts/none.fnt", "8", TextHAlignment::LEFT,
                                              Size(100, 40), 1),
              nullptr);
}

}  // namespace
