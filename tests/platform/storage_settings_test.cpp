/*
 * Checks a settings store kept in one JSON file: members of a wrong type, numbers held as text,
 * damaged files, a second store on the same folder and leftover temporary files. The tests write
 * raw bytes, open a Settings on them and read the file back, so memory and disk are compared
 * separately. A setter's change is in the file when the call returns. A store claims its folder
 * until it is destroyed, so one has to go out of scope before the next can save there.
 */
#include "platform/core/Log.h"
#include "platform/storage/Json.h"
#include "platform/storage/Settings.h"

#include <gtest/gtest.h>

#include "tests/support/HostFixture.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace host;

namespace {

// A fresh folder and the captured log per test.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = vroomtest::FreshFolder();
        file_ = dir_ / "settings.json";
        sink_ = Log::AddSink([this](LogLevel, std::string_view t) { lines_.emplace_back(t); });
    }
    void TearDown() override {
        Log::RemoveSink(sink_);
        // With an error code the removal does not throw, so a file that cannot be deleted does not
        // fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool Logged(const std::string& part) const {
        for (auto& l : lines_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    static void Write(const fs::path& p, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before a store opens it.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static std::string Read(const fs::path& p) {
        // Binary mode keeps the bytes unchanged, which the exact comparisons with the kept copies
        // rely on.
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    Json Stored() const { return Json::parse(Read(file_)); }

    fs::path dir_, file_;
    std::vector<std::string> lines_;
    int sink_ = 0;
};

TEST_F(SettingsFileTest, AWrongTypedMemberIsDroppedLoudlyWhileTheGoodKeysStay) {
    // An int ends at 2147483647 and -2147483648, so two of the rows are off by exactly one.
    struct Case {
        const char* name;
        const char* member;
    } cases[] = {
        {"fraction", "1.5"},
        {"bool", "true"},
        {"null", "null"},
        {"above int", "2147483648"},
        {"below int", "-2147483649"},
        {"huge", "99999999999999999999"},
        {"object", R"({"c":2})"},
        {"array", "[1,2]"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier row's copy would take the plain ".bad" name, which this row expects for its
        // own.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        lines_.clear();
        const std::string bytes = std::string(R"({"CoinData":47,"Name":"Mia","Bad":)") + c.member + "}";
        Write(file_, bytes);
        {
            Settings s(file_);
            EXPECT_EQ(s.GetInt("CoinData"), 47);
            EXPECT_EQ(s.GetString("Name"), "Mia");
            EXPECT_FALSE(s.HasKey("Bad"));
            EXPECT_TRUE(Logged("\"Bad\""));
            EXPECT_TRUE(Logged("the other keys are kept"));
            // The copy holds the original bytes, including the member that the store drops.
            EXPECT_EQ(Read(dir_ / "settings.json.bad"), bytes);
            // Saves once more, to show that the dropped member does not come back into the file.
            s.SetInt("CoinData", 48);
        }
        EXPECT_EQ(Stored(), Json::parse(R"({"CoinData":48,"Name":"Mia"})"));
        Settings again(file_); // the next start finds nothing to set aside
        EXPECT_FALSE(fs::exists(dir_ / "settings.json.bad.1"));
    }
}

// A text is converted if it consists of an optional minus and digits and fits an int. A leading
// space or plus, trailing letters, an empty text or a value out of range leave it a text.
TEST_F(SettingsFileTest, ATextThatIsWhollyAnIntIsReadAndWrittenBackAsTheInt) {
    Write(file_, R"({"CoinData":"47","TaxiProgress":"1","Low":"-2147483648","Name":"Mia",
                    "Big":"2147483648","Spaced":" 4","Plus":"+4","Tail":"4a","Empty":""})");
    {
        Settings s(file_);
        EXPECT_EQ(s.GetInt("CoinData"), 47);
        EXPECT_EQ(s.GetInt("TaxiProgress"), 1);
        // Written as a subtraction because 2147483648 itself does not fit an int.
        EXPECT_EQ(s.GetInt("Low"), -2147483647 - 1);
        EXPECT_TRUE(Logged("\"CoinData\" held the number 47 as a text"));
        // -7 is the fallback passed in, so getting it back means the key holds no number.
        for (const char* text : {"Name", "Big", "Spaced", "Plus", "Tail", "Empty"})
            EXPECT_EQ(s.GetInt(text, -7), -7) << text; // still texts
        EXPECT_EQ(s.GetString("Big"), "2147483648");
        EXPECT_EQ(Stored()["TaxiProgress"], 1); // written back as a number at once
        // A round adds to what was stored.
        s.SetInt("CoinData", s.GetInt("CoinData") + 47);
    }
    Json stored = Stored();
    // 47 + 47. Had the text been read as the default 0, the sum would be 47 and the earlier amount
    // lost.
    EXPECT_EQ(stored["CoinData"], 94);
    EXPECT_EQ(stored["TaxiProgress"], 1);
    EXPECT_EQ(stored["Spaced"], " 4");
    EXPECT_FALSE(fs::exists(dir_ / "settings.json.bad")); // nothing was damaged
}

TEST_F(SettingsFileTest, EachDamageKeepsItsOwnCopyUpToTheBoundAndNeverOverAnEarlierOne) {
    // The first copy has no number: 0 gives "settings.json.bad", 1 gives "settings.json.bad.1".
    auto copyOf = [&](int i) {
        return dir_ / (i == 0 ? "settings.json.bad" : "settings.json.bad." + std::to_string(i));
    };
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        lines_.clear();
        // The object is never closed, so it cannot be parsed, and the round number tells the
        // copies apart later.
        const std::string bytes = "{\"CoinData\":" + std::to_string(round) + ",";
        Write(file_, bytes);
        // Opening the store is what makes the copy. It is destroyed at the end of the round, which
        // frees the folder for the next.
        Settings s(file_);
        // Rounds 0 to 9 fill the ten places; 10 and 11 find them taken and leave no copy.
        if (round < 10) {
            EXPECT_TRUE(Logged("copy kept at " + copyOf(round).string()));
        } else {
            EXPECT_TRUE(Logged("not copied: 10 earlier copies are kept already"));
            EXPECT_FALSE(fs::exists(copyOf(round)));
        }
    }
    // Read after the last round, so a copy replaced by a later one would show the wrong number.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Read(copyOf(i)), "{\"CoinData\":" + std::to_string(i) + ",");
}

} // namespace

namespace {

TEST_F(SettingsFileTest, ASecondStoreOnTheFolderSaysItIsInUseAndNeverWrites) {
    // Held by pointer so that the test can end the owner's claim midway.
    auto owner = std::make_unique<Settings>(file_);
    owner->SetInt("CoinData", 47);
    EXPECT_FALSE(Logged("in use"));
    {
        Settings second(file_);
        EXPECT_TRUE(Logged("settings: " + dir_.string() +
                           " is in use by another vroom; this run's progress will not be saved"));
        EXPECT_EQ(second.GetInt("CoinData"), 47); // it reads what was there
        second.SetInt("CoinData", 1000);
        second.SetString("Name", "Zed");
        second.DeleteKey("CoinData");
        second.SetInt("CoinData", 5);
        EXPECT_EQ(second.GetInt("CoinData"), 5); // and plays on in memory
        // Four changes through the second store have left the file as the owner wrote it.
        EXPECT_EQ(Stored(), Json::parse(R"({"CoinData":47})"));

        owner->SetInt("TaxiProgress", 2); // the owner goes on saving
        EXPECT_EQ(Stored(), Json::parse(R"({"CoinData":47,"TaxiProgress":2})"));
    }
    EXPECT_EQ(std::count_if(lines_.begin(), lines_.end(),
                            [](const std::string& l) { return l.find("in use") != std::string::npos; }),
              1);
    // Once the owner is gone the folder is free again.
    owner.reset();
    // The earlier message would otherwise make the check below fail.
    lines_.clear();
    Settings next(file_);
    next.SetInt("CoinData", 48);
    EXPECT_FALSE(Logged("in use"));
    EXPECT_EQ(Stored()["CoinData"], 48);
}

TEST_F(SettingsFileTest, TempFilesOfAKilledRunAreClearedAndEverySaveLeavesOnlyTheFile) {
    // Both forms of temporary name, with and without a suffix, must go. "other.tmp" does not start
    // with the settings file's name and must stay.
    Write(dir_ / "settings.json.tmp", "half");
    Write(dir_ / "settings.json.tmp.Ab12Cd", "half");
    Write(dir_ / "other.tmp", "not ours");
    Settings s(file_);
    for (int i = 0; i < 20; ++i)
        s.SetInt("n", i);
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir_))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    // The lock file is expected as well, since the store is still open here.
    EXPECT_EQ(names, (std::vector<std::string>{"other.tmp", "settings.json", "settings.json.lock"}));
    EXPECT_EQ(Stored()["n"], 19);
}

} // namespace
