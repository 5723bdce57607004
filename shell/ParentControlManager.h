#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Ui.h"

// One picture of a gate dialog.
struct ParentalColor {
    host::Sprite color;
    bool isCorrect = false;
};

// A parental-gate dialog: pictures to tap and a close button.
class ParentControl : public host::Component {
public:
    host::Ref<host::Transform> correct; // not read
    std::vector<ParentalColor> colors;
    std::vector<host::Ref<host::Image>> colorPresenters;
    std::vector<host::Ref<host::Button>> buttons;
    host::Ref<host::Button> closeButton;
    host::Color backgorundColor = host::Color::white();
    host::Ref<host::Image> backgorund;
    std::optional<host::Color> previusColor;
    // true: right picture, false: wrong picture, no value: closed. Runs at most once.
    std::function<void(std::optional<bool>)> answer;

    void OnCreate() override;
    void InitDialog(std::function<void(std::optional<bool>)> answer);
    void AnsweredToQuestion(bool isCorrect);
    void CloseParentalControl(bool dir = false);
    void ChangeBackgorund(host::Color color, bool changeBackWithScene);

private:
    void Answer(std::optional<bool> a);
    std::size_t sceneToken_ = 0;
};

// The app-wide parental gate: one dialog at a time, kept across scenes.
class ParentControlManager : public host::Component {
public:
    static host::Ref<ParentControlManager>& parentControl();
    std::vector<host::Ref<host::SceneObject>> ParentsControllFormPrefab; // authored dialog templates
    host::Ref<host::Transform> parentControlTransform;                   // set while a dialog waits
    host::Ref<host::SceneObject> parentControlCurrentDialog;             // the last dialog opened

    // Opens a dialog unless one waits; `questAnswer` gets true for a right picture, false for a
    // wrong one or the close button.
    void Lock(std::function<void(bool)> questAnswer, bool changeColor = false,
              host::Color backgourndColor = host::Color::clear());
    // Closes the current dialog as if closed; whether there was one.
    bool BreakParental();

    // A dialog of the gate waits for its answer.
    static bool DialogOpen();

    void OnStart() override;
};

// A link behind the gate.
class WebLink : public host::Component {
public:
    std::string url; // authored
    void Click();
};

// A link with one address per platform behind the gate; the menu ignores input meanwhile.
class WebLink1 : public host::Component {
public:
    std::string androidURl, iosUrl;          // authored
    host::Ref<host::Component> screenScroll; // not read
    void Click();
    void OnFrame() override;
};
