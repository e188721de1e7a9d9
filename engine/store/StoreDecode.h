#pragma once
// Turns a stored type tag and its bytes back into a C++ value: the one decoding step of SaveStore::Load and
// StoreGroup::Load, so both answer and report alike.
#include <span>
#include <string_view>
#include <utility>

#include "engine/store/StoreReader.h"
#include "engine/store/StoreStatus.h"
#include "engine/store/StoreValue.h"

namespace engine {

namespace store_report {
// Each logs its error (and returns the status it names).
StoreStatus RefusedType(std::string_view key);
StoreStatus OtherType(std::string_view key, std::string_view stored, std::string_view asked);
StoreStatus Unreadable(std::string_view key, StoreStatus status);
void SumFails(std::string_view key);
}  // namespace store_report

// Ok, TypeMismatch (another tag, or an array of another length) or Damaged; `out` changes only on Ok.
template <typename T>
StoreStatus DecodeStored(std::string_view key, std::string_view storedType, std::span<const uint8_t> bytes, T& out) {
    const std::string& signature = StoreValue<T>::Signature();
    if (signature.empty()) return store_report::RefusedType(key);
    if (storedType != signature) return store_report::OtherType(key, storedType, signature);
    StoreReader reader(bytes);
    T value{};
    StoreStatus status = StoreValue<T>::Read(value, reader);
    if (status == StoreStatus::Ok && !reader.finished()) status = StoreStatus::Damaged;
    if (status != StoreStatus::Ok) return store_report::Unreadable(key, status);
    out = std::move(value);
    return StoreStatus::Ok;
}

}  // namespace engine
