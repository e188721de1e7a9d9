#pragma once
// An audio mixer: named, exposed float parameters (volumes in decibels). Values are authored with
// the mixer's object and set and read by name; a name the mixer does not expose is refused.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioMixer : public Component {
    KV_COMPONENT(AudioMixer, Component)

public:
    struct Parameter {
        std::string name;
        float value = 0;
        static void Reflect(RecordReflector<Parameter>& r) {
            r.field("name", &Parameter::name).field("value", &Parameter::value);
        }
    };

    static void Reflect(Reflector<AudioMixer>& r);

    std::vector<Parameter> parameters;

    // False (and a warning) when the mixer does not expose the name.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;

private:
    Parameter* find(std::string_view name);
};

}  // namespace engine
