/*
 * Loads JSON files from the data folder into a registered asset type and checks both the values
 * and the log. A good file is read once and shared by name; a bad one gives null and a single
 * error line. The later tests reach the same assets through a scene's reference field, where the
 * stored text is the asset's name, and through the type-erased value interface that formats,
 * parses and walks such a reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/DataAsset.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/ModelFixture.h"

namespace platform {
namespace {

class Catalogue : public DataAsset {
  public:
    // Static, so it outlives each test's fixture; a failed load must leave it empty.
    static inline Ref<Catalogue> latest;
    std::vector<std::string> names;
    std::vector<int> prices;

  protected:
    // Runs for a load that succeeded, which lets the tests use latest as a sign that loading was
    // completed.
    void loaded() override { latest = this; }
};

REGISTER_TYPE(Catalogue) {
    // Registered as static, the field is known by name but refused in a file, as one of the broken
    // cases below shows.
    type.staticField("latest", &Catalogue::latest)
        .field("names", &Catalogue::names)
        .field("prices", &Catalogue::prices);
}

class Shop : public Behaviour {
  public:
    Ref<Catalogue> catalogue;
};

REGISTER_TYPE(Shop) {
    type.field("catalogue", &Shop::catalogue);
}

class DataAssetTest : public testing::ModelFixture {
  protected:
    // Assets are kept by name beyond a single test. Several tests write a different "shop", so one
    // left loaded would be returned in place of the new file.
    DataAssetTest() { DataAsset::unloadAll(); }
    ~DataAssetTest() override { DataAsset::unloadAll(); }

    void writeAsset(const std::string& name, std::string_view json) {
        writeFile("data/" + name + ".json", json);
    }

    // The error lines logged by one load that failed.
    std::vector<std::string> failedLoad(const std::string& name) {
        // Drops earlier lines, so the count the caller checks belongs to this load alone.
        clearLog();
        EXPECT_EQ(DataAsset::load<Catalogue>(name), nullptr);
        return logLines();
    }
};

TEST_F(DataAssetTest, ReadsTheFileIntoTheTypeOnce) {
    writeAsset("shop", R"({"names": ["", "Rifle"], "prices": [0, 500]})");
    Catalogue* catalogue = DataAsset::load<Catalogue>("shop");
    ASSERT_NE(catalogue, nullptr) << logText();
    EXPECT_EQ(catalogue->names, (std::vector<std::string>{"", "Rifle"}));
    EXPECT_EQ(catalogue->prices, (std::vector<int>{0, 500}));
    EXPECT_EQ(catalogue->assetName(), "shop");
    EXPECT_EQ(Catalogue::latest.get(), catalogue);
    // The file now holds empty lists, yet the same pointer must come back, since the name is
    // already loaded.
    writeAsset("shop", R"({"names": [], "prices": []})");
    EXPECT_EQ(DataAsset::load<Catalogue>("shop"), catalogue) << "read once, not again";
}

TEST_F(DataAssetTest, ABrokenFileGivesOneLineNamingWhatIsWrong) {
    struct Case {
        const char* json;
        const char* says;
    };
    // Fields must match the type exactly: a missing one is as much an error as an unknown one.
    // Positions in lists count from 0, so "two" in [1, "two"] is reported as prices[1].
    const std::vector<Case> cases{
        {R"({"names": ["a"], "prices": [1, "two"]})", "field \"prices[1]\""},
        {R"({"names": ["a"]})", "field \"prices\": missing"},
        {R"({"names": [], "prices": [], "colour": 3})", "field \"colour\": unknown field"},
        {R"({"names": [], "prices": [], "latest": "shop"})", "a static field is not stored"},
        {R"({"names": [)", "not valid JSON"},
        {R"([1, 2])", "expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Each case reuses one name, so a failure must not be remembered: the next load has to
        // read the rewritten file and report its own problem.
        writeAsset("broken", c.json);
        const std::vector<std::string> lines = failedLoad("broken");
        // Fatal on purpose, because the checks below index the first line.
        ASSERT_EQ(lines.size(), 1u) << logText();
        EXPECT_TRUE(lines[0].starts_with("data asset ")) << lines[0];
        EXPECT_NE(lines[0].find("broken.json"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
        EXPECT_EQ(Catalogue::latest.get(), nullptr);
    }
}

TEST_F(DataAssetTest, SeveralProblemsStillMakeOneLine) {
    // Three problems: two values of the wrong kind and an unknown field. The line describes one
    // and counts the other 2.
    writeAsset("broken", R"({"names": 1, "prices": "x", "extra": 2})");
    const std::vector<std::string> lines = failedLoad("broken");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("(and 2 more problems)"), std::string::npos) << lines[0];
}

TEST_F(DataAssetTest, NamesAreFilesOfTheDataFolderOnly) {
    // A file that isn't there, a path leading out of the folder, an empty name and a subfolder are
    // refused alike, with one line each.
    for (const char* name : {"missing", "../scenes/scenes", "", "a/b"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(failedLoad(name).size(), 1u);
    }
}

TEST_F(DataAssetTest, SceneFieldsNameTheAssetAndTheConsoleWalksIt) {
    writeAsset("shop", R"({"names": ["", "Rifle"], "prices": [0, 500]})");
    ASSERT_TRUE(loadScene(R"({"objects": [{"id": "s", "name": "S", "components": [
        {"type": "Shop", "catalogue": "shop"}]}]})"))
        << logText();
    Shop& shop = component<Shop>("s");
    ASSERT_NE(shop.catalogue.get(), nullptr);
    // Works on an untyped pointer to the reference, so the calls below must be given the address
    // of a Ref<Catalogue>.
    const ValueType* type = valueType<Ref<Catalogue>>();
    EXPECT_EQ(type->format(&shop.catalogue), "shop");
    std::string why;
    // Steps through the reference into the asset's registered fields; an unknown name gives an
    // empty result instead.
    auto prices = type->member(&shop.catalogue, "prices", why);
    ASSERT_TRUE(prices) << why;
    EXPECT_EQ(prices->text(), "[0, 500]");
    EXPECT_FALSE(type->member(&shop.catalogue, "colour", why));
    clearLog();
    // The word "none" stands for an empty reference in both directions, parsing and formatting.
    EXPECT_TRUE(type->parse("none", &shop.catalogue, why));
    EXPECT_EQ(type->format(&shop.catalogue), "none");
    EXPECT_TRUE(logLines().empty()) << "clearing a reference reads no file: " << logText();
}

TEST_F(DataAssetTest, ASceneMayLeaveTheReferenceEmpty) {
    // Null is a valid value here, unlike the name of an asset that can't be loaded, so nothing may
    // be logged.
    clearLog();
    ASSERT_TRUE(loadScene(R"({"objects": [{"id": "s", "name": "S", "components": [
        {"type": "Shop", "catalogue": null}]}]})"))
        << logText();
    EXPECT_EQ(component<Shop>("s").catalogue.get(), nullptr);
    EXPECT_TRUE(logLines().empty()) << logText();
}

TEST_F(DataAssetTest, ASceneNamingABrokenAssetDoesNotLoad) {
    // The missing prices make the asset fail, and the scene that needs it fails too. The second
    // scene fails on its own account, as 3 is no asset name.
    writeAsset("shop", R"({"names": []})");
    EXPECT_FALSE(loadScene(R"({"objects": [{"id": "s", "name": "S", "components": [
        {"type": "Shop", "catalogue": "shop"}]}]})"));
    EXPECT_FALSE(loadScene(R"({"objects": [{"id": "s", "name": "S", "components": [
        {"type": "Shop", "catalogue": 3}]}]})"));
}

}  // namespace
}  // namespace platform
