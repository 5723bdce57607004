#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

// The translation table of the current language, shared by the whole app. Every text is
// authored in English; a look-up maps its key to the translation.
class LocalizationLoader : public host::Component {
public:
    static std::unordered_map<std::string, std::string>& values();
    static host::Event<>& localizationUpdate(); // after every reload by UpdateLocalization

    // The translation of an English text; the text itself (and false) when there is none.
    static bool GetAmp(const std::string& key, std::string& text);
    static std::string ValueKey(const std::string& value);
    // Reloads the table and announces the change.
    static void UpdateLocalization();
    // The codes of the asset "names", in button order.
    static std::vector<std::string> LocalizationNameSave();

    // Table authoring: not called by the app.
    static void ClaerAndSave(const std::string& fileName, const std::string& outputName);
    static void AddLengName(const std::string& leng);
    static std::string Clean(const std::string& exportText); // one cleaning pass

    // Loads the current language's table into a cleared `values`.
    static void LoadTable();
    // Adds the pairs of one table text to `values`.
    static void ParseTable(const std::string& table);

    void OnCreate() override;
};
