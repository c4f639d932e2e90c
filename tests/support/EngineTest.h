#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "engine/Scene.h"

namespace testing_support {

// A fresh engine for each test: no scene, no jobs, default view and frame time,
// a test clock and seeded generators, and a temporary writable folder.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    engine::Director* director() const { return engine::Director::getInstance(); }
    void advance(double seconds) { director()->advance(seconds); }
    void frame() { director()->advance(0); }
    // Makes a scene the running one (it takes effect at the next frame's switch).
    engine::Scene* runScene();
    const std::string& writablePath() const { return _writable; }

  private:
    std::string _writable;
};

}  // namespace testing_support
