/*
 * Hands each Object a table slot on construction and takes it back on destruction, reusing freed
 * slots, last freed first.
 */
#include "engine/core/Object.h"

namespace engine {

uint32_t ObjectTable::Acquire(Object* obj, uint32_t& generation) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[slot].ptr = obj;
    generation = slots_[slot].generation;
    ++live_;
    return slot;
}

void ObjectTable::Release(uint32_t slot) {
    if (slot == 0 || slot >= slots_.size() || !slots_[slot].ptr) return;
    slots_[slot].ptr = nullptr;
    // A handle holding generation 1 stops resolving once this becomes 2, even after another object
    // takes the slot.
    ++slots_[slot].generation;
    free_.push_back(slot);
    --live_;
}

Object::Object() : serial_(nextSerial_++) { slot_ = ObjectTable::Acquire(this, generation_); }

Object::~Object() { ObjectTable::Release(slot_); }

}  // namespace engine
