// The day benchmark: the world scene from its start at 07:21 through the next morning, 96 real minutes
// of 1/60 s frames (one game day), with every character living by its timetable. Each frame is timed
// whole (the engine's frame: physics, navigation, NPC steps, the world manager, the roster and the
// crowd); the figures are the real-time factor of the day and the worst frame after the start-up.
#include "bench/DayBench.h"

#include "bench/BenchMain.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/core/SystemManager.h"
#include "game/npc/StudentManager.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kDayRealSeconds = 96 * 60;
constexpr int kStartFrames = 600;  // the scene's start and the staggered class start (about 9 s)
constexpr double kAimFactor = 150;
constexpr double kAimFrameMs = 5;

struct Mark {
    int hour;
    game::StudentManager::Whereabouts seen;
    bool taken = false;
};

std::string MarkText(const Mark& m) {
    const auto& w = m.seen;
    return fmt::format("{:02d}:00 class {} lunch {} clubs {} way {} home {} elsewhere {}", m.hour % 24, w.inClass,
                       w.atLunch, w.inClub, w.onTheWay, w.atHome, w.other);
}

}  // namespace

int RunDayBenchmark(const std::vector<std::string>& args, bool json) {
    if (!FilterAllows(args, "Day")) return 0;
    auto engine = std::make_unique<engine::Engine>();
    if (!engine->scenes().LoadNow("wkarstvale") || !game::SystemManager::Instance()) {
        std::fprintf(stderr, "day benchmark: the world scene cannot be loaded\n");
        return 1;
    }
    long frames = std::lround(kDayRealSeconds * 60);
    // KV_DAY_FRAMES=N runs only the first N frames (to profile a part of the day).
    if (const char* only = std::getenv("KV_DAY_FRAMES"); only && std::atol(only) > 0) frames = std::atol(only);
    Mark marks[] = {{8, {}}, {10, {}}, {12, {}}, {13, {}}, {16, {}}, {20, {}}, {23, {}}, {27, {}}};
    double worstMs = 0, worstClock = 0, startMs = 0;
    const auto begin = Clock::now();
    for (long f = 0; f < frames; ++f) {
        const auto t0 = Clock::now();
        engine->Step(kFrame);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        const game::SystemManager* world = game::SystemManager::Instance();
        const double clock = world ? world->GameTime + 86400.0 * world->day : 0;
        if (f < kStartFrames) {
            startMs = std::max(startMs, ms);
        } else if (ms > worstMs) {
            worstMs = ms;
            worstClock = clock;
        }
        const game::StudentManager* roster = game::StudentManager::Instance();
        for (Mark& m : marks) {
            if (m.taken || !roster || clock < m.hour * 3600.0) continue;
            m.seen = roster->CountWhereabouts();
            m.taken = true;
        }
    }
    const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
    const double factor = kDayRealSeconds / wall;
    const bool met = factor >= kAimFactor && worstMs <= kAimFrameMs;
    const int worstAt = static_cast<int>(worstClock) % 86400;
    if (json) {
        std::printf(
            "{\"benchmark\": \"day\", \"name\": \"DayOfTheWorld\", \"frames\": %ld, \"wall_s\": %.2f, \"realtime_factor\": %.1f, "
            "\"worst_frame_ms\": %.3f, \"worst_at\": \"%02d:%02d\", \"start_worst_ms\": %.3f, \"aim_met\": %s}\n",
            frames, wall, factor, worstMs, worstAt / 3600, worstAt % 3600 / 60, startMs, met ? "true" : "false");
        return 0;
    }
    std::printf("\nA day of the world (%ld frames of 1/60 s, all characters)\n", frames);
    std::printf("  wall %.1f s, real-time factor %.1fx (aim %.0fx)\n", wall, factor, kAimFactor);
    std::printf("  worst frame %.3f ms at %02d:%02d (aim %.0f ms); worst start-up frame %.3f ms\n", worstMs,
                worstAt / 3600, worstAt % 3600 / 60, kAimFrameMs, startMs);
    for (const Mark& m : marks)
        if (m.taken) std::printf("  students at %s\n", MarkText(m).c_str());
    std::printf("  aim %s\n", met ? "met" : "not met");
    return 0;
}

}  // namespace bench
