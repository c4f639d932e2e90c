/*
 * Parses text with jansson and hands the root's one reference to a shared pointer, whose deleter
 * drops it.
 */
#include "engine/JsonTree.h"

#include <jansson.h>

namespace engine {

JsonTree JsonTree::parse(const std::string& text) {
    int errorLine = 0;
    std::string errorText;
    return parse(text, errorLine, errorText);
}

JsonTree JsonTree::parse(const std::string& text, int& errorLine, std::string& errorText) {
    JsonTree tree;
    json_error_t error;
    // Passing c_str() ends the text at its first NUL byte; what follows is not read.
    json_t* json = json_loads(text.c_str(), 0, &error);
    if (!json) {
        errorLine = error.line;
        errorText = error.text;
        return tree;
    }
    errorLine = 0;
    errorText.clear();
    tree.doc_.reset(json, [](void* doc) { json_decref(static_cast<json_t*>(doc)); });
    return tree;
}

}  // namespace engine
