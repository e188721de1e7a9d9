#pragma once
// How SaveStore turns a C++ value into its type tag and bytes. Every reflected type (bool, integers,
// floats, strings, KV_ENUM enumerations, vectors, std::array, records with a static Reflect) goes through
// its TypeInfo; std::vector<bool> and Array2D<T>, which reflection does not describe, have their own forms.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/store/Array2D.h"
#include "engine/store/StoreCodec.h"
#include "engine/store/StoreReader.h"
#include "engine/store/StoreStatus.h"
#include "engine/store/StoreWriter.h"

namespace engine {

// Integers other than bool, which the codec keeps as their fixed-width bytes.
template <typename T>
concept PlainInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <typename T>
struct StoreValue {
    static const std::string& Signature() {
        // The codec's cache keeps each tag where it first put it, so one look-up per type is enough.
        static const std::string& s = StoreCodec::Signature(TypeOf<T>());
        return s;
    }
    static void Write(const T& v, StoreWriter& w) { StoreCodec::Write(TypeOf<T>(), &v, w); }
    static StoreStatus Read(T& v, StoreReader& r) { return StoreCodec::Read(TypeOf<T>(), &v, r); }
};

// `count` stored bools, one byte each, handed to put(i, byte); damaged when the bytes cannot hold them
// or one is neither 0 nor 1 (as ReadBool).
template <typename Put>
StoreStatus ReadBoolBytes(StoreReader& r, size_t count, Put&& put) {
    bool other = false;
    r.ReadPlainEach<uint8_t>(count, [&](size_t i, uint8_t b) {
        other |= b > 1;
        put(i, b);
    });
    return r.damaged() || other ? StoreStatus::Damaged : StoreStatus::Ok;
}

// Same tag and bytes as a std::array<bool, N>, so either form reads the other.
template <>
struct StoreValue<std::vector<bool>> {
    static const std::string& Signature() {
        static const std::string s = "[b]";
        return s;
    }
    static void Write(const std::vector<bool>& v, StoreWriter& w) {
        w.WriteCount(v.size());
        for (bool b : v) w.WriteBool(b);
    }
    static StoreStatus Read(std::vector<bool>& v, StoreReader& r) {
        v.resize(r.ReadCount(1));
        return ReadBoolBytes(r, v.size(), [&](size_t i, uint8_t b) { v[i] = b == 1; });
    }
};

// A bool list kept one byte to an entry, each 0 or 1: the tag and bytes of std::vector<bool>, so either form
// reads the other. For tables read often, where unpacking std::vector<bool>'s bits costs more than it saves.
struct BoolList {
    std::vector<uint8_t> entries;
};

template <>
struct StoreValue<BoolList> {
    static const std::string& Signature() { return StoreValue<std::vector<bool>>::Signature(); }
    static void Write(const BoolList& v, StoreWriter& w) {
        w.WriteCount(v.entries.size());
        for (uint8_t b : v.entries) w.WriteBool(b != 0);
    }
    static StoreStatus Read(BoolList& v, StoreReader& r) {
        v.entries.resize(r.ReadCount(1));
        return ReadBoolBytes(r, v.entries.size(), [&](size_t i, uint8_t b) { v.entries[i] = b; });
    }
};

// The codec's own tag and bytes (a count, then each integer); read in one pass over the integers.
template <PlainInteger T>
struct StoreValue<std::vector<T>> {
    static const std::string& Signature() {
        static const std::string& s = StoreCodec::Signature(TypeOf<std::vector<T>>());
        return s;
    }
    static void Write(const std::vector<T>& v, StoreWriter& w) { StoreCodec::Write(TypeOf<std::vector<T>>(), &v, w); }
    static StoreStatus Read(std::vector<T>& v, StoreReader& r) {
        v.resize(r.ReadCount(sizeof(T)));
        r.ReadPlainEach<T>(v.size(), [&](size_t i, T n) { v[i] = n; });
        return r.damaged() ? StoreStatus::Damaged : StoreStatus::Ok;
    }
};

// Rows, columns, then the cells row by row.
template <typename T>
struct StoreValue<Array2D<T>> {
    static const std::string& Signature() {
        static const std::string s =
            Element().empty() ? std::string() : std::string("grid[").append(Element()).append("]");
        return s;
    }
    static void Write(const Array2D<T>& v, StoreWriter& w) {
        w.WriteCount(v.rows());
        w.WriteCount(v.cols());
        for (size_t i = 0; i < v.size(); ++i) StoreValue<T>::Write(v.cell(i), w);
    }
    static StoreStatus Read(Array2D<T>& v, StoreReader& r) {
        const size_t rows = r.ReadCount(0);
        const size_t cols = r.ReadCount(0);
        // Checked by division so rows x cols cannot overflow past the cells the bytes can really hold.
        const size_t minCell = StoreCodec::MinSize(TypeOf<T>());
        const size_t limit = minCell > 0 ? r.remaining() / minCell : size_t{1} << 20;
        if (r.damaged() || (cols != 0 && rows > limit / cols)) return StoreStatus::Damaged;
        v = Array2D<T>(rows, cols);
        if constexpr (PlainInteger<T>) {
            // Plain integers read straight in their fixed width (a colour table is hundreds of them).
            r.ReadPlainEach<T>(v.size(), [&](size_t i, T n) { v.cell(i) = n; });
            return r.damaged() ? StoreStatus::Damaged : StoreStatus::Ok;
        }
        for (size_t i = 0; i < v.size(); ++i) {
            const StoreStatus s = StoreValue<T>::Read(v.cell(i), r);
            if (s != StoreStatus::Ok) return s;
        }
        return StoreStatus::Ok;
    }

private:
    static const std::string& Element() { return StoreValue<T>::Signature(); }
};

}  // namespace engine
