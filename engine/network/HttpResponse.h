#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {
namespace network {

class HttpRequest;

// The answer handed to a request's callback. It holds its request, so the tag stays readable.
class HttpResponse : public Ref {
  public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return _request; }
    // True when the exchange completed with a status of 200-299.
    bool isSucceed() const { return _succeed; }
    long getResponseCode() const { return _status; }
    // Every byte of the body, NUL bytes included; callers that want text cut it themselves.
    std::vector<char>* getResponseData() { return &_body; }
    // Why the exchange broke off; empty when it completed.
    const std::string& getErrorBuffer() const { return _error; }
    // The whole request left the device, so a server may have acted on it even when no reply
    // came; false for an exchange refused or cut off before that.
    bool wasRequestSent() const { return _requestSent; }

    void setSucceed(bool succeed) { _succeed = succeed; }
    void setResponseCode(long status) { _status = status; }
    void setResponseData(const std::string& bytes) { _body.assign(bytes.begin(), bytes.end()); }
    void setErrorBuffer(const std::string& error) { _error = error; }
    void setRequestSent(bool sent) { _requestSent = sent; }

  private:
    HttpRequest* _request;
    bool _succeed = false;
    bool _requestSent = false;
    long _status = 0;
    std::vector<char> _body;
    std::string _error;
};

}  // namespace network
}  // namespace engine
