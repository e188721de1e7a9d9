#pragma once
// The shared shape of the trigger volumes that keep one visibility flag of the world manager: the flag
// is on while a collider with the volume's tag is inside, and entering writes the volume's line to the
// log. Each room's volume is its own component type that names its tag, flag and line.
#include "engine/core/Component.h"

namespace game {

class AreaFlagTrigger : public engine::Component {
    KV_COMPONENT(AreaFlagTrigger, engine::Component)
public:
    AreaFlagTrigger() = default;
    AreaFlagTrigger(const char* tag, bool* flag, const char* entryLine) : tag_(tag), flag_(flag), line_(entryLine) {}

    static void Reflect(engine::Reflector<AreaFlagTrigger>& r);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    // The flag this volume keeps (null: none).
    virtual bool* Flag() { return flag_; }
    virtual void LogEntry() const;

private:
    const char* tag_ = "Player";
    bool* flag_ = nullptr;
    const char* line_ = nullptr;
};

}  // namespace game
