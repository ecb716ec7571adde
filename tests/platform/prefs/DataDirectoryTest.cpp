/*
 * Checks which directory DataDirectory::resolve picks for saved data, and what it returns when no
 * place will serve. Tables of cases supply an argument and values for XDG_DATA_HOME and HOME; each
 * case sets the variables through a scoped helper, resolves, then looks at the result, the disk
 * and the captured log. The environment belongs to the whole process, so the helper puts it back
 * at the end of each case, before the next begins.
 */
#include "platform/prefs/DataDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsFixture.h"

namespace platform {
namespace {

// Sets an environment variable (or unsets it, for nullopt) for one test and puts it back afterwards.
class EnvironmentVariable {
  public:
    // Keeps the pointer to the name and not a copy, so the name must outlive the object, as a
    // string literal does. The old value is copied before the new one is set, because setenv may
    // overwrite the text that getenv returned.
    EnvironmentVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        set(value);
    }
    // An empty old_ means that the variable did not exist, so it is unset again and not left as an
    // empty string.
    ~EnvironmentVariable() { set(old_); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

  private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

    const char* name_;
    std::optional<std::string> old_;
};

using DataDirectoryTest = testing::PrefsFixture;

TEST_F(DataDirectoryTest, ComesFromTheArgumentThenXdgDataHomeThenHome) {
    const std::string root = directory().string();
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> argument;
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        std::filesystem::path expected;
    };
    // A given argument is used as it is, while a directory found through a variable gets a
    // directory of the game's own below it: root/xdg becomes root/xdg/strikeforce.
    const std::vector<Case> cases = {
        {"argument first", root + "/given/deep", root + "/xdg", root + "/home", root + "/given/deep"},
        {"then XDG_DATA_HOME", std::nullopt, root + "/xdg", root + "/home", root + "/xdg/strikeforce"},
        {"then HOME", std::nullopt, std::nullopt, root + "/home", root + "/home/.local/share/strikeforce"},
        {"an empty XDG_DATA_HOME is not set", std::nullopt, "", root + "/home",
         root + "/home/.local/share/strikeforce"},
        {"a relative XDG_DATA_HOME is ignored", std::nullopt, "relative", root + "/home",
         root + "/home/.local/share/strikeforce"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EnvironmentVariable dataHome("XDG_DATA_HOME", c.dataHome);
        const EnvironmentVariable home("HOME", c.home);
        const auto resolved = DataDirectory::resolve(c.argument);
        ASSERT_TRUE(resolved.has_value()) << logText();
        EXPECT_EQ(*resolved, c.expected);
        // Resolving creates the directory with its missing parents; the test itself does not make
        // it.
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
        EXPECT_TRUE(std::filesystem::is_empty(c.expected)) << "nothing is left behind by the write check";
        EXPECT_EQ(DataDirectory::preferencesFile(*resolved), c.expected / "prefs.db");
    }
    EXPECT_EQ(Log::capture().lines().size(), 0u) << logText();
}

TEST_F(DataDirectoryTest, NoUsablePlaceGivesOneErrorAndNothing) {
    PrefsFixture::writeFile(directory() / "file", "x");
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> argument;
        std::optional<std::string> home;
    };
    // HOME names a usable directory in every case but "no source at all", so a bad argument has to
    // fail outright and may not fall back to HOME.
    std::vector<Case> cases = {
        {"beneath a file", directory() / "file" / "data", directory().string()},
        {"a directory that takes no files", "/proc", directory().string()},
        {"an empty argument", std::filesystem::path(), directory().string()},
        {"no source at all", std::nullopt, std::nullopt},
    };
    if (::geteuid() != 0) {  // permissions do not stop root
        std::filesystem::create_directories(directory() / "locked");
        ::chmod((directory() / "locked").c_str(), 0555);
        cases.push_back({"a read-only directory", directory() / "locked", directory().string()});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EnvironmentVariable dataHome("XDG_DATA_HOME", std::nullopt);
        const EnvironmentVariable home("HOME", c.home);
        // Cleared for each case, so that the count below is this case's alone.
        Log::capture().clear();
        EXPECT_EQ(DataDirectory::resolve(c.argument), std::nullopt);
        EXPECT_EQ(Log::capture().lines().size(), 1u) << logText();
    }
}

}  // namespace
}  // namespace platform
