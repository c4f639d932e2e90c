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
    // The same, also giving jansson's error line and message for a caller that prints them; 0
    // and empty when the text parsed.
    static JsonTree parse(const std::string& text, int& errorLine, std::string& errorText);

    bool ok() const { return doc_ != nullptr; }
    // A missing node when the tree is not ok.
    JsonNode root() const { return JsonNode(doc_.get()); }

  private:
    std::shared_ptr<void> doc_;
};

}  // namespace engine
