/*
 * Loads the current language's table, splits it into pairs of English text and translation, and
 * answers look-ups by a shortened key. A language change clears the table, fills it again and only
 * then raises the event, so handlers read the new texts. A refused code or a missing table leaves
 * the table empty, and look-ups then return the English text. The authoring functions write the
 * same assets that the loading functions read.
 */
#include "localisation/LocalizationLoader.h"

#include <fstream>
#include <sstream>

#include "localisation/LocalizationManager.h"
#include "localisation/TextUtil.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/text/RichText.h"

using host::Log;

namespace {
// Lives as long as the host: a new run starts clean.
struct LocalizationLoaderState {
    // Keyed by ValueKey, not by the full English text; the translations are stored as they stand
    // in the table.
    std::unordered_map<std::string, std::string> values;
    host::Event<> localizationUpdate;
};
} // namespace

std::unordered_map<std::string, std::string>& LocalizationLoader::values() {
    return host::Host::Current().State<LocalizationLoaderState>().values;
}
host::Event<>& LocalizationLoader::localizationUpdate() {
    return host::Host::Current().State<LocalizationLoaderState>().localizationUpdate;
}

namespace {

// Codes come from the settings store and reach an asset path: letters only.
bool PlainCode(const std::string& code) {
    if (code.empty() || code.size() > 16) return false;
    // Dots and slashes are excluded, so a code cannot lead out of the folder it is appended to.
    for (char c : code)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

// Empty cells are kept, because ParseTable pairs cells by position: "a,,b" gives "a", "" and "b",
// and an empty text gives one empty cell.
std::vector<std::string> SplitCells(const std::string& text) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        cells.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return cells;
}

std::string Trim(const std::string& s) {
    const char* blanks = " \t\r\n";
    auto b = s.find_first_not_of(blanks);
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

} // namespace

// Drops blanks and a few marks, then the last remaining character, and keeps at most 10: "Play
// now" becomes "playnow" and then "playno". Table and look-up both go through here, so they stay
// in step. Fewer than two remaining characters give an empty key.
std::string LocalizationLoader::ValueKey(const std::string& value) {
    std::u32string kept;
    // Works on code points, so the cut never splits a multi-byte character.
    for (char32_t c : host::DecodeUtf8(TextUtil::ToLower(value)))
        if (c != U' ' && c != U'|' && c != U'-' && c != U'+' && c != U',') kept.push_back(c);
    if (kept.size() <= 1) return "";
    kept.resize(std::min<std::size_t>(kept.size() - 1, 10));
    return TextUtil::EncodeUtf8(kept);
}

void LocalizationLoader::ParseTable(const std::string& table) {
    std::string text = table;
    // The two characters "/n" end a cell just as a comma does, so "Play/nJouer" gives two cells.
    TextUtil::ReplaceAll(text, "/n", ",");
    std::vector<std::string> cells = SplitCells(text);
    for (std::size_t k = 0; k < cells.size(); k += 2) {
        // With an odd number of cells the last one has no translation: of five cells, two pairs
        // are read and the fifth is dropped.
        if (k + 1 >= cells.size()) {
            Log::Info("Braked");
            break;
        }
        std::string key = ValueKey(cells[k]);
        // Skips the whole pair, so the following pairs stay aligned.
        if (key.empty()) continue;
        if (values().count(key)) {
            // Texts that share their first characters share a key; the first pair wins.
            Log::Debug("translation of \"" + cells[k] + "\" skipped: key \"" + key + "\" is taken");
            continue;
        }
        values().emplace(key, cells[k + 1]);
        Log::Debug(key + ":" + cells[k + 1]);
    }
}

void LocalizationLoader::LoadTable() {
    const std::string code = LocalizationManager::GetLeng();
    // Must come before the early returns, or the previous language's texts would remain in use.
    values().clear();
    if (code == "eng" || code == "Eng") return;
    if (!PlainCode(code)) {
        Log::Warning("language code \"" + code + "\" refused: every text stays in English");
        return;
    }
    std::optional<std::string> table = host::assets().LoadText("Lang/" + code);
    if (!table) {
        Log::Warning("no translation table for \"" + code + "\": every text stays in English");
        return;
    }
    ParseTable(*table);
}

void LocalizationLoader::UpdateLocalization() {
    LoadTable();
    if (!localizationUpdate().Empty()) localizationUpdate().Raise();
}

bool LocalizationLoader::GetAmp(const std::string& key, std::string& text) {
    // English needs no table; this counts as found, so the result is true.
    if (LocalizationManager::GetLeng() == "eng") {
        text = key;
        return true;
    }
    // ParseTable stores no empty key, so a text too short for a key ends in the fallback.
    auto it = values().find(ValueKey(key));
    if (it == values().end()) {
        text = key;
        return false;
    }
    text = it->second;
    // A comma would split the cell, so tables write "|" in its place: "Yes| go" is shown as "Yes,
    // go".
    TextUtil::ReplaceAll(text, "|", ",");
    TextUtil::ReplaceAll(text, "$(", "$ (");
    return true;
}

std::vector<std::string> LocalizationLoader::LocalizationNameSave() {
    std::vector<std::string> codes;
    std::optional<std::string> names = host::assets().LoadText("names");
    if (!names) {
        Log::Warning("no language list \"names\"");
        return codes;
    }
    for (const std::string& cell : SplitCells(*names))
        codes.push_back(Trim(cell));
    return codes;
}

// Removes quotes and turns line breaks into commas, with a run of separators written once:
// A,"B"\r\nC,D\n becomes A,B,C,D. A line break at the very start or end is dropped.
std::string LocalizationLoader::Clean(const std::string& exportText) {
    std::string out;
    bool afterSeparator = false; // the previous character was a separator that was written
    const std::size_t last = exportText.empty() ? 0 : exportText.size() - 1;
    for (std::size_t i = 0; i < exportText.size(); ++i) {
        char c = exportText[i];
        if (c == '"') {
            // A quote ends the run, so A,"",B leaves this pass as A,,B.
            afterSeparator = false;
            continue;
        }
        if (c == ',' || c == '\n' || c == '\r') {
            if (afterSeparator) continue;
            if (c != ',' && (i == 0 || i == last)) continue;
            out += ',';
            afterSeparator = true;
            continue;
        }
        out += c;
        afterSeparator = false;
    }
    return out;
}

void LocalizationLoader::ClaerAndSave(const std::string& fileName, const std::string& outputName) {
    if (!PlainCode(outputName)) {
        Log::Error("table name \"" + outputName + "\" refused: letters only");
        return;
    }
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        Log::Error("cannot read " + fileName);
        return;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The second pass merges the neighbouring commas that removed quotes left behind in the first.
    std::string table = Clean(Clean(buffer.str()));
    auto dir = host::assets().text().Root() / "Lang";
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / outputName, std::ios::binary | std::ios::trunc);
    out << table;
    if (!out) Log::Error("cannot write the table " + outputName);
}

void LocalizationLoader::AddLengName(const std::string& leng) {
    if (!PlainCode(leng)) {
        Log::Error("language code \"" + leng + "\" refused: letters only");
        return;
    }
    std::ofstream out(host::assets().text().Root() / "names", std::ios::binary | std::ios::app);
    // Appending keeps the existing entries: "eng,fre" becomes "eng,fre,ger".
    out << "," << leng;
    if (!out) Log::Error("cannot write the language list");
}

void LocalizationLoader::OnCreate() {
    // Only fills the table; announcing is left to UpdateLocalization.
    LoadTable();
}
