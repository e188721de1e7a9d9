/*
 * Finds a mixer's parameters by a linear search on their names and reads or writes the value in
 * place.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

KV_REGISTER_COMPONENT(AudioMixer);

void AudioMixer::Reflect(Reflector<AudioMixer>& r) {
    r.field("parameters", &AudioMixer::parameters);
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    Parameter* p = find(name);
    if (!p) {
        LogWarning("audio: mixer {} exposes no parameter \"{}\"", this->name(), name);
        return false;
    }
    if (!std::isfinite(value)) {
        LogWarning("audio: mixer {} parameter \"{}\" refuses a non-finite value", this->name(), name);
        return false;
    }
    p->value = value;
    return true;
}

// Unlike SetFloat, an unknown name logs nothing; value is then left as it was, so callers can
// preset a default.
bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    for (const Parameter& p : parameters) {
        if (p.name != name) continue;
        value = p.value;
        return true;
    }
    return false;
}

// Points into the vector, so the result must not be kept across changes to parameters. The first
// of equal names wins.
AudioMixer::Parameter* AudioMixer::find(std::string_view name) {
    for (Parameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace engine
