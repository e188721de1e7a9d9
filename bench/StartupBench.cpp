/*
 * Times how long a fresh engine takes to load the world scene and step one frame, once with the
 * nav mesh built and once with it read from disk. A first start fills a temporary cache folder,
 * then each round runs a cold start and a cached start, and the fastest of each kind is kept. The
 * starts share the nav system's default cache folder, which is set before an engine exists and put
 * back after it is gone, so they must run one after another.
 */
#include "bench/StartupBench.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "bench/BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavSystem.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 3;
constexpr double kAimShare = 0.40;

struct Start {
    bool ok = false;
    double seconds = 0;
    bool fromCache = false;
};

// A new engine, the world scene and its first frame; the cache folder decides where the mesh comes from.
Start StartWorld(const std::filesystem::path& cacheFolder) {
    Start s;
    // The folder is a process-wide setting, so the old value is kept and restored for whatever
    // runs next.
    const std::filesystem::path before = engine::NavSystem::defaultCacheFolder();
    engine::NavSystem::SetDefaultCacheFolder(cacheFolder);
    const auto t0 = Clock::now();
    {
        auto e = std::make_unique<engine::Engine>();
        if (e->scenes().LoadNow("wkarstvale")) {
            e->Step(1.0f / 60.0f);
            // Read inside the block, so the engine's teardown is not counted, while its
            // construction is.
            s.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            const engine::NavSystem* nav = e->system<engine::NavSystem>();
            s.ok = nav && nav->mesh();
            s.fromCache = nav && nav->lastCameFromCache();
        }
    }
    engine::NavSystem::SetDefaultCacheFolder(before);
    return s;
}

}  // namespace

int RunStartupBenchmark(const std::vector<std::string>& args, bool json) {
    if (!FilterAllows(args, "Startup")) return 0;
    const bool logWasOn = engine::Log::Enabled();
    engine::Log::SetEnabled(false);
    // The process id keeps two runs at the same time out of each other's cache.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("karstvale-bench-navmesh-" + std::to_string(getpid()));
    // The first cached start writes the file the others read.
    Start cold, cached, seed = StartWorld(folder);
    bool ok = seed.ok;
    for (int round = 0; ok && round < kRounds; ++round) {
        const Start a = StartWorld({});
        const Start b = StartWorld(folder);
        // A round counts only if the cold start built its mesh and the other took it from the
        // cache; otherwise the ratio would compare the wrong things, and the loop ends.
        ok = a.ok && b.ok && !a.fromCache && b.fromCache;
        if (!cold.ok || a.seconds < cold.seconds) cold = a;
        if (!cached.ok || b.seconds < cached.seconds) cached = b;
    }
    std::error_code ec;
    // The error_code form does not throw, so a folder that cannot be removed does not lose the
    // result.
    std::filesystem::remove_all(folder, ec);
    engine::Log::SetEnabled(logWasOn);
    if (!ok) {
        std::fprintf(stderr, "start-up benchmark: the world scene did not start with its nav mesh from the cache\n");
        return 1;
    }
    // With 2.0 s cold and 0.7 s cached the share is 0.35, within the aim of 0.40. Missing the aim
    // prints OVER but still returns 0.
    const double share = cold.seconds > 0 ? cached.seconds / cold.seconds : 0;
    if (json) {
        std::printf(
            "{\"benchmark\": \"startup\", \"cold_s\": %.4f, \"cached_s\": %.4f, \"cached_share\": %.3f, "
            "\"aim_share\": %.2f}\n",
            cold.seconds, cached.seconds, share, kAimShare);
        return 0;
    }
    std::printf("\nStart-up to the first world frame (best of %d)\n", kRounds);
    std::printf("  cold (nav mesh built) %.3f s, nav mesh from the disk cache %.3f s: %.0f %% (aim at most %.0f %%): %s\n",
                cold.seconds, cached.seconds, 100 * share, 100 * kAimShare, share <= kAimShare ? "within" : "OVER");
    return 0;
}

}  // namespace bench
