/*
 * Keeps lists of texts by group name and brings each group to the smallest size that its fitting
 * members need. Elements register their text on creation and withdraw it on destruction. A resize
 * first measures the texts in CommonSize and then applies the result in UpdateSize; it runs at
 * start, on each localization update and on request. One instance, held in the host's state,
 * serves the whole app.
 */
#include "localisation/AutioSizing.h"

#include <algorithm>

#include "localisation/LocalizationElement.h"
#include "localisation/LocalizationLoader.h"
#include "localisation/TextUtil.h"
#include "platform/core/Host.h"

using host::RichText;

namespace {
// Lives as long as the host: a new run starts clean.
struct AutioSizingState {
    host::Ref<AutioSizing> autioSizing;
};
} // namespace

host::Ref<AutioSizing>& AutioSizing::autioSizing() {
    return host::Host::Current().State<AutioSizingState>().autioSizing;
}

namespace {

bool IgnoresCount(const RichText& t) {
    auto* element = t.object().GetComponent<LocalizationElement>();
    return element && element->IgnoreCharacterCountForAutoSizing;
}

// Whether a text takes the group's common size.
bool Qualifies(const std::string& group, const RichText& t) {
    // Long texts are left out so that one of them cannot shrink the whole group. Game names
    // qualify up to 9 characters, with no exception; others up to 19, or at any length if their
    // element says so.
    std::size_t n = TextUtil::Length(t.text);
    if (group == "gameName") return n <= 9;
    return IgnoresCount(t) || n < 20;
}

} // namespace

void AutioSizing::OnCreate() {
    if (autioSizing() && autioSizing().get() != this) {
        host::Destroy(object());
        return;
    }
    autioSizing() = this;
    object().KeepAcrossScenes();
    textSizingGroups.clear();
}

void AutioSizing::OnStart() {
    // A surplus instance that OnCreate has marked for destruction must not resize or subscribe.
    if (autioSizing().get() != this) return;
    UpdateAll();
    subscription_ = LocalizationLoader::localizationUpdate().Add(*this, [this] { UpdateAll(); });
}

void AutioSizing::OnDestroy() {
    // The token stays 0 in an instance that never subscribed, so there is nothing to remove.
    if (subscription_) LocalizationLoader::localizationUpdate().Remove(subscription_);
    subscription_ = 0;
}

void AutioSizing::Init(RichText& text, const std::string& groupName) {
    textSizingGroups[groupName].push_back(text);
}

void AutioSizing::Init(const std::vector<host::Ref<RichText>>& texts, const std::string& groupName) {
    auto& group = textSizingGroups[groupName];
    group.insert(group.end(), texts.begin(), texts.end());
}

void AutioSizing::Remove(RichText& text, const std::string& groupName) {
    auto it = textSizingGroups.find(groupName);
    if (it == textSizingGroups.end()) return;
    auto& list = it->second;
    if (list.size() == 1) {
        textSizingGroups.erase(it);
        return;
    }
    // Compared by raw address, since the text may already be on its way out.
    auto at = std::find_if(list.begin(), list.end(),
                           [&](const host::Ref<RichText>& r) { return r.Raw() == &text; });
    if (at != list.end()) list.erase(at);
}

void AutioSizing::UpdateAll() {
    // The names are collected first, so the map is not being walked while the groups are resized.
    std::vector<std::string> names;
    for (auto& [name, list] : textSizingGroups)
        if (!list.empty()) names.push_back(name);
    for (const auto& name : names)
        UpdateSize(name);
}

float AutioSizing::CommonSize(const std::string& groupName, std::vector<host::Ref<RichText>>& texts) {
    if (texts.empty() || !texts.front()) return 0;
    const float max = groupName == "UI" ? 18.0f : 75.0f;
    float size = -1;
    for (auto& ref : texts) {
        RichText* t = ref.get();
        if (!t) continue;
        // Auto-sizing is switched on just for the measurement: the mesh update fits the text
        // between 2 and the maximum, and the size found is then fixed as its own.
        t->enableAutoSizing = true;
        t->fontSizeMin = 2;
        t->fontSizeMax = max;
        t->ForceMeshUpdate();
        t->fontSize = t->fontSizeUsed();
        t->enableAutoSizing = false;
        // -1 means no size yet. The first text counts even if it does not qualify: a long first
        // text at 20 followed by short ones at 30 and 25 gives 20.
        if (size < 0)
            size = t->fontSize; // the first text seeds the size
        else if (Qualifies(groupName, *t))
            size = std::min(size, t->fontSize);
    }
    return size;
}

void AutioSizing::UpdateSize(const std::string& groupName) {
    const float now = host::Time::time();
    if (groupName == "All") {
        // Every group resize restarts this 0.1 s pause, which limits only requests for "All"; a
        // named group is resized at once.
        if (now - lastUpdateTime < 0.1f) return;
        UpdateAll();
        return;
    }
    auto it = textSizingGroups.find(groupName);
    if (it == textSizingGroups.end()) return;
    lastUpdateTime = now;
    // A copy: sizing a text may not change the group under the loop.
    std::vector<host::Ref<RichText>> texts = it->second;
    const float c = CommonSize(groupName, texts);
    const float max = groupName == "UI" ? 18.0f : 75.0f;
    for (auto& ref : texts) {
        RichText* t = ref.get();
        if (!t) continue;
        if (Qualifies(groupName, *t)) {
            t->enableAutoSizing = false;
            t->fontSize = c;
        } else if (groupName == "gameName") {
            // A long game name keeps the size CommonSize measured for it.
            t->enableAutoSizing = false;
            continue;
        } else {
            // Other long texts go on fitting themselves to their own box.
            t->enableAutoSizing = true;
            t->fontSizeMin = 2;
            t->fontSizeMax = max;
        }
        t->ForceMeshUpdate();
    }
}

void AutoSizingElement::OnCreate() {
    text = GetComponent<RichText>();
    // The sizer must exist by now for the text to join its group; the flag prevents a second
    // entry.
    if (inted || !AutioSizing::autioSizing() || !text) return;
    AutioSizing::autioSizing()->Init(*text, groupName);
    inted = true;
}

void AutoSizingElement::OnDestroy() {
    // The text goes with this element, so only its address is left to name it.
    if (auto* sizer = AutioSizing::autioSizing().get(); sizer && text.Raw())
        sizer->Remove(*text.Raw(), groupName);
}
