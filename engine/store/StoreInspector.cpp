/*
 * Walks a type tag and a byte buffer in step and builds a Value from them. Decode starts ReadOne
 * at depth 0; ReadOne handles the bracketed forms, calling itself for elements and fields, and
 * leaves the rest to ReadScalar. The tag is passed by reference and shortened from the front as it
 * is recognised, while the reader keeps the byte position and a damage flag that stays set.
 */
#include "engine/store/StoreInspector.h"

#include <cctype>

#include "engine/store/StoreReader.h"

namespace engine {

namespace {

// Deeper tags than any save writes are taken for damage rather than followed.
constexpr int kMaxDepth = 32;

// Leaves `sig` untouched on a mismatch, so callers can try one prefix after another.
bool Take(std::string_view& sig, std::string_view prefix) {
    if (sig.substr(0, prefix.size()) != prefix) return false;
    sig.remove_prefix(prefix.size());
    return true;
}

// The bit width after a scalar's letter ("32" of "i32"); 0 when none or not a byte multiple.
int TakeBits(std::string_view& sig) {
    int bits = 0;
    size_t n = 0;
    // Stopping at three digits keeps `bits` small; a fourth digit stays in the tag.
    while (n < sig.size() && n < 3 && std::isdigit(static_cast<unsigned char>(sig[n])))
        bits = bits * 10 + (sig[n++] - '0');
    sig.remove_prefix(n);
    return bits == 8 || bits == 16 || bits == 32 || bits == 64 ? bits : 0;
}

Value Floats(StoreReader& r, int n) {
    Value list = Value::MakeArray();
    for (int i = 0; i < n; ++i) list.push(Value(static_cast<double>(r.ReadFloat())));
    return list;
}

// Moves past one whole tag without reading a value (the element tag of an empty array or grid).
void SkipTag(std::string_view& sig) {
    size_t n = 0;
    // Counts open brackets. For "[i32]]" the first "]" brings it back to 0 and ends the skip,
    // leaving the outer "]" for the caller.
    int open = 0;
    while (n < sig.size()) {
        const char c = sig[n];
        if (c == '[' || c == '{') {
            ++open;
            ++n;
            continue;
        }
        if (c == ']' || c == '}' || c == ',') {
            if (open == 0) break;
            ++n;
            if (c != ',' && --open == 0) break;
            continue;
        }
        while (n < sig.size() && std::isalnum(static_cast<unsigned char>(sig[n]))) ++n;
        // A scalar ends the tag; "grid" goes on into its bracket.
        if (open == 0 && (n >= sig.size() || sig[n] != '[')) break;
    }
    sig.remove_prefix(n);
}

}  // namespace

StoreStatus StoreInspector::Decode(std::string_view signature, std::span<const uint8_t> bytes, Value& out) {
    StoreReader reader(bytes);
    std::string_view sig = signature;
    Value value;
    // Both inputs must be used up: a leftover tag character or byte counts as damage. `out` is
    // assigned only after this check, so a failure leaves the caller's value alone.
    if (!ReadOne(sig, reader, value, 0) || !sig.empty() || !reader.finished()) return StoreStatus::Damaged;
    out = std::move(value);
    return StoreStatus::Ok;
}

bool StoreInspector::ReadOne(std::string_view& sig, StoreReader& r, Value& out, int depth) {
    if (depth > kMaxDepth || sig.empty()) return false;
    if (Take(sig, "grid[")) {
        const size_t rows = r.ReadCount(0);
        const size_t cols = r.ReadCount(0);
        out = Value::MakeArray();
        const std::string_view element = sig;
        // An empty grid still names its element's tag.
        if (rows == 0 || cols == 0) SkipTag(sig);
        for (size_t row = 0; row < rows && !r.damaged(); ++row) {
            Value line = Value::MakeArray();
            for (size_t col = 0; col < cols && !r.damaged(); ++col) {
                // ReadOne consumes the element tag, so it is rewound for each cell; after the last
                // one `sig` stands at the closing bracket.
                sig = element;
                Value cell;
                if (!ReadOne(sig, r, cell, depth + 1)) return false;
                line.push(std::move(cell));
            }
            out.push(std::move(line));
        }
        return !r.damaged() && Take(sig, "]");
    }
    if (Take(sig, "[")) {
        const size_t count = r.ReadCount(1);
        out = Value::MakeArray();
        const std::string_view element = sig;
        if (count == 0) SkipTag(sig);
        for (size_t i = 0; i < count && !r.damaged(); ++i) {
            sig = element;
            Value item;
            if (!ReadOne(sig, r, item, depth + 1)) return false;
            out.push(std::move(item));
        }
        return !r.damaged() && Take(sig, "]");
    }
    if (Take(sig, "{")) {
        out = Value::MakeArray();
        // "{i32,b}" gives a two-entry array and "{}" an empty one that reads no bytes. A record
        // missing its "}" ends when ReadOne meets an empty tag and fails.
        while (!Take(sig, "}")) {
            Value field;
            if (!ReadOne(sig, r, field, depth + 1)) return false;
            out.push(std::move(field));
            Take(sig, ",");
        }
        return !r.damaged();
    }
    return ReadScalar(sig, r, out) && !r.damaged();
}

// True means only that the tag was known; ReadOne checks the reader for damage afterwards.
bool StoreInspector::ReadScalar(std::string_view& sig, StoreReader& r, Value& out) {
    if (Take(sig, "b")) {
        out = Value(r.ReadBool());
        return true;
    }
    if (Take(sig, "s")) {
        out = Value(r.ReadString());
        return true;
    }
    if (Take(sig, "v2")) return out = Floats(r, 2), true;
    if (Take(sig, "v3")) return out = Floats(r, 3), true;
    if (Take(sig, "v4") || Take(sig, "q") || Take(sig, "c")) return out = Floats(r, 4), true;
    if (Take(sig, "f")) {
        const int bits = TakeBits(sig);
        if (bits == 32) return out = Value(static_cast<double>(r.ReadFloat())), true;
        if (bits == 64) return out = Value(r.ReadDouble()), true;
        return false;
    }
    bool isSigned = true;
    // "eu" must be tried before "e": otherwise "eu8" would leave "u8", where TakeBits finds no
    // digits and the tag is refused.
    if (Take(sig, "eu") || Take(sig, "u")) {
        isSigned = false;
    } else if (!Take(sig, "e") && !Take(sig, "i")) {
        return false;
    }
    const int bits = TakeBits(sig);
    if (bits == 0) return false;
    const int64_t v = r.ReadInteger(bits / 8, isSigned);
    // An unsigned 64-bit value passes through int64_t with its bits unchanged: all ones is -1 in
    // `v` and 18446744073709551615 here.
    out = isSigned ? Value(static_cast<long long>(v)) : Value(static_cast<unsigned long long>(v));
    return true;
}

}  // namespace engine
