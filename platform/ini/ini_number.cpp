// Numbers in INI values, read whole.
#include "platform/ini/ini_number.h"

#include <cctype>
#include <cstddef>
#include <cstring>

#include "platform/app/sysbox.h"

namespace {

// The cast keeps bytes above 127 from reaching isspace as negative values.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Longest number (or value) quoted in a refusal; a longer one is cut with "...".
const int QuotedLength = 40;

}  // namespace

int IniScanNumber(const char** text, int32_t* value) {
    const char* p = *text;
    while (IsBlank(*p)) ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    // A sign with no digit after it, or no digit at all, returns with *text left where it was.
    if (!IsDigit(*p)) return IniNoNumber;
    // The magnitude may reach 2^31 for a negative number only.
    const uint64_t limit = negative ? uint64_t(INT32_MAX) + 1 : uint64_t(INT32_MAX);
    uint64_t magnitude = 0;
    bool tooLarge = false;
    // Digits are still consumed after the limit is passed, so *text ends past the whole number,
    // and magnitude stops growing so it cannot overflow. "2147483648" is too large; "-2147483648"
    // fits.
    for (; IsDigit(*p); ++p) {
        if (!tooLarge) {
            magnitude = magnitude * 10 + uint64_t(*p - '0');
            tooLarge = magnitude > limit;
        }
    }
    *text = p;
    if (tooLarge) return negative ? IniNumberTooSmall : IniNumberTooLarge;
    *value = negative ? int32_t(-int64_t(magnitude)) : int32_t(magnitude);
    return IniNumberFits;
}

void IniRefuseOutOfRange(const char* title, const char* key, const char* number) {
    const char* start = number;
    while (IsBlank(*start)) ++start;
    const char* end = start;
    // The number is re-walked as IniScanNumber read it: blanks, sign, digits.
    if (*end == '-' || *end == '+') ++end;
    while (IsDigit(*end)) ++end;
    const ptrdiff_t length = end - start;
    // A 45-digit number is quoted as its first 40 characters followed by "...".
    const bool cut = length > QuotedLength;
    FatalError(title, "The value of \"%s\" in the INI file is too %s: %.*s%s\n", 1, key,
               *start == '-' ? "small" : "large", int(cut ? QuotedLength : length), start, cut ? "..." : "");
}

void IniRefuseTooSmall(const char* title, const char* key, const char* value) {
    const ptrdiff_t length = ptrdiff_t(std::strlen(value));
    const bool cut = length > QuotedLength;
    FatalError(title, "The value of \"%s\" in the INI file is too small: %.*s%s\n", 1, key,
               int(cut ? QuotedLength : length), value, cut ? "..." : "");
}

int IniReadNumber(const char** text, int32_t* value, const char* title, const char* key) {
    const char* start = *text;
    const int read = IniScanNumber(text, value);
    // start is kept because the scan has already moved *text past the digits.
    if (read == IniNumberTooLarge || read == IniNumberTooSmall) IniRefuseOutOfRange(title, key, start);
    return read == IniNumberFits ? IniNumberFits : IniNoNumber;
}

bool IniReadSize(const char** text, int32_t* width, int32_t* height) {
    const char* p = *text;
    // "640x 480" reads, since the height scan skips blanks. "640 x480" does not, because the
    // character after the width must be 'x'.
    if (IniScanNumber(&p, width) != IniNumberFits || *p++ != 'x') return false;
    if (IniScanNumber(&p, height) != IniNumberFits) return false;
    *text = p;
    return true;
}
