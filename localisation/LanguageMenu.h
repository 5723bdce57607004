#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Ui.h"

// One button per language of the asset "names"; a tap chooses that language.
class LanguageMenu : public host::Component {
public:
    std::vector<std::string> langArray;
    std::vector<host::Ref<host::Button>> buttons; // authored, in the order of the codes
    host::Ref<host::Button> oldButton;            // the current language's

    void SetLanguage(const std::string& langName);
    void OnStart() override;

private:
    void Choose(std::size_t k);
};

// The look of a language button: `active` for a language that can be chosen, `deactive`
// for the current one.
class LanguagesButton : public host::Component {
public:
    host::Sprite active, deactive; // authored
    host::Ref<host::Image> image;

    void SetActive();
    void SetDeactive();
    void OnCreate() override;
};
