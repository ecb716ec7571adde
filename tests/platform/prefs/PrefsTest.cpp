/*
 * Checks the static Prefs calls against whichever store PreferenceStore::setCurrent() has
 * installed. With one in place, writes reach it and reads come back from it; with none, reads
 * return the caller's default and each write leaves one log line. The current store is static
 * state, so each test sets it first and the fixture clears it afterwards.
 */
#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/PrefsFixture.h"

namespace platform {
namespace {

class PrefsTest : public testing::PrefsFixture {
  protected:
    // A store local to the test body is already destroyed by now, so its pointer must not carry
    // over into the next test.
    ~PrefsTest() override { PreferenceStore::setCurrent(nullptr); }
};

TEST_F(PrefsTest, ForwardsToTheCurrentStore) {
    PreferenceStore store;
    ASSERT_TRUE(store.open(storePath()));
    PreferenceStore::setCurrent(&store);

    Prefs::setInt("Coins", 30);
    Prefs::setFloat("Volume", 0.5f);
    Prefs::setString("Name", "Ace");
    Prefs::setInt("Gone", 1);
    Prefs::deleteKey("Gone");
    EXPECT_EQ(store.getInt("Coins", 0), 30);
    EXPECT_EQ(Prefs::getInt("Coins", 0), 30);
    EXPECT_EQ(Prefs::getFloat("Volume", 0), 0.5f);
    EXPECT_EQ(Prefs::getString("Name", ""), "Ace");
    // Name holds a string, so reading it as an int gives the default, 4, and logs nothing.
    EXPECT_EQ(Prefs::getInt("Name", 4), 4);
    EXPECT_TRUE(Prefs::hasKey("Coins"));
    EXPECT_FALSE(Prefs::hasKey("Gone"));

    Prefs::deleteAll();
    EXPECT_FALSE(store.hasKey("Coins"));
    EXPECT_EQ(Log::capture().lines().size(), 0u) << logText();
}

TEST_F(PrefsTest, WithoutAStoreReadsAnswerDefaultsAndEachWriteLogsOnce) {
    PreferenceStore::setCurrent(nullptr);
    EXPECT_EQ(Prefs::getInt("Coins", 12), 12);
    EXPECT_EQ(Prefs::getFloat("Volume", 0.75f), 0.75f);
    EXPECT_EQ(Prefs::getString("Name", "Ace"), "Ace");
    EXPECT_FALSE(Prefs::hasKey("Coins"));
    EXPECT_EQ(Log::capture().lines().size(), 0u) << "reads are not errors\n" << logText();

    Prefs::setInt("Coins", 1);
    Prefs::setFloat("Volume", 1);
    Prefs::setString("Name", "x");
    Prefs::deleteKey("Coins");
    Prefs::deleteAll();
    ASSERT_EQ(Log::capture().lines().size(), 5u) << logText();
    EXPECT_EQ(Log::capture().count("\"Coins\""), 2u) << logText();
    EXPECT_EQ(Prefs::getInt("Coins", 12), 12);
}

}  // namespace
}  // namespace platform
