#pragma once
#include <fstream>
#include <string>

#include "localisation/AutioSizing.h"
#include "localisation/LocalizationElement.h"
#include "localisation/LocalizationLoader.h"
#include "localisation/LocalizationManager.h"
#include "platform/core/Host.h"
#include "platform/services/System.h"
#include "platform/storage/Settings.h"
#include "platform/text/RichText.h"
#include "tests/support/HostFixture.h"

namespace loctest {

// A scene, an asset folder of the test's own (tables written by the test) and helpers to
// make the language objects and localised texts.
class LocalisationTest : public vroomtest::OwnAssetsTest {
protected:
    void SetUp() override {
        OwnAssetsTest::SetUp();
        std::filesystem::create_directories(assetFolder() / "Lang");
        OpenEmptyScene(1, "Test");
    }

    void WriteAsset(const std::string& path, const std::string& text) {
        std::ofstream(assetFolder() / path, std::ios::binary) << text;
    }
    void SetLanguage(const std::string& code) { host::settings().SetString("AppLanguage", code); }

    // The language singletons as the first scene makes them.
    host::SceneObject& Manager(bool withSizer = true) {
        auto& o = host::SceneObject::Create("LocalizationManager");
        o.SetActive(false);
        auto& m = o.AddComponent<LocalizationManager>();
        m.defoultLangFont = {"eng", "Default", "DefaultAsset", false};
        m.langFonts = {{"rus", "Cyr", "CyrAsset", true}};
        o.AddComponent<LocalizationLoader>();
        if (withSizer) o.AddComponent<AutioSizing>();
        o.SetActive(true);
        return o;
    }

    // A rich text with a localisation element (and a group when named), authored by `author`.
    template <class F = void (*)(LocalizationElement&)>
    host::RichText& Text(
        const std::string& english, const std::string& group = "", F author = [](LocalizationElement&) {}) {
        auto& o = host::SceneObject::Create("Text");
        o.SetActive(false);
        auto& t = o.AddComponent<host::RichText>();
        t.text = english;
        t.fontSize = 20;
        if (!group.empty()) o.AddComponent<AutoSizingElement>().groupName = group;
        author(o.AddComponent<LocalizationElement>());
        o.SetActive(true);
        return t;
    }
};

} // namespace loctest
