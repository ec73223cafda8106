#pragma once

// Helpers for building and reading expected bytes in tests.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "griddoc/byte_io.h"
#include "griddoc/record_scheme.h"

namespace mireva::griddoc::test {

using Bytes = std::vector<std::uint8_t>;

// Little-endian DWORDs.
inline Bytes dwords(std::initializer_list<std::uint32_t> values)
{
    ByteWriter w;
    for (auto v : values)
        w.u32(v);
    return w.take();
}

// Little-endian WORDs.
inline Bytes words(std::initializer_list<std::uint16_t> values)
{
    ByteWriter w;
    for (auto v : values)
        w.u16(v);
    return w.take();
}

inline Bytes real(double v)
{
    ByteWriter w;
    w.f64(v);
    return w.take();
}

inline Bytes text(std::string_view s)
{
    return Bytes(s.begin(), s.end());
}

inline std::uint32_t dwordAt(const Bytes &bytes, std::size_t offset)
{
    ByteReader r(std::span<const std::uint8_t>(bytes).subspan(offset, 4));
    return r.u32();
}

} // namespace mireva::griddoc::test

namespace mireva::griddoc {

// Joins byte runs (found by ordinary lookup from the test namespaces).
inline test::Bytes operator+(test::Bytes a, const test::Bytes &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace mireva::griddoc

namespace mireva::griddoc::test {

inline void setDword(Bytes &bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace mireva::griddoc::test

namespace mireva::griddoc::test {

// The bytes of a record without parent, and a record read back from bytes (all consumed).
template <class R> Bytes recordBytes(const RecordKind<R> &kind, const R &r)
{
    ByteWriter w;
    writeRecord(w, kind, r, RecordContext{});
    return w.take();
}

template <class R> R recordFrom(const RecordKind<R> &kind, const Bytes &bytes, R r = {})
{
    RecordContext c;
    ByteReader in(bytes);
    readPlain(in, kind, r, c);
    if (!in.atEnd())
        throw FormatError("bytes left after the record");
    return r;
}

} // namespace mireva::griddoc::test
