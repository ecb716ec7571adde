#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The game's saved preferences: an int, a float or a string per key. Reads come from memory; every set,
// delete and clear is written through to an SQLite file (WAL) before it returns, so a killed process keeps
// everything that was set. A damaged file is set aside, never deleted, and the store starts empty; so is a
// copy of a log that cannot be replayed whole. Used from the game's thread only.
class PreferenceStore {
  public:
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        std::string key;
        Value value;

        bool operator==(const Entry&) const = default;
    };

    PreferenceStore() = default;
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens (or creates) the store file and loads it. When it cannot be written (a full disk, a read-only
    // file), what it holds is still read and every write fails. False, with one error line, when the file
    // cannot be used at all; the store then keeps values in memory only.
    bool open(const std::filesystem::path& path);
    void close();
    [[nodiscard]] bool isOpen() const { return database_ != nullptr; }
    [[nodiscard]] bool isWritable() const { return upsert_ != nullptr; }
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

    // A key that is missing, or holds another type, reads as the given default.
    [[nodiscard]] int getInt(std::string_view key, int defaultValue = 0) const;
    [[nodiscard]] float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    [[nodiscard]] std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

    // True once the change is in the file. A write that fails is reported with one error line and answers
    // false; the value stays in memory for this run.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);

    [[nodiscard]] bool hasKey(std::string_view key) const;
    bool deleteKey(std::string_view key);
    bool deleteAll();
    // Every key with its value, sorted by key: two stores compare by what they hold, not by their files.
    [[nodiscard]] std::vector<Entry> contents() const;

    // The store the running game uses; not owned. The app sets it once it has opened one.
    [[nodiscard]] static PreferenceStore* current() { return current_; }
    static void setCurrent(PreferenceStore* store) { current_ = store; }

  private:
    // Lets lookups by string_view go without building a std::string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    struct DatabaseCloser {
        void operator()(sqlite3* database) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    enum class OpenResult { Ready, Damaged, Busy, Failed };
    // Waits out another game that is opening the same file at the same moment.
    OpenResult openFileRetrying(std::string& reason);
    OpenResult openFile(std::string& reason);
    // Reads what the file holds when it cannot be written; nothing is changed on disk.
    bool openReadOnly(std::string& reason);
    // Keeps a copy of a log that SQLite would replay only in part. False when the log could be neither
    // copied nor moved aside, so opening would lose it.
    bool keepUnreplayableLog(std::string& problem);
    bool prepareStatements(std::string& reason);
    OpenResult loadValues(std::string& reason);
    // Moves the damaged file (and its log) to a new name beside it; nothing is overwritten or deleted.
    std::optional<std::filesystem::path> setAside(std::string& problem);

    template <class T>
    T read(std::string_view key, T defaultValue) const;
    bool store(std::string_view key, Value value);
    bool write(std::string_view key, const Value& value);
    void reportWriteFailure(std::string_view what);
    void reportNoFile(std::string_view what);

    static inline PreferenceStore* current_ = nullptr;

    std::filesystem::path path_;
    bool logChecked_ = false;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
    Database database_;
    Statement upsert_;
    Statement erase_;
    Statement eraseAll_;
};

}  // namespace platform
