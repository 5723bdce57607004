/*
 * Runs settings persistence, text asset lookup and JSON conversion against real files in a folder
 * of the test's own. The fixture hooks a log sink before each test body, so the code is judged
 * both by what it returns and by what it logs. Settings tests write through one store and read
 * through a second one on the same path, which shows that a value reached the disk and not just
 * memory. Tests that loop over a table clear the captured lines at the start of each round, since
 * the capture otherwise grows for the whole test.
 */
#include "platform/core/Log.h"
#include "platform/storage/Json.h"
#include "platform/storage/Settings.h"
#include "platform/storage/TextAssets.h"

#include <gtest/gtest.h>

#include "tests/support/HostFixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using namespace host;

namespace {

struct Line {
    LogLevel level;
    std::string text;
};

// Fresh folder and captured log per test.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = vroomtest::FreshFolder();
        // The sink captures this fixture, so it must be gone before the fixture is destroyed. The
        // text arrives as a view and is copied, because the lines are inspected after the logging
        // call has ended.
        sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
            lines_.push_back({level, std::string(text)});
        });
    }
    void TearDown() override {
        Log::RemoveSink(sink_);
        // The error_code form keeps a failed clean-up from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // True if some line captured since the last clear has exactly this level and contains the
    // part; a more severe level does not count.
    bool Logged(LogLevel level, std::string_view part) const {
        for (auto& l : lines_)
            if (l.level == level && l.text.find(part) != std::string::npos) return true;
        return false;
    }
    // The stream is a temporary that closes at the end of its statement, so the bytes are in the
    // file before the caller goes on. Binary mode and a std::string keep NUL bytes intact.
    static void Write(const fs::path& p, const std::string& bytes) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> Names(const fs::path& folder) const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(folder))
            out.push_back(e.path().filename().string());
        // Directory iteration has no defined order; sorting lets callers compare against a fixed
        // list.
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path dir_;
    std::vector<Line> lines_;
    int sink_ = 0;
};

// ---- Settings ----

TEST_F(StorageTest, SettingsPersistAcrossStoresInAFolderCreatedOnDemand) {
    // Neither "nested" nor "deeper" exists yet, so the store has to create both.
    const fs::path file = dir_ / "nested" / "deeper" / "settings.json";
    {
        Settings s(file);
        s.SetInt("level", 7);
        s.SetInt("neg", -3);
        s.SetString("name", "Mia");
        s.SetString("empty", "");
    }
    // The first store is destroyed by now, so these values can only come from the file.
    Settings again(file);
    EXPECT_EQ(again.File(), file);
    EXPECT_EQ(again.GetInt("level"), 7);
    EXPECT_EQ(again.GetInt("neg"), -3);
    EXPECT_EQ(again.GetString("name"), "Mia");
    // A stored empty text is still a present key: "d" would come back here if it were treated as
    // missing.
    EXPECT_TRUE(again.HasKey("empty"));
    EXPECT_EQ(again.GetString("empty", "d"), "");

    // Ints are JSON numbers and texts JSON strings in one object.
    auto json = ParseJson(Read(file));
    ASSERT_TRUE(json);
    // Comparing parsed values instead of text leaves the file's whitespace free to change.
    EXPECT_EQ(*json, Json::parse(R"({"level":7,"neg":-3,"name":"Mia","empty":""})"));
    EXPECT_EQ(Names(file.parent_path()),
              (std::vector<std::string>{"settings.json", "settings.json.lock"})); // no temp file left
}

// Reading a key as the wrong type acts like reading a missing key: the caller's default comes back
// and nothing is converted, so "12" does not become 12.
TEST_F(StorageTest, SettingsKeepIntsAndTextsApart) {
    Settings s(dir_ / "s.json");
    s.SetInt("n", 5);
    s.SetString("t", "12");
    EXPECT_EQ(s.GetString("n", "dflt"), "dflt");
    EXPECT_EQ(s.GetInt("t", 99), 99);
    EXPECT_EQ(s.GetInt("missing", 4), 4);
    EXPECT_EQ(s.GetString("missing", "x"), "x");

    s.SetString("n", "now text"); // a key can change type
    EXPECT_EQ(s.GetInt("n", -1), -1);
    // The first store is still alive here, so the write must have reached the file during
    // SetString, not on destruction.
    EXPECT_EQ(Settings(dir_ / "s.json").GetString("n"), "now text");
}

TEST_F(StorageTest, SettingsDeletePersist) {
    const fs::path file = dir_ / "s.json";
    Settings s(file);
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.DeleteKey("a");
    // Deleting an absent key must leave the other keys alone.
    s.DeleteKey("never-there");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_TRUE(s.HasKey("b"));
    EXPECT_FALSE(Settings(file).HasKey("a"));
    EXPECT_TRUE(Settings(file).HasKey("b"));

    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_FALSE(Settings(file).HasKey("b"));
}

TEST_F(StorageTest, DamagedSettingsFileIsSetAsideAndStoreStartsEmpty) {
    // The first text needs its explicit length of 14: built from a plain literal it would stop at
    // the NUL after 11 bytes and lose "zz". The last one has balanced brackets 100000 deep, so it
    // is its depth, not its syntax, that gets it rejected.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"garbage bytes", std::string("\x01\xff{not json\0zz", 14)},
        {"empty file", ""},
        {"array", R"([{"a":1}])"},
        {"truncated", R"({"a":1,"b":)"},
        {"a member nested past the limit",
         R"({"a":1,"b":)" + std::string(100000, '[') + std::string(100000, ']') + "}"},
    };
    for (auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        lines_.clear();
        const fs::path file = dir_ / "settings.json";
        // Plain ".bad" is already taken by an older copy, so the damaged file has to go to the
        // next free name, ".bad.1".
        const fs::path bad = dir_ / "settings.json.bad.1";
        Write(file, bytes);
        Write(dir_ / "settings.json.bad", "older copy");

        Settings s(file);
        EXPECT_TRUE(Logged(LogLevel::Warning, file.string()));
        EXPECT_EQ(Read(bad), bytes);
        EXPECT_EQ(Read(dir_ / "settings.json.bad"), "older copy"); // never written over
        // Two of the cases hold a readable "a":1 ahead of the damage. It must not be salvaged: a
        // damaged file gives an empty store.
        EXPECT_FALSE(s.HasKey("a"));

        s.SetInt("a", 3);
        EXPECT_EQ(Settings(file).GetInt("a"), 3);
        EXPECT_EQ(Read(bad), bytes); // the copy survives the rewrite
        // Empties the folder for the next case, which expects ".bad.1" to be free again.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
}

TEST_F(StorageTest, FailedSettingsWriteLogsAndKeepsValueInMemory) {
    // A regular file in the parent's place makes creating the folder fail whatever rights the user
    // running the tests has.
    Write(dir_ / "blocker", "a file where a folder should be");
    Settings s(dir_ / "blocker" / "settings.json");
    s.SetInt("speed", 4);
    EXPECT_TRUE(Logged(LogLevel::Error, "settings"));
    EXPECT_EQ(s.GetInt("speed"), 4);
}

TEST_F(StorageTest, DefaultDataDirFollowsEnvironment) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied at once, since setenv may invalidate the pointers from getenv. The optional keeps
    // "unset" apart from "set but empty", so each variable can be put back exactly as it was.
    const std::optional<std::string> xdg0 = savedXdg ? std::optional<std::string>(savedXdg) : std::nullopt;
    const std::optional<std::string> home0 = savedHome ? std::optional<std::string>(savedHome) : std::nullopt;
    auto set = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    struct Case {
        std::optional<std::string> xdg, home;
        fs::path expected;
    };
    // XDG_DATA_HOME counts only as an absolute path; unset, empty and relative values all fall
    // back to HOME. With neither variable the folder is relative to the working directory.
    const Case cases[] = {
        {"/x/data", "/home/kid", "/x/data/vroom"},
        {std::nullopt, "/home/kid", "/home/kid/.local/share/vroom"},
        {"", "/home/kid", "/home/kid/.local/share/vroom"},
        {"relative/data", "/home/kid", "/home/kid/.local/share/vroom"},
        {std::nullopt, std::nullopt, fs::path(".") / "vroom-data"},
    };
    for (auto& c : cases) {
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        // EXPECT, not ASSERT: a failure must not leave the test before the environment is restored
        // below.
        EXPECT_EQ(Settings::DefaultDataDir(), c.expected);
    }
    set("XDG_DATA_HOME", xdg0);
    set("HOME", home0);
}

// ---- TextAssets ----

TEST_F(StorageTest, TextAssetsResolveRefuseAndReportMissing) {
    const fs::path root = dir_ / "assets";
    Write(root / "names.txt", "Ann\nBo\n");
    Write(root / "Lang" / "rus.txt", "privet");
    Write(root / "cars.json", "{}");
    // With both "both" and "both.txt" present, the exact name wins; ".txt" is tried only when the
    // exact name gives no file.
    Write(root / "both", "exact");
    Write(root / "both.txt", "with txt");
    Write(root / "empty.txt", "");
    Write(dir_ / "secret.txt", "outside"); // reachable only by escaping the root
    TextAssets assets(root);
    EXPECT_EQ(assets.Root(), root);

    struct Case {
        std::string path;
        // Without a value the path is missing or refused. An empty file still has a value, the
        // empty text.
        std::optional<std::string> text;
        const char* log; // expected warning part, or nullptr
    };
    // Refusal goes by the form of the path, not by what it leads to. The absolute path to "names"
    // lies inside the root and is refused all the same, while "Lang/../../secret" would reach a
    // file that exists. The path with a NUL is 10 characters long; cut at the NUL it would read
    // "names" and be found.
    const Case cases[] = {
        {"names", "Ann\nBo\n", nullptr},
        {"Lang/rus", "privet", nullptr},
        {"cars.json", "{}", nullptr},
        {"both", "exact", nullptr},
        {"empty", "", nullptr},
        {"nothing", std::nullopt, "asset not found: nothing"},
        {"Lang", std::nullopt, "asset not found: Lang"}, // a folder is not an asset
        {"", std::nullopt, "refused"},
        {(root / "names").string(), std::nullopt, "refused"},
        {"/etc/passwd", std::nullopt, "refused"},
        {"../secret", std::nullopt, "refused"},
        {"Lang/../../secret", std::nullopt, "refused"},
        {"..", std::nullopt, "refused"},
        {"Lang\\rus", std::nullopt, "refused"},
        {std::string("names\0.bin", 10), std::nullopt, "refused"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE("path: " + c.path);
        lines_.clear();
        // Exists and Load must agree on each path, and the log check below covers both calls: a
        // path that is found may not log in either.
        EXPECT_EQ(assets.Exists(c.path), c.text.has_value());
        EXPECT_EQ(assets.Load(c.path), c.text);
        if (c.log)
            EXPECT_TRUE(Logged(LogLevel::Warning, c.log));
        else
            EXPECT_TRUE(lines_.empty());
    }
}

TEST_F(StorageTest, TextAssetsServeRepeatLoadsFromCache) {
    Write(dir_ / "names.txt", "first");
    TextAssets assets(dir_);
    ASSERT_EQ(assets.Load("names"), "first");
    // With the file gone, the second Load can only be answered from memory, and Exists has to
    // agree with it.
    fs::remove(dir_ / "names.txt");
    EXPECT_EQ(assets.Load("names"), "first");
    EXPECT_TRUE(assets.Exists("names"));
}

// ---- Json ----

struct Garage {
    // Defaults that are neither empty nor zero make a member left out of the JSON visible in the
    // comparisons.
    std::string owner = "nobody";
    int wheels = 4;
    std::vector<std::string> data = {"bus"};
    bool operator==(const Garage&) const = default;
};
// Stands after the struct because it names the members that are converted.
HOST_JSON_RECORD(Garage, owner, wheels, data)

TEST_F(StorageTest, JsonRecordRoundTripsCompactlyAndFillsMissingMembers) {
    const Garage g{"Zoe", 3, {"a", "b"}};
    const std::string text = ToJsonText(g);
    // Members come out in alphabetical order, not in the order they are declared or listed.
    EXPECT_EQ(text, R"({"data":["a","b"],"owner":"Zoe","wheels":3})");
    EXPECT_EQ(FromJsonText<Garage>(text), g);

    // A missing member keeps its initializer, but one that is present replaces it even when empty:
    // "data":[] gives no entries, not "bus". Unknown members are ignored without a log line.
    EXPECT_EQ(FromJsonText<Garage>(R"({"wheels":6})"), (Garage{"nobody", 6, {"bus"}}));
    EXPECT_EQ(FromJsonText<Garage>(R"({"data":[],"extra":1})"), (Garage{"nobody", 4, {}}));
    EXPECT_TRUE(lines_.empty());
}

// Text that does not parse, a top level that is not an object and a member of the wrong type all
// give a whole default record, never a partly filled one. An explicit null counts as a wrong type
// here, not as a missing member.
TEST_F(StorageTest, BadJsonAnswersDefaultAndLogs) {
    const char* cases[] = {"",
                           "not json",
                           R"({"wheels":)",
                           R"([1,2])",
                           R"({"wheels":"three"})",
                           R"({"data":[1]})",
                           R"({"owner":null})"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        lines_.clear();
        EXPECT_EQ(FromJsonText<Garage>(text), Garage{});
        EXPECT_TRUE(Logged(LogLevel::Warning, "bad JSON: "));
    }
}

TEST_F(StorageTest, ParseJsonReportsFailure) {
    auto ok = ParseJson(R"({"a":[1,"x"]})");
    ASSERT_TRUE(ok);
    EXPECT_EQ((*ok)["a"][1], "x");
    // Checked before the bad text is parsed, so it shows that a successful parse logs nothing.
    EXPECT_TRUE(lines_.empty());

    EXPECT_FALSE(ParseJson("{oops"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "bad JSON: "));
}

} // namespace
