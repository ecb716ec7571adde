#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/PlatformServices.h"

namespace platform {
namespace {

// A service that notes when it is reset and polled, against the frame calls around it. A reset starts the
// notes afresh, so that they never outgrow one test; polls are noted only while a test of this file runs.
std::vector<std::string>& notes() {
    static std::vector<std::string> all;
    return all;
}
bool noting = false;

const bool probeService =
    PlatformServices::add({"probe",
                           [] {
                               notes() = {"reset"};
                               noting = false;
                           },
                           [] {
                               if (noting) {
                                   notes().push_back("poll " + std::to_string(Time::frameCount()));
                               }
                           }});

class Updater : public Behaviour {
  public:
    void update() override { notes().push_back("update " + std::to_string(Time::frameCount())); }
};

class PlatformServicesTest : public testing::EngineFixture {};

TEST_F(PlatformServicesTest, EachEngineResetsTheServicesAndEachFramePollsThemBeforeTheBehaviours) {
    EXPECT_EQ(notes(), std::vector<std::string>{"reset"}) << "the fixture's engine has just been made";

    notes().clear();
    noting = true;
    world().create("updater").addComponent<Updater>();
    runFrames(2);
    EXPECT_EQ(notes(), (std::vector<std::string>{"poll 1", "update 1", "poll 2", "update 2"}));
}

}  // namespace
}  // namespace platform
