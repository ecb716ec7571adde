/*
 * Loads scenes with one radar and several markers and compares the blips it reads out with
 * positions worked out by hand. A blip gives the marker's place relative to the player's position
 * and facing, so the expected numbers are turned, not plain world offsets.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/kits/radar/Radar.h"
#include "platform/kits/radar/RadarMarker.h"
#include "platform/ui/ModelFixture.h"

namespace platform {
namespace {

class RadarTest : public testing::ModelFixture {};

// The player at (10, 0, 10) faces +x: what lies further along +x is ahead, what lies towards -z is on the
// right.
TEST_F(RadarTest, ActiveMarkersInRangeAreReadOutAsThePlayerFaces) {
    // tooFar lies 60 away against a range of 50. The last two are only 2 away, so it is the
    // switched-off marker and the inactive object that keep them out; the player's own marker is
    // not read out either.
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "radar", "components": [{"type": "Radar", "player": "player", "range": 50}]},
        {"id": "player", "transform": {"position": [10, 0, 10], "rotation": [0, 90, 0]},
            "components": [{"type": "RadarMarker"}]},
        {"id": "ahead", "transform": {"position": [30, 4, 10]}, "components": [{"type": "RadarMarker", "icon": "hostage"}]},
        {"id": "right", "transform": {"position": [10, 0, -20]}, "components": [{"type": "RadarMarker"}]},
        {"id": "tooFar", "transform": {"position": [70, 0, 10]}, "components": [{"type": "RadarMarker"}]},
        {"id": "collected", "transform": {"position": [12, 0, 10]},
            "components": [{"type": "RadarMarker", "markerActive": false}]},
        {"id": "hidden", "active": false, "transform": {"position": [12, 0, 10]}, "components": [{"type": "RadarMarker"}]}
    ]})"))
        << logText();
    engine().runFrame(1.0 / 60);
    const Radar& radar = component<Radar>("radar");
    EXPECT_NEAR(radar.playerFacing(), 90, 1e-3f);

    std::map<std::string, RadarBlip> seen;
    for (const RadarBlip& blip : radar.readOut()) {
        seen[blip.target.get()->id()] = blip;
    }
    ASSERT_EQ(seen.size(), 2u);
    // Checked before the map is indexed, since operator[] would add an empty blip for a missing
    // id.
    ASSERT_TRUE(seen.contains("ahead") && seen.contains("right"));
    const RadarBlip& ahead = seen["ahead"];
    // At yaw 90 a world offset (dx, dy, dz) reads as (-dz, dy, dx): (20, 4, 0) becomes (0, 4, 20),
    // and (0, 0, -30) becomes (30, 0, 0). The distance leaves out the height, or it would be about
    // 20.4.
    EXPECT_NEAR(ahead.relative.x, 0, 1e-3f);
    EXPECT_NEAR(ahead.relative.y, 4, 1e-3f);
    EXPECT_NEAR(ahead.relative.z, 20, 1e-3f);
    EXPECT_NEAR(ahead.distance, 20, 1e-3f);
    EXPECT_EQ(ahead.icon, "hostage");
    const RadarBlip& right = seen["right"];
    EXPECT_NEAR(right.relative.x, 30, 1e-3f);
    EXPECT_NEAR(right.relative.z, 0, 1e-3f);

    // Going out of range is by the ground distance; a marker switched off drops out at once.
    component<Radar>("radar").range = 25;
    // ahead at 20 stays within 25 and right at 30 falls out. No frame runs in between, so
    // readOut() works from the current values.
    EXPECT_EQ(radar.readOut().size(), 1u);
    component<RadarMarker>("ahead").setMarkerActive(false);
    EXPECT_TRUE(radar.readOut().empty());
}

TEST_F(RadarTest, WithoutAPlayerThereIsNothingToShow) {
    ASSERT_TRUE(loadScene(R"({"objects": [{"id": "radar", "components": [{"type": "Radar"}]},
        {"id": "marked", "components": [{"type": "RadarMarker"}]}]})"));
    engine().runFrame(1.0 / 60);
    EXPECT_TRUE(component<Radar>("radar").readOut().empty());
}

}  // namespace
}  // namespace platform
