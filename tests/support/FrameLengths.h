#pragma once

namespace testing_support {

// Frame lengths by frame number, for sessions played two ways frame by frame: the host's
// sixtieths and the slower frames some hosts run at.
inline double sixtieths(int) {
    return 1.0 / 60;
}
inline double thirtieths(int) {
    return 1.0 / 30;
}
inline double tenths(int) {
    return 0.1;
}

}  // namespace testing_support
