#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

enum class FileMood { Calm, Angry };
REGISTER_ENUM(FileMood, {{"Calm", FileMood::Calm}, {"Angry", FileMood::Angry}});

struct FileStats {
    int level = 0;
    float speed = 0;
    std::string label;
};

REGISTER_TYPE(FileStats) {
    type.field("level", &FileStats::level)
        .field("speed", &FileStats::speed)
        .field("label", &FileStats::label);
}

// A field of every kind a scene file can set.
class FileProbe : public Behaviour {
  public:
    static inline int awakened = 0;

    bool flag = false;
    int count = 0;
    float speed = 0;
    double precise = 0;
    std::string label;
    Vector2 size;
    Vector3 offset;
    Color tint;
    Quaternion turn;
    FileMood mood = FileMood::Calm;
    std::vector<int> numbers;
    std::vector<FileStats> stages;
    Ref<GameObject> other;
    Ref<FileProbe> peer;
    FileStats stats;
    SceneEvent<> clicked;
    SceneEvent<int> changed;

    int top = 10;  // declared before clamped, named after it: a file sets it first all the same
    int clicks = 0;
    int heard = -1;

    void awake() override { ++awakened; }
    void click() { ++clicks; }
    void hear(int value) { heard = value; }
    [[nodiscard]] int clamped() const { return clamped_; }
    // Clamps to the top; refuses a negative value.
    bool setClamped(int value) {
        if (value < 0) {
            return false;
        }
        clamped_ = std::min(value, top);
        return true;
    }

  private:
    int clamped_ = 0;
};

REGISTER_TYPE(FileProbe) {
    type.field("flag", &FileProbe::flag)
        .field("count", &FileProbe::count)
        .field("speed", &FileProbe::speed)
        .field("precise", &FileProbe::precise)
        .field("label", &FileProbe::label)
        .field("size", &FileProbe::size)
        .field("offset", &FileProbe::offset)
        .field("tint", &FileProbe::tint)
        .field("turn", &FileProbe::turn)
        .field("mood", &FileProbe::mood)
        .field("numbers", &FileProbe::numbers)
        .field("stages", &FileProbe::stages)
        .field("other", &FileProbe::other)
        .field("peer", &FileProbe::peer)
        .field("stats", &FileProbe::stats)
        .field("clicked", &FileProbe::clicked)
        .field("changed", &FileProbe::changed)
        .field("top", &FileProbe::top)
        .property("clamped", &FileProbe::clamped, &FileProbe::setClamped)
        .operation("click", &FileProbe::click)
        .operation("hear", &FileProbe::hear);
}

class SceneFiles : public testing::EngineFixture {
  protected:
    SceneFiles() { FileProbe::awakened = 0; }
};

// One object "a" with a FileProbe whose component entry ends in the given fields, and a plain object "plain".
std::string probeScene(const std::string& fields) {
    return R"({"objects": [
        {"id": "a", "components": [{"type": "FileProbe", )" +
           fields + R"(}]},
        {"id": "plain"}
    ]})";
}

struct BrokenFile {
    const char* name;
    std::string text;  // empty: no file at all
    std::vector<std::string> mentions;
    bool isTemplate = false;
};

TEST_F(SceneFiles, EachProblemGivesOneLineNamingWhereItIsAndNothingIsMade) {
    const BrokenFile cases[] = {
        {"badJson", R"({"objects": [)", {"badJson.json", "not valid JSON"}},
        {"notAScene", R"([1, 2])", {"notAScene.json", "objects"}},
        {"unknownEntry", R"({"objects": [], "extra": 1})", {"unknownEntry.json", "extra"}},
        {"unknownType",
         R"({"objects": [{"id": "a", "components": [{"type": "NoSuchBehaviour"}]}]})",
         {"unknownType.json", "object \"a\"", "component NoSuchBehaviour", "unknown type"}},
        {"notABehaviour",
         R"({"objects": [{"id": "a", "components": [{"type": "FileStats"}]}]})",
         {"notABehaviour.json", "object \"a\"", "component FileStats"}},
        {"unknownField",
         probeScene(R"("nope": 1)"),
         {"unknownField.json", "object \"a\"", "component FileProbe", "field \"nope\"", "unknown field"}},
        {"wrongBool",
         probeScene(R"("flag": 1)"),
         {"wrongBool.json", "component FileProbe", "field \"flag\"", "bool"}},
        {"wrongInt", probeScene(R"("count": 1.5)"), {"wrongInt.json", "field \"count\"", "int"}},
        {"intTooLarge", probeScene(R"("count": 3000000000)"), {"intTooLarge.json", "field \"count\"", "int"}},
        {"intFarTooLarge",
         probeScene(R"("count": 18446744073709551615)"),
         {"intFarTooLarge.json", "field \"count\"", "int"}},
        {"wrongFloat", probeScene(R"("speed": "fast")"), {"wrongFloat.json", "field \"speed\"", "number"}},
        {"floatTooLarge", probeScene(R"("speed": 1e300)"), {"floatTooLarge.json", "field \"speed\""}},
        {"refusedValue",
         probeScene(R"("clamped": -1)"),
         {"refusedValue.json", "field \"clamped\"", "refused"}},
        {"wrongString", probeScene(R"("label": 3)"), {"wrongString.json", "field \"label\"", "string"}},
        {"wrongVector",
         probeScene(R"("offset": [1, 2])"),
         {"wrongVector.json", "field \"offset\"", "vector of 3"}},
        {"vectorTooLarge",
         probeScene(R"("offset": [1e300, 0, 0])"),
         {"vectorTooLarge.json", "field \"offset\""}},
        {"wrongColour", probeScene(R"("tint": "red")"), {"wrongColour.json", "field \"tint\"", "colour"}},
        {"wrongEnum",
         probeScene(R"("mood": "Sleepy")"),
         {"wrongEnum.json", "field \"mood\"", "Sleepy", "FileMood"}},
        {"wrongEnumNumber",
         probeScene(R"("mood": 7)"),
         {"wrongEnumNumber.json", "field \"mood\"", "7", "FileMood"}},
        {"wrongArray", probeScene(R"("numbers": 5)"), {"wrongArray.json", "field \"numbers\"", "array"}},
        {"wrongElement",
         probeScene(R"("numbers": [1, "two", 3])"),
         {"wrongElement.json", "field \"numbers[1]\"", "int"}},
        {"wrongReference",
         probeScene(R"("other": 5)"),
         {"wrongReference.json", "field \"other\"", "object id"}},
        {"referenceToNothing",
         probeScene(R"("other": "ghost")"),
         {"referenceToNothing.json", "object \"a\"", "component FileProbe", "field \"other\"", "ghost"}},
        {"referenceWithoutTheComponent",
         probeScene(R"("peer": "plain")"),
         {"referenceWithoutTheComponent.json", "field \"peer\"", "plain", "FileProbe"}},
        {"wrongRecord", probeScene(R"("stats": 3)"), {"wrongRecord.json", "field \"stats\"", "FileStats"}},
        {"unknownRecordField",
         probeScene(R"("stats": {"nope": 1})"),
         {"unknownRecordField.json", "field \"stats.nope\"", "unknown field"}},
        {"wrongRecordField",
         probeScene(R"("stages": [{"level": 1}, {"level": "high"}])"),
         {"wrongRecordField.json", "field \"stages[1].level\"", "int"}},
        {"wrongBindings",
         probeScene(R"("clicked": {})"),
         {"wrongBindings.json", "field \"clicked\"", "bindings"}},
        {"bindingToUnknownOperation",
         probeScene(R"("clicked": [{"target": "a", "call": "FileProbe.nope"}])"),
         {"bindingToUnknownOperation.json", "component FileProbe", "field \"clicked[0]\"", "nope"}},
        {"bindingToUnknownType",
         probeScene(R"("clicked": [{"target": "a", "call": "Nobody.click"}])"),
         {"bindingToUnknownType.json", "field \"clicked[0]\"", "Nobody.click"}},
        {"bindingWithWrongArgument",
         probeScene(R"("changed": [{"target": "a", "call": "FileProbe.hear", "arg": "loud"}])"),
         {"bindingWithWrongArgument.json", "field \"changed[0].arg\"", "int"}},
        {"bindingWithArgumentTooMany",
         probeScene(R"("clicked": [{"target": "a", "call": "FileProbe.click", "arg": 1}])"),
         {"bindingWithArgumentTooMany.json", "field \"clicked[0]\"", "FileProbe.click"}},
        {"bindingWithoutItsArgument",
         probeScene(R"("clicked": [{"target": "a", "call": "FileProbe.hear"}])"),
         {"bindingWithoutItsArgument.json", "field \"clicked[0]\"", "arg"}},
        {"bindingToNothing",
         probeScene(R"("clicked": [{"target": "ghost", "call": "FileProbe.click"}])"),
         {"bindingToNothing.json", "field \"clicked[0]\"", "ghost"}},
        {"bindingToAnObjectWithoutTheType",
         probeScene(R"("clicked": [{"target": "plain", "call": "FileProbe.click"}])"),
         {"bindingToAnObjectWithoutTheType.json", "field \"clicked[0]\"", "plain"}},
        {"targetlessBindingToAnObject",
         probeScene(R"("clicked": [{"call": "GameObject.setActive", "arg": false}])"),
         {"targetlessBindingToAnObject.json", "field \"clicked[0]\"", "GameObject.setActive", "target"}},
        {"bindingToAWrongTarget",
         probeScene(R"("clicked": [{"target": 3, "call": "FileProbe.click"}])"),
         {"bindingToAWrongTarget.json", "field \"clicked[0]\"", "target"}},
        {"duplicateId",
         R"({"objects": [{"id": "a"}, {"id": "a"}]})",
         {"duplicateId.json", "object \"a\"", "duplicate id"}},
        {"missingId", R"({"objects": [{"id": "a"}, {"name": "b"}]})", {"missingId.json", "#1", "id"}},
        {"unknownObjectEntry",
         R"({"objects": [{"id": "a", "colour": 1}]})",
         {"unknownObjectEntry.json", "object \"a\"", "field \"colour\""}},
        {"wrongTransform",
         R"({"objects": [{"id": "a", "transform": {"position": [1, 2]}}]})",
         {"wrongTransform.json", "object \"a\"", "field \"transform.position\"", "vector of 3"}},
        {"layerOutOfRange",
         R"({"objects": [{"id": "a", "layer": 40}]})",
         {"layerOutOfRange.json", "object \"a\"", "field \"layer\""}},
        {"unknownParent",
         R"({"objects": [{"id": "a"}, {"id": "b", "parent": "ghost"}]})",
         {"unknownParent.json", "object \"b\"", "field \"parent\"", "ghost"}},
        {"parentCycle",
         R"({"objects": [{"id": "a", "parent": "b"}, {"id": "b", "parent": "a"}]})",
         {"parentCycle.json", "field \"parent\"", "inside"}},
        {"ownParent",
         R"({"objects": [{"id": "a", "parent": "a"}]})",
         {"ownParent.json", "object \"a\"", "parent"}},
        {"problemBeforeParents",
         R"({"objects": [42, {"id": "a", "parent": "b"}, {"id": "b"}]})",
         {"problemBeforeParents.json", "#0", "expected an object"}},
        {"missingTemplate", "", {"missingTemplate", "template"}, true},
        {"brokenTemplate",
         R"({"objects": [{"id": "a", "components": [{"type": "FileProbe", "count": "many"}]}]})",
         {"brokenTemplate.json", "object \"a\"", "component FileProbe", "field \"count\""},
         true},
    };

    writeScene("current", R"({"objects": [{"id": "current"}]})");
    ASSERT_TRUE(scenes().loadNow("current")) << logText();
    for (const BrokenFile& broken : cases) {
        if (!broken.text.empty()) {
            broken.isTemplate ? writeTemplate(broken.name, broken.text)
                              : writeScene(broken.name, broken.text);
        }
        if (scenes().activeScene().name != "current") {
            ASSERT_TRUE(scenes().loadNow("current")) << logText();  // an earlier case loaded after all
        }
        FileProbe::awakened = 0;
        clearLog();
        const bool made = broken.isTemplate ? engine().templates().instantiate(broken.name, {}, {}) != nullptr
                                            : scenes().loadNow(broken.name);
        EXPECT_FALSE(made) << broken.name;
        const std::vector<std::string> lines = logLines();
        if (lines.size() != 1) {
            ADD_FAILURE() << broken.name << ": expected one line, got " << lines.size() << ":\n" << logText();
            continue;
        }
        for (const std::string& mention : broken.mentions) {
            EXPECT_NE(lines[0].find(mention), std::string::npos)
                << broken.name << ": the line does not mention " << mention << ":\n"
                << lines[0];
        }
        EXPECT_EQ(FileProbe::awakened, 0) << broken.name << ": a behaviour was created";
        EXPECT_EQ(world().objects().size(), 1u) << broken.name << ": objects were made";
        EXPECT_EQ(scenes().activeScene().name, "current") << broken.name;
    }
}

TEST_F(SceneFiles, EveryKindOfValueReadsBackAsWritten) {
    writeScene("everything", R"({"objects": [
        {"id": "a", "name": "Alpha", "tag": "Player", "layer": 3,
         "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
         "components": [{"type": "FileProbe",
            "flag": true, "count": -7, "speed": 2.5, "precise": 0.125, "label": "two\nlines",
            "size": [1, 2], "offset": [1.5, -2, 3], "tint": [1, 0.5, 0, 1], "turn": [0, 0, 0],
            "mood": "Angry", "numbers": [1, 2, 3],
            "stages": [{"level": 1, "speed": 0.5, "label": "easy"}, {"level": 2}],
            "other": "b", "peer": "a", "stats": {"level": 3, "speed": 1.25, "label": "x"},
            "clicked": [{"target": "a", "call": "FileProbe.click"},
                        {"target": "b", "call": "GameObject.setActive", "arg": false}],
            "changed": [{"target": "a", "call": "FileProbe.hear"}],
            "clamped": 99, "top": 4}]},
        {"id": "b", "parent": "a", "active": true},
        {"id": "c", "components": [{"type": "FileProbe", "mood": 0, "other": null,
            "changed": [{"target": "a", "call": "FileProbe.hear", "arg": 9}]}]}
    ]})");
    ASSERT_TRUE(scenes().loadNow("everything")) << logText();
    EXPECT_EQ(logText(), "");

    GameObject& a = *find("a");
    EXPECT_EQ(a.name(), "Alpha");
    EXPECT_EQ(a.tag(), "Player");
    EXPECT_EQ(a.layer(), 3);
    EXPECT_EQ(&find("b")->transform().parent()->gameObject(), &a);
    EXPECT_NEAR(a.transform().forward().x, 1, 1e-5f);
    EXPECT_EQ(a.transform().localScale(), (Vector3{2, 2, 2}));

    const TypeInfo* type = TypeRegistry::find("FileProbe");
    ASSERT_NE(type, nullptr);
    auto* probe = a.getComponent<FileProbe>();
    auto text = [&](const char* field) { return type->field(field)->locate(probe).text(); };
    const std::pair<const char*, const char*> expected[] = {
        {"flag", "true"},
        {"count", "-7"},
        {"speed", "2.5"},
        {"precise", "0.125"},
        {"label", "two\\nlines"},
        {"size", "[1, 2]"},
        {"offset", "[1.5, -2, 3]"},
        {"tint", "[1, 0.5, 0, 1]"},
        {"turn", "[0, 0, 0]"},
        {"mood", "Angry"},
        {"numbers", "[1, 2, 3]"},
        {"stages", "[{level: 1, speed: 0.5, label: easy}, {level: 2, speed: 0, label: }]"},
        {"other", "b"},
        {"peer", "a"},
        {"stats", "{level: 3, speed: 1.25, label: x}"},
        {"clicked", "[a:FileProbe.click, b:GameObject.setActive]"},
        {"changed", "[a:FileProbe.hear]"},
        {"top", "4"},
        {"clamped", "4"},
    };
    for (const auto& [field, value] : expected) {
        EXPECT_EQ(text(field), value) << field;
    }
    EXPECT_EQ(probe->label, "two\nlines");

    auto* third = find("c")->getComponent<FileProbe>();
    EXPECT_EQ(type->field("mood")->locate(third).text(), "Calm");
    EXPECT_EQ(type->field("other")->locate(third).text(), "none");

    // The bindings call what they name: with the event's argument, or the file's own.
    probe->changed.invoke(5);
    EXPECT_EQ(probe->heard, 5);
    third->changed.invoke(5);
    EXPECT_EQ(probe->heard, 9);
    probe->clicked.invoke();
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_FALSE(find("b")->activeSelf());
}

}  // namespace
}  // namespace platform
