#pragma once

#include <cstddef>
#include <vector>

#include "engine/Ref.h"

class QMCElement;

// The small model a reel view reads every frame: its reel, whether it is held, whether it
// moves straight, and up to three element lists. Whoever keeps one retains it.
class QMReel : public engine::Ref {
  public:
    static constexpr int kLists = 3;

    // A new model on deferred release.
    static QMReel* createReel();
    ~QMReel() override;

    // Replaces one element list; the elements are retained.
    void setElements(int list, const std::vector<QMCElement*>& elements);
    void addElement(int list, QMCElement* element);
    const std::vector<QMCElement*>& getElements(int list) const {
        return lists[static_cast<size_t>(list)];
    }

    bool roundFlag = false;
    int spareCount = 0;
    int reelIndex = 0;
    int secondIndex = -1;
    bool held = false;
    bool megaBash = false;

  private:
    QMReel() = default;
    std::vector<QMCElement*> lists[kLists];
};
