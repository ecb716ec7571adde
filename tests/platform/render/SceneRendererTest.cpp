/*
 * Draws small scenes with the renderer into an offscreen framebuffer and judges them by pixels and
 * by the counts in its statistics. The fixture makes the GL target first, then a camera and plain
 * settings in its world; tests add shapes, draw, and read back single pixels or the whole picture.
 * The pixels hold what the last draw left, so a change to a shape, the camera or the settings
 * shows only after another draw. Where the GL target cannot be had, the tests are skipped instead
 * of failing.
 */
#include "platform/render/SceneRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/ModelFixture.h"
#include "support/OffscreenGl.h"

namespace platform {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// Draws the scene into an offscreen framebuffer through a camera at the origin looking along +z.
class SceneRendererTest : public testing::ModelFixture {
  protected:
    // GTEST_SKIP returns from here and the test body does not run, but TearDown still does, with
    // camera_ and settings_ left null.
    void SetUp() override {
        gl_ = std::make_unique<testing::OffscreenGl>(kWidth, kHeight);
        if (!gl_->ready()) {
            GTEST_SKIP() << gl_->why();
        }
        GameObject& eye = world().create("eye");
        eye.setTag("MainCamera");
        camera_ = &eye.addComponent<Camera>();
        // No fog unless a test asks, so that colours are the shapes' own.
        settings_ = &world().create("air").addComponent<RenderSettings>();
        settings_->fog = false;
        // On a black background a red value of 0 means that no red shape covers the pixel.
        settings_->backgroundColor = {0, 0, 0, 1};
    }

    // GL objects can be deleted only while their context exists, so the renderer lets go of them
    // while gl_ is still alive.
    void TearDown() override { renderer_.release(); }

    // The size is left at its default. The returned component belongs to its object and ends with
    // it; callers use the reference to set the size or emissive before they draw.
    MeshRenderer& shape(const std::string& name, Vector3 position, Color color, std::string mesh = "box") {
        GameObject& object = world().create(name);
        object.transform().setPosition(position);
        auto& renderer = object.addComponent<MeshRenderer>();
        renderer.shape = std::move(mesh);
        renderer.color = color;
        return renderer;
    }

    void draw() { renderer_.draw(*camera_, kWidth, kHeight); }

    // The pixel (160, 90) lies on the camera's line of sight, so a shape at (0, 0, z) in front of
    // the eye covers it.
    testing::OffscreenGl::Pixel centre() const { return gl_->pixel(kWidth / 2, kHeight / 2); }

    // Pixels whose red stands well above green and blue.
    int redPixels() const {
        // Four bytes make a pixel, red first, hence the step of 4. The thresholds are those of
        // RedDominant.
        const auto pixels = gl_->read();
        int count = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            count += pixels[i] > 100 && pixels[i + 1] < 60 && pixels[i + 2] < 60 ? 1 : 0;
        }
        return count;
    }

    // Does nothing unless the environment names a directory, so ordinary runs write no files.
    void save(const std::string& file) const {
        const char* directory = std::getenv("STRIKEFORCE_SHOT_DIR");
        if (directory == nullptr) {
            return;
        }
        const auto pixels = gl_->read();
        // GL hands over rows from the bottom up and PNG stores them from the top down, hence the
        // flip. The last argument of the write is the length of a row in bytes, 320 * 4 = 1280.
        stbi_flip_vertically_on_write(1);
        const std::string path = (std::filesystem::path(directory) / file).string();
        EXPECT_NE(stbi_write_png(path.c_str(), kWidth, kHeight, 4, pixels.data(), kWidth * 4), 0) << path;
    }

    // Declared before renderer_ and so destroyed after it, as members go in reverse order.
    std::unique_ptr<testing::OffscreenGl> gl_;
    SceneRenderer renderer_;
    Camera* camera_ = nullptr;
    RenderSettings* settings_ = nullptr;
};

// The channels run from 0 to 255. The thresholds are loose so that a shaded red passes as well as
// a full one, while white and the black background do not.
MATCHER(RedDominant, "") {
    return arg.r > 100 && arg.g < 60 && arg.b < 60;
}

TEST_F(SceneRendererTest, ABoxInFrontColoursTheCentreAndOneBehindDoesNot) {
    struct Case {
        float z;
        bool seen;
    };
    for (const Case& c : {Case{5, true}, Case{-5, false}}) {
        SCOPED_TRACE(c.z);
        MeshRenderer& box = shape("box", {0, 0, c.z}, {1, 0, 0, 1});
        draw();
        const auto pixel = centre();
        if (c.seen) {
            EXPECT_THAT(pixel, RedDominant()) << pixel.r << " " << pixel.g << " " << pixel.b;
        } else {
            EXPECT_EQ(pixel.r, 0) << "the sky shows behind the eye";
        }
        // The count is 1 for the box behind the eye too: it is gathered like the other, though
        // none of it reaches the screen.
        EXPECT_EQ(renderer_.stats().instances, 1u);
        world().destroyImmediate(box.gameObject());
    }
}

// The light falls straight on the face the camera sees, so that face gets 0.2 + 0.5 = 0.7 of its
// colour: about 178 in red and 89 in green. An emissive shape takes neither term and shows its
// plain colour, 255 and 127.5.
TEST_F(SceneRendererTest, EmissiveShapesShowTheirOwnColourAndLitOnesAreShaded) {
    settings_->ambientColor = {0.2f, 0.2f, 0.2f, 1};
    settings_->lightColor = {0.5f, 0.5f, 0.5f, 1};
    settings_->lightDirection = {0, 0, 1};  // onto the face the camera sees
    MeshRenderer& box = shape("box", {0, 0, 5}, {1, 0.5f, 0, 1});
    draw();
    auto lit = centre();
    EXPECT_NEAR(lit.r, 0.7 * 255, 3) << "ambient plus the light straight on";
    EXPECT_NEAR(lit.g, 0.35 * 255, 3);
    box.emissive = true;
    draw();
    auto own = centre();
    EXPECT_NEAR(own.r, 255, 1);
    EXPECT_NEAR(own.g, 128, 2);
}

// A negative scale on one axis reverses the winding of the triangles. If face culling did not
// allow for that, the near faces would be dropped and the far ones seen from inside, where this
// light does not reach.
TEST_F(SceneRendererTest, AMirroredShapeStillShowsItsLitOutside) {
    settings_->ambientColor = {0.2f, 0.2f, 0.2f, 1};
    settings_->lightDirection = {0, 0, 1};
    for (const char* mesh : {"box", "cylinder", "capsule"}) {
        SCOPED_TRACE(mesh);
        MeshRenderer& shown = shape(mesh, {0, 0, 5}, {1, 0, 0, 1}, mesh);
        shown.transform().setEulerAngles({90, 0, 0});  // an end cap towards the camera
        draw();
        const int plain = centre().r;
        shown.transform().setLocalScale({-1, 1, 1});
        draw();
        // Without this check two equally dark pictures would pass the comparison below.
        EXPECT_GT(plain, 200) << "lit straight on";
        EXPECT_NEAR(centre().r, plain, 2) << "not its far side, turned away from the light";
        world().destroyImmediate(shown.gameObject());
    }
}

TEST_F(SceneRendererTest, ANarrowerFieldOfViewShowsTheBoxLarger) {
    // A depth of 0.01 keeps the box's sides from adding pixels. It must also stay whole in the
    // narrow view, or the ratio would drop: at a distance of 10 half of 30 degrees spans 10 * tan
    // 15° = 2.68, against the box's half side of 1.5.
    shape("box", {0, 0, 10}, {1, 0, 0, 1}).size = {3, 3, 0.01f};
    camera_->fieldOfView = 60;
    draw();
    const int wide = redPixels();
    camera_->fieldOfView = 30;
    draw();
    const int narrow = redPixels();
    ASSERT_GT(wide, 0);
    // The box's width on screen goes with 1 / tan(fov / 2): its area grows by about (tan 30° / tan 15°)².
    EXPECT_NEAR(static_cast<double>(narrow) / wide, 4.64, 0.3) << wide << " then " << narrow;
}

TEST_F(SceneRendererTest, AThousandBoxesAndEveryKindOfShapeTakeAFewDrawCalls) {
    for (int i = 0; i < 1000; ++i) {
        // The remainder gives the column and the integer division the row: i = 999 stands at x =
        // 19, z = 29.
        shape("crate", {static_cast<float>(i % 40) - 20, -2, 5 + static_cast<float>(i / 40)},
              {0.5f, 0.4f, 0.3f, 1});
    }
    for (const char* mesh : {"sphere", "capsule", "cylinder", "plane"}) {
        shape(mesh, {0, 1, 8}, {0.2f, 0.6f, 0.2f, 1}, mesh);
        shape(mesh, {0, 1, 8}, {0.2f, 0.6f, 0.2f, 0.5f}, mesh);
    }
    auto& tracer = world().create("tracer").addComponent<LineRenderer>();
    tracer.start = {-1, 0, 4};
    tracer.end = {1, 0, 6};
    draw();
    const SceneRenderStats& stats = renderer_.stats();
    // Each kind of shape is there once solid and once see-through, which makes 2 * 6 = 12
    // instances; with the crates and the line that is 1013.
    EXPECT_EQ(stats.instances, 1000u + 2 * (1 + 3 + 1 + 1) + 1) << "a capsule is three instances";
    EXPECT_LE(stats.drawCalls, 64);
    // Calls go by mesh and by solid or see-through, not by object. Capsules ride in the sphere and
    // cylinder batches, so they add instances but no calls: 4 + 3 + 1 = 8.
    EXPECT_EQ(stats.drawCalls, 4 + 3 + 1)
        << "solid box, sphere, cylinder and plane, the see-through ones but "
           "the box, and the lines";
    EXPECT_GT(stats.cpuMilliseconds, 0);
}

// The fogged share is (distance - 10) / 100, held between 0 and 1: 5 gives 0, 60 gives 0.5, and
// 200 gives 1.9, held at 1. The face seen is half a unit nearer than the box's centre, which
// shifts the middle case by about 1 in 255, within the tolerance of 4.
TEST_F(SceneRendererTest, FogTurnsDistantShapesTowardItsColour) {
    settings_->fog = true;
    settings_->fogColor = {0, 0, 1, 1};
    settings_->fogStart = 10;
    settings_->fogEnd = 110;
    MeshRenderer& box = shape("box", {0, 0, 5}, {1, 0, 0, 1});
    // Emissive keeps the light out of the result, so that fog alone changes the colour.
    box.emissive = true;
    struct Case {
        float z;
        double fogged;  // how far toward the fog colour
    };
    for (const Case& c : {Case{5, 0}, Case{60, 0.5}, Case{200, 1}}) {
        SCOPED_TRACE(c.z);
        box.transform().setPosition({0, 0, c.z});
        // Growing with distance keeps the box equally large on screen; at z = 60 it is 12 wide.
        box.transform().setLocalScale({c.z / 5, c.z / 5, 1});
        draw();
        const auto pixel = centre();
        EXPECT_NEAR(pixel.r, (1 - c.fogged) * 255, 4);
        EXPECT_NEAR(pixel.b, c.fogged * 255, 4);
    }
}

TEST_F(SceneRendererTest, WideGroundIsFoggedByTheDistanceOfEachPointNotOfItsCorners) {
    settings_->fog = true;
    settings_->fogColor = {0, 0, 1, 1};
    settings_->fogStart = 10;
    settings_->fogEnd = 110;
    // The eye is 2 above the ground and looks down at 45 degrees, so its ray is 2 / sin 45° = 2.83
    // long, well short of fogStart. The corners lie some 707 away, past fogEnd; fog worked out
    // there and interpolated would turn the centre blue.
    shape("ground", {0, -2, 0}, {1, 0, 0, 1}, "plane").size = {1000, 1, 1000};
    camera_->transform().setEulerAngles({45, 0, 0});  // the centre meets the ground about 3 m away
    draw();
    const auto pixel = centre();
    // The ground is lit, not emissive, so its red is held to 150 and not to 255.
    EXPECT_GT(pixel.r, 150) << pixel.r << " " << pixel.g << " " << pixel.b;
    EXPECT_LT(pixel.b, 5) << "not the fog of corners 700 m away";
}

TEST_F(SceneRendererTest, AnInactiveOrDisabledShapeIsNotDrawn) {
    MeshRenderer& box = shape("box", {0, 0, 5}, {1, 0, 0, 1});
    box.gameObject().setActive(false);
    draw();
    EXPECT_EQ(centre().r, 0);
    EXPECT_EQ(renderer_.stats().instances, 0u);
    // The object is active again before the component is disabled, so each of the two switches is
    // seen to hide the box by itself.
    box.gameObject().setActive(true);
    box.setEnabled(false);
    draw();
    EXPECT_EQ(centre().r, 0);
    box.setEnabled(true);
    draw();
    EXPECT_THAT(centre(), RedDominant());
}

TEST_F(SceneRendererTest, AMeshNameWithNoMeshIsReportedOnceAndDrawnAsABox) {
    shape("crate", {0, 0, 5}, {1, 0, 0, 1}, "helicopterBody");
    draw();
    draw();
    EXPECT_THAT(centre(), RedDominant());
    EXPECT_EQ(logged("helicopterBody"), 1u) << logText();
}

// Half blue over full red leaves 127.5 in each channel; opaque glass would leave no red. At alpha
// 0 the glass is left out altogether.
TEST_F(SceneRendererTest, SeeThroughShapesBlendOverWhatIsBehind) {
    shape("wall", {0, 0, 10}, {1, 0, 0, 1}).emissive = true;
    MeshRenderer& glass = shape("glass", {0, 0, 5}, {0, 0, 1, 0.5f});
    glass.emissive = true;
    draw();
    const auto pixel = centre();
    EXPECT_NEAR(pixel.r, 128, 3);
    EXPECT_NEAR(pixel.b, 128, 3);
    glass.color.a = 0;
    draw();
    EXPECT_NEAR(centre().r, 255, 1) << "a fully faded shape is gone";
}

TEST_F(SceneRendererTest, ALineIsABandFacingTheCamera) {
    auto& tracer = world().create("tracer").addComponent<LineRenderer>();
    tracer.start = {-3, 0, 5};
    tracer.end = {3, 0, 5};
    tracer.width = 0.2f;
    tracer.color = {1, 0, 0, 1};
    draw();
    EXPECT_THAT(centre(), RedDominant());
    EXPECT_EQ(gl_->pixel(kWidth / 2, kHeight / 4).r, 0) << "the band is thin";
    // Seen end on, along its own length, it still shows.
    tracer.start = {0, 0, 3};
    // The line now runs almost along the line of sight. The two directions are nearly parallel, so
    // the band's sideways direction is close to undefined, yet the band must keep its width.
    tracer.end = {0.01f, 0.01f, 9};
    draw();
    EXPECT_THAT(centre(), RedDominant());
}

// A yard of every kind of shape under the default light and fog, saved when a directory is named.
TEST_F(SceneRendererTest, TheYardDrawsEveryShapeLitAndFogged) {
    // From here the default light and fog apply. settings_ must not be used any more in this test,
    // as its object is gone.
    world().destroyImmediate(settings_->gameObject());
    camera_->transform().setPosition({0, 2, -6});
    camera_->transform().setEulerAngles({12, 0, 0});
    shape("ground", {0, 0, 20}, {0.35f, 0.45f, 0.3f, 1}, "plane").size = {80, 1, 80};
    shape("crate", {-3, 0.5f, 2}, {0.6f, 0.45f, 0.3f, 1});
    shape("ball", {-1, 0.5f, 2}, {0.8f, 0.2f, 0.2f, 1}, "sphere");
    shape("soldier", {1, 1, 2}, {0.3f, 0.4f, 0.25f, 1}, "capsule");
    shape("barrel", {3, 0.6f, 2}, {0.2f, 0.3f, 0.6f, 1}, "cylinder").size = {0.8f, 1.2f, 0.8f};
    shape("flash", {0, 1.5f, 0}, {1, 0.8f, 0.3f, 1}, "sphere").emissive = true;
    shape("smoke", {2, 1.5f, 4}, {0.9f, 0.9f, 0.9f, 0.4f}, "sphere").size = {2, 2, 2};
    // The boxes recede from z = 60 to 330 while x runs from -27 to 27, so each stands at a
    // different distance in the fog.
    for (int i = 0; i < 10; ++i) {
        shape("far", {static_cast<float>(i * 6 - 27), 2, 60 + static_cast<float>(i * 30)},
              {0.5f, 0.5f, 0.5f, 1})
            .size = {4, 4, 4};
    }
    auto& tracer = world().create("tracer").addComponent<LineRenderer>();
    tracer.start = {0.3f, 1.2f, -2};
    tracer.end = {-2, 0.8f, 14};
    tracer.width = 0.08f;
    renderer_.draw(*camera_, kWidth, kHeight);
    save("yard.png");
    const RenderSettings& defaults = RenderSettings::current();
    // pixel counts its rows from the top: (2, 2) is sky, and kHeight - 3 below is ground.
    const auto sky = gl_->pixel(2, 2);
    EXPECT_NEAR(sky.b, defaults.backgroundColor.b * 255, 2);
    const auto ground = gl_->pixel(kWidth / 2, kHeight - 3);
    EXPECT_GT(ground.g, ground.r) << "the ground is seen at the bottom";
    // The flash shares the solid sphere batch although it is emissive, and the capsule needs no
    // call of its own; the smoke alone makes the see-through call.
    EXPECT_EQ(renderer_.stats().drawCalls, 6) << "box, sphere, cylinder, plane, see-through sphere, lines";
}

}  // namespace
}  // namespace platform
