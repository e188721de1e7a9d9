#pragma once
// The one exception of the save store. It never leaves the store: SaveStore catches it at its boundary,
// logs it and hands the caller a status instead.
#include <stdexcept>
#include <string>

namespace engine {

class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
