// A frame's cost with HTTP requests in flight: the client is polled once a frame and must not
// wait for the network. The requests go to a local server that reads them and never answers.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/Host.h"
#include "platform/services/Remote.h"
#include "tests/support/LocalHttpServer.h"

namespace {

void FrameWithRequestsInFlight(benchmark::State& state) {
    host::HostOptions o;
    o.dataDir = std::filesystem::temp_directory_path() / "vroom-bench-net";
    host::Host h(o);
    vroomtest::LocalHttpServer server;
    server.Serve("/hold", vroomtest::LocalHttpServer::Route::Silent());
    const auto n = std::size_t(state.range(0));
    for (std::size_t i = 0; i < n; ++i) {
        host::HttpRequest get;
        get.method = "GET";
        get.url = server.Url("/hold");
        get.timeoutSeconds = 3600;
        host::RemoteServices::Get().Send(get, nullptr);
    }
    // Every request connected and read by the server before the timing starts.
    server.RunUntil([&] { h.Frame(1.0f / 60); }, [&] { return server.received.size() == n; });
    for (auto _ : state)
        h.Frame(1.0f / 60);
    state.counters["in flight"] = double(host::RemoteServices::Get().http().inFlight());
}
BENCHMARK(FrameWithRequestsInFlight)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
