/*
 * Checks what the device is asked to open or share: a click on a scene button passes its address
 * to openlinkMethod, bad addresses are passed to the same method directly, and
 * SocialNetworks::ShareURL is called without any object for it in the scene.
 */
#include <string>

#include "frontend/FrontendFixture.h"
#include "frontend/SocialNetworks.h"
#include "frontend/openlink.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"

using namespace platform;

namespace {

class OpenLinkTest : public frontend::testing::FrontendFixture {
  protected:
    void SetUp() override {
        Device::reset();
        // The click target is found by object id and the method by "type.method"; arg is the
        // string handed to that method.
        ASSERT_TRUE(
            loadScene(R"({"objects": [{"id": "link", "components": [{"type": "openlink"}, {"type": "Button",
            "onClick": [{"target": "link", "call": "openlink.openlinkMethod",
                         "arg": "market://details?id=com.brindlewick.strikeforce"}]}]}]})"))
            << logText();
        runFrames(1);
    }
    void TearDown() override { Device::reset(); }
    openlink& link() { return component<openlink>("link"); }
};

TEST_F(OpenLinkTest, TheButtonOpensItsAddress) {
    ASSERT_TRUE(component<Button>("link").click());
    EXPECT_EQ(Device::lastOpenedUrl(), "market://details?id=com.brindlewick.strikeforce");
}

TEST_F(OpenLinkTest, AnAddressTheDeviceMustNotOpenIsOneErrorLineAndOpensNothing) {
    for (const char* address :
         {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "https://a b.example"}) {
        // Clearing the log for each address ties the single expected line to that address. The
        // opened address is not reset, so it must stay empty through all five.
        clearLog();
        link().openlinkMethod(address);
        EXPECT_EQ(Device::lastOpenedUrl(), "") << address;
        EXPECT_EQ(logLines().size(), 1u) << "\"" << address << "\":\n" << logText();
    }
}

TEST_F(OpenLinkTest, ShareHandsThePluginTheTitleAndTheAddressOnTwoLines) {
    SocialNetworks::ShareURL("Strike Force", "https://play.google.com/store/apps/details?id=x");
    EXPECT_EQ(Device::lastSharedText(), "Strike Force\nhttps://play.google.com/store/apps/details?id=x");
    EXPECT_TRUE(SocialNetworks::instance.valid()) << "the plugin's object is kept";
}

}  // namespace
