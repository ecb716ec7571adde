/*
 * Checks that the documents can be collected only after the last kill, count a single time and
 * vanish about a second later together with their arrow. walkIn and walkOut trigger the entries,
 * and playonce marks that the collecting is done.
 */
#include <gtest/gtest.h>

#include "missions/MissionObjectFixture.h"
#include "missions/secretbook.h"
#include "platform/kits/radar/RadarMarker.h"

namespace missions::testing {
namespace {

using namespace platform;

class secretbookTest : public MissionObjectFixture {};

TEST_F(secretbookTest, CollectedAfterTheLastKillTheyCountOnceAndGoASecondLater) {
    GameObject& documents = play("secretDocuments");
    const ObjectRef kept(documents);
    // Fetched while the component still exists, since the arrow is checked after the documents
    // have gone.
    const ObjectRef arrow = documents.getComponent<secretbook>()->PointingArrow;
    auto& source = *documents.getComponent<AudioSource>();
    walkIn();  // too early: the buzzer sounds
    walkOut();
    killEnemies();
    walkIn();
    EXPECT_EQ(sounding(source), "BookPick") << "the buzzer stopped, the pick-up sound once";
    EXPECT_TRUE(documents.getComponent<secretbook>()->playonce);
    EXPECT_EQ(counter().TaskLeft, 1);
    EXPECT_FALSE(documents.getComponent<RadarMarker>()->markerActive);

    // Still there within the second, and reached again: nothing more is counted.
    walkOut();
    walkIn();
    runFor(0.8);
    ASSERT_TRUE(kept);
    EXPECT_EQ(counter().TaskLeft, 1);
    runFor(0.2);
    EXPECT_TRUE(kept.empty());
    EXPECT_TRUE(arrow.empty());
    EXPECT_EQ(counter().TaskLeft, 1);
}

TEST_F(secretbookTest, TheLastTaskHidesThePanel) {
    play("secretDocuments");
    // Both numbers are set so that this pick-up is the last task, and the panel is shown by hand
    // so that its hiding can be seen.
    counter().TaskTotal = counter().TaskLeft = 1;
    killEnemies();
    object("notePanel").setActive(true);
    walkIn();
    EXPECT_EQ(counter().TaskLeft, 0);
    EXPECT_FALSE(panelShown());
}

}  // namespace
}  // namespace missions::testing
