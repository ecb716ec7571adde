/*
 * Breaks a tank into pieces, first through the shattering service directly and then through an
 * exploder that uses it, and checks the pieces, the sound, the marker and the event. The service
 * is reached through MeshExploder::current(), so a scene must contain one for pieces to appear;
 * the last test leaves it out to check the fallback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/radar/RadarMarker.h"
#include "platform/kits/shatter/ExploderObject.h"
#include "platform/kits/shatter/MeshExploder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/ModelFixture.h"

namespace platform {
namespace {

class ShatterKitTest : public testing::ModelFixture {
  protected:
    // The clip list is shared static state: it is reset after the file is written, and again in
    // the destructor so that it does not carry over to the next test.
    ShatterKitTest() {
        writeFile("data/audioclips.json", R"({"clips": {"Crash": 1.5}})");
        AudioClip::reset();
    }
    ~ShatterKitTest() override { AudioClip::reset(); }

    // Pieces take their name from the broken object, so this finds them only when that object is
    // named Tank, as start() names it.
    std::vector<GameObject*> fragments() {
        std::vector<GameObject*> found;
        for (const auto& each : world().objects()) {
            if (each->name() == "Tank fragment" && !each->markedForDestruction()) {
                found.push_back(each.get());
            }
        }
        return found;
    }

    void start(std::string_view tankComponents) {
        ASSERT_TRUE(loadScene(R"({"objects": [
            {"id": "service", "components": [{"type": "MeshExploder", "fragmentsPerAxis": 2,
                "fragmentLifetime": 2, "fragmentSpeed": 5}]},
            {"id": "tank", "name": "Tank", "transform": {"position": [0, 5, 0]}, "components": [)" +
                              std::string(tankComponents) + R"(]}]})"))
            << logText();
        engine().runFrame(1.0 / 60);
    }
};

TEST_F(ShatterKitTest, AnObjectBreaksIntoColouredPiecesThatFlyOutAndAreCleared) {
    start(R"({"type": "BoxCollider", "size": [4, 2, 6]},
        {"type": "MeshRenderer", "color": [0.3, 0.4, 0.2, 1]})");
    ASSERT_EQ(MeshExploder::current(), &component<MeshExploder>("service"));
    // Two fragments per axis give 2 * 2 * 2 = 8 pieces, each half the box along every axis: (4, 2,
    // 6) becomes (2, 1, 3).
    EXPECT_EQ(MeshExploder::current()->shatter(object("tank")), 8u);
    EXPECT_FALSE(component<MeshRenderer>("tank").enabled());
    EXPECT_FALSE(component<BoxCollider>("tank").enabled());

    const auto pieces = fragments();
    ASSERT_EQ(pieces.size(), 8u);
    for (GameObject* piece : pieces) {
        const auto* look = piece->getComponent<MeshRenderer>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->color, (Color{0.3f, 0.4f, 0.2f, 1}));
        EXPECT_EQ(look->size, (Vector3{2, 1, 3})) << "an eighth of the box";
        // The offset from the tank's centre; a positive dot product with the velocity means the
        // piece is moving away from it.
        const Vector3 outwards = piece->transform().position() - Vector3{0, 5, 0};
        EXPECT_GT(piece->getComponent<Rigidbody>()->velocity().dot(outwards), 0);
    }
    // The fragments live 2 seconds, so they are checked at 1.9 and again at 2.1. The hidden tank
    // lasts as long as they do.
    runFor(1.9);
    EXPECT_EQ(fragments().size(), 8u);
    EXPECT_NE(find("tank"), nullptr) << "hidden, not yet gone";
    runFor(0.2);
    EXPECT_TRUE(fragments().empty());
    EXPECT_EQ(find("tank"), nullptr);
}

TEST_F(ShatterKitTest, AnExploderGoesOffOnceWithItsSoundItsMarkerOutAndTheSceneTold) {
    start(R"({"type": "ExploderObject", "brokenClip": "Crash"}, {"type": "RadarMarker"},
        {"type": "BoxCollider"}, {"type": "MeshRenderer"})");
    auto& exploder = component<ExploderObject>("tank");
    int told = 0;
    exploder.onExploded.addListener([&told] { ++told; });
    // The scene lists no AudioSource, so the exploder must have added this one itself.
    const auto* source = object("tank").getComponent<AudioSource>();
    ASSERT_NE(source, nullptr) << "added before the first frame";
    EXPECT_FALSE(source->isPlaying());

    exploder.explode();
    // The second call must do nothing: told stays at 1, and there are 8 fragments rather than 16.
    exploder.explode();
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(component<RadarMarker>("tank").markerActive);
    EXPECT_EQ(fragments().size(), 8u);
}

TEST_F(ShatterKitTest, WithoutAShatteringServiceTheExploderIsRemovedWholeAndStillCounts) {
    ASSERT_TRUE(loadScene(R"({"objects": [{"id": "tank", "components": [{"type": "ExploderObject"},
        {"type": "MeshRenderer"}]}]})"))
        << logText();
    engine().runFrame(1.0 / 60);
    int told = 0;
    component<ExploderObject>("tank").onExploded.addListener([&told] { ++told; });
    component<ExploderObject>("tank").explode();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(logged("no shattering service"), 1u);
    // The exploder is still in the world after explode() returns; this frame lets its removal take
    // effect.
    engine().runFrame(1.0 / 60);
    EXPECT_EQ(find("tank"), nullptr);
}

}  // namespace
}  // namespace platform
