#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ScrollView.h"

namespace scroll_events {

using engine::ui::ScrollView;
using Type = ScrollView::EventType;

// What a scroll view told its listener, with the offset at each container move.
struct Recorder {
    std::vector<Type> events;
    std::vector<engine::Vec2> moves;

    void listenTo(ScrollView* view) {
        view->addEventListener([this, view](engine::Ref* sender, Type type) {
            EXPECT_EQ(sender, view);
            events.push_back(type);
            if (type == Type::CONTAINER_MOVED) moves.push_back(view->getInnerContainerPosition());
        });
    }
    size_t count(Type type) const {
        size_t n = 0;
        for (Type t : events) n += t == type;
        return n;
    }
    void clear() {
        events.clear();
        moves.clear();
    }
};

}  // namespace scroll_events
