#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"

// A text table that lives across scene changes, and a full-screen tinted cover.
class MultiSceneParameters : public host::Component {
public:
    static host::Ref<MultiSceneParameters>& intance();

    host::Texture texture; // authored
    float fadeT = 0;       // authored
    std::map<std::string, std::string> parameters;

    void AddParameter(const std::string& key, const std::string& value);
    // An unknown key gives an empty text.
    std::string GetParameter(const std::string& key) const;
    void FadeIn(std::function<void()> action);
    void FadeOut();

    void OnStart() override;
    void OnGui() override;
};

// A registered instance and nothing else.
class MultiMono : public host::Component {
public:
    static host::Ref<MultiMono>& instance();

    void OnStart() override;
};
