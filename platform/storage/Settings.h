#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace host {

// Small persistent key/value store (ints and texts) kept in one JSON file. Reads come from
// memory; every change rewrites the file atomically so a crash never leaves it half written.
class Settings {
public:
    // Loads `file` when present. A damaged file is copied aside to the first free one of
    // "<file>.bad", "<file>.bad.1", ... and the store starts empty; members of a wrong type are
    // dropped the same way while the well-typed keys stay. A text that is wholly an int is read
    // as that int.
    //
    // The store owns its folder for its whole life (a lock file beside `file`): a second store
    // on the same folder, such as a second vroom, logs it, keeps its values in memory only and
    // never writes.
    explicit Settings(std::filesystem::path file);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Default when missing or when the key holds a text.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    // Default when missing or when the key holds an int.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::filesystem::path& File() const { return file_; }

    // $XDG_DATA_HOME/vroom, else $HOME/.local/share/vroom, else ./vroom-data.
    static std::filesystem::path DefaultDataDir();

private:
    using Value = std::variant<int, std::string>;

    void TakeLock();
    void RemoveStaleTemps() const;
    void Load();
    void SetAside(const std::string& reason, bool keptTheRest = false) const;
    bool Save() const;

    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    int lockFd_ = -1;
    bool inUseElsewhere_ = false;
};

} // namespace host
