#include "engine/JsonTree.h"

#include <jansson.h>

namespace engine {

JsonTree JsonTree::parse(const std::string& text) {
    JsonTree tree;
    if (json_t* json = json_loads(text.c_str(), 0, nullptr)) {
        tree.doc_.reset(json, [](void* doc) { json_decref(static_cast<json_t*>(doc)); });
    }
    return tree;
}

}  // namespace engine
