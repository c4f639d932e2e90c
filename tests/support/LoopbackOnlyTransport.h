#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/MainLoopQueue.h"
#include "engine/network/HttpTransport.h"

namespace testing_support {

// Lets through only what goes to the loopback server; anything else is noted and breaks off
// at once, in the next frame, instead of waiting on the machine's resolver.
class LoopbackOnlyTransport : public engine::network::HttpTransport {
  public:
    LoopbackOnlyTransport(std::unique_ptr<engine::network::HttpTransport> inner, std::string base,
                          std::shared_ptr<std::vector<std::string>> outside)
        : _inner(std::move(inner)), _base(std::move(base)), _outside(std::move(outside)) {}

    void start(engine::network::HttpExchange exchange, const engine::network::HttpLimits& limits,
               Completion done) override {
        if (exchange.url.compare(0, _base.size(), _base) == 0) {
            _inner->start(std::move(exchange), limits, std::move(done));
            return;
        }
        _outside->push_back(exchange.url);
        engine::runOnMainLoop([done] {
            done(engine::network::HttpResult{false, 0, "", "outside the loopback server"});
        });
    }
    void dropConnections() override { _inner->dropConnections(); }

  private:
    std::unique_ptr<engine::network::HttpTransport> _inner;
    std::string _base;
    std::shared_ptr<std::vector<std::string>> _outside;
};

}  // namespace testing_support
