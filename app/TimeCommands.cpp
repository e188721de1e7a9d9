// The runner's `timescale S`: how fast game time runs (0 stops it, 1 is normal).
#include <string>
#include <vector>

#include "engine/core/ParseNumber.h"
#include "engine/core/ScriptCommands.h"
#include "engine/core/Time.h"

namespace app {
namespace {

std::string TimeScaleCmd(const std::vector<std::string>& args, std::string&) {
    float scale = 0;
    if (args.size() != 1) return "usage: timescale S";
    if (!engine::ParseFinite(args[0], scale) || scale < 0)
        return "timescale takes a finite number from 0, not \"" + args[0] + "\"";
    engine::Time::setTimeScale(scale);
    return {};
}

}  // namespace

KV_REGISTER_COMMAND("timescale", "timescale S: sets the time scale (0 stops game time)", TimeScaleCmd);

}  // namespace app
