/*
 * Publishes the probe's recording methods under string names, so that handlers written as data can
 * reach them; the casts pick each Open overload for one shared name.
 */
#include "UiProbe.h"

namespace uitest {

KV_REGISTER_COMPONENT(UiProbe);

void UiProbe::Reflect(engine::Reflector<UiProbe>& r) {
    r.method("Ping", &UiProbe::Ping)
        .method("TakeInt", &UiProbe::TakeInt)
        .method("TakeFloat", &UiProbe::TakeFloat)
        .method("TakeString", &UiProbe::TakeString)
        .method("TakeBool", &UiProbe::TakeBool)
        .method("Open", static_cast<void (UiProbe::*)()>(&UiProbe::Open))
        .method("Open", static_cast<void (UiProbe::*)(int)>(&UiProbe::Open));
}

}  // namespace uitest
