/*
 * Reports engine messages through the support library's DiagError and provides bounded text
 * helpers, clamping, octave folding and the jump hook test. QvPrintFormat takes a host format
 * string apart into single conversions and rebuilds each one, so that each argument word reaches
 * snprintf as the type its conversion letter names.
 */
#include "quavr/engine/utilities.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/kestel/source/diagn.h"

// The text is cut to DiagMessageSize - 1 characters and passed through "%s", so a % in the message
// is not read again as a conversion.
void QvReport(const char* format, ...) {
    char text[DiagMessageSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    DiagError("%s", text);
}

namespace {

// '%' and 'n' are included so the directive scan stops on them as well.
bool IsConversion(char c) { return std::strchr("diouxXcspeEfFgGaA%n", c) != nullptr; }

// Formats one conversion with its word, taken as the type the conversion names.
int FormatOne(char* out, size_t size, const char* directive, char conversion, bool isLong, QvWord word) {
    switch (conversion) {
    case 'd':
    case 'i':
        return isLong ? std::snprintf(out, size, directive, static_cast<long>(word))
                      : std::snprintf(out, size, directive, QvNumber(word));
    case 'o':
    case 'u':
    case 'x':
    case 'X':
        return isLong ? std::snprintf(out, size, directive, static_cast<unsigned long>(word))
                      : std::snprintf(out, size, directive, static_cast<unsigned>(word));
    case 'c':
        return std::snprintf(out, size, directive, QvNumber(word));
    case 's':
        return std::snprintf(out, size, directive, word ? reinterpret_cast<const char*>(word) : "(null)");
    case 'p':
        return std::snprintf(out, size, directive, reinterpret_cast<void*>(word));
    // Covers e, E, f, F, g, G, a and A: the word's 32-bit integer is converted to double, so 3
    // prints as 3.000000 with %f.
    default:   // floating conversions: the word's number
        return std::snprintf(out, size, directive, static_cast<double>(QvNumber(word)));
    }
}

}  // namespace

// Conversions beyond count take the word 0. The output is cut short at DiagMessageSize - 1
// characters.
void QvPrintFormat(const char* format, const QvWord* values, int32_t count) {
    if (!format) return;
    char text[DiagMessageSize];
    size_t used = 0;
    int32_t next = 0;
    for (const char* at = format; *at && used + 1 < sizeof text;) {
        if (*at != '%') {
            text[used++] = *at++;
            continue;
        }
        // One conversion: flags, width, precision and length, then its letter.
        char directive[32];
        size_t length = 0;
        directive[length++] = *at++;
        bool isLong = false;
        // Flags, width and precision are copied. Length modifiers are dropped here, and 'l' is
        // added back only for integer conversions.
        while (*at && !IsConversion(*at) && length + 2 < sizeof directive) {
            if (*at == 'l' || *at == 'z' || *at == 'j' || *at == 't') isLong = true;
            if (*at == '*') break;   // widths from arguments are not supported
            if (std::strchr("hlLqjzt", *at)) {
                at++;
                continue;   // the length is chosen from the conversion below
            }
            directive[length++] = *at++;
        }
        // An unfinished directive, or a stop at '*', ends the output at that point.
        if (!*at || !IsConversion(*at)) break;
        char conversion = *at++;
        if (conversion == '%') {
            text[used++] = '%';
            continue;
        }
        if (conversion == 'n') continue;
        if (isLong && std::strchr("diouxX", conversion)) directive[length++] = 'l';
        directive[length++] = conversion;
        directive[length] = 0;
        QvWord word = next < count ? values[next] : 0;
        next++;
        int written = FormatOne(text + used, sizeof text - used, directive, conversion, isLong, word);
        if (written < 0) break;
        used += static_cast<size_t>(written);
        // snprintf returns the length it would have written, so used is held at the last byte,
        // where the terminator goes.
        if (used >= sizeof text) used = sizeof text - 1;
    }
    text[used] = 0;
    DiagError("%s", text);
}

void TextCopy(char* to, const char* from, size_t size) {
    if (!to || !from || size == 0) return;
    size_t length = 0;
    while (length + 1 < size && from[length]) {
        to[length] = from[length];
        length++;
    }
    to[length] = 0;
}

int32_t TextCompare(const char* a, const char* b) {
    // Returns only 0 or 1, never an order. Two null pointers count as equal.
    if (!a || !b) return a == b ? 0 : 1;
    return std::strcmp(a, b) == 0 ? 0 : 1;
}

int32_t TextLength(const char* text) { return text ? static_cast<int32_t>(std::strlen(text)) : 0; }

int32_t Clamp(int32_t value, int32_t low, int32_t high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

// 64-bit arithmetic keeps the additions from overflowing. Example: value -20 with low -12 gets (8
// + 11) / 12 * 12 = 12 added, giving -8; value 30 with high 12 loses 29 / 12 * 12 = 24, giving 6.
int32_t FoldOctaves(int32_t value, int32_t low, int32_t high) {
    int64_t v = value;
    if (v < low) v += (low - v + 11) / 12 * 12;
    if (v > high) v -= (v - high + 11) / 12 * 12;
    return static_cast<int32_t>(v);
}

// Id 0 takes the jump unless the hook holds 128, which is consumed to skip once. A nonzero id
// takes the jump only when the hook equals it, and consumes the hook.
int32_t JumpHookTest(int32_t* hook, int32_t id) {
    if (id == 0) {
        if (*hook != 128) return 0;
        *hook = 0;
        return -1;
    }
    if (*hook != id) return -1;
    *hook = 0;
    return 0;
}
