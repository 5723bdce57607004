#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/text/RichText.h"

// Gives all rich texts of a named group one common font size. App-wide; kept across scene
// changes. "gameName" is the carousel's game names, "UI" interface labels (smaller maximum),
// "All" in a request means every group.
class AutioSizing : public host::Component {
public:
    static host::Ref<AutioSizing>& autioSizing();

    std::map<std::string, std::vector<host::Ref<host::RichText>>> textSizingGroups;
    float lastUpdateTime = -1; // game time of the latest group resize

    void UpdateSize(const std::string& groupName);
    void UpdateAll();
    void Init(host::RichText& text, const std::string& groupName);
    void Init(const std::vector<host::Ref<host::RichText>>& texts, const std::string& groupName);
    void Remove(host::RichText& text, const std::string& groupName);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    float CommonSize(const std::string& groupName, std::vector<host::Ref<host::RichText>>& texts);
    host::Event<>::Token subscription_ = 0;
};

// Registers the rich text on its object in a group of the sizer.
class AutoSizingElement : public host::Component {
public:
    std::string groupName; // authored
    bool inted = false;
    host::Ref<host::RichText> text;

    void OnCreate() override;
    void OnDestroy() override;
};
