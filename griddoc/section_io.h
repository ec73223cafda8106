#pragma once

// Sections are described once, as a visit of their fields in order, and run with one of
// three visitors: WriteIo writes the fields, SizeIo adds up the bytes a reader counts, ReadIo
// reads them and counts what it read. Counting can be paused for fields that a section's
// declared size leaves out.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "griddoc/byte_io.h"
#include "griddoc/limits.h"
#include "griddoc/record_scheme.h"

namespace mireva::griddoc {

enum class IoMode { Write, Size, Read };

class CountingIo {
public:
    std::uint64_t counted() const { return counted_; }
    void count(std::uint64_t n)
    {
        if (counting_)
            counted_ += n;
    }
    template <class F> void uncounted(F &&steps)
    {
        bool was = counting_;
        counting_ = false;
        steps();
        counting_ = was;
    }

private:
    std::uint64_t counted_ = 0;
    bool counting_ = true;
};

class WriteIo : public CountingIo {
public:
    static constexpr IoMode mode = IoMode::Write;
    explicit WriteIo(ByteWriter &w) : out(w) {}

    void u8(const std::uint8_t &v) { out.u8(v); }
    void u16(const std::uint16_t &v) { out.u16(v); }
    void i16(const std::int16_t &v) { out.i16(v); }
    void u32(const std::uint32_t &v) { out.u32(v); }
    void f64(const double &v) { out.f64(v); }
    void raw(const std::uint8_t *p, std::size_t n) { out.bytes(p, n); }
    template <std::size_t N> void array(const std::array<std::uint8_t, N> &a)
    {
        out.bytes(a.data(), N);
    }
    // A text written whole after its length.
    void lengthText(const std::string &s)
    {
        checkTextForWrite(s.size());
        out.u32(dword(s.size()));
        out.bytes(s.data(), s.size());
    }
    // A text of a field of `width` bytes: its length (up to a NUL, at most width - 1), bytes.
    void fieldText(const std::string &s, std::size_t width)
    {
        std::size_t n = fieldLength(s, width);
        out.u32(static_cast<std::uint32_t>(n));
        out.bytes(s.data(), n);
    }
    // A text in a NUL-padded array of `width` bytes.
    void paddedText(const std::string &s, std::size_t width)
    {
        std::size_t n = fieldLength(s, width);
        out.bytes(s.data(), n);
        out.zeros(width - n);
    }
    void font(const Font &f) { writeFont(out, f); }

    static std::size_t fieldLength(const std::string &s, std::size_t width)
    {
        return std::min(s.find('\0') == std::string::npos ? s.size() : s.find('\0'), width - 1);
    }

    ByteWriter &out;
};

class SizeIo : public CountingIo {
public:
    static constexpr IoMode mode = IoMode::Size;

    void u8(const std::uint8_t &) { count(1); }
    void u16(const std::uint16_t &) { count(2); }
    void i16(const std::int16_t &) { count(2); }
    void u32(const std::uint32_t &) { count(4); }
    void f64(const double &) { count(8); }
    void raw(const std::uint8_t *, std::size_t n) { count(n); }
    template <std::size_t N> void array(const std::array<std::uint8_t, N> &) { count(N); }
    void lengthText(const std::string &s) { count(4 + s.size()); }
    void fieldText(const std::string &s, std::size_t width)
    {
        count(4 + WriteIo::fieldLength(s, width));
    }
    void paddedText(const std::string &, std::size_t width) { count(width); }
    void font(const Font &) { count(60); }
};

class ReadIo : public CountingIo {
public:
    static constexpr IoMode mode = IoMode::Read;
    explicit ReadIo(ByteReader &r) : in(r) {}

    void u8(std::uint8_t &v) { v = in.u8(), count(1); }
    void u16(std::uint16_t &v) { v = in.u16(), count(2); }
    void i16(std::int16_t &v) { v = in.i16(), count(2); }
    void u32(std::uint32_t &v) { v = in.u32(), count(4); }
    void f64(double &v) { v = in.f64(), count(8); }
    void raw(std::uint8_t *p, std::size_t n) { in.bytes(p, n), count(n); }
    template <std::size_t N> void array(std::array<std::uint8_t, N> &a)
    {
        a.fill(0);
        raw(a.data(), N);
    }
    void lengthText(std::string &s)
    {
        std::uint32_t n = in.u32();
        if (n > kMaxTextBytes)
            throw FormatError("text too long");
        auto bytes = in.view(n);
        s.assign(reinterpret_cast<const char *>(bytes.data()), n);
        count(4 + std::uint64_t{n});
    }
    // Keeps at most width - 1 bytes, up to a NUL; the rest is read and dropped.
    void fieldText(std::string &s, std::size_t width)
    {
        std::uint32_t n = in.u32();
        auto bytes = in.view(n);
        s = textUpToNul(bytes.first(std::min<std::size_t>(n, width - 1)));
        count(4 + std::uint64_t{n});
    }
    void paddedText(std::string &s, std::size_t width)
    {
        s = textUpToNul(in.view(width).first(width - 1));
        count(width);
    }
    void font(Font &f)
    {
        f = readFont(in);
        count(60);
    }

    ByteReader &in;
};

} // namespace mireva::griddoc
