/*
 * Loads inactive image, effect and star objects tied by id to a VictoryEffectsController, then
 * checks which of them playStarEffects() activates and that hideEffects() leaves them all
 * inactive.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/kits/effects/VictoryEffectsController.h"
#include "platform/ui/ModelFixture.h"

namespace platform {
namespace {

using VictoryEffectsTest = testing::ModelFixture;

TEST_F(VictoryEffectsTest, ShowTheSelectionsAndTheStarsWon) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "img0", "name": "Img0", "active": false}, {"id": "img1", "name": "Img1", "active": false},
        {"id": "fx0", "name": "Fx0", "active": false}, {"id": "bg0", "name": "Bg0", "active": false},
        {"id": "s1", "name": "S1", "active": false}, {"id": "s2", "name": "S2", "active": false},
        {"id": "s3", "name": "S3", "active": false},
        {"id": "vfx", "name": "Vfx", "components": [{"type": "VictoryEffectsController", "currentStarImage": 1,
            "starImages": ["img0", "img1"], "starEffects": ["fx0"], "bgEffects": ["bg0"],
            "stars": ["s1", "s2", "s3"]}]}
    ]})"))
        << logText();
    VictoryEffectsController& effects = component<VictoryEffectsController>("vfx");
    // The scene sets the image index but not the star count, so the count is given here, before
    // playing.
    effects.currentStars = 2;
    effects.playStarEffects();
    EXPECT_TRUE(effects.playing);
    // currentStarImage 1 picks the second entry of starImages, so img1 shows and img0 does not.
    // Two stars won light s1 and s2 and leave s3 off.
    const std::vector<std::pair<const char*, bool>> shown{{"img0", false}, {"img1", true}, {"fx0", true},
                                                          {"bg0", true},   {"s1", true},   {"s2", true},
                                                          {"s3", false}};
    for (const auto& [id, active] : shown) {
        EXPECT_EQ(object(id).activeSelf(), active) << id;
    }
    effects.hideEffects();
    EXPECT_FALSE(effects.playing);
    // Goes over the whole list again, so img0 and s3, which were not shown, must still be inactive
    // as well.
    for (const auto& entry : shown) {
        EXPECT_FALSE(object(entry.first).activeSelf()) << entry.first;
    }
}

}  // namespace
}  // namespace platform
