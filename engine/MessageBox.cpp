/*
 * Keeps one process-wide record of the boxes shown and an optional sink. A box is recorded before
 * the sink is called, so a sink that reads the record finds its own box last.
 */
#include "engine/MessageBox.h"

#include <utility>

namespace engine {
namespace {

struct MessageBoxState {
    std::vector<MessageBox::Shown> shown;
    MessageBox::Sink sink;
};

MessageBoxState& state() {
    static MessageBoxState s;
    return s;
}

}  // namespace

void MessageBox::show(const std::string& text, const std::string& title) {
    MessageBoxState& s = state();
    s.shown.push_back({text, title});
    if (s.sink) s.sink(text, title);
}

const std::vector<MessageBox::Shown>& MessageBox::shown() {
    return state().shown;
}

void MessageBox::clear() {
    state().shown.clear();
}

void MessageBox::setSink(Sink sink) {
    state().sink = std::move(sink);
}

}  // namespace engine
