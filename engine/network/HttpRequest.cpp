/*
 * Copies body bytes into the request; a null pointer empties the body.
 */
#include "engine/network/HttpRequest.h"

namespace engine {
namespace network {

void HttpRequest::setRequestData(const char* data, size_t length) {
    _body.assign(data ? data : "", data ? length : 0);
}

}  // namespace network
}  // namespace engine
