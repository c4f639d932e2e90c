#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {
namespace network {

class HttpClient;
class HttpResponse;

// One HTTP request as the game builds it: method, URL, body bytes, header lines, an optional
// tag the response carries back, and the function that receives the response.
class HttpRequest : public Ref {
  public:
    enum class Type { GET, POST };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    HttpRequest() = default;

    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }
    // Kept exactly as given: no escaping, no normalising.
    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }
    // Binary-safe: every byte up to the length is sent.
    void setRequestData(const char* data, size_t length);
    const char* getRequestData() const { return _body.data(); }
    size_t getRequestDataSize() const { return _body.size(); }
    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    const std::vector<std::string>& getHeaders() const { return _headers; }
    void setTag(const std::string& tag) { _tag = tag; }
    const std::string& getTag() const { return _tag; }

    void setResponseCallback(Callback callback) { _callback = std::move(callback); }
    const Callback& getCallback() const { return _callback; }
    // For owners that may die before the reply: the reply then reaches nobody.
    void detachCallback() { _callback = nullptr; }

  private:
    Type _type = Type::GET;
    std::string _url;
    std::string _body;
    std::vector<std::string> _headers;
    std::string _tag;
    Callback _callback;
};

}  // namespace network
}  // namespace engine
