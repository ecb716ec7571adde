/*
 * Checks which addresses the device agrees to open and what happens to them then. An accepted
 * address is recorded exactly as given; a refused one logs a single line with the reason and
 * leaves the record alone. In windowed mode an outside program is started as well, and the tests
 * put a small script or a missing file in its place to see what it receives and what a failed
 * start does.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/device/Device.h"
#include "platform/ui/ModelFixture.h"

namespace platform {
namespace {

class OpenUrlTest : public testing::ModelFixture {};

TEST_F(OpenUrlTest, TakesWebAndStoreAddresses) {
    // The scheme is matched without regard to case, yet the address is recorded with its capitals
    // as written.
    for (const char* address :
         {"https://play.google.com/store/apps/details?id=com.brindlewick.strikeforce", "http://example.com",
          "market://details?id=com.brindlewick.strikeforce", "HTTPS://Example.com/Path#part"}) {
        EXPECT_TRUE(Device::openUrl(address)) << address << "\n" << logText();
        EXPECT_EQ(Device::lastOpenedUrl(), address);
    }
    EXPECT_EQ(logged("not opening"), 0u) << logText();
}

TEST_F(OpenUrlTest, RefusesEveryOtherAddressWithOneLineAndOpensNothing) {
    // Something must be on record first; otherwise a refusal that wiped the record would look the
    // same as one that kept it.
    ASSERT_TRUE(Device::openUrl("https://example.com/before"));
    // Each reason is a piece of text the log line must contain. A host needs the two slashes, so
    // "https:example.com" has a scheme but no host. A line break counts as a space, and the check
    // for one line also shows that it does not split the log entry.
    const struct {
        const char* address;
        const char* why;
    } cases[] = {
        {"", "empty"},
        {"file:///etc/passwd", "scheme \"file\""},
        {"javascript:alert(1)", "scheme \"javascript\""},
        {"intent://scan#Intent;end", "scheme \"intent\""},
        {"example.com", "no scheme"},
        {"://example.com", "no scheme"},
        {"https://", "no host"},
        {"https:example.com", "no host"},
        {"https:///path", "no host"},
        {"market:details?id=x", "no host"},
        {"https://example.com/a b", "space"},
        {"https://example.com/\nsecond line", "space"},
        {"https://exämple.com", "not printable ASCII"},
        {"--help", "no scheme"},
    };
    for (const auto& c : cases) {
        clearLog();
        EXPECT_FALSE(Device::openUrl(c.address)) << c.address;
        EXPECT_EQ(Device::lastOpenedUrl(), "https://example.com/before") << c.address;
        // Stops the test here when the log is empty, as the lines below read its first entry.
        ASSERT_EQ(logLines().size(), 1u) << c.address << "\n" << logText();
        EXPECT_NE(logLines()[0].find("not opening"), std::string::npos) << logLines()[0];
        EXPECT_NE(logLines()[0].find(c.why), std::string::npos) << c.address << ": " << logLines()[0];
    }
}

// In the window the opener program gets the address as its one argument, straight, never through a shell:
// a stand-in opener writes what it was given.
TEST_F(OpenUrlTest, WindowedTheOpenerGetsTheAddressAsItsOneArgument) {
    const std::filesystem::path opener = assets() / "opener.sh";
    const std::filesystem::path written = assets() / "arguments.txt";
    // The script writes the number of its arguments and then each on its own line. It writes to a
    // .part file and renames it, so the loop below cannot find a half-written result. The stream
    // is a temporary and closes at the end of this statement, before the script is run.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << written.string()
                          << ".part\"\nmv \"" << written.string() << ".part\" \"" << written.string()
                          << "\"\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    Device::setWindowed(true);
    Device::setUrlOpener(opener.string());

    // A shell would replace the parts in $( ) and backquotes and split the line at & and ;, so the
    // text arrives unchanged only if no shell reads it.
    const std::string address = "https://example.com/?q=$(touch${IFS}pwned)&x=`id`;echo";
    ASSERT_TRUE(Device::openUrl(address)) << logText();
    // The script runs as a separate process and may finish after openUrl returns, so the test
    // looks every 10 ms for up to 5 s.
    for (int i = 0; i < 500 && !std::filesystem::exists(written); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(written);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(assets() / "pwned"));
    EXPECT_EQ(Device::lastOpenedUrl(), address);
}

TEST_F(OpenUrlTest, WindowedAnOpenerThatCannotStartIsOneLineAndNothingRecorded) {
    Device::setWindowed(true);
    Device::setUrlOpener((assets() / "no-such-opener").string());
    EXPECT_FALSE(Device::openUrl("https://example.com"));
    // The address is recorded only once the opener has started, unlike the refusals by form, which
    // never get as far as starting it.
    EXPECT_EQ(Device::lastOpenedUrl(), "");
    EXPECT_EQ(logged("could not start"), 1u) << logText();
}

}  // namespace
}  // namespace platform
