#pragma once
// The store's byte encoding of one value: little-endian fixed-width numbers, bools as one byte, strings and
// sequences as a 32-bit count followed by their contents. Records are their fields one after another,
// without names or tags.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class StoreWriter {
public:
    void Clear() { bytes_.clear(); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

    void WriteBool(bool v) { bytes_.push_back(v ? 1 : 0); }
    void WriteInt8(int8_t v) { WriteFixed(static_cast<uint8_t>(v), 1); }
    void WriteInt16(int16_t v) { WriteFixed(static_cast<uint16_t>(v), 2); }
    void WriteInt32(int32_t v) { WriteFixed(static_cast<uint32_t>(v), 4); }
    void WriteInt64(int64_t v) { WriteFixed(static_cast<uint64_t>(v), 8); }
    void WriteFloat(float v);
    void WriteDouble(double v);
    void WriteString(std::string_view s);
    void WriteCount(size_t n) { WriteFixed(static_cast<uint32_t>(n), 4); }
    // The low `size` bytes of v (1, 2, 4 or 8): integers and enumerations of any width.
    void WriteFixed(uint64_t v, int size);

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace engine
