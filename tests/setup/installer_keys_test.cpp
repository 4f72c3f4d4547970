// The installer's keys in the real setup on the simulated PC: 'q' goes back
// to the menu, whether the player holds it (the keyboard repeating its
// press into the menu) or taps it, and its release, which the menu would
// take for its Quit, acts nowhere: the setup goes on.
#include <memory>
#include <string>

#include "tests/setup/setup_fixture.h"

namespace setuptest {
namespace {

enum { VkQ = 'Q' };

class InstallerKeys : public SetupTest {
public:
    void Passes(int count) {
        auto passes = std::make_shared<int>(0);
        script.steps.push_back([passes, count] { return ++*passes > count; });
    }
    void OpenInstaller() {
        WaitMenu();
        Type("i");
        script.steps.push_back([] { return Installer.dialog && WnIsShown(Installer.dialog) && !DlgIsOpen(); });
    }
    static bool BackAtTheMenu() { return MenuReady() && !WnIsShown(Installer.dialog); }
};

TEST_F(InstallerKeys, QGoesBackToTheMenuAndItsReleaseDoesNotQuit) {
    const struct {
        const char* how;
        bool held;   // the release comes passes after the press, as a hand lets go
    } cases[] = {{"held", true}, {"tapped", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        script = Script{};
        OpenInstaller();
        if (c.held) {
            script.steps.push_back([] {
                HlKeyDown(VkQ);
                return true;
            });
            script.steps.push_back([] { return BackAtTheMenu(); });
            // The key still held: the keyboard repeats its press, now into the menu.
            for (int repeat = 0; repeat < 3; repeat++) {
                Passes(5);
                script.steps.push_back([] {
                    HlKeyDown(VkQ);
                    return true;
                });
            }
            Passes(10);
            script.steps.push_back([] {
                HlKeyUp(VkQ);
                return true;
            });
        } else {
            Type("q");
            script.steps.push_back([] { return BackAtTheMenu(); });
        }
        Passes(30);
        Check([] {
            EXPECT_EQ(::Setup.running, 1) << "the release reached the menu as its Quit";
            EXPECT_TRUE(BackAtTheMenu());
            EXPECT_EQ(::Setup.boxes, 0);
        });
        // The menu takes its keys again: Install opens once more.
        OpenInstaller();
        EXPECT_EQ(Run(), 0);
    }
}

}  // namespace
}  // namespace setuptest
