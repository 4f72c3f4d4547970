// An 8-bit surface for drawing tests whose pixel rows sit between guard
// bytes, so that a write outside the rows shows up, and a way to read it
// back as the set of pixels of one colour.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/types.h"

class GuardedSurface {
public:
    static constexpr uint8_t kGuard = 0xEE;
    static constexpr size_t kGuardBytes = 64;

    GuardedSurface(int width, int height, int pitch = 0) {
        surface_.width = width;
        surface_.height = height;
        surface_.pitch = pitch ? pitch : (width + 3) & ~3;
        memory_.assign(kGuardBytes * 2 + size_t(surface_.pitch) * size_t(height), kGuard);
        surface_.pixels = memory_.data() + kGuardBytes;
        for (size_t i = 0; i < size_t(surface_.pitch) * size_t(height); ++i) surface_.pixels[i] = 0;
        surface_.bitmap = 0;
    }
    Surface* get() { return &surface_; }
    uint8_t At(int x, int y) const { return surface_.pixels[size_t(y) * size_t(surface_.pitch) + size_t(x)]; }
    void Fill(uint8_t value) {
        for (size_t i = 0; i < size_t(surface_.pitch) * size_t(surface_.height); ++i) surface_.pixels[i] = value;
    }
    bool GuardsIntact() const {
        for (size_t i = 0; i < kGuardBytes; ++i) {
            if (memory_[i] != kGuard || memory_[memory_.size() - 1 - i] != kGuard) return false;
        }
        return true;
    }
    // Every (x, y) within the width (or the pitch) holding the value.
    std::set<std::pair<int, int>> PixelsOf(uint8_t value, bool wholePitch = false) const {
        std::set<std::pair<int, int>> out;
        const int columns = wholePitch ? surface_.pitch : surface_.width;
        for (int y = 0; y < surface_.height; ++y) {
            for (int x = 0; x < columns; ++x) {
                if (At(x, y) == value) out.insert({x, y});
            }
        }
        return out;
    }
    // The rows as text: '.' for 0, a letter or digit per value.
    std::string Picture() const {
        std::string out;
        for (int y = 0; y < surface_.height; ++y) {
            for (int x = 0; x < surface_.width; ++x) {
                const uint8_t v = At(x, y);
                out += v == 0 ? '.' : (v < 10 ? char('0' + v) : char('a' + v % 26));
            }
            out += '\n';
        }
        return out;
    }

private:
    Surface surface_{};
    std::vector<uint8_t> memory_;
};

typedef std::set<std::pair<int, int>> PixelSet;

// All pixels of the rectangle x1..x2, y1..y2 (inclusive).
inline PixelSet Box(int x1, int x2, int y1, int y2) {
    PixelSet out;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) out.insert({x, y});
    }
    return out;
}
