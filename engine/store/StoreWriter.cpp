/*
 * Appends encoded values to a growing buffer, floating-point numbers as their bit patterns.
 */
#include "engine/store/StoreWriter.h"

#include <bit>

namespace engine {

void StoreWriter::WriteFixed(uint64_t v, int size) {
    // Lowest byte first: 0x0102 in two bytes is stored as 02 01.
    for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void StoreWriter::WriteFloat(float v) {
    WriteFixed(std::bit_cast<uint32_t>(v), 4);
}

void StoreWriter::WriteDouble(double v) {
    WriteFixed(std::bit_cast<uint64_t>(v), 8);
}

void StoreWriter::WriteString(std::string_view s) {
    WriteCount(s.size());
    bytes_.insert(bytes_.end(), s.begin(), s.end());
}

}  // namespace engine
