/*
 * Fills a preference store, closes it and checks that a second one opened on the same file lists
 * the same typed entries in key order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/prefs/PreferenceStore.h"
#include "support/TemporaryDirectory.h"

namespace platform {
namespace {

TEST(PreferenceStoreContentsTest, ListsEveryKeyWithItsTypedValueSortedByKeyAsReopenedFromTheFile) {
    testing::TemporaryDirectory directory{"prefs-contents"};
    {
        // The inner scope destroys this store before the file is opened again.
        PreferenceStore store;
        ASSERT_TRUE(store.open(directory / "prefs.db"));
        EXPECT_TRUE(store.contents().empty());
        // Keys go in unsorted, so the order b, a, c must not survive.
        store.setString("b", "two words");
        store.setFloat("a", 2.5f);
        store.setInt("c", 3);
        store.setInt("gone", 1);
        store.deleteKey("gone");
        // A key set again with another type holds only the last.
        store.setFloat("c", 0.25f);
    }
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.open(directory / "prefs.db"));
    EXPECT_EQ(reopened.contents(), (std::vector<PreferenceStore::Entry>{
                                       {"a", 2.5f}, {"b", std::string("two words")}, {"c", 0.25f}}));
}

}  // namespace
}  // namespace platform
