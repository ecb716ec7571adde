/*
 * Reaches the share plugin by class name, static field and method name, then checks the text the
 * device recorded and the optional clipboard copy.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/device/Device.h"
#include "platform/sdk/SharePlugin.h"
#include "platform/ui/ModelFixture.h"

namespace platform {
namespace {

class SharePluginTest : public testing::ModelFixture {
  protected:
    // The clipboard handler is static and outlives a test, while the one set below captures a
    // local string by reference, so it has to be removed here.
    ~SharePluginTest() override { ShareClass::setClipboard(nullptr); }
};

TEST_F(SharePluginTest, TheShareClassInstanceRecordsTheTextAndCopiesItWhenThereIsAClipboard) {
    const auto shareClass = PluginClass::forName("com.myplugin.test.ShareClass");
    ASSERT_TRUE(shareClass.has_value());
    const PluginObject instance = shareClass->getStatic("instance");
    ASSERT_TRUE(instance.valid());
    EXPECT_TRUE(instance.call("ShareOnClick", "Strike Force\nhttps://example.com/app"));
    EXPECT_EQ(Device::lastSharedText(), "Strike Force\nhttps://example.com/app");

    std::string copied;
    ShareClass::setClipboard([&copied](const std::string& text) { copied = text; });
    EXPECT_TRUE(instance.call("ShareOnClick", "second"));
    EXPECT_EQ(copied, "second");
    EXPECT_EQ(Device::lastSharedText(), "second");
}

TEST_F(SharePluginTest, WhatTheDeviceDoesNotHaveIsOneLineAndSharesNothing) {
    EXPECT_FALSE(PluginClass::forName("com.other.Share").has_value());
    const auto shareClass = PluginClass::forName("com.myplugin.test.ShareClass");
    const PluginObject none = shareClass->getStatic("shared");
    EXPECT_FALSE(none.valid());
    EXPECT_FALSE(none.call("ShareOnClick", "text"));
    EXPECT_FALSE(shareClass->getStatic("instance").call("ShareOnTwitter", "text"));
    EXPECT_EQ(Device::lastSharedText(), "");
    // One line for each of the four misses: the unknown class, the unknown static field, the call
    // on the invalid object and the unknown method.
    EXPECT_EQ(logged("plugins:"), 4u) << logText();
}

}  // namespace
}  // namespace platform
