#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

// Each case played the plain way (false) and the quick way (true) reads the same, read by read.
template <typename Case, size_t N, typename Play>
void expectSameReads(const Case (&cases)[N], Play play) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> plain = play(false, c);
        const std::vector<std::string> quick = play(true, c);
        ASSERT_EQ(plain.size(), quick.size());
        for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(plain[i], quick[i]) << "read " << i;
    }
}

}  // namespace testing_support
