/*
 * Checks how scene and template files become objects, and what happens when they cannot. FileProbe
 * registers its fields under the names the files use, so one component in a small JSON text can
 * exercise any kind of value. The tests write such texts into the fixture's asset folder, load
 * them by name, and judge the outcome by the log, the objects in the world and the count of
 * awake() calls. A good file must read back as written and log nothing; a bad one must log a
 * single line and leave the current scene as it was. Long parent chains pin the depth limit.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/SceneReader.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

enum class FileMood { Calm, Angry };
REGISTER_ENUM(FileMood, {{"Calm", FileMood::Calm}, {"Angry", FileMood::Angry}});

// A plain record, not a Behaviour: it can fill a field or an element of an array, but naming it as
// a component's type is an error, which the notABehaviour case uses. Fields that a file leaves out
// keep the defaults given here, so {"level": 2} reads back with speed 0 and an empty label.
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
    // Static, because the objects of a refused file cannot be reached to ask them: a rise in this
    // count is the sign that one was made and woken.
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
    // This field and peer both take an object id in the file. Here it stands for the object, for
    // peer it stands for the FileProbe found on it, so a peer of "plain" is refused with "has no
    // FileProbe".
    Ref<GameObject> other;
    Ref<FileProbe> peer;
    FileStats stats;
    // The two events differ in what invoke() hands on: clicked passes nothing, so a binding to an
    // operation with a parameter must bring its own "arg"; changed passes an int, which an "arg"
    // in the file replaces.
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
        // Returning false is what the reader reports as "the value is refused"; the stored value
        // is left alone.
        if (value < 0) {
            return false;
        }
        // Depends on top having been set already. A file with "clamped": 99 and "top": 4 must give
        // 4; if clamped went first, the default top of 10 would let 10 through.
        clamped_ = std::min(value, top);
        return true;
    }

  private:
    int clamped_ = 0;
};

// The order of these calls matters: top is registered before clamped, and fields are set in this
// order, not in that of the file or the alphabet. As clamped goes through its getter and setter,
// the limit and the refusal in setClamped() apply to files as well.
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
    // The count is static and outlives a test, so it is cleared before each one.
    SceneFiles() { FileProbe::awakened = 0; }
};

// One object "a" with a FileProbe whose component entry ends in the given fields, and a plain object "plain".
std::string probeScene(const std::string& fields) {
    // The text is spliced in right after a comma, so it must hold at least one field and no comma
    // at its end. For "count": 1.5 the component becomes {"type": "FileProbe", "count": 1.5}. The
    // object "plain" is there for references and bindings to something that exists but has no
    // FileProbe.
    return R"({"objects": [
        {"id": "a", "components": [{"type": "FileProbe", )" +
           fields + R"(}]},
        {"id": "plain"}
    ]})";
}

// One row of the table below: a file that cannot be loaded and the log line it must cause. The
// name is both the file's name and the name it is loaded by, so it turns up in the expected line
// as well.
struct BrokenFile {
    const char* name;
    std::string text;  // empty: no file at all
    std::vector<std::string> mentions;
    std::string line;  // the whole line, with ASSETS for the asset folder
    // True sends the text to the template folder and loads it through instantiate() in place of
    // loadNow(). It stands last and has a default, so that rows for scenes can leave it out.
    bool isTemplate = false;
};

// Each row is written, loaded and compared in turn, on top of a scene that loaded well before. A
// problem must be found before any object is made, which is why the object count, the awake()
// count and the active scene are all checked for no change.
TEST_F(SceneFiles, EachProblemGivesOneLineNamingWhereItIsAndNothingIsMade) {
    // Limits used by the rows: 1e400 is past a double, so parsing itself fails, while 1e300 fits a
    // double but not a float and is refused at its field. 3000000000 is above the int maximum of
    // 2147483647. A number written as a fraction or with an exponent is no int, even if whole, as
    // 1e15 and -0.0 show. Places in arrays count from 0, as in stages[1].level for the second
    // record. In longerParentCycle c goes under a and a under b; then b under c would close the
    // loop, so b is named and x is not.
    const BrokenFile cases[] = {
        {"badJson",
         R"({"objects": [)",
         {"badJson.json", "not valid JSON"},
         "scene ASSETS/scenes/badJson.json: not valid JSON"},
        // Past 64 bits or a double's range, a number breaks the file as a whole.
        {"numberBeyondRange",
         probeScene(R"("speed": 1e400)"),
         {"numberBeyondRange.json", "not valid JSON"},
         "scene ASSETS/scenes/numberBeyondRange.json: not valid JSON (a number out of range)"},
        {"notAScene",
         R"([1, 2])",
         {"notAScene.json", "objects"},
         "scene ASSETS/scenes/notAScene.json: expected an object with an array \"objects\""},
        {"unknownEntry",
         R"({"objects": [], "extra": 1})",
         {"unknownEntry.json", "extra"},
         "scene ASSETS/scenes/unknownEntry.json: unknown entry \"extra\""},
        {"unknownType",
         R"({"objects": [{"id": "a", "components": [{"type": "NoSuchBehaviour"}]}]})",
         {"unknownType.json", "object \"a\"", "component NoSuchBehaviour", "unknown type"},
         "scene ASSETS/scenes/unknownType.json: object \"a\", component NoSuchBehaviour: unknown type"},
        {"notABehaviour",
         R"({"objects": [{"id": "a", "components": [{"type": "FileStats"}]}]})",
         {"notABehaviour.json", "object \"a\"", "component FileStats"},
         "scene ASSETS/scenes/notABehaviour.json: object \"a\", component FileStats: not a behaviour that "
         "can be put on an object"},
        {"unknownField",
         probeScene(R"("nope": 1)"),
         {"unknownField.json", "object \"a\"", "component FileProbe", "field \"nope\"", "unknown field"},
         "scene ASSETS/scenes/unknownField.json: object \"a\", component FileProbe, field \"nope\": unknown "
         "field"},
        {"wrongBool",
         probeScene(R"("flag": 1)"),
         {"wrongBool.json", "component FileProbe", "field \"flag\"", "bool"},
         "scene ASSETS/scenes/wrongBool.json: object \"a\", component FileProbe, field \"flag\": expected a "
         "bool, got a number"},
        {"wrongInt",
         probeScene(R"("count": 1.5)"),
         {"wrongInt.json", "field \"count\"", "int"},
         "scene ASSETS/scenes/wrongInt.json: object \"a\", component FileProbe, field \"count\": expected an "
         "int, got 1.5"},
        {"intTooLarge",
         probeScene(R"("count": 3000000000)"),
         {"intTooLarge.json", "field \"count\"", "int"},
         "scene ASSETS/scenes/intTooLarge.json: object \"a\", component FileProbe, field \"count\": expected "
         "an int, got 3000000000"},
        {"intFarTooLarge",
         probeScene(R"("count": 18446744073709551615)"),
         {"intFarTooLarge.json", "field \"count\"", "int"},
         "scene ASSETS/scenes/intFarTooLarge.json: object \"a\", component FileProbe, field \"count\": "
         "expected an int, got 18446744073709551615"},
        // Numbers are quoted back as written in shortest form.
        {"intAsPlainFraction",
         probeScene(R"("count": 0.00025)"),
         {"intAsPlainFraction.json", "0.00025"},
         "scene ASSETS/scenes/intAsPlainFraction.json: object \"a\", component FileProbe, field \"count\": "
         "expected an int, got 0.00025"},
        {"intAsSmallFraction",
         probeScene(R"("count": 1.5e-7)"),
         {"intAsSmallFraction.json", "1.5e-07"},
         "scene ASSETS/scenes/intAsSmallFraction.json: object \"a\", component FileProbe, field \"count\": "
         "expected an int, got 1.5e-07"},
        {"intAsWholeFraction",
         probeScene(R"("count": 1e15)"),
         {"intAsWholeFraction.json", "1e+15"},
         "scene ASSETS/scenes/intAsWholeFraction.json: object \"a\", component FileProbe, field \"count\": "
         "expected an int, got 1e+15"},
        {"intAsLargeFraction",
         probeScene(R"("count": -2e20)"),
         {"intAsLargeFraction.json", "-2e+20"},
         "scene ASSETS/scenes/intAsLargeFraction.json: object \"a\", component FileProbe, field \"count\": "
         "expected an int, got -2e+20"},
        {"intAsNegativeZero",
         probeScene(R"("count": -0.0)"),
         {"intAsNegativeZero.json", "-0.0"},
         "scene ASSETS/scenes/intAsNegativeZero.json: object \"a\", component FileProbe, field \"count\": "
         "expected an int, got -0.0"},
        {"wrongFloat",
         probeScene(R"("speed": "fast")"),
         {"wrongFloat.json", "field \"speed\"", "number"},
         "scene ASSETS/scenes/wrongFloat.json: object \"a\", component FileProbe, field \"speed\": expected "
         "a number, got a string"},
        {"floatTooLarge",
         probeScene(R"("speed": 1e300)"),
         {"floatTooLarge.json", "field \"speed\""},
         "scene ASSETS/scenes/floatTooLarge.json: object \"a\", component FileProbe, field \"speed\": "
         "expected a number, got 1e+300, which is out of range"},
        {"refusedValue",
         probeScene(R"("clamped": -1)"),
         {"refusedValue.json", "field \"clamped\"", "refused"},
         "scene ASSETS/scenes/refusedValue.json: object \"a\", component FileProbe, field \"clamped\": the "
         "value is refused"},
        {"wrongString",
         probeScene(R"("label": 3)"),
         {"wrongString.json", "field \"label\"", "string"},
         "scene ASSETS/scenes/wrongString.json: object \"a\", component FileProbe, field \"label\": expected "
         "a string, got a number"},
        {"wrongVector",
         probeScene(R"("offset": [1, 2])"),
         {"wrongVector.json", "field \"offset\"", "vector of 3"},
         "scene ASSETS/scenes/wrongVector.json: object \"a\", component FileProbe, field \"offset\": "
         "expected a vector of 3, an array of 3 numbers, got [1,2]"},
        {"vectorTooLarge",
         probeScene(R"("offset": [1e300, 0, 0])"),
         {"vectorTooLarge.json", "field \"offset\""},
         "scene ASSETS/scenes/vectorTooLarge.json: object \"a\", component FileProbe, field \"offset\": "
         "expected a vector of 3, an array of 3 numbers, got [1e+300,0,0]"},
        {"wrongColour",
         probeScene(R"("tint": "red")"),
         {"wrongColour.json", "field \"tint\"", "colour"},
         "scene ASSETS/scenes/wrongColour.json: object \"a\", component FileProbe, field \"tint\": expected "
         "a colour, an array of 4 numbers, got a string"},
        {"wrongEnum",
         probeScene(R"("mood": "Sleepy")"),
         {"wrongEnum.json", "field \"mood\"", "Sleepy", "FileMood"},
         "scene ASSETS/scenes/wrongEnum.json: object \"a\", component FileProbe, field \"mood\": \"Sleepy\" "
         "is no member of FileMood"},
        {"wrongEnumNumber",
         probeScene(R"("mood": 7)"),
         {"wrongEnumNumber.json", "field \"mood\"", "7", "FileMood"},
         "scene ASSETS/scenes/wrongEnumNumber.json: object \"a\", component FileProbe, field \"mood\": 7 is "
         "no member of FileMood"},
        {"wrongArray",
         probeScene(R"("numbers": 5)"),
         {"wrongArray.json", "field \"numbers\"", "array"},
         "scene ASSETS/scenes/wrongArray.json: object \"a\", component FileProbe, field \"numbers\": "
         "expected an array of int, got a number"},
        {"wrongElement",
         probeScene(R"("numbers": [1, "two", 3])"),
         {"wrongElement.json", "field \"numbers[1]\"", "int"},
         "scene ASSETS/scenes/wrongElement.json: object \"a\", component FileProbe, field \"numbers[1]\": "
         "expected an int, got a string"},
        {"wrongReference",
         probeScene(R"("other": 5)"),
         {"wrongReference.json", "field \"other\"", "object id"},
         "scene ASSETS/scenes/wrongReference.json: object \"a\", component FileProbe, field \"other\": "
         "expected an object id, got a number"},
        {"referenceToNothing",
         probeScene(R"("other": "ghost")"),
         {"referenceToNothing.json", "object \"a\"", "component FileProbe", "field \"other\"", "ghost"},
         "scene ASSETS/scenes/referenceToNothing.json: object \"a\", component FileProbe, field \"other\": "
         "reference to nothing: no object \"ghost\""},
        {"referenceWithoutTheComponent",
         probeScene(R"("peer": "plain")"),
         {"referenceWithoutTheComponent.json", "field \"peer\"", "plain", "FileProbe"},
         "scene ASSETS/scenes/referenceWithoutTheComponent.json: object \"a\", component FileProbe, field "
         "\"peer\": object \"plain\" has no FileProbe"},
        {"wrongRecord",
         probeScene(R"("stats": 3)"),
         {"wrongRecord.json", "field \"stats\"", "FileStats"},
         "scene ASSETS/scenes/wrongRecord.json: object \"a\", component FileProbe, field \"stats\": expected "
         "a FileStats (an object of its fields), got a number"},
        {"unknownRecordField",
         probeScene(R"("stats": {"nope": 1})"),
         {"unknownRecordField.json", "field \"stats.nope\"", "unknown field"},
         "scene ASSETS/scenes/unknownRecordField.json: object \"a\", component FileProbe, field "
         "\"stats.nope\": unknown field"},
        {"wrongRecordField",
         probeScene(R"("stages": [{"level": 1}, {"level": "high"}])"),
         {"wrongRecordField.json", "field \"stages[1].level\"", "int"},
         "scene ASSETS/scenes/wrongRecordField.json: object \"a\", component FileProbe, field "
         "\"stages[1].level\": expected an int, got a string"},
        {"wrongBindings",
         probeScene(R"("clicked": {})"),
         {"wrongBindings.json", "field \"clicked\"", "bindings"},
         "scene ASSETS/scenes/wrongBindings.json: object \"a\", component FileProbe, field \"clicked\": "
         "expected an array of bindings, got an object"},
        {"bindingToUnknownOperation",
         probeScene(R"("clicked": [{"target": "a", "call": "FileProbe.nope"}])"),
         {"bindingToUnknownOperation.json", "component FileProbe", "field \"clicked[0]\"", "nope"},
         "scene ASSETS/scenes/bindingToUnknownOperation.json: object \"a\", component FileProbe, field "
         "\"clicked[0]\": FileProbe has no operation \"nope\""},
        {"bindingToUnknownType",
         probeScene(R"("clicked": [{"target": "a", "call": "Nobody.click"}])"),
         {"bindingToUnknownType.json", "field \"clicked[0]\"", "Nobody.click"},
         "scene ASSETS/scenes/bindingToUnknownType.json: object \"a\", component FileProbe, field "
         "\"clicked[0]\": \"Nobody.click\" does not name a type that objects have, and an operation"},
        {"bindingWithWrongArgument",
         probeScene(R"("changed": [{"target": "a", "call": "FileProbe.hear", "arg": "loud"}])"),
         {"bindingWithWrongArgument.json", "field \"changed[0].arg\"", "int"},
         "scene ASSETS/scenes/bindingWithWrongArgument.json: object \"a\", component FileProbe, field "
         "\"changed[0].arg\": expected an int, got a string"},
        {"bindingWithArgumentTooMany",
         probeScene(R"("clicked": [{"target": "a", "call": "FileProbe.click", "arg": 1}])"),
         {"bindingWithArgumentTooMany.json", "field \"clicked[0]\"", "FileProbe.click"},
         "scene ASSETS/scenes/bindingWithArgumentTooMany.json: object \"a\", component FileProbe, field "
         "\"clicked[0]\": \"FileProbe.click\" takes 0 arguments, not 1"},
        {"bindingWithoutItsArgument",
         probeScene(R"("clicked": [{"target": "a", "call": "FileProbe.hear"}])"),
         {"bindingWithoutItsArgument.json", "field \"clicked[0]\"", "arg"},
         "scene ASSETS/scenes/bindingWithoutItsArgument.json: object \"a\", component FileProbe, field "
         "\"clicked[0]\": \"FileProbe.hear\" needs an \"arg\""},
        {"bindingToNothing",
         probeScene(R"("clicked": [{"target": "ghost", "call": "FileProbe.click"}])"),
         {"bindingToNothing.json", "field \"clicked[0]\"", "ghost"},
         "scene ASSETS/scenes/bindingToNothing.json: object \"a\", component FileProbe, field "
         "\"clicked[0]\": reference to nothing: no object \"ghost\""},
        {"bindingToAnObjectWithoutTheType",
         probeScene(R"("clicked": [{"target": "plain", "call": "FileProbe.click"}])"),
         {"bindingToAnObjectWithoutTheType.json", "field \"clicked[0]\"", "plain"},
         "scene ASSETS/scenes/bindingToAnObjectWithoutTheType.json: object \"a\", component FileProbe, field "
         "\"clicked[0]\": object \"plain\" has no FileProbe"},
        {"targetlessBindingToAnObject",
         probeScene(R"("clicked": [{"call": "GameObject.setActive", "arg": false}])"),
         {"targetlessBindingToAnObject.json", "field \"clicked[0]\"", "GameObject.setActive", "target"},
         "scene ASSETS/scenes/targetlessBindingToAnObject.json: object \"a\", component FileProbe, field "
         "\"clicked[0]\": \"GameObject.setActive\" needs a \"target\": only a behaviour has an instance of "
         "its own"},
        {"bindingToAWrongTarget",
         probeScene(R"("clicked": [{"target": 3, "call": "FileProbe.click"}])"),
         {"bindingToAWrongTarget.json", "field \"clicked[0]\"", "target"},
         "scene ASSETS/scenes/bindingToAWrongTarget.json: object \"a\", component FileProbe, field "
         "\"clicked[0]\": expected {\"target\": object id, \"call\": \"Type.Operation\"} and an optional "
         "\"arg\"; \"target\" may be left out for a behaviour's own instance"},
        {"duplicateId",
         R"({"objects": [{"id": "a"}, {"id": "a"}]})",
         {"duplicateId.json", "object \"a\"", "duplicate id"},
         "scene ASSETS/scenes/duplicateId.json: object \"a\": duplicate id: another object of this file has "
         "it"},
        {"missingId",
         R"({"objects": [{"id": "a"}, {"name": "b"}]})",
         {"missingId.json", "#1", "id"},
         "scene ASSETS/scenes/missingId.json: object \"#1\": needs an \"id\" that is a non-empty string"},
        {"unknownObjectEntry",
         R"({"objects": [{"id": "a", "colour": 1}]})",
         {"unknownObjectEntry.json", "object \"a\"", "field \"colour\""},
         "scene ASSETS/scenes/unknownObjectEntry.json: object \"a\", field \"colour\": unknown entry"},
        {"wrongTransform",
         R"({"objects": [{"id": "a", "transform": {"position": [1, 2]}}]})",
         {"wrongTransform.json", "object \"a\"", "field \"transform.position\"", "vector of 3"},
         "scene ASSETS/scenes/wrongTransform.json: object \"a\", field \"transform.position\": expected a "
         "vector of 3, an array of 3 numbers, got [1,2]"},
        {"layerNotANumber",
         R"({"objects": [{"id": "a", "layer": {"b": [1, 2.5, null], "a": "x\ty\u0001", "b": true}}]})",
         {"layerNotANumber.json", "object \"a\"", "field \"layer\""},
         "scene ASSETS/scenes/layerNotANumber.json: object \"a\", field \"layer\": expected a layer from 0 "
         "to 31, got {\"a\":\"x\\ty\\u0001\",\"b\":true}"},
        {"vectorOfMixedValues",
         probeScene(R"("offset": [1, "a", {"z": false}])"),
         {"vectorOfMixedValues.json", "field \"offset\""},
         "scene ASSETS/scenes/vectorOfMixedValues.json: object \"a\", component FileProbe, field \"offset\": "
         "expected a vector of 3, an array of 3 numbers, got [1,\"a\",{\"z\":false}]"},
        {"layerOutOfRange",
         R"({"objects": [{"id": "a", "layer": 40}]})",
         {"layerOutOfRange.json", "object \"a\"", "field \"layer\""},
         "scene ASSETS/scenes/layerOutOfRange.json: object \"a\", field \"layer\": expected a layer from 0 "
         "to 31, got 40"},
        {"unknownParent",
         R"({"objects": [{"id": "a"}, {"id": "b", "parent": "ghost"}]})",
         {"unknownParent.json", "object \"b\"", "field \"parent\"", "ghost"},
         "scene ASSETS/scenes/unknownParent.json: object \"b\", field \"parent\": reference to nothing: no "
         "object \"ghost\""},
        {"parentCycle",
         R"({"objects": [{"id": "a", "parent": "b"}, {"id": "b", "parent": "a"}]})",
         {"parentCycle.json", "field \"parent\"", "inside"},
         "scene ASSETS/scenes/parentCycle.json: object \"b\", field \"parent\": \"a\" is inside this object, "
         "so it cannot be its parent"},
        // The object that closes the loop is the one refused; one hanging below the loop is not.
        {"longerParentCycle",
         R"({"objects": [{"id": "c", "parent": "a"}, {"id": "a", "parent": "b"}, {"id": "b", "parent": "c"},
                         {"id": "x", "parent": "b"}]})",
         {"longerParentCycle.json", "object \"b\"", "field \"parent\"", "inside"},
         "scene ASSETS/scenes/longerParentCycle.json: object \"b\", field \"parent\": \"c\" is inside this "
         "object, so it cannot be its parent"},
        {"ownParent",
         R"({"objects": [{"id": "a", "parent": "a"}]})",
         {"ownParent.json", "object \"a\"", "parent"},
         "scene ASSETS/scenes/ownParent.json: object \"a\", field \"parent\": \"a\" is inside this object, "
         "so it cannot be its parent"},
        {"problemBeforeParents",
         R"({"objects": [42, {"id": "a", "parent": "b"}, {"id": "b"}]})",
         {"problemBeforeParents.json", "#0", "expected an object"},
         "scene ASSETS/scenes/problemBeforeParents.json: object \"#0\": expected an object, got a number"},
        {"missingTemplate",
         "",
         {"missingTemplate", "template"},
         "templates: no template \"missingTemplate\" (ASSETS/templates/missingTemplate.json cannot be read)",
         true},
        {"brokenTemplateJson",
         R"({"objects": [{"id": "a"})",
         {"brokenTemplateJson.json", "not valid JSON"},
         "scene ASSETS/templates/brokenTemplateJson.json: not valid JSON",
         true},
        {"brokenTemplate",
         R"({"objects": [{"id": "a", "components": [{"type": "FileProbe", "count": "many"}]}]})",
         {"brokenTemplate.json", "object \"a\"", "component FileProbe", "field \"count\""},
         "scene ASSETS/templates/brokenTemplate.json: object \"a\", component FileProbe, field \"count\": "
         "expected an int, got a string",
         true},
    };

    // Gives every row something to lose: one active scene with one object. Without it, an
    // untouched world and an emptied one would look alike.
    writeScene("current", R"({"objects": [{"id": "current"}]})");
    ASSERT_TRUE(scenes().loadNow("current")) << logText();
    for (const BrokenFile& broken : cases) {
        if (!broken.text.empty()) {
            broken.isTemplate ? writeTemplate(broken.name, broken.text)
                              : writeScene(broken.name, broken.text);
        }
        // If a row wrongly loads, its scene replaces current and the rows after it would fail as
        // well. Loading current again keeps such a failure to its own row.
        if (scenes().activeScene().name != "current") {
            ASSERT_TRUE(scenes().loadNow("current")) << logText();  // an earlier case loaded after all
        }
        // The count and the log are cleared after the possible reload and just before the load
        // under test, so what they hold afterwards comes from this row alone.
        FileProbe::awakened = 0;
        clearLog();
        // Two ways to fail are brought to one bool: instantiate() gives a null pointer, loadNow()
        // gives false. The comparison with nullptr belongs to the first branch only.
        const bool made = broken.isTemplate ? engine().templates().instantiate(broken.name, {}, {}) != nullptr
                                            : scenes().loadNow(broken.name);
        EXPECT_FALSE(made) << broken.name;
        const std::vector<std::string> lines = logLines();
        // Reported by hand and skipped, because lines[0] is read from here on and the other rows
        // should still run. An ASSERT would end the whole table at the first bad row.
        if (lines.size() != 1) {
            ADD_FAILURE() << broken.name << ": expected one line, got " << lines.size() << ":\n" << logText();
            continue;
        }
        // The table writes ASSETS for the fixture's folder, whose path it cannot know. Working on
        // a copy leaves lines[0] as logged for the mentions below.
        std::string pinned = lines[0];
        // Replaces each occurrence of the path. The search starts again from the front after every
        // replacement, so it ends only because the path does not occur in the text put in its
        // place.
        for (auto at = pinned.find(assets().string()); at != std::string::npos;
             at = pinned.find(assets().string())) {
            pinned.replace(at, assets().string().size(), "ASSETS");
        }
        EXPECT_EQ(pinned, broken.line) << broken.name;
        for (const std::string& mention : broken.mentions) {
            EXPECT_NE(lines[0].find(mention), std::string::npos)
                << broken.name << ": the line does not mention " << mention << ":\n"
                << lines[0];
        }
        // A load can fail and still leave traces. The three checks here cover them: a component
        // woken, objects left in the world, and the active scene changed.
        EXPECT_EQ(FileProbe::awakened, 0) << broken.name << ": a behaviour was created";
        EXPECT_EQ(world().objects().size(), 1u) << broken.name << ": objects were made";
        EXPECT_EQ(scenes().activeScene().name, "current") << broken.name;
    }
}

// A chain of the given number of objects, each under the one listed after it ("n0" is the root), so that
// no parent is known when its child is read.
std::string chainScene(std::size_t levels, std::size_t inactive) {
    // With levels 3 and inactive 1 this lists n2 under n1, then n1 under n0 and inactive, then n0
    // with no parent.
    std::string text = R"({"objects": [)";
    // The decrement sits in the condition, so i runs from levels - 1 down to 0 inside the body,
    // and the unsigned counter wraps only after the last test. For 0 levels the body does not run
    // and the list is empty.
    for (std::size_t i = levels; i-- > 0;) {
        text += R"({"id": "n)" + std::to_string(i) + "\"";
        if (i > 0) {
            text += R"(, "parent": "n)" + std::to_string(i - 1) + "\"";
        }
        // A number at or past levels matches no object, which is how a caller asks for a chain
        // that is active throughout.
        if (i == inactive) {
            text += R"(, "active": false)";
        }
        // The root n0 comes last in the list, and JSON allows no comma after the last element.
        text += i > 0 ? "}," : "}";
    }
    return text + "]}";
}

// Takes the limit itself, not one less, so that a check that is off by one shows. Building the
// chain, working out which objects are active and removing it all have to cope with the full
// depth.
TEST_F(SceneFiles, TheDeepestHierarchyAllowedLoadsWhole) {
    const std::size_t levels = SceneReader::kDeepestHierarchy;
    // Leaves three inactive objects at the bottom: with 10 levels, for example, n7 is switched off
    // and n8 and n9 inherit it. The test needs at least 4 levels, as inactive - 1 names an object
    // below.
    const std::size_t inactive = levels - 3;
    writeScene("chain", chainScene(levels, inactive));
    writeScene("after", R"({"objects": [{"id": "after"}]})");
    ASSERT_TRUE(scenes().loadNow("chain")) << logText();
    EXPECT_EQ(logText(), "");
    ASSERT_EQ(world().objects().size(), levels);

    // Each object under the one before it, from the root down to the leaf.
    const Transform* at = &find("n0")->transform();
    EXPECT_EQ(at->parent(), nullptr);
    for (std::size_t i = 1; i < levels; ++i) {
        // Exactly one child means that the chain has not forked, and the ASSERT guards child(0) on
        // the next line.
        ASSERT_EQ(at->childCount(), 1u) << "n" << i - 1;
        at = &at->child(0);
        ASSERT_EQ(at->gameObject().id(), "n" + std::to_string(i));
    }
    EXPECT_EQ(at->childCount(), 0u);

    // Active down to the inactive object, inactive from there on.
    EXPECT_TRUE(find("n" + std::to_string(inactive - 1))->activeInHierarchy());
    // This object is off by its own flag; the leaf, whose flag the file does not set, is off only
    // through the objects above it.
    EXPECT_FALSE(find("n" + std::to_string(inactive))->activeInHierarchy());
    EXPECT_FALSE(find("n" + std::to_string(levels - 1))->activeInHierarchy());

    // Loading a small scene next makes the world remove the whole chain, which has to work at this
    // depth as well; a count of one shows that none of it stayed.
    ASSERT_TRUE(scenes().loadNow("after")) << logText();
    EXPECT_EQ(world().objects().size(), 1u);
}

TEST_F(SceneFiles, AHierarchyDeeperThanAllowedIsRefusedWithOneLine) {
    // Two over the limit makes two objects too deep. With a limit of 10 there would be 12 levels,
    // n0 to n11, and both n10 and n11 lie below the tenth; the line must name n11, the first of
    // them in the file.
    const std::size_t levels = SceneReader::kDeepestHierarchy + 2;
    writeScene("current", R"({"objects": [{"id": "current"}]})");
    // Passing levels as the inactive index marks no object.
    writeScene("chain", chainScene(levels, levels));
    ASSERT_TRUE(scenes().loadNow("current")) << logText();
    clearLog();
    EXPECT_FALSE(scenes().loadNow("chain"));
    // The file lists the leaf first: it is the first object too deep.
    EXPECT_EQ(logLines(), std::vector<std::string>{"scene " + (assets() / "scenes/chain.json").string() +
                                                   ": object \"n" + std::to_string(levels - 1) +
                                                   "\", field \"parent\": the hierarchy is deeper than " +
                                                   std::to_string(SceneReader::kDeepestHierarchy) +
                                                   " levels here, the most a scene may have"});
    EXPECT_EQ(scenes().activeScene().name, "current");
    EXPECT_EQ(world().objects().size(), 1u);
}

// Sets every registered field once and reads each back as text through the registry, then invokes
// the events to see that the bindings reach their operations. The log must stay empty, so a value
// that is accepted with a complaint fails too.
TEST_F(SceneFiles, EveryKindOfValueReadsBackAsWritten) {
    // Object a refers to b, which the file lists later, so an id must be able to wait until the
    // other objects are known. Object c tries other spellings: an enum by number, null for no
    // reference, and a binding on an int event with its own "arg". In stages the second record
    // gives only its level.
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
    // A yaw of 90 degrees turns forward to +x, so the x of forward() is 1; the tolerance takes up
    // rounding in the rotation.
    EXPECT_NEAR(a.transform().forward().x, 1, 1e-5f);
    EXPECT_EQ(a.transform().localScale(), (Vector3{2, 2, 2}));

    const TypeInfo* type = TypeRegistry::find("FileProbe");
    ASSERT_NE(type, nullptr);
    auto* probe = a.getComponent<FileProbe>();
    // Looks a field up by its registered name and prints what it finds in the probe of a; clamped,
    // whose variable is private, is read through its getter.
    auto text = [&](const char* field) { return type->field(field)->locate(probe).text(); };
    // The text is not always the file's spelling: a newline is printed escaped, record fields left
    // out show their defaults, and bindings appear as target:Type.operation without their "arg".
    // The last row shows 4 and not 99, because top was set first.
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
    // The text above escapes the newline; this makes sure that the string itself holds a real one.
    EXPECT_EQ(probe->label, "two\nlines");

    auto* third = find("c")->getComponent<FileProbe>();
    // The file says 0, the value of FileMood::Calm, and the text gives back the name. Calm is also
    // the default, so this shows that the number is accepted more than that it is stored.
    EXPECT_EQ(type->field("mood")->locate(third).text(), "Calm");
    EXPECT_EQ(type->field("other")->locate(third).text(), "none");

    // The bindings call what they name: with the event's argument, or the file's own.
    probe->changed.invoke(5);
    EXPECT_EQ(probe->heard, 5);
    // The event sends 5, but this binding carries "arg": 9, which wins. Its target is a, so the
    // call arrives at probe and not at the component that owns the event.
    third->changed.invoke(5);
    EXPECT_EQ(probe->heard, 9);
    // Runs both bindings in one call: click() on a, and setActive(false) on b. The second works
    // from an event without arguments because its argument comes from the file.
    probe->clicked.invoke();
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_FALSE(find("b")->activeSelf());
}

}  // namespace
}  // namespace platform
