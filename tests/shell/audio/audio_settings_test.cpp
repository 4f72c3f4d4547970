// The Audio Settings window on the started game: dragged by its body, it
// holds the game (ModalBusy) and follows the pointer until the release,
// stays where it is among its siblings, and a lost capture ends the drag.
#include "platform/app/application.h"
#include "shell/audio/audio_settings.h"
#include "tests/shell/shell_test_support.h"

namespace {

using namespace shelltest;

class AudioSettingsTest : public ShellTest {
protected:
    static Window* Box() { return AudioSettings.window; }
    static void Send(int32_t message, int32_t x, int32_t y) { WnSendMessage(Box(), Box(), message, x, y); }
};

TEST_F(AudioSettingsTest, DraggingByItsBodyHoldsTheGameUntilTheRelease) {
    if (Box() == nullptr) AudioSettingsCreate();
    ASSERT_NE(Box(), nullptr);
    WnShow(Box(), 1);
    Rect small = {0, 9, 0, 9};
    WnShow(WnCreate(Box()->parent, &small, WnDefaultProc, 0, 0), 1);   // a sibling over it
    Window* aboveBefore = Box()->previous;
    ASSERT_NE(aboveBefore, nullptr);
    const Rect before = Box()->rect;
    Send(MsgLButtonDown, 30, 5);
    EXPECT_EQ(ModalBusy, 1);
    EXPECT_EQ(WnGetCapture(), Box());
    EXPECT_EQ(Box()->previous, aboveBefore) << "not raised";
    Send(MsgMouseMove, 22, 17);
    EXPECT_EQ(Box()->rect.x1, before.x1 - 8);
    EXPECT_EQ(Box()->rect.y1, before.y1 + 12);
    Send(MsgLButtonUp, 22, 17);
    EXPECT_EQ(ModalBusy, 0);
    EXPECT_EQ(WnGetCapture(), nullptr);
    Send(MsgMouseMove, 40, 40);
    EXPECT_EQ(Box()->rect.x1, before.x1 - 8) << "no drag after the release";

    Send(MsgLButtonDown, 30, 5);
    Send(MsgCaptureLost, 0, 0);
    EXPECT_EQ(ModalBusy, 0) << "a lost capture ends the drag";
    Send(MsgMouseMove, 40, 40);
    EXPECT_EQ(Box()->rect.x1, before.x1 - 8);
    WnReleaseCapture();
}

}  // namespace
