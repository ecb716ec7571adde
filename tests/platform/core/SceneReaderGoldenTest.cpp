/*
 * Guards the scene reader against unintended changes by turning each scene and template file into
 * text and comparing it with a stored dump. The test walks the two asset folders, dumpFile reads
 * one file through SceneReader, and dump prints the resulting objects with their registered
 * fields. With an environment variable set, the same walk writes the dumps instead of comparing
 * them. The relative dump names collected on the way then serve to find dumps that no longer have
 * an asset.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/SceneReader.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/ValueTypes.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

// Every scene and template file of the game reads into exactly what the reader made of it when the dumps
// under golden/ were written (see golden/README.md to write them again).
namespace platform {
namespace {

const std::filesystem::path kAssets = STRIKEFORCE_ASSET_DIR;
const std::filesystem::path kGolden = std::filesystem::path(STRIKEFORCE_TEST_DIR) / "platform/core/golden";

// Binary mode keeps line endings as they are, matching how the dumps are written. A file that
// cannot be opened gives an empty string.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Everything the reader hands back, one line per object, component and field.
std::string dump(const std::vector<std::unique_ptr<GameObject>>& objects) {
    std::string text;
    for (const auto& object : objects) {
        const Transform& pose = object->transform();
        // Copies in locals, because format takes the address of a value.
        const Vector3 position = pose.localPosition();
        const Vector3 rotation = pose.localEulerAngles();
        const Vector3 scale = pose.localScale();
        text += "object " + object->id() + "\n";
        text += "  name " + values::escape(object->name()) + "\n";
        text += "  tag " + values::escape(object->tag()) + "\n";
        text += "  layer " + std::to_string(object->layer()) + "\n";
        text += std::string("  active ") + (object->activeSelf() ? "true" : "false") + "\n";
        text += "  parent " + (pose.parent() != nullptr ? pose.parent()->gameObject().id() : "none") + "\n";
        text += "  position " + vector3Type()->format(&position) + "\n";
        text += "  rotation " + vector3Type()->format(&rotation) + "\n";
        text += "  scale " + vector3Type()->format(&scale) + "\n";
        for (const auto& component : object->components()) {
            const TypeInfo* type = component->type();
            // A component without type information has no field list to walk, so it leaves just a
            // marker line.
            if (type == nullptr) {
                text += "  component ?\n";
                continue;
            }
            text += "  component " + type->name + "\n";
            // Fields are located from an untyped pointer, so it must come from the type's own
            // cast; the address of the component base need not be the same.
            void* self = type->cast(*component);
            // Lines follow the order of the type's field list, so reordering the fields changes
            // the dumps even when no value differs.
            for (const FieldInfo& field : type->fields) {
                // Static fields belong to no one object, and earlier files may have set them.
                if (!field.isStatic) {
                    text += "    " + field.name + " = " + field.locate(self).text() + "\n";
                }
            }
        }
    }
    return text;
}

std::string dumpFile(const std::filesystem::path& file) {
    Log::capture().clear();
    SceneReader reader(file.filename().string());
    const std::string text = readFile(file);
    // The text has to outlive this call, as the reader is given only a view of it.
    auto objects = reader.read(std::string_view(text));
    if (!objects) {
        // The test recognises a failed read by these first words. A real dump cannot be mistaken
        // for one, since its first line starts with "object".
        std::string text = "not read:\n";
        for (const std::string& line : reader.problems()) {
            text += "  " + line + "\n";
        }
        return text;
    }
    return dump(*objects);
}

TEST(SceneReaderGolden, EveryAssetFileReadsAsItsGoldenDump) {
    // Types on objects reach the running engine (data assets, clips) while they read their fields.
    Engine engine(kAssets);
    Log::setEnabled(true);
    Log::setCapturing(true);
    // Only the variable's presence counts: an empty value or "0" switches writing on as well.
    const bool regenerate = std::getenv("STRIKEFORCE_WRITE_GOLDEN") != nullptr;

    std::set<std::string> seen;
    for (const char* folder : {"scenes", "templates"}) {
        // Iterating over a folder that does not exist would throw.
        if (!std::filesystem::is_directory(kAssets / folder)) {
            continue;
        }
        // The order of entries is unspecified, which does no harm: each file is compared with its
        // own dump.
        for (const auto& entry : std::filesystem::directory_iterator(kAssets / folder)) {
            const std::filesystem::path& file = entry.path();
            // The build order is no scene.
            if (file.extension() != ".json" || file.filename() == "scenes.json") {
                continue;
            }
            // For example scenes/menu.json becomes scenes/menu.dump.
            const std::string relative = std::string(folder) + "/" + file.stem().string() + ".dump";
            // Noted before the branch below, so the leftover check at the end works in writing
            // mode too.
            seen.insert(relative);
            const std::string actual = dumpFile(file);
            // rfind with position 0 tests only the start of the text. The check does not end the
            // test, so the remaining files are still read.
            EXPECT_EQ(actual.rfind("not read", 0), std::string::npos) << file << ":\n" << actual;
            if (regenerate) {
                std::filesystem::create_directories((kGolden / relative).parent_path());
                // The temporary stream is closed at the end of this statement, so the dump is
                // complete before the next file.
                std::ofstream(kGolden / relative, std::ios::binary) << actual;
                continue;
            }
            ASSERT_TRUE(std::filesystem::exists(kGolden / relative))
                << "no golden dump " << relative << " for " << file << " (see golden/README.md)";
            EXPECT_EQ(actual, readFile(kGolden / relative)) << file;
        }
    }
    // With a wrong asset path the loop above would compare nothing and pass.
    EXPECT_FALSE(seen.empty()) << "no scene files under " << kAssets;
    // A dump left over from a file that has gone checks nothing.
    for (const char* folder : {"scenes", "templates"}) {
        if (!std::filesystem::is_directory(kGolden / folder)) {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(kGolden / folder)) {
            // Keeps the extension, because the names in seen end in .dump. Any other file in these
            // folders is reported too.
            const std::string relative = std::string(folder) + "/" + entry.path().filename().string();
            EXPECT_TRUE(seen.contains(relative)) << "golden dump " << relative << " has no file in assets";
        }
    }
}

}  // namespace
}  // namespace platform
