/*
 * Decodes values from a byte span, with ReadFixed doing the bounds check for the other reads.
 * Nothing here clears `damaged_`, so callers may make several reads and check once.
 */
#include "engine/store/StoreReader.h"

#include <bit>

namespace engine {

uint64_t StoreReader::ReadFixed(int size) {
    if (damaged_ || remaining() < static_cast<size_t>(size)) {
        damaged_ = true;
        return 0;
    }
    uint64_t v = 0;
    for (int i = 0; i < size; ++i) v |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += static_cast<size_t>(size);
    return v;
}

int64_t StoreReader::ReadInteger(int size, bool isSigned) {
    const uint64_t v = ReadFixed(size);
    if (!isSigned || size >= 8) return static_cast<int64_t>(v);
    // Moves the value's sign bit to bit 63 so the right shift copies it down: the single byte 0xFE
    // shifts by 56 and returns as -2.
    const int shift = 64 - 8 * size;
    return static_cast<int64_t>(v << shift) >> shift;
}

bool StoreReader::ReadBool() {
    const uint64_t v = ReadFixed(1);
    if (v > 1) damaged_ = true;
    return v == 1;
}

float StoreReader::ReadFloat() {
    return std::bit_cast<float>(static_cast<uint32_t>(ReadFixed(4)));
}

double StoreReader::ReadDouble() {
    return std::bit_cast<double>(ReadFixed(8));
}

std::string StoreReader::ReadString() {
    // At one byte per character, an accepted count always fits the bytes left.
    const size_t n = ReadCount(1);
    if (damaged_) return {};
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return s;
}

size_t StoreReader::ReadCount(size_t minElementSize) {
    const size_t n = static_cast<size_t>(ReadFixed(4));
    if (damaged_) return 0;
    // Elements of size zero (empty records) are not bounded by the bytes; cap them at something sane.
    const size_t limit = minElementSize > 0 ? remaining() / minElementSize : size_t{1} << 20;
    // With 10 bytes left and elements of 4, the limit is 2, so a count of 3 is damage.
    if (n > limit) {
        damaged_ = true;
        return 0;
    }
    return n;
}

}  // namespace engine
