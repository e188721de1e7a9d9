/*
 * Registers the test components, gives Recorder its reflected names and holds the shared journal.
 */
#include "TestComponents.h"

namespace coretest {

std::vector<std::string>& Journal() {
    // Built on the first call, so it is ready whatever the order of static initialisation.
    static std::vector<std::string> j;
    return j;
}

KV_REGISTER_COMPONENT(Recorder);
KV_REGISTER_COMPONENT(UpdateOnly);
KV_REGISTER_COMPONENT(Early);

void Recorder::Reflect(engine::Reflector<Recorder>& r) {
    r.field("speed", &Recorder::speed)
        .field("weight", &Recorder::weight)
        .field("label", &Recorder::label)
        .field("target", &Recorder::target)
        .field("peer", &Recorder::peer)
        .field("numbers", &Recorder::numbers)
        .method("Ping", &Recorder::Ping)
        .method("PingInt", &Recorder::PingInt);
}

}  // namespace coretest
