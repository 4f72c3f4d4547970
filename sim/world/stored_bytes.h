// The saved game's fields in memory: a sink that appends little-endian
// fields to a byte image, and a cursor that takes them from one. The cursor
// checks every length before it reads: once a field runs past the end it is
// spent, every later field reads as 0 and ok() stays false, so a reader
// tests once at the end of a block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

struct ByteSink {
    std::vector<uint8_t>& out;
    void U8(uint32_t v) { out.push_back(static_cast<uint8_t>(v)); }
    void U16(uint32_t v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(uint32_t v) {
        U16(v & 0xFFFFu);
        U16(v >> 16);
    }
    void Bytes(const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }
};

class ByteCursor {
public:
    ByteCursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool ok() const { return ok_; }
    size_t position() const { return at_; }
    size_t left() const { return ok_ ? size_ - at_ : 0; }
    // The cursor is spent from here on (a reader found a value it cannot use).
    void Fail() { ok_ = false; }

    // n bytes, or null (and spent) when fewer are left.
    const uint8_t* Take(size_t n) {
        if (!ok_ || n > size_ - at_) {
            ok_ = false;
            return nullptr;
        }
        const uint8_t* p = data_ + at_;
        at_ += n;
        return p;
    }
    bool Skip(size_t n) {
        Take(n);
        return ok_;
    }
    bool Bytes(void* to, size_t n) {
        const uint8_t* p = Take(n);
        if (ok_ && n != 0) std::memcpy(to, p, n);
        return ok_;
    }
    uint8_t U8() {
        const uint8_t* p = Take(1);
        return p != nullptr ? p[0] : 0;
    }
    uint16_t U16() {
        const uint8_t* p = Take(2);
        return p != nullptr ? static_cast<uint16_t>(p[0] | p[1] << 8) : 0;
    }
    uint32_t U32() {
        const uint8_t* p = Take(4);
        return p != nullptr ? static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                  static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24
                            : 0;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
    bool ok_ = true;
};
