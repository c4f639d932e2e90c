#include "engine/FontMetrics.h"

#include <gtest/gtest.h>

namespace {

using engine::FontMetrics;

// Glyphs of two fonts asked in turn, a font added late and the table cleared: each answer
// is that font's own or the default.
TEST(FontMetricsTest, EachFontAnswersItsOwnAdvancesAskedInAnyOrder) {
    FontMetrics::clear();
    FontMetrics::setAdvance("fonts/a.ttf", U'W', 1.0);
    EXPECT_DOUBLE_EQ(FontMetrics::advance("fonts/a.ttf", U'W'), 1.0);
    EXPECT_DOUBLE_EQ(FontMetrics::advance("fonts/b.ttf", U'W'), FontMetrics::kDefaultAdvance);
    FontMetrics::setAdvance("fonts/b.ttf", U'W', 0.25);
    EXPECT_DOUBLE_EQ(FontMetrics::advance("fonts/b.ttf", U'W'), 0.25);
    EXPECT_DOUBLE_EQ(FontMetrics::advance("fonts/a.ttf", U'W'), 1.0);
    EXPECT_DOUBLE_EQ(FontMetrics::advance("fonts/a.ttf", U'i'), FontMetrics::kDefaultAdvance);
    double em = 0;
    EXPECT_FALSE(FontMetrics::findAdvance("fonts/c.ttf", U'W', &em));
    FontMetrics::clear();
    EXPECT_FALSE(FontMetrics::findAdvance("fonts/a.ttf", U'W', &em));
    FontMetrics::setAdvance("fonts/a.ttf", U'W', 0.5);
    EXPECT_DOUBLE_EQ(FontMetrics::advance("fonts/a.ttf", U'W'), 0.5);
    FontMetrics::clear();
}

}  // namespace
