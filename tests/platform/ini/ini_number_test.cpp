// Numbers in INI values: read as "%d" reads them, but whole; a number out of
// a 32-bit field's range is refused with a box that names the key.
#include <string>

#include "platform/ini/ini_number.h"
#include "tests/platform/core_test_support.h"

namespace {

struct ScanCase {
    const char* text;
    int read;            // IniNumberRead
    int32_t value;       // when it fits
    int used;            // characters *text moved past (0: none)
};

TEST(IniNumbers, ReadAsScanfReadsThemButNeverWrapped) {
    const ScanCase cases[] = {
        {"8", IniNumberFits, 8, 1},
        {"  +64, 1", IniNumberFits, 64, 5},
        {"\t-5 colours", IniNumberFits, -5, 3},
        {"0x10", IniNumberFits, 0, 1},
        {"2147483647", IniNumberFits, 2147483647, 10},
        {"-2147483648", IniNumberFits, INT32_MIN, 11},
        {"0000000000000000000042", IniNumberFits, 42, 22},
        {"2147483648", IniNumberTooLarge, 0, 10},
        {"4294967304", IniNumberTooLarge, 0, 10},              // 2^32 + 8: wraps to 8 in 32 bits
        {"99999999999, 1, 1", IniNumberTooLarge, 0, 11},       // wraps to 1215752191
        {"99999999999999999999999999", IniNumberTooLarge, 0, 26},
        {"-2147483649", IniNumberTooSmall, 0, 11},
        {"-99999999999", IniNumberTooSmall, 0, 12},
        {"", IniNoNumber, 0, 0},
        {"  ", IniNoNumber, 0, 0},
        {"-", IniNoNumber, 0, 0},
        {"+ 5", IniNoNumber, 0, 0},
        {"lots", IniNoNumber, 0, 0},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        const char* p = c.text;
        int32_t value = -77;
        EXPECT_EQ(IniScanNumber(&p, &value), c.read);
        EXPECT_EQ(p - c.text, c.used);
        EXPECT_EQ(value, c.read == IniNumberFits ? c.value : -77);
    }
}

TEST(IniNumbers, ASizeIsTwoNumbersAroundAnX) {
    struct Case {
        const char* text;
        bool read;
        int32_t width, height;
    } cases[] = {
        {"640x480", true, 640, 480},   {" 800x+600 junk", true, 800, 600}, {"640X480", false, 0, 0},
        {"640 x480", false, 0, 0},     {"640x", false, 0, 0},              {"x480", false, 0, 0},
        {"4294968096x600", false, 0, 0}, {"800x99999999999999999999", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const char* p = c.text;
        int32_t w = 0, h = 0;
        EXPECT_EQ(IniReadSize(&p, &w, &h), c.read);
        if (c.read) {
            EXPECT_EQ(w, c.width);
            EXPECT_EQ(h, c.height);
        }
    }
}

using IniNumberRefusalTest = CoreTest;

// The refusal names the key and quotes the number as the file holds it (cut
// when it is very long); a negative one is too small.
TEST_F(IniNumberRefusalTest, ANumberOutOfRangeEndsTheProgramNamingTheKey) {
    const std::string forty(40, '9');
    struct Case {
        std::string value;
        std::string text;
    } cases[] = {
        {"99999999999, 1, 1", "The value of \"Music stream\" in the INI file is too large: 99999999999\n"},
        {"  +4294967304", "The value of \"Music stream\" in the INI file is too large: +4294967304\n"},
        {"-99999999999", "The value of \"Music stream\" in the INI file is too small: -99999999999\n"},
        {forty + "99", "The value of \"Music stream\" in the INI file is too large: " + forty + "...\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ExpectFatal(
            [&] {
                const char* p = c.value.c_str();
                int32_t value = 0;
                IniReadNumber(&p, &value, "HILEVEL ERROR SoIntialize", "Music stream");
            },
            "HILEVEL ERROR SoIntialize", c.text);
    }
    // Numbers that fit, or none, go back to the caller without a box.
    const int boxes = HlBoxCount();
    for (const char* value : {"2147483647", "-2147483648", "none"}) {
        const char* p = value;
        int32_t number = 0;
        EXPECT_EQ(IniReadNumber(&p, &number, "TITLE", "Music stream"),
                  value[0] == 'n' ? IniNoNumber : IniNumberFits);
    }
    EXPECT_EQ(HlBoxCount(), boxes);
}

}  // namespace
