#pragma once

// Bounded little-endian reading and writing of grid document bytes.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace mireva::griddoc {

// Raised when the bytes cannot be a document: data ends early, a declared length or count does
// not fit in what remains, or a limit is exceeded. The open path turns it into result -1.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised by the writer when a document exceeds what a reader accepts (see limits.h).
class WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t position() const { return pos_; }
    std::uint64_t remaining() const { return data_.size() - pos_; }
    bool atEnd() const { return pos_ == data_.size(); }

    // Fails unless `count` more bytes are there.
    void need(std::uint64_t count) const
    {
        if (count > remaining())
            throw FormatError("document ends early");
    }

    std::uint8_t u8()
    {
        need(1);
        return data_[pos_++];
    }
    std::uint16_t u16() { return static_cast<std::uint16_t>(little(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(little(4)); }
    std::int8_t i8() { return static_cast<std::int8_t>(u8()); }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    double f64() { return std::bit_cast<double>(little(8)); }

    void bytes(void *out, std::uint64_t count)
    {
        need(count);
        if (count > 0)
            std::memcpy(out, data_.data() + pos_, count);
        pos_ += count;
    }
    std::span<const std::uint8_t> view(std::uint64_t count)
    {
        need(count);
        auto part = data_.subspan(pos_, count);
        pos_ += count;
        return part;
    }
    void skip(std::uint64_t count)
    {
        need(count);
        pos_ += count;
    }

private:
    std::uint64_t little(int width)
    {
        need(width);
        std::uint64_t value = 0;
        for (int i = 0; i < width; ++i)
            value |= std::uint64_t{data_[pos_ + i]} << (8 * i);
        pos_ += width;
        return value;
    }

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

class ByteWriter {
public:
    const std::vector<std::uint8_t> &bytes() const { return out_; }
    std::vector<std::uint8_t> take() { return std::move(out_); }
    std::size_t size() const { return out_.size(); }

    void u8(std::uint8_t v) { out_.push_back(v); }
    void u16(std::uint16_t v) { little(v, 2); }
    void u32(std::uint32_t v) { little(v, 4); }
    void i8(std::int8_t v) { u8(static_cast<std::uint8_t>(v)); }
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f64(double v) { little(std::bit_cast<std::uint64_t>(v), 8); }
    void bytes(const void *data, std::size_t count)
    {
        auto p = static_cast<const std::uint8_t *>(data);
        out_.insert(out_.end(), p, p + count);
    }
    void zeros(std::size_t count) { out_.insert(out_.end(), count, 0); }

private:
    void little(std::uint64_t v, int width)
    {
        for (int i = 0; i < width; ++i)
            out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }

    std::vector<std::uint8_t> out_;
};

// A size that must fit the DWORD it is written in.
inline std::uint32_t dword(std::uint64_t size)
{
    if (size > 0xFFFFFFFFu)
        throw WriteError("size does not fit in a DWORD");
    return static_cast<std::uint32_t>(size);
}

} // namespace mireva::griddoc
