/*
 * Checks what labels measure, for TrueType and bitmap fonts, first against sizes worked out by
 * hand and then against other labels or another way of measuring. The fixture declares one
 * TrueType file, while tests that need a bitmap font write a small .fnt file of their own. Widths
 * follow from per-character advances, which FontMetrics can override for a font in fractions of
 * its size or line height. Label::setQuickLayout and the metrics table are not tied to one label,
 * so a change to either reaches labels made earlier as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/AssetCatalog.h"
#include "engine/FontMetrics.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "tests/engine/SpriteAssets.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using namespace sprite_assets;

namespace {

const char kArial[] = "fonts/arial.ttf";

class LabelTest : public testing_support::EngineTest {
  protected:
    // The base set-up runs before the font is declared. "fonts/GEORGIAB.TTF" stays undeclared,
    // which is what lets a test see creation fail for it.
    void SetUp() override {
        EngineTest::SetUp();
        AssetCatalog::getInstance()->declareFile(kArial);
    }
};

TEST_F(LabelTest, TrueTypeLabelsNeedTheirFontFile) {
    EXPECT_EQ(Label::createWithTTF("x", "fonts/GEORGIAB.TTF", 20), nullptr);
    EXPECT_EQ(Label::createWithTTF(TTFConfig("fonts/GEORGIAB.TTF", 20), "x"), nullptr);
    EXPECT_TRUE(Log::contains("fonts/GEORGIAB.TTF"));
    Label* label = Label::createWithTTF("x", kArial, 20);
    ASSERT_NE(label, nullptr);
    // A refused configuration must leave the label as it was: the size stays 20 and does not
    // become the 30 that came with the missing font.
    EXPECT_FALSE(label->setTTFConfig(TTFConfig("fonts/GEORGIAB.TTF", 30)));
    EXPECT_EQ(label->getTTFConfig().fontSize, 20);
}

// Every glyph advances 0.6 em unless set: at size 10 a character is 6 wide, a line 12 high.
TEST_F(LabelTest, ContentSizeFollowsTextFontOutlineAndBox) {
    // A full em for 'W' makes it differ from other letters: "WW" at size 10 is 20 wide, where two
    // default characters would be 12.
    FontMetrics::setAdvance(kArial, U'W', 1.0);
    struct Case {
        const char* text;
        float size;
        int outline;
        Size dimensions;
        float maxLineWidth;
        Size expected;
        int lines;
    };
    // An outline adds its width on both sides: "ab" at size 10 is 12 by 12, and an outline of 2
    // makes it 16 by 16. Empty text stays 0 by 0 with no lines, outline or not. In the three-line
    // text the widest line decides: "Rank" is 24, "Win" 10 + 6 + 6 = 22 and " To" 18. With a limit
    // of 29 "aa bb", 30 wide, no longer fits, so each word takes a line of its own.
    const Case cases[] = {
        {"Hello", 20, 0, {}, 0, {60, 24}, 1},
        {"ab", 37.5f, 0, {}, 0, {45, 45}, 1},
        {"WW", 10, 0, {}, 0, {20, 12}, 1},
        {"\xE2\x82\xAC"
         "5",
         10,
         0,
         {},
         0,
         {12, 12},
         1},  // a euro sign is one character
        {"Win\n To\nRank", 10, 0, {}, 0, {24, 36}, 3},
        {"ab", 10, 2, {}, 0, {16, 16}, 1},
        {"", 10, 2, {}, 0, {0, 0}, 0},
        {"aa bb cc", 10, 0, {}, 30, {30, 24}, 2},  // "aa bb" fits exactly
        {"aa bb cc", 10, 0, {}, 29, {12, 36}, 3},
        {"abcdefgh", 10, 0, {}, 30, {30, 24}, 2},      // no space: broken inside the word
        {"aa bb cc", 10, 0, {40, 0}, 0, {40, 24}, 2},  // fixed width wraps, height follows
        {"aa bb cc", 10, 0, {200, 50}, 0, {200, 50}, 1},
        {"aa bb cc", 10, 0, {40, 0}, 100, {40, 24}, 2},  // the width wins over a line limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Label* label = Label::createWithTTF(
            TTFConfig(kArial, c.size, GlyphCollection::DYNAMIC, nullptr, false, c.outline), c.text);
        // Zero in either dimension leaves that side to the text. A nonzero one becomes the content
        // size itself, so a 200 by 50 box is reported whole around one short line.
        label->setDimensions(c.dimensions.width, c.dimensions.height);
        label->setMaxLineWidth(c.maxLineWidth);
        EXPECT_EQ(label->getContentSize(), c.expected);
        EXPECT_EQ(label->getStringNumLines(), c.lines);
    }
}

TEST_F(LabelTest, SelfFittingLabelEndsAtTheFontSizeTheMeasureGives) {
    // Lower the size one point at a time while the text is at least as wide as the box.
    struct Case {
        float fitWidth;
        float expectedSize;
    };
    // Ten characters of 0.6 em are 6 times the font size wide. For a box of 100 the loop passes 17
    // (102) and stops at 16 (96); for 90 it passes 15 (exactly 90) and stops at 14 (84).
    const Case cases[] = {
        {100, 16},  // 17 gives 102
        {90, 14},   // 15 gives exactly 90, which still shrinks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fitWidth);
        Label* label = Label::createWithTTF("0123456789", kArial, 20);
        TTFConfig config = label->getTTFConfig();
        // The loop ends only because setTTFConfig measures the text again at once; a width kept
        // from the old size would never drop below the box. Using >= instead of > costs one more
        // point on an exact fit.
        while (label->getContentSize().width >= c.fitWidth) {
            config.fontSize -= 1;
            label->setTTFConfig(config);
        }
        EXPECT_EQ(label->getTTFConfig().fontSize, c.expectedSize);
    }
}

TEST_F(LabelTest, TextIsCountedInCodePointsAndRelaidAtOnce) {
    Label* label = Label::createWithTTF("", kArial, 10);
    // The text is taken literally and not as a format, so "%d" counts as two characters and both
    // spaces count too: 14 in all.
    label->setString("Free Spins  %d");
    EXPECT_EQ(label->getStringLength(), 14);
    // Five bytes but three characters, since each accented letter takes two bytes in UTF-8.
    // Counting bytes would give a width of 30 and not 18.
    label->setString("\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(label->getStringLength(), 3);
    EXPECT_EQ(label->getUtf32String(), U"\u00E9t\u00E9");
    EXPECT_EQ(label->getContentSize().width, 18);
    // No new text is set here, so the outline alone has to bring the size up to date: 18 + 2 wide
    // and 12 + 2 high.
    label->enableOutline(Color4B::BLACK, 1);
    EXPECT_EQ(label->getContentSize(), Size(20, 14));
}

TEST_F(LabelTest, MaxLineWidthIsZeroWithoutALimit) {
    Label* label = Label::createWithTTF("abc", kArial, 10);
    EXPECT_EQ(label->getMaxLineWidth(), 0);
    label->setMaxLineWidth(50);
    EXPECT_EQ(label->getMaxLineWidth(), 50);
    // A fixed width takes the place of the line limit in the getter too: 80 is reported although
    // 50 was set before.
    label->setDimensions(80, 0);
    EXPECT_EQ(label->getMaxLineWidth(), 80);
}

TEST_F(LabelTest, BitmapFontMeasuresWithTheFileAdvancesAndScalesItsBox) {
    std::string fnt = writeFile(writablePath() + "font2-export.fnt",
                                "info face=\"font2\" size=40\n"
                                "common lineHeight=40 base=32 scaleW=256 scaleH=256 pages=1\n"
                                "page id=0 file=\"font2-export.png\"\n"
                                "chars count=2\n"
                                "char id=49 x=0 y=0 width=18 height=36 xoffset=0 yoffset=0 "
                                "xadvance=20 page=0\n"
                                "char id=36 x=20 y=0 width=28 height=36 xoffset=0 yoffset=0 "
                                "xadvance=30 page=0\n");
    EXPECT_EQ(Label::createWithBMFont(writablePath() + "missing.fnt", "1"), nullptr);
    // The advances in the file add up to 30 + 20 + 20 = 70, and the height is the file's
    // lineHeight. The glyph widths of 18 and 28 play no part.
    Label* label = Label::createWithBMFont(fnt, "$11", TextHAlignment::LEFT, 0, Vec2(1, 2));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(70, 40));
    // 'x' falls back to 0.6 × 40 = 24, giving 30 + 20 + 24 = 74.
    label->setString("$1x");  // not in the file: 0.6 of the line height
    EXPECT_EQ(label->getContentSize(), Size(74, 40));
    // Scale shows in the bounding box alone, 74 × 0.25 = 18.5, while the content size stays
    // unscaled.
    label->setScale(0.25f);
    EXPECT_FLOAT_EQ(label->getBoundingBox().size.width, 18.5f);
    EXPECT_EQ(label->getContentSize(), Size(74, 40));
    // The limit applies to unscaled widths. "$1" takes 50 and 'x' would bring it to 74, so 'x'
    // moves to a second line and the height doubles to 80.
    label->setMaxLineWidth(60);
    EXPECT_EQ(label->getContentSize(), Size(50, 80));
    EXPECT_EQ(label->getImageOffset(), Vec2(1, 2));
}

// What a label has measured holds only while the metrics table and its font stand.
TEST_F(LabelTest, KeptAdvancesFollowTheMetricsTableAndTheFont) {
    const char kOther[] = "fonts/other.ttf";
    AssetCatalog::getInstance()->declareFile(kOther);
    Label* ttf = Label::createWithTTF("WW", kArial, 10);
    EXPECT_EQ(ttf->getContentSize().width, 12);
    // The label has already measured 'W' at 0.6 em. A stale advance would make the next text 6
    // wide and not 10.
    FontMetrics::setAdvance(kArial, U'W', 1.0);
    ttf->setString("W");
    EXPECT_EQ(ttf->getContentSize().width, 10);
    // The override belongs to kArial alone, so 'W' in the other font is back at 0.6 em, and
    // returning to kArial at size 20 must find the full em again.
    ttf->setTTFConfig(TTFConfig(kOther, 10));
    EXPECT_EQ(ttf->getContentSize().width, 6);
    ttf->setTTFConfig(TTFConfig(kArial, 20));
    EXPECT_EQ(ttf->getContentSize().width, 20);

    std::string fnt = writeFile(writablePath() + "digits.fnt",
                                "common lineHeight=40\n"
                                "char id=49 xadvance=20\n");
    Label* bitmap = Label::createWithBMFont(fnt, "1$");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->getContentSize().width, 44);
    // Overrides work for bitmap fonts too, as a fraction of the line height: '$' goes from 0.6 ×
    // 40 = 24 to 0.5 × 40 = 20.
    FontMetrics::setAdvance(fnt, U'$', 0.5);
    bitmap->setString("$1");
    EXPECT_EQ(bitmap->getContentSize().width, 40);
    // Clearing drops the override but not what the file says: '$' returns to 24 and '1' stays 20,
    // so "$11" is 24 + 20 + 20 = 64.
    FontMetrics::clear();
    bitmap->setString("$11");
    EXPECT_EQ(bitmap->getContentSize().width, 64);
}

// Unlimited text measured at the newlines against the wrapping walk: the same sizes and
// line counts, to the bit, for TrueType and bitmap fonts.
TEST_F(LabelTest, QuickLayoutMeasuresAsTheWrappingWalk) {
    // Neither 1/3 nor 0.1 is exact in binary, so adding the advances in another order or precision
    // could change the last bits, which the exact comparisons below would show.
    FontMetrics::setAdvance(kArial, U'W', 1.0 / 3);
    FontMetrics::setAdvance(kArial, U'i', 0.1);
    std::string fnt = writeFile(writablePath() + "digits.fnt",
                                "common lineHeight=37\nchar id=49 xadvance=20.3\n");
    // The texts cover no lines, empty lines at the start, middle and end, and a stray byte 0x80
    // that is not valid UTF-8. Literals are split after a hex escape because the escape would
    // otherwise take in the digit that follows.
    const char* texts[] = {"",
                           "i",
                           "\n",
                           "i\n",
                           "\nWi\n\nWWW",
                           "1,000,001",
                           "\xC3\xA9"
                           "1\x80W"};
    // The switch is static, and a failing ASSERT leaves the test early, so a destructor turns
    // quick layout back on whichever way the test ends.
    struct Restore {
        ~Restore() { Label::setQuickLayout(true); }
    } restore;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // The first index is the pass, 0 for quick layout and 1 for the wrapping walk; the second
        // is the font, 0 for TrueType and 1 for bitmap.
        Size size[2][2];
        int lines[2][2] = {};
        for (int walk = 0; walk < 2; ++walk) {
            Label::setQuickLayout(walk == 0);
            Label* labels[] = {
                Label::createWithTTF(
                    TTFConfig(kArial, 13.7f, GlyphCollection::DYNAMIC, nullptr, false, 1), text),
                Label::createWithBMFont(fnt, text)};
            for (int k = 0; k < 2; ++k) {
                ASSERT_NE(labels[k], nullptr);
                size[walk][k] = labels[k]->getContentSize();
                lines[walk][k] = labels[k]->getStringNumLines();
            }
        }
        for (int k = 0; k < 2; ++k) {
            // Plain equality is intended here: EXPECT_FLOAT_EQ would let a difference in the last
            // bits pass.
            EXPECT_EQ(size[0][k].width, size[1][k].width) << k;
            EXPECT_EQ(size[0][k].height, size[1][k].height) << k;
            EXPECT_EQ(lines[0][k], lines[1][k]) << k;
        }
    }
}

// A label set to text after text goes on from the sums of the part that stayed: it measures each
// as a label made with it does, to the bit, while amounts tick, grow, shrink and move their
// commas, lines and non-ASCII letters come and go, and the metrics, the font or the walk change.
TEST_F(LabelTest, ChangedTextMeasuresAsAFreshLabel) {
    FontMetrics::setAdvance(kArial, U'1', 1.0 / 3);
    FontMetrics::setAdvance(kArial, U',', 0.1);
    const std::string digits = writeFile(writablePath() + "digits.fnt",
                                         "common lineHeight=37\nchar id=49 xadvance=20.3\n"
                                         "char id=44 xadvance=7.1\nchar id=36 xadvance=27.9\n");
    const std::string other =
        writeFile(writablePath() + "other.fnt", "common lineHeight=31\nchar id=49 xadvance=3.7\n");
    // What happens just before the step's text is set. The change comes first so that sums kept
    // from the previous text are already out of date when the new text arrives.
    enum Change { kText, kMetrics, kFont, kWalk, kWalkBack, kLimit, kNoLimit };
    struct Step {
        const char* text;
        Change change;
    };
    // Order matters, since each text is measured on top of the one before it. Moving or removing a
    // step changes which shared beginning the next one exercises.
    const Step steps[] = {
        {"$1,234,567", kText},
        {"$1,234,568", kText},  // the last digit
        {"$1,234,601", kText},
        {"$1,299,999", kText},
        {"$10,000,000", kText},  // longer, the commas move
        {"$9,999,999", kText},   // shorter
        {"$1,111,111,111,111,111", kText},
        {"$1,111,111,111,111,112", kText},  // past the first sixteen bytes
        {"$1,111,121,111,111,112", kText},  // at the eighth
        {"$1,111,121,111,111,112,", kText},
        {"$1,111,121", kText},
        {"$1,111,122", kMetrics},  // the metrics change, then the text
        {"$1,111,123", kFont},     // another font, then the text
        {"$1,111,124", kText},
        {"$1\n23", kText},
        {"$1\n24", kText},  // past a newline
        {"$1\n2", kText},
        {"$12", kText},
        {"\xE2\x82\xAC"
         "12",
         kText},  // a euro sign is one character
        {"\xE2\x82\xAC"
         "13",
         kText},
        {"$13", kText},
        {"$1\xE2\x82\xAC"
         "4",
         kText},  // ASCII, then not
        {"$13", kText},
        {"", kText},
        {"$111", kText},
        {"$222", kWalk},  // measured by the wrapping walk, which keeps no sums
        {"$223", kWalkBack},
        {"$333", kLimit},  // a width limit, which keeps none either
        {"$334", kNoLimit},
        {"$335", kText},
    };
    struct Restore {
        ~Restore() { Label::setQuickLayout(true); }
    } restore;
    std::string font = digits;
    Label* kept[] = {Label::createWithTTF(
                         TTFConfig(kArial, 13.7f, GlyphCollection::DYNAMIC, nullptr, false, 1), ""),
                     Label::createWithBMFont(digits, "")};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        // '1' appears in the beginning that both texts share, so sums kept for that part would be
        // wrong. For the bitmap font '2' is changed, which the file does not list and which
        // therefore takes its width from the table.
        if (step.change == kMetrics) FontMetrics::setAdvance(kArial, U'1', 0.29);
        if (step.change == kMetrics) FontMetrics::setAdvance(digits, U'2', 0.43);
        if (step.change == kFont) {
            font = other;
            kept[0]->setTTFConfig(TTFConfig(kArial, 17.3f));
            kept[1]->setBMFontFilePath(other);
        }
        if (step.change == kWalk) Label::setQuickLayout(false);
        if (step.change == kWalkBack) Label::setQuickLayout(true);
        // 500 is far wider than "$333" in either font, so nothing wraps; the limit only changes
        // the way the text is measured. The fresh labels get the same limit at every step.
        const float limit = step.change == kLimit ? 500.f : 0.f;
        if (step.change == kLimit || step.change == kNoLimit)
            for (Label* label : kept) label->setMaxLineWidth(limit);
        // Built from the configuration and font the kept labels have now, so that the history of
        // texts is the one difference between the two.
        Label* fresh[] = {Label::createWithTTF(kept[0]->getTTFConfig(), step.text),
                          Label::createWithBMFont(font, step.text)};
        for (int k = 0; k < 2; ++k) {
            ASSERT_NE(fresh[k], nullptr);
            fresh[k]->setMaxLineWidth(limit);
            kept[k]->setString(step.text);
            EXPECT_EQ(kept[k]->getContentSize().width, fresh[k]->getContentSize().width) << k;
            EXPECT_EQ(kept[k]->getContentSize().height, fresh[k]->getContentSize().height) << k;
            EXPECT_EQ(kept[k]->getStringNumLines(), fresh[k]->getStringNumLines()) << k;
            EXPECT_EQ(kept[k]->getUtf32String(), fresh[k]->getUtf32String()) << k;
        }
    }
    // A text taken from the label's own.
    for (int k = 0; k < 2; ++k) {
        // The copy is made first because setText is then given a pointer into the label's own
        // string, which the call is about to replace. "$335" becomes "335".
        const std::string text = kept[k]->getString().substr(1);
        kept[k]->setText(kept[k]->getString().data() + 1, text.size());
        Label* fresh = k == 0 ? Label::createWithTTF(kept[0]->getTTFConfig(), text)
                              : Label::createWithBMFont(font, text);
        EXPECT_EQ(kept[k]->getString(), text) << k;
        EXPECT_EQ(kept[k]->getContentSize().width, fresh->getContentSize().width) << k;
    }
}

TEST_F(LabelTest, DescriptionShowsTextFontAndSize) {
    // A newline and quotes in the text come out escaped, which keeps the description on one line.
    Label* label = Label::createWithTTF("Win\n \"To\"", kArial, 37.5f);
    // Text colour and node colour are separate values: setting one must not show up in the other.
    label->setTextColor(Color4B(255, 243, 0, 255));
    label->setColor(Color3B::YELLOW);
    EXPECT_EQ(label->describeContent(), R"(text="Win\n \"To\"" font="fonts/arial.ttf" size=37.5)");
    EXPECT_EQ(label->getTextColor(), Color4B(255, 243, 0, 255));
    EXPECT_EQ(label->getColor(), Color3B::YELLOW);
    EXPECT_STREQ(label->getKind(), "Label");
}

}  // namespace
