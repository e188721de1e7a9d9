#pragma once
// Reads the encoding of StoreWriter back. Every read checks the bytes left: a value cut short or a count
// larger than what follows marks the reader damaged and yields zeros, never a read past the end.
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>

namespace engine {

class StoreReader {
public:
    explicit StoreReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool damaged() const { return damaged_; }
    // True when every byte was read and nothing was cut short.
    bool finished() const { return !damaged_ && pos_ == bytes_.size(); }
    size_t remaining() const { return bytes_.size() - pos_; }

    bool ReadBool();
    int8_t ReadInt8() { return static_cast<int8_t>(ReadFixed(1)); }
    int16_t ReadInt16() { return static_cast<int16_t>(ReadFixed(2)); }
    int32_t ReadInt32() { return static_cast<int32_t>(ReadFixed(4)); }
    int64_t ReadInt64() { return static_cast<int64_t>(ReadFixed(8)); }
    float ReadFloat();
    double ReadDouble();
    std::string ReadString();
    // A sequence length; minElementSize bounds it by the bytes left so a damaged count cannot ask for a
    // huge allocation.
    size_t ReadCount(size_t minElementSize);
    // An integer of `size` bytes (1, 2, 4 or 8), sign-extended when isSigned.
    int64_t ReadInteger(int size, bool isSigned);
    // `count` integers of T's width in one pass, each handed to put(i, value) as ReadInteger would read
    // it, for tables of hundreds. False (damaged) when the bytes left cannot hold them all.
    template <typename T, typename Put>
    bool ReadPlainEach(size_t count, Put&& put);

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    bool damaged_ = false;
    uint64_t ReadFixed(int size);
};

template <typename T, typename Put>
bool StoreReader::ReadPlainEach(size_t count, Put&& put) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    constexpr size_t width = sizeof(T);
    if (damaged_ || count > remaining() / width) {
        damaged_ = true;
        return false;
    }
    const uint8_t* at = bytes_.data() + pos_;
    for (size_t i = 0; i < count; ++i, at += width) {
        using U = std::make_unsigned_t<T>;
        U v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, at, width);  // the stored bytes are little-endian already
        } else {
            for (size_t b = 0; b < width; ++b) v = static_cast<U>(v | static_cast<U>(static_cast<U>(at[b]) << (8 * b)));
        }
        put(i, static_cast<T>(v));
    }
    pos_ += count * width;
    return true;
}

}  // namespace engine
