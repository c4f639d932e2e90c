/*
 * Checks how a TTF label chooses its font size: from the whole part of its base size it goes down
 * a point at a time until the text is narrower than the parent, and stops at the minimum. Two
 * shortcuts, the measured fit and the kept fit, must end at the same size, so the later tests run
 * the same labels with a shortcut on and off and compare size and content. The switches are static
 * and shared by the labels, so a small guard turns them on again when a test ends. Glyph advances
 * are set per font, which makes widths a plain product of advance and size.
 */
#include "app/CustomLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    // The width is 3.25 times the size: 31 points give 100.75 and 30 give 97.5, so a parent of 100
    // ends at 30. A parent of 97.5 needs 29, since equal is not narrower. With a minimum of 30.5
    // the step from 31 to 30 would pass below it, so the label stays at 31 though it is still too
    // wide.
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
    // "WW" is 6.5 em wide: 104 at 16 points, 97.5 at 15. The texts that follow are fitted from the
    // base of 40 again, which lets "W" rise to 30 and "1", 24 wide at 40 points, take the full
    // size.
    CustomLabel* label = make("WW", 40, 10, 100);
    EXPECT_EQ(label->getTTFConfig().fontSize, 15);
    label->setString("W");
    EXPECT_EQ(label->getTTFConfig().fontSize, 30);
    label->setString("1");
    EXPECT_EQ(label->getTTFConfig().fontSize, 40);
}

TEST_F(CustomLabelTest, KeepsLeftTopAlignmentAndRefusesAMissingFont) {
    // Asks for centred text both ways; the label ends up left and top all the same.
    CustomLabel* label = CustomLabel::createWithTTF("1", kFont, 20, Size(100, 40), 10, Size::ZERO,
                                                    TextHAlignment::CENTER, TextVAlignment::CENTER);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::LEFT);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::TOP);
    EXPECT_EQ(CustomLabel::createWithTTF("1", "fonts/none.ttf", 20, Size(100, 40), 10), nullptr);
}

}  // namespace

// The measured fit against the point-by-point one: the same size and content for texts of
// several lines, outlines, fixed widths and sizes between the base and the minimum.
TEST_F(CustomLabelTest, MeasuredFitEndsWhereTheStepwiseOneDoes) {
    // A third has no exact binary form, so a fit that rounds or adds up widths in another way
    // could show a different result.
    FontMetrics::setAdvance(kFont, U'i', 0.3333333);
    struct Case {
        const char* text;
        float size, minimum, parentWidth, dimensionsWidth;
        int outline;
    };
    const Case cases[] = {
        {"1,000,000,000", 30, 10, 100, 0, 0}, {"WiW\nii", 40, 10, 97.5f, 0, 0},
        {"W\n\nW", 40.7f, 20, 90, 0, 2},       {"iiiiiii", 33, 12.5f, 21, 0, 1},
        {"", 20, 10, 5, 0, 3},                 {"W W W", 40, 10, 60, 80, 0},
        {"Wi", 25, 24, 1, 0, 0},
    };
    // Runs on leaving the test, even when an ASSERT returns early, so the static switch does not
    // stay off for the tests after it.
    struct Restore {
        ~Restore() { CustomLabel::setMeasuredFit(true); }
    } restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        float size[2] = {}, width[2] = {}, height[2] = {};
        for (int stepwise = 0; stepwise < 2; ++stepwise) {
            // The first round, index 0, uses the measured fit and the second the stepwise one.
            CustomLabel::setMeasuredFit(stepwise == 0);
            CustomLabel* label = CustomLabel::createWithTTF("", kFont, c.size, Size(c.parentWidth, 40),
                                                            c.minimum, Size(c.dimensionsWidth, 0));
            ASSERT_NE(label, nullptr);
            label->enableOutline(Color4B::BLACK, c.outline);
            // Fits another text first, so the one under test starts from a label that may already
            // have been shrunk.
            label->setString("W");
            label->setString(c.text);
            size[stepwise] = label->getTTFConfig().fontSize;
            width[stepwise] = label->getContentSize().width;
            height[stepwise] = label->getContentSize().height;
        }
        // Compared without a tolerance: the two ways must agree to the last bit.
        EXPECT_EQ(size[0], size[1]);
        EXPECT_EQ(width[0], width[1]);
        EXPECT_EQ(height[0], height[1]);
    }
}

// A label set the same text again, kept fit against fitted anew, after every kind of change
// a fit depends on: the same size and content after each step, and the content of its size.
TEST_F(CustomLabelTest, AKeptFitEndsWhereAFreshOneDoes) {
    using Step = void (*)(CustomLabel*);
    // The second step repeats the text of the first, which is when a kept fit can be used again.
    // The change of advance leaves the label itself untouched, so the kept fit has to notice that
    // the font's metrics have changed.
    const Step steps[] = {
        [](CustomLabel* l) { l->setString("WW"); },
        [](CustomLabel* l) { l->setString("WW"); },
        [](CustomLabel* l) { l->setParentSize(Size(60, 40)); },
        [](CustomLabel* l) { l->setMinFontSize(18); },
        [](CustomLabel* l) { l->enableOutline(Color4B::BLACK, 2); },
        [](CustomLabel* l) { l->setTTFConfig(TTFConfig(kFont, 33)); },
        [](CustomLabel*) { FontMetrics::setAdvance(kFont, U'W', 1.5); },
        [](CustomLabel* l) { l->setDimensions(50, 0); },
        [](CustomLabel* l) { l->setDimensions(0, 0); },
        [](CustomLabel* l) { l->setString("W"); },
    };
    struct Restore {
        ~Restore() { CustomLabel::setFitKept(true); }
    } restore;
    std::vector<float> seen[2];
    for (int fresh = 0; fresh < 2; ++fresh) {
        CustomLabel::setFitKept(fresh == 0);
        // One of the steps sets this advance to 1.5, so it is put back before each round.
        // Otherwise the second round would start with other glyph widths than the first.
        FontMetrics::setAdvance(kFont, U'W', 3.25);
        CustomLabel* label = make("W", 40, 10, 100);
        ASSERT_NE(label, nullptr);
        for (Step step : steps) {
            step(label);
            // After each step the same text is set again. This is the call that may reuse the last
            // fit or must drop it, depending on what the step changed.
            label->setString("WW");
            seen[fresh].push_back(label->getTTFConfig().fontSize);
            seen[fresh].push_back(label->getContentSize().width);
            seen[fresh].push_back(label->getContentSize().height);
            // What it shows is what a plain label of its font, size and box shows.
            Label* plain = Label::createWithTTF(label->getTTFConfig(), "WW");
            plain->setDimensions(label->getDimensions().width, label->getDimensions().height);
            EXPECT_EQ(plain->getContentSize(), label->getContentSize());
        }
    }
    EXPECT_EQ(seen[0], seen[1]);
}

// The measured fit finds its size by halving where the width grows with the size, and steps
// where a glyph advances backwards: both end where the stepwise descent does, over a sweep of
// boxes and minimums.
TEST_F(CustomLabelTest, MeasuredFitAgreesWithTheDescentOverASweep) {
    FontMetrics::setAdvance(kFont, U'i', 0.3333333);
    // Halving finds the right size only if a larger size never makes the text narrower, which a
    // backward advance no longer guarantees.
    FontMetrics::setAdvance(kFont, U'<', -0.9);
    const char* texts[] = {"1,234,567", "W\nii", "iWi", "W<<W"};
    const float minimums[] = {0, 12.5f, 30};
    struct Restore {
        ~Restore() { CustomLabel::setMeasuredFit(true); }
    } restore;
    for (const char* text : texts) {
        for (float minimum : minimums) {
            // 46 widths from 1 to 316, for each of the three minimums and four texts.
            for (float width = 1; width < 320; width += 7) {
                SCOPED_TRACE(std::string(text) + " " + std::to_string(minimum) + " " +
                             std::to_string(width));
                float size[2] = {};
                for (int stepwise = 0; stepwise < 2; ++stepwise) {
                    CustomLabel::setMeasuredFit(stepwise == 0);
                    CustomLabel* label = make(text, 40, minimum, width);
                    ASSERT_NE(label, nullptr);
                    size[stepwise] = label->getTTFConfig().fontSize;
                }
                EXPECT_EQ(size[0], size[1]);
            }
        }
    }
}
