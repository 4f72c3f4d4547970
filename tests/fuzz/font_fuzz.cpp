// Fonts on any resource: the input is the font's bytes. A font that loads is
// measured and drawn, every character, clipped at every edge, wrapped and
// centred, into a small surface; anything else ends with a fatal box
// (trapped here), never a fault.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fonts/font.h"
#include "platform/windows/window.h"
#include "tests/fuzz/fuzz_platform.h"

namespace {

// Every character but 0, then words, tabs, underlines and long words.
std::string Texts() {
    std::string text;
    for (int c = 1; c < 256; ++c) text += char(c);
    text += " the &souls\ttravel the roads to thezoneswhoserequirementsnoonewroteeverdown &";
    return text;
}

}  // namespace

constexpr uint32_t kFontId = 500;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string text = Texts();
    if (fuzz::StartResources(fuzz::OneResourceFile(kFontId, data, size))) {
        fuzz::Trapped([] {
            FtInitialize();
            if (FtLoadFont(kFontId) != 0) std::abort();   // a refusal is a fatal box
            FtSelectFont(kFontId);
            uint8_t colours[FtColourSlots];
            FtGetColours(kFontId, FtColourSlots, colours);
            FtSetColours(kFontId, 1, 2, 40, 41);
            FtHeight(kFontId);
            FtTextWidth(text.c_str());
            for (int c = 0; c < 256; ++c) FtCharWidth(c);

            const int width = 61, height = 23, pitch = 64;
            std::vector<uint8_t> pixels(size_t(pitch) * height);
            Surface surface = {width, height, pitch, pixels.data(), 0};
            Window window = {};
            window.surface = &surface;
            window.rect = window.clientRect = Rect{0, width - 1, 0, height - 1};
            const Rect wrap = {2, 50, 1, 20};
            for (int flags : {0, int(FtCentre), int(FtPlainSpaces), int(FtReportBottom), FtCentre | FtPlainSpaces}) {
                Rect clip = {-5, 70, 4, 18};
                FtDrawText(&window, -7, -3, &wrap, &clip, text.c_str(), flags);
                FtDrawText(&window, 40, 15, nullptr, nullptr, text.c_str() + 200, flags);
            }
            for (int c = 0; c < 256; ++c) {
                FtDrawChar(&window, c, -2, -4, nullptr, 0);
                FtDrawChar(&window, c, width - 3, height - 2, nullptr, 0);
                const Rect inside = {10, 12, 5, 6};
                FtDrawChar(&window, c, 9, 3, &inside, 0);
            }
            const Rect box = {0, width - 1, 0, height - 1};
            FtDrawWrappedText(&window, &box, text.c_str(), kFontId, 50, 51);
            FtSelectFont(FtBuiltinFont);
            FtShutdown();
        });
    }
    fuzz::StopResources();
    return 0;
}
