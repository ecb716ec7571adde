/*
 * Runs the game binary on short console scripts and checks its standard output, error text, exit
 * code and screenshots. Each script command answers with one line, so a whole output string can be
 * compared with the script command by command. Tests that need a window skip themselves when there
 * is no display, while those about running headless work anywhere. Two of them take the display or
 * a usable OpenGL version away through the environment and expect one message, after which the
 * script still runs.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/GameBinary.h"
#include "support/TemporaryDirectory.h"

namespace platform {
namespace {

// The game binary itself, started the way a player or a script would start it.
class WindowModeTest : public ::testing::Test {
  protected:
    // Only the binary is required here. The display is left to the single tests, since some of
    // them are about having none.
    void SetUp() override {
        const char* path = std::getenv("STRIKEFORCE_BINARY");
        if (path == nullptr) {
            GTEST_SKIP() << "STRIKEFORCE_BINARY is not set";
        }
        binary = path;
    }

    using Run = testing::GameRun;

    // Runs the game on a script, with ENVIRONMENT (assignments and `-u NAME`) in front.
    Run run(const std::string& script, const std::string& environment, std::vector<std::string> options) {
        {
            // The inner scope closes the stream, so the script is fully written before the game
            // starts to read it. A second call in the same test overwrites the file and uses the
            // same data directory.
            std::ofstream file(directory / "script.console");
            file << script;
        }
        // The common options go in front and the test's own follow them; the vector is taken by
        // value because it is changed here.
        options.insert(options.begin(), {"--seed", "1", "--data-dir", (directory / "data").string(),
                                         "--script", (directory / "script.console").string()});
        return testing::runGame(binary, options, directory.path(), environment);
    }

    static bool hasDisplay() { return std::getenv("DISPLAY") != nullptr; }

    std::string binary;
    testing::TemporaryDirectory directory{"window-mode"};
};

TEST_F(WindowModeTest, BootsToTheMenuInAWindowTakesAScreenshotOfItsSizeAndGoesBackOnEscape) {
    if (!hasDisplay()) {
        GTEST_SKIP() << "no display";
    }
    const std::string shot = (directory / "menu.png").string();
    // A click on the settings gear (top right) opens the settings, through the window's events and the
    // screens; Escape, through the key map, is the settings screen's back button.
    const Run result = run("scene\nwait 11\nscene\nkey F3 tap\nframes 2\nscreenshot " + shot +
                               "\nclick 606 33\nframes 2\nactive settingsPanel\nkey Escape tap\n"
                               "frames 2\nactive settingsPanel\n",
                           "", {"--size", "640x360"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Twelve commands, twelve lines: the scene goes from boot to menu over the wait, and the
    // settings panel is active after the click and inactive after Escape.
    EXPECT_EQ(result.out, "boot 0\nok\nmenu 1\nok\nok\nok\nok\nok\ntrue\nok\nok\nfalse\n");
    EXPECT_EQ(result.err.find("no window"), std::string::npos) << result.err;

    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument makes stb_image return three bytes a pixel whatever the file holds, which
    // the i * 3 steps below rely on; channels receives the file's own count.
    unsigned char* image = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(image, nullptr) << shot;
    std::set<int> colours;
    for (int i = 0; i < width * height; ++i) {
        // Packs a pixel into one number, red highest: 255, 128, 0 becomes 0xFF8000. The set then
        // counts distinct colours.
        colours.insert(image[i * 3] << 16 | image[i * 3 + 1] << 8 | image[i * 3 + 2]);
    }
    stbi_image_free(image);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 360);
    EXPECT_GT(colours.size(), 2u) << "the frame is not one flat colour";
}

TEST_F(WindowModeTest, KeysReachThePlayersInputBridgeInTheGameplayScene) {
    if (!hasDisplay()) {
        GTEST_SKIP() << "no display";
    }
    // W is held over the first query and let go before the second, so moveY reads 1 and then 0. G
    // is only tapped, so grenadeHold is true after one frame and false after the next.
    const Run result =
        run("load gameplay\nframes 5\nkey W down\nframes 2\nget InputControl.moveY\nkey W up\nkey G tap\n"
            "frames 1\nget InputControl.moveY\nget InputControl.grenadeHold\nframes 1\nget "
            "InputControl.grenadeHold\n",
            "", {"--size", "640x360"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "ok\nok\nok\nok\n1\nok\nok\nok\n0\ntrue\nok\nfalse\n");
}

TEST_F(WindowModeTest, HeadlessTheWindowsCommandsSaySoInOneLine) {
    const Run result = run("screenshot x.png\nclick 1 2\nkey W tap\nmouse 3 4\nscene\n", "", {"--headless"});
    // A refused command makes the exit code 1 but does not stop the script: scene, the last
    // command, still answers.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out,
              "error: no window: screenshot needs the game in a window, and this run is headless\n"
              "error: no window: click needs the game in a window, and this run is headless\n"
              "error: no window: key needs the game in a window, and this run is headless\n"
              "error: no window: mouse needs the game in a window, and this run is headless\n"
              "boot 0\n");
}

TEST_F(WindowModeTest, WithoutADisplayTheGameSaysSoOnceAndGoesOnHeadless) {
    // One environment has no display variable at all, the other names a display that cannot be
    // reached; both must end in the same message.
    for (const char* environment : {"-u DISPLAY -u WAYLAND_DISPLAY", "-u WAYLAND_DISPLAY DISPLAY=:4711"}) {
        const Run result = run("scene\nframes 3\n", environment, {});
        // Falling back to headless is no failure in itself: the code stays 0 as long as no command
        // needs the window.
        EXPECT_EQ(result.exitCode, 0) << environment << ": " << result.err;
        EXPECT_EQ(result.out, "boot 0\nok\n") << environment;
        EXPECT_NE(result.err.find("strikeforce: no window: no display"), std::string::npos)
            << environment << ": " << result.err;
        // The first newline is also the last character, so there is exactly one line. Empty text
        // would pass as well, with npos on both sides, which is why the message is looked for
        // first.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
    }
}

TEST_F(WindowModeTest, WithoutAGlContextTheGameSaysSoOnceAndGoesOnHeadless) {
    if (!hasDisplay()) {
        GTEST_SKIP() << "no display";
    }
    // Mesa then offers nothing newer than 3.0, so no 3.3 core context can be made.
    const Run result = run("scene\nscreenshot x.png\n", "MESA_GL_VERSION_OVERRIDE=3.0", {});
    // The 1 comes from the screenshot command, which is refused after the fallback.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out,
              "boot 0\nerror: no window: screenshot needs the game in a window, and this run is headless\n");
    EXPECT_NE(result.err.find("strikeforce: no window: no OpenGL 3.3 core context could be made"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
}

TEST_F(WindowModeTest, ABadSizeIsSaidAndTheWindowOpensAtTheDefault) {
    if (!hasDisplay()) {
        GTEST_SKIP() << "no display";
    }
    const std::string shot = (directory / "default.png").string();
    const Run result =
        run("frames 1\nscreenshot " + shot + "\n", "", std::vector<std::string>{"--size", "0x-5"});
    // The rejected size is reported as text only, and the run still counts as a success.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find(
                  "--size wants WIDTHxHEIGHT such as 1280x720, not \"0x-5\"; the window opens at 1280x720"),
              std::string::npos)
        << result.err;
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads just the image's header, which is enough for its size, and returns 1 when it succeeds.
    ASSERT_EQ(stbi_info(shot.c_str(), &width, &height, &channels), 1);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
}

}  // namespace
}  // namespace platform
