// Full-screen repaints of 24 overlapping panels (every third with a painted
// and an unpainted child) after each raise of the lowest panel, a whole
// cycle of raises, and a repaint of the unchanged tree after each: every
// frame and every paint (window, rectangle, order) hashed and compared with
// the hashes this code gave when the repaint path was last changed, so that
// a faster paint or split cannot change a single pixel or paint.
#include <cstdint>
#include <vector>

#include "tests/platform/windows/window_test_support.h"

namespace {

using namespace wintest;

uint64_t Fnv(uint64_t hash, const void* bytes, size_t count) {
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < count; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    return hash;
}
constexpr uint64_t FnvStart = 14695981039346656037ull;

// Each paint as the window's index in the scene and its local rectangle.
std::vector<int32_t> Paints;

intptr_t PaintRecorder(Window* window, int32_t message, intptr_t p1, intptr_t p2) {
    if (message == MsgPaint && p1) {
        const Rect& r = *reinterpret_cast<const Rect*>(p1);
        Paints.insert(Paints.end(), {int32_t(WnGetWord(window, 0)), r.x1, r.x2, r.y1, r.y2});
    }
    return WnDefaultProc(window, message, p1, p2);
}

class RepaintGoldenTest : public WindowTest {
public:
    Window* Add(Window* parent, Rect rect, uint32_t flags = 0) {
        Window* w = WnCreate(parent, &rect, PaintRecorder, flags, 4);
        EXPECT_NE(w, nullptr);
        if (!w) return nullptr;
        const int index = made_++;
        WnSetWord(w, 0, index);
        // A pattern per window, column and row: a piece from the wrong place shows.
        if (Surface* s = w->surface) {
            for (int y = 0; y < s->height; ++y) {
                for (int x = 0; x < s->width; ++x) s->pixels[y * s->pitch + x] = uint8_t(32 + index * 7 + x + 3 * y);
            }
        }
        WnShow(w, 1);
        return w;
    }
    // Panels each below the ones made before; a background under all.
    Window* Build(int panels) {
        for (int i = 0; i < panels; ++i) {
            const int x = (i * 53) % 420, y = (i * 37) % 300;
            Window* panel = Add(nullptr, Rect{x, x + 199, y, y + 159});
            if (panel && i % 3 == 0) {
                Add(panel, Rect{10, 89, 20, 59});
                Add(panel, Rect{100, 189, 20, 59}, WfNotPainted);
            }
        }
        return Add(nullptr, Rect{0, 639, 0, 479});
    }
    // A full-screen repaint over a screen cleared to `blank`: the hash of
    // its paints and of its frame.
    uint64_t RepaintHash(uint8_t blank) {
        FillScreen(blank);
        Paints.clear();
        WnRedrawRect(nullptr);
        uint64_t hash = Fnv(FnvStart, Paints.data(), Paints.size() * sizeof(int32_t));
        const std::vector<uint8_t> frame = Frame();
        return Fnv(hash, frame.data(), frame.size());
    }

private:
    int made_ = 0;
};

TEST_F(RepaintGoldenTest, RaiseCycleOf24PanelsPaintsAndShowsWhatItDidBefore) {
    Window* background = Build(24);
    ASSERT_NE(background, nullptr);
    uint64_t afterRaise = FnvStart, unchanged = FnvStart;
    for (int step = 0; step < 25; ++step) {
        ASSERT_NE(background->previous, nullptr);
        WnRaise(background->previous);
        const uint64_t first = RepaintHash(uint8_t(step % 2 ? 0xFF : 0));
        afterRaise = Fnv(afterRaise, &first, sizeof first);
        // The kept pieces of the same area give the same paints and frame.
        const uint64_t again = RepaintHash(uint8_t(step % 2 ? 0 : 0xFF));
        unchanged = Fnv(unchanged, &again, sizeof again);
    }
    EXPECT_EQ(afterRaise, 9263780770533114236ull);
    EXPECT_EQ(unchanged, 9263780770533114236ull);
}

}  // namespace
