/*
 * Checks how a template file becomes live objects: where an instance stands, which ids it gets,
 * where its references point and what is logged when something is wrong. The first fixture writes
 * a two-object template into the test's own asset directory and instantiates it directly; the
 * second adds a template whose objects place copies of the first through a component. Files must
 * be written before the template is first used. Many tests compare the log exactly, so an extra
 * line fails them just as a missing one does.
 */
#include <iterator>
#include <set>
#include <string>

#include "EngineFixture.h"
#include "platform/core/TemplateInstance.h"
#include "platform/core/Templates.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

// Holds one reference to an object and one to a component, so that both kinds of lookup are
// covered. In the JSON both are written as an object's id; for partner the behaviour of this type
// on that object is what ends up in the reference.
class TemplateProbe : public Behaviour {
  public:
    Ref<GameObject> fuse;
    Ref<TemplateProbe> partner;
    bool awoken = false;
    void awake() override { awoken = true; }
};

// These names are the keys used in the template JSON and, behind the type name, in settings such
// as "TemplateProbe.fuse". awoken is not registered, so a true value can come only from awake().
REGISTER_TYPE(TemplateProbe) {
    type.field("fuse", &TemplateProbe::fuse).field("partner", &TemplateProbe::partner);
}

class Templating : public testing::EngineFixture {
  protected:
    Templating() {
        // The two objects refer to each other, and the root names a child that comes later in the
        // list, so references can be resolved only when both objects exist.
        writeTemplate("bomb", R"({"objects": [
            {"id": "bomb", "components": [{"type": "TemplateProbe", "fuse": "fuse", "partner": "fuse"}]},
            {"id": "fuse", "parent": "bomb", "transform": {"position": [0, 1, 0]},
             "components": [{"type": "TemplateProbe", "partner": "bomb"}]}
        ]})");
    }
    // The position is in world space even when a parent is given; with no parent the instance
    // stands on its own.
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
    // The local offset (0, 1, 0) turned 90 degrees about x becomes (0, 0, 1), and added to (5, 0,
    // -2) that gives (5, 0, -1). The comparison has a tolerance because the rotation is rounded in
    // floating point.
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
    // insert() reports false in its second value for an id already present, so a duplicate is
    // named here rather than just showing up as a short count below.
    for (const auto& object : world().objects()) {
        EXPECT_TRUE(ids.insert(object->id()).second) << "id " << object->id() << " twice";
    }
    // Two instances of two objects each.
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(find(first->id()), first);
    EXPECT_EQ(find(second->id()), second);

    // Both instances come from the same ids in the file, so a lookup by the plain id could join
    // one instance to the other's objects. Comparing with the child of the same root rules that
    // out.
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
        // The object made in code bears the template root's own id as its name, and the two kinds
        // of creation alternate, which gives a clash every chance to appear. Three rounds of two
        // ids make the 6 expected below.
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
    // The holder stands at (0, 3, 0), so the world position (1, 3, 0) becomes the local position
    // (1, 0, 0).
    GameObject* bomb = make({1, 3, 0}, Quaternion::identity(), &holder.transform());
    ASSERT_NE(bomb, nullptr) << logText();
    EXPECT_EQ(bomb->transform().parent(), &holder.transform());
    EXPECT_EQ(bomb->transform().localPosition(), (Vector3{1, 0, 0})) << "the position given is in the world";

    // The instance is still made and returned under an inactive holder; just its awake() is held
    // back.
    holder.setActive(false);
    GameObject* hidden = make({0, 0, 0}, Quaternion::identity(), &holder.transform());
    ASSERT_NE(hidden, nullptr) << logText();
    EXPECT_FALSE(hidden->activeInHierarchy());
    EXPECT_FALSE(hidden->getComponent<TemplateProbe>()->awoken)
        << "made under an inactive parent: not created yet";
}

TEST_F(Templating, ANameThatIsNoTemplateGivesOneLine) {
    for (const char* bad : {"../scenes/x", "", "absent"}) {
        // Cleared for each name, so that the count of one line applies to this call alone.
        clearLog();
        EXPECT_EQ(engine().templates().instantiate(bad, {}, {}), nullptr) << bad;
        EXPECT_EQ(logLines().size(), 1u) << bad << ":\n" << logText();
    }
    // A failed call must not leave a half-made object behind.
    EXPECT_TRUE(world().objects().empty());
}

// A template that holds copies of another, one of them set apart by a setting that names an object outside
// the copy; the console's `Templates.instantiate` puts it into the world.
class TemplateInstances : public Templating {
  protected:
    // The base constructor has already written "bomb", which both spots use. spotA renames its
    // copy and redirects the fuse, while spotB leaves everything as the template has it. The
    // setting finds its target by the name "YardMarker", not by the id "marker".
    TemplateInstances() {
        writeTemplate("yard", R"({"objects": [
            {"id": "yard"},
            {"id": "marker", "name": "YardMarker", "parent": "yard"},
            {"id": "spotA", "parent": "yard", "transform": {"position": [3, 0, 0], "rotation": [0, 90, 0]},
             "components": [{"type": "TemplateInstance", "templateName": "bomb", "instanceName": "BombA",
                "settings": [{"field": "TemplateProbe.fuse", "value": "YardMarker"}]}]},
            {"id": "spotB", "parent": "yard", "transform": {"position": [-3, 0, 0]},
             "components": [{"type": "TemplateInstance", "templateName": "bomb"}]}
        ]})");
    }
};

TEST_F(TemplateInstances, EachCopyStandsAtItsPlaceAsItsChildWithItsOwnSettings) {
    // place() gives back the id of the new root, or an empty string when nothing was made.
    const std::string id = Templates::place("yard", {10, 0, 0});
    GameObject* yard = find(id);
    ASSERT_NE(yard, nullptr) << logText();
    EXPECT_EQ(yard->transform().position(), (Vector3{10, 0, 0}));

    GameObject* bombA = world().findByName("BombA");
    ASSERT_NE(bombA, nullptr) << logText();
    // Objects made together share the part of the id from '#' on. If the root were "yard#7", the
    // spot would be "spotA#7", so the root's suffix is enough to find its siblings.
    EXPECT_EQ(bombA->transform().parent(), &find("spotA" + id.substr(id.find('#')))->transform());
    // The yard at x = 10 plus the spot's offset of 3 gives 13; the yaw of 90 degrees comes from
    // the spot as well.
    EXPECT_NEAR(bombA->transform().position().x, 13, 1e-5f);
    EXPECT_NEAR(bombA->transform().eulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(bombA->getComponent<TemplateProbe>()->fuse.get(), world().findByName("YardMarker"));
    // The placing component stays on the spot and is not carried over to the copy.
    EXPECT_EQ(bombA->getComponent<TemplateInstance>(), nullptr);

    // The copy without settings keeps the template's own reference to its own fuse, and its own name.
    const auto& spotB = *find("spotB" + id.substr(id.find('#')))->getComponent<TemplateInstance>();
    GameObject* bombB = spotB.instance.get();
    ASSERT_NE(bombB, nullptr);
    // 10 - 3 = 7.
    EXPECT_NEAR(bombB->transform().position().x, 7, 1e-5f);
    EXPECT_EQ(bombB->getComponent<TemplateProbe>()->fuse.get(), &bombB->transform().child(0).gameObject());
    EXPECT_EQ(logText(), "");
}

TEST_F(TemplateInstances, WhatCannotBeSetIsSaidOnceAndTheCopyStands) {
    struct Case {
        const char* field;
        const char* value;
        const char* logged;
    };
    // The first three fail on the field: an unknown type, an unknown field of a known type, and a
    // type that exists but is not on the copy. The last names a real field but a value that
    // matches no object.
    const Case cases[] = {{"NoSuchType.fuse", "YardMarker", "names no field"},
                          {"TemplateProbe.noSuchField", "YardMarker", "names no field"},
                          {"TemplateInstance.templateName", "x", "names no field"},
                          {"TemplateProbe.fuse", "NoSuchObject", "refused"}};
    // With the target present, the first two cases can fail only because of their field.
    world().create("YardMarker");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.field);
        // A template is read once, so each case is a file of its own.
        const std::string name = "broken" + std::to_string(i);
        // The case's name, "broken0" for the first, serves as file name and as instanceName, so
        // the copy can be looked up by it at the end of the loop.
        writeTemplate(name, std::string(R"({"objects": [{"id": "spot", "components": [
            {"type": "TemplateInstance", "templateName": "bomb", "instanceName": ")") +
                                name + R"(", "settings": [{"field": ")" + c.field + R"(", "value": ")" +
                                c.value + R"("}]}]}]})");
        clearLog();
        ASSERT_NE(Templates::place(name, {}), "") << logText();
        EXPECT_EQ(logLines().size(), 1u) << logText();
        EXPECT_NE(logText().find(c.logged), std::string::npos) << logText();
        EXPECT_NE(world().findByName(name), nullptr) << "the copy is made all the same";
    }
}

// A template that holds a copy of itself, through another or directly, is placed once more and then no
// deeper, with one line.
TEST_F(TemplateInstances, ATemplateThatHoldsItselfStopsAtOneLineRatherThanForEver) {
    // The ring holds a link and the link holds a ring, so neither file refers to itself directly
    // and the loop shows only when the chain of placements is followed.
    writeTemplate("ring", R"({"objects": [{"id": "ring", "components": [
        {"type": "TemplateInstance", "templateName": "link"}]}]})");
    writeTemplate("link", R"({"objects": [{"id": "link", "components": [
        {"type": "TemplateInstance", "templateName": "ring"}]}]})");
    ASSERT_NE(Templates::place("ring", {}), "");
    std::size_t rings = 0;
    for (const auto& made : world().objects()) {
        // An instance's id begins with the id from the file followed by '#', so this counts the
        // ring objects made and leaves out the links.
        rings += made->id().starts_with("ring#") ? 1 : 0;
    }
    EXPECT_EQ(rings, 2u) << "the one placed, and the one its link holds";
    ASSERT_EQ(logLines().size(), 1u) << logText();
    EXPECT_NE(logText().find("would hold a copy of itself"), std::string::npos) << logText();
}

TEST_F(TemplateInstances, AnUnknownTemplateMakesNothingAndSaysSo) {
    writeTemplate("lonely", R"({"objects": [{"id": "spot", "components": [
        {"type": "TemplateInstance", "templateName": "noSuchTemplate"}]}]})");
    // The outer template is sound, so placing it succeeds and gives an id; the failure inside it
    // shows as an empty instance, a spot without children and a log line.
    GameObject* spot = find(Templates::place("lonely", {}));
    ASSERT_NE(spot, nullptr);
    EXPECT_TRUE(spot->getComponent<TemplateInstance>()->instance.empty());
    EXPECT_EQ(spot->transform().childCount(), 0u);
    EXPECT_NE(logText().find("noSuchTemplate"), std::string::npos) << logText();
    // Here the unknown name is the one being placed, so there is no root whose id could be
    // returned.
    EXPECT_EQ(Templates::place("noSuchTemplate", {}), "");
}

// A template that cannot be used says so once, naming its file and the object that places it, so that the
// line tells which of the template's users is left without its copy.
TEST_F(TemplateInstances, ATemplateThatCannotBeUsedNamesItsFileAndWhoPlacesIt) {
    struct Case {
        const char* name;
        const char* text;  // none: the file is missing
        const char* fault;
    };
    const Case cases[] = {
        {"missingSite", nullptr, "cannot be read"},
        {"damagedSite", R"({"objects": [{"id": "a"})", "not valid JSON"},
        {"wrongFieldSite",
         R"({"objects": [{"id": "a", "components": [{"type": "TemplateProbe", "fuse": 3}]}]})",
         "field \"fuse\""},
        {"emptySite", R"({"objects": []})", "has no objects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null text means that no file is written, which is the missing case itself.
        if (c.text != nullptr) {
            writeTemplate(c.name, c.text);
        }
        // Each case gets its own scene, such as "missingSiteScene", with one object that places
        // the template under test.
        writeScene(c.name + std::string("Scene"), std::string(R"({"objects": [{"id": "site", "components": [
            {"type": "TemplateInstance", "templateName": ")") +
                                                      c.name + R"("}]}]})");
        clearLog();
        // A template that fails does not fail the scene that uses it: the load still succeeds and
        // the site is there with an empty instance.
        ASSERT_TRUE(scenes().loadNow(c.name + std::string("Scene"))) << logText();
        const std::vector<std::string> lines = logLines();
        // This must stop the test on failure, since lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u) << logText();
        EXPECT_NE(lines[0].find(c.name + std::string(".json")), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("placed by \"site\""), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.fault), std::string::npos) << lines[0];
        EXPECT_TRUE(find("site")->getComponent<TemplateInstance>()->instance.empty());
    }
    // Placed from the console, nobody is named.
    clearLog();
    // The same template already failed in the loop above, yet a new attempt is reported again,
    // once, and without a placing object.
    EXPECT_EQ(Templates::place("damagedSite", {}), "");
    ASSERT_EQ(logLines().size(), 1u) << logText();
    EXPECT_EQ(logText().find("placed by"), std::string::npos) << logText();
}

}  // namespace
}  // namespace platform
