#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/MainLoopQueue.h"
#include "engine/network/CurlDownloadBackend.h"
#include "engine/network/DownloadTask.h"
#include "engine/network/Downloader.h"
#include "engine/network/ScriptedDownloadBackend.h"
#include "tests/engine/LoopbackServer.h"
#include "tests/engine/TempFolder.h"
#include "tests/support/EngineTest.h"

using namespace engine::network;
namespace fs = std::filesystem;

namespace {

struct Progress {
    int64_t frame;
    int64_t now, total, expected;
    bool landed;  // the storage path existed when it was reported
};

struct End {
    bool success = false;
    int errorCode = 0;
    int errorCodeInternal = 0;
    std::string errorStr;
};

class DownloaderTest : public testing_support::EngineTest {
  protected:
    std::string storage(const std::string& name) const {
        return writablePath() + "machineResources/" + name + ".zip";
    }
    static bool absent(const std::string& storagePath) {
        return !fs::exists(storagePath) && !fs::exists(storagePath + ".part");
    }

    // Handlers that record, per identifier, what the downloader reports.
    void watch(Downloader& downloader) {
        downloader.onTaskProgress = [this](const DownloadTask& task, int64_t now, int64_t total,
                                           int64_t expected) {
            progress[task.identifier].push_back({int64_t(director()->getTotalFrames()), now, total,
                                                 expected, fs::exists(task.storagePath)});
        };
        downloader.onFileTaskSuccess = [this](const DownloadTask& task) {
            ends[task.identifier].push_back(End{true, 0, 0, ""});
        };
        downloader.onTaskError = [this](const DownloadTask& task, int code, int internal,
                                        const std::string& text) {
            ends[task.identifier].push_back(End{false, code, internal, text});
        };
    }

    std::unique_ptr<Downloader> scripted() {
        auto backend = std::make_unique<ScriptedDownloadBackend>();
        script = backend.get();
        return std::make_unique<Downloader>(std::move(backend));
    }

    static std::unique_ptr<Downloader> overCurl(const HttpLimits& limits = HttpLimits{1, 1, 1, 0}) {
        return std::make_unique<Downloader>(std::make_unique<CurlDownloadBackend>(limits));
    }

    ScriptedDownloadBackend* script = nullptr;
    std::map<std::string, std::vector<Progress>> progress;
    std::map<std::string, std::vector<End>> ends;
    TempFolder sources;
};

TEST_F(DownloaderTest, ScriptedStepsArriveAFrameLaterAndTheFileLandsOnlyOnSuccess) {
    auto downloader = scripted();
    int earlierHandler = 0;
    downloader->onFileTaskSuccess = [&](const DownloadTask&) { ++earlierHandler; };
    auto task =
        downloader->createDownloadFileTask("http://cdn.example/7.zip", storage("Fruit"), "Fruit");
    EXPECT_EQ(task->identifier, "Fruit");
    EXPECT_EQ(task->requestURL, "http://cdn.example/7.zip");
    EXPECT_EQ(task->storagePath, storage("Fruit"));
    // Assigned after the task was made: the last assignment serves it.
    watch(*downloader);
    script->queueProgress("Fruit", 100, 0);
    script->queueProgress("Fruit", 250, 400);
    script->queueProgress("Fruit", 400, 400);
    script->queueSuccess("Fruit", sources.put("pack.zip", std::string("PK\3\4\0zip", 7)));

    ASSERT_TRUE(script->deliverNext("Fruit"));
    EXPECT_TRUE(progress.empty()) << "steps reach the handlers in the posted-function step";
    frame();
    ASSERT_TRUE(script->deliverNext("Fruit"));
    ASSERT_TRUE(script->deliverNext("Fruit"));
    frame();
    const int64_t last = director()->getTotalFrames();
    ASSERT_EQ(progress["Fruit"].size(), 2u) << "two steps in one frame make one report";
    const Progress& first = progress["Fruit"][0];
    const Progress& merged = progress["Fruit"][1];
    EXPECT_EQ((std::vector<int64_t>{first.frame, first.now, first.total, first.expected}),
              (std::vector<int64_t>{last - 1, 100, 100, 0}));
    EXPECT_EQ((std::vector<int64_t>{merged.frame, merged.now, merged.total, merged.expected}),
              (std::vector<int64_t>{last, 300, 400, 400}));
    EXPECT_FALSE(first.landed || merged.landed);

    ASSERT_TRUE(script->deliverNext("Fruit"));
    frame();
    ASSERT_EQ(ends["Fruit"].size(), 1u);
    EXPECT_TRUE(ends["Fruit"][0].success);
    EXPECT_EQ(earlierHandler, 0);
    EXPECT_EQ(TempFolder::read(storage("Fruit")), std::string("PK\3\4\0zip", 7));
    EXPECT_FALSE(fs::exists(storage("Fruit") + ".part"));
    EXPECT_EQ(downloader->runningTasks(), 0u);
    EXPECT_FALSE(script->deliverNext("Fruit"));
}

TEST_F(DownloaderTest, ScriptedFailuresLeaveNothingAtTheStoragePath) {
    auto downloader = scripted();
    watch(*downloader);
    const struct {
        std::string identifier;
        std::string url;
        std::function<void(ScriptedDownloadBackend&)> scriptIt;
        int errorCode;
        int errorCodeInternal;
    } rows[] = {
        {"served", "http://cdn.example/1.zip",
         [](auto& s) { s.queueError("served", DownloadTask::ERROR_IMPL_INTERNAL, 404, "404"); },
         DownloadTask::ERROR_IMPL_INTERNAL, 404},
        {"unreadable", "http://cdn.example/2.zip",
         [](auto& s) { s.queueSuccess("unreadable", "/nonexistent/pack.zip"); },
         DownloadTask::ERROR_FILE_OP_FAILED, ENOENT},
        {"no url", "", [](auto&) {}, DownloadTask::ERROR_INVALID_PARAMS, 0},
    };
    for (const auto& row : rows) {
        fs::create_directories(fs::path(storage(row.identifier)).parent_path());
        std::ofstream(storage(row.identifier)) << "an older pack";
        downloader->createDownloadFileTask(row.url, storage(row.identifier), row.identifier);
        row.scriptIt(*script);
        script->deliverNext(row.identifier);
    }
    frame();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.identifier);
        ASSERT_EQ(ends[row.identifier].size(), 1u);
        const End& end = ends[row.identifier][0];
        EXPECT_FALSE(end.success);
        EXPECT_EQ(end.errorCode, row.errorCode);
        EXPECT_EQ(end.errorCodeInternal, row.errorCodeInternal);
        EXPECT_FALSE(end.errorStr.empty());
        EXPECT_TRUE(absent(storage(row.identifier)));
    }
}

TEST_F(DownloaderTest, LoopbackDownloadsReportProgressAndLandOnSuccess) {
    std::string pack(256 * 1024, '\0');
    for (size_t i = 0; i < pack.size(); ++i) pack[i] = static_cast<char>(i * 7);
    LoopbackServer server([&](httplib::Server& routes) {
        routes.Get("/sized.zip", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content(pack, "application/zip");
        });
        routes.Get("/chunked.zip", [&](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(
                "application/zip", [&](size_t sent, httplib::DataSink& sink) {
                    if (sent == pack.size()) sink.done();
                    return sent == pack.size() || sink.write(pack.data() + sent, 16384);
                });
        });
    });
    const struct {
        std::string identifier;
        int64_t expected;
    } rows[] = {{"sized", int64_t(pack.size())}, {"chunked", 0}};
    auto downloader = overCurl();
    watch(*downloader);
    for (const auto& row : rows) {
        downloader->createDownloadFileTask(server.url("/" + row.identifier + ".zip"),
                                           storage(row.identifier), row.identifier);
    }
    ASSERT_TRUE(LoopbackServer::waitFor([&] { return ends.size() == 2; }));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.identifier);
        ASSERT_EQ(ends[row.identifier].size(), 1u);
        EXPECT_TRUE(ends[row.identifier][0].success) << ends[row.identifier][0].errorStr;
        const std::vector<Progress>& reports = progress[row.identifier];
        ASSERT_FALSE(reports.empty());
        int64_t sum = 0;
        for (size_t i = 0; i < reports.size(); ++i) {
            sum += reports[i].now;
            EXPECT_EQ(reports[i].total, sum);
            EXPECT_EQ(reports[i].expected, row.expected);
            EXPECT_FALSE(reports[i].landed);
            if (i > 0) {
                EXPECT_LT(reports[i - 1].frame, reports[i].frame) << "once per frame at most";
            }
        }
        EXPECT_EQ(sum, int64_t(pack.size()));
        EXPECT_TRUE(TempFolder::read(storage(row.identifier)) == pack);
        EXPECT_FALSE(fs::exists(storage(row.identifier) + ".part"));
    }
}

TEST_F(DownloaderTest, BrokenLoopbackDownloadsReportAnErrorAndLeaveNoFile) {
    LoopbackServer server;
    const struct {
        std::string identifier;
        std::string path;
        int errorCodeInternal;
    } rows[] = {
        {"missing", "/missing", 404},
        {"dropped", "/drop", 18},    // libcurl: partial file
        {"stalled", "/silent", 28},  // libcurl: timed out
    };
    auto downloader = overCurl();
    watch(*downloader);
    for (const auto& row : rows) {
        downloader->createDownloadFileTask(server.url(row.path), storage(row.identifier),
                                           row.identifier);
    }
    ASSERT_TRUE(LoopbackServer::waitFor([&] { return ends.size() == 3; }));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.identifier);
        ASSERT_EQ(ends[row.identifier].size(), 1u);
        const End& end = ends[row.identifier][0];
        EXPECT_FALSE(end.success);
        EXPECT_EQ(end.errorCode, DownloadTask::ERROR_IMPL_INTERNAL);
        EXPECT_EQ(end.errorCodeInternal, row.errorCodeInternal) << end.errorStr;
        EXPECT_TRUE(absent(storage(row.identifier)));
    }
}

TEST_F(DownloaderTest, SlowDownloadThatKeepsComingOutlastsTheRequestLimit) {
    LoopbackServer server;
    // Generous connect and stall limits, so only the whole-request limit could end it.
    auto downloader = overCurl(HttpLimits{5, 3, 0.5, 0});
    watch(*downloader);
    downloader->createDownloadFileTask(server.url("/trickle"), storage("slow"), "slow");
    ASSERT_TRUE(LoopbackServer::waitFor([&] { return !ends.empty(); }));
    ASSERT_EQ(ends["slow"].size(), 1u);
    EXPECT_TRUE(ends["slow"][0].success) << ends["slow"][0].errorStr;
    EXPECT_EQ(TempFolder::read(storage("slow")), std::string(LoopbackServer::kTrickleBytes, 't'));
}

TEST_F(DownloaderTest, DestroyingTheDownloaderCancelsItsTasks) {
    LoopbackServer server;
    auto overNetwork = overCurl();
    auto overScript = scripted();
    for (Downloader* downloader : {overNetwork.get(), overScript.get()}) watch(*downloader);
    overNetwork->createDownloadFileTask(server.url("/trickle"), storage("network"), "network");
    overScript->createDownloadFileTask("http://cdn.example/1.zip", storage("scripted"), "scripted");
    script->queueProgress("scripted", 10, 0);
    script->queueSuccess("scripted", sources.put("pack.zip", "PK"));
    ASSERT_TRUE(LoopbackServer::waitFor([&] { return !progress["network"].empty(); }));
    progress.clear();
    // Reports already posted to the main loop must not run either.
    script->deliverNext("scripted");
    script->deliverNext("scripted");
    overNetwork.reset();
    overScript.reset();
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(progress.empty());
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(absent(storage("network")));
    EXPECT_TRUE(absent(storage("scripted")));
    EXPECT_EQ(engine::MainLoopQueue::pending(), 0u);
}

}  // namespace
