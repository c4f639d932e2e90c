#pragma once

#include <memory>

namespace engine {
namespace network {

class DownloadTransfer;

// Moves a task's bytes into its temporary file and reports through the transfer: libcurl on a
// device, a script in tests. Destroying it must stop every transfer it runs before returning.
class DownloadBackend {
  public:
    virtual ~DownloadBackend() = default;
    virtual void start(std::shared_ptr<DownloadTransfer> transfer) = 0;
};

}  // namespace network
}  // namespace engine
