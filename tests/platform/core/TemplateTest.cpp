#include <set>
#include <string>

#include "EngineFixture.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

class TemplateProbe : public Behaviour {
  public:
    Ref<GameObject> fuse;
    Ref<TemplateProbe> partner;
    bool awoken = false;
    void awake() override { awoken = true; }
};

REGISTER_TYPE(TemplateProbe) {
    type.field("fuse", &TemplateProbe::fuse).field("partner", &TemplateProbe::partner);
}

class Templating : public testing::EngineFixture {
  protected:
    Templating() {
        writeTemplate("bomb", R"({"objects": [
            {"id": "bomb", "components": [{"type": "TemplateProbe", "fuse": "fuse", "partner": "fuse"}]},
            {"id": "fuse", "parent": "bomb", "transform": {"position": [0, 1, 0]},
             "components": [{"type": "TemplateProbe", "partner": "bomb"}]}
        ]})");
    }
    GameObject* make(Vector3 position, Quaternion rotation = Quaternion::identity(),
                     Transform* parent = nullptr) {
        return engine().templates().instantiate("bomb", position, rotation, parent);
    }
};

TEST_F(Templating, AnInstanceStandsWhereItIsPut) {
    GameObject* bomb = make({5, 0, -2}, Quaternion::euler({90, 0, 0}));
    ASSERT_NE(bomb, nullptr) << logText();
    EXPECT_EQ(bomb->transform().position(), (Vector3{5, 0, -2}));
    EXPECT_LT(angleBetween(bomb->transform().rotation(), Quaternion::euler({90, 0, 0})), 0.01f);
    // The child keeps its place relative to the root: one unit up, pitched 90 degrees, is one unit forward.
    const Vector3 fuse = bomb->transform().child(0).position();
    EXPECT_NEAR(fuse.x, 5, 1e-5f);
    EXPECT_NEAR(fuse.y, 0, 1e-5f);
    EXPECT_NEAR(fuse.z, -1, 1e-5f);
    EXPECT_TRUE(bomb->getComponent<TemplateProbe>()->awoken);
    EXPECT_EQ(logText(), "");
}

TEST_F(Templating, EachInstanceHasFreshIdsAndItsOwnReferences) {
    GameObject* first = make({0, 0, 0});
    GameObject* second = make({10, 0, 0});
    ASSERT_NE(first, nullptr) << logText();
    ASSERT_NE(second, nullptr) << logText();

    std::set<std::string> ids;
    for (const auto& object : world().objects()) {
        EXPECT_TRUE(ids.insert(object->id()).second) << "id " << object->id() << " twice";
    }
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(find(first->id()), first);
    EXPECT_EQ(find(second->id()), second);

    for (GameObject* bomb : {first, second}) {
        auto* root = bomb->getComponent<TemplateProbe>();
        GameObject& fuse = bomb->transform().child(0).gameObject();
        EXPECT_EQ(root->fuse.get(), &fuse) << "the reference stays within its instance";
        EXPECT_EQ(root->partner.get(), fuse.getComponent<TemplateProbe>());
        EXPECT_EQ(fuse.getComponent<TemplateProbe>()->partner.get(), root);
    }
}

TEST_F(Templating, InstanceIdsNeverMeetIdsOfObjectsMadeInCode) {
    std::set<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        ids.insert(world().create("bomb").id());
        GameObject* instance = make({0, 0, 0});
        ASSERT_NE(instance, nullptr) << logText();
        ids.insert(instance->id());
    }
    EXPECT_EQ(ids.size(), 6u) << ::testing::PrintToString(ids);
}

TEST_F(Templating, AnInstanceCanBeMadeUnderAParent) {
    GameObject& holder = world().create("holder");
    holder.transform().setPosition({0, 3, 0});
    GameObject* bomb = make({1, 3, 0}, Quaternion::identity(), &holder.transform());
    ASSERT_NE(bomb, nullptr) << logText();
    EXPECT_EQ(bomb->transform().parent(), &holder.transform());
    EXPECT_EQ(bomb->transform().localPosition(), (Vector3{1, 0, 0})) << "the position given is in the world";

    holder.setActive(false);
    GameObject* hidden = make({0, 0, 0}, Quaternion::identity(), &holder.transform());
    ASSERT_NE(hidden, nullptr) << logText();
    EXPECT_FALSE(hidden->activeInHierarchy());
    EXPECT_FALSE(hidden->getComponent<TemplateProbe>()->awoken)
        << "made under an inactive parent: not created yet";
}

TEST_F(Templating, ANameThatIsNoTemplateGivesOneLine) {
    for (const char* bad : {"../scenes/x", "", "absent"}) {
        clearLog();
        EXPECT_EQ(engine().templates().instantiate(bad, {}, {}), nullptr) << bad;
        EXPECT_EQ(logLines().size(), 1u) << bad << ":\n" << logText();
    }
    EXPECT_TRUE(world().objects().empty());
}

}  // namespace
}  // namespace platform
