#pragma once

#include "engine/JsonNode.h"

#include <memory>
#include <string>

namespace engine {

// A parsed JSON document read through JsonNode views, for the replies whose coin and bet amounts
// need all 64 bits. Copies share the document, which is freed with the last of them.
class JsonTree {
  public:
    JsonTree() = default;

    // Parsed as JsonConvert parses: an object or an array at the top, else the tree is not ok.
    static JsonTree parse(const std::string& text);

    bool ok() const { return doc_ != nullptr; }
    // A missing node when the tree is not ok.
    JsonNode root() const { return JsonNode(doc_.get()); }

  private:
    std::shared_ptr<void> doc_;
};

}  // namespace engine
