/*
 * Puts a question dialog in front of an action and reports whether it was answered correctly. Lock
 * creates a random dialog from the templates and hands it a callback; a button, the close button
 * or BreakParental then ends it through ParentControl::Answer, which calls back at most once. The
 * link components pass Lock a callback that opens their address only on a correct answer. One
 * manager is shared through host state, and its parentControlTransform marks a dialog as open.
 */
#include "shell/ParentControlManager.h"

#include <cmath>
#include <sstream>

#include "kit/animation/AnimationController.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/services/System.h"
#include "services/AnalyticsGameEmpty.h"
#include "shell/ScreenScroll.h"

using namespace host;

namespace {
// Lives as long as the host: a new run starts clean.
struct ParentControlManagerState {
    host::Ref<ParentControlManager> parentControl;
};
} // namespace

host::Ref<ParentControlManager>& ParentControlManager::parentControl() {
    return host::Host::Current().State<ParentControlManagerState>().parentControl;
}

// --- the dialog ---------------------------------------------------------------------------

void ParentControl::OnCreate() {
    if (auto* bg = backgorund.get()) bg->color = backgorundColor;
}

void ParentControl::InitDialog(std::function<void(std::optional<bool>)> a) {
    answer = std::move(a);
    Ref<ParentControl> self(*this);
    // Colours, presenters and buttons are matched by index, and the loop ends with the shorter of
    // the first two lists. A colour without a button is still shown but cannot be picked.
    for (std::size_t j = 0; j < colorPresenters.size() && j < colors.size(); ++j) {
        if (auto* p = colorPresenters[j].get()) p->sprite = colors[j].color;
        if (j >= buttons.size()) continue;
        if (auto* b = buttons[j].get()) {
            bool isCorrect = colors[j].isCorrect;
            b->onClick.Add(*this, [self, isCorrect] {
                if (auto* s = self.get()) s->AnsweredToQuestion(isCorrect);
            });
        }
    }
    if (auto* close = closeButton.get())
        close->onClick.Add(*this, [self] {
            if (auto* s = self.get()) s->CloseParentalControl(false);
        });
}

void ParentControl::Answer(std::optional<bool> a) {
    // One answer per dialog: a break after the answer must not reach the caller again.
    auto call = std::move(answer);
    // Cleared before the call, so that a callback which closes the dialog finds no answer left to
    // give.
    answer = nullptr;
    if (call) call(a);
}

void ParentControl::AnsweredToQuestion(bool isCorrect) {
    // The answer must go first: closing with true sends none, and closing with false would report
    // a dismissal.
    Answer(isCorrect);
    CloseParentalControl(true);
}

// With dir false the dialog ends unanswered and the caller gets nullopt, unless an answer was
// already given. The object is hidden at once and destroyed 0.1 s later.
void ParentControl::CloseParentalControl(bool dir) {
    if (!dir) Answer(std::nullopt);
    object().SetActive(false);
    Destroy(object(), 0.1f);
}

void ParentControl::ChangeBackgorund(Color color, bool changeBackWithScene) {
    // A stored previous colour also serves as the mark that the background was changed, so further
    // changes are ignored while it is set.
    if (previusColor) return;
    previusColor = backgorundColor;
    backgorundColor = color;
    if (auto* bg = backgorund.get()) bg->color = color;
    if (!changeBackWithScene) return;
    Ref<ParentControl> self(*this);
    // Owned by the dialog, so a destroyed dialog is never called back.
    sceneToken_ = Host::Current().scenes().activeChanged.Add(*this, [self](int, int) {
        auto* s = self.get();
        if (!s) return;
        s->previusColor.reset();
        Host::Current().scenes().activeChanged.Remove(s->sceneToken_);
    });
}

// --- the gate -----------------------------------------------------------------------------

void ParentControlManager::OnStart() {
    // The first manager stays and a later one, for example from a reloaded scene, destroys itself.
    if (parentControl() && parentControl().get() != this) {
        Destroy(object());
        return;
    }
    parentControl() = *this;
    object().KeepAcrossScenes();
}

bool ParentControlManager::DialogOpen() {
    auto* m = parentControl().get();
    return m && m->parentControlTransform;
}

void ParentControlManager::Lock(std::function<void(bool)> questAnswer, bool changeColor,
                                Color backgourndColor) {
    // One dialog at a time: a call made while one is open returns without invoking its
    // questAnswer.
    if (parentControlTransform) return;
    AnalyticsGameEmpty::instant().ParentalStart();
    std::vector<SceneObject*> forms;
    for (auto& f : ParentsControllFormPrefab)
        if (auto* o = f.get()) forms.push_back(o);
    if (forms.empty()) {
        // Without a dialog the gate cannot be passed.
        Log::Error("Parental gate: no dialog templates");
        if (questAnswer) questAnswer(false);
        return;
    }
    SceneObject& copy =
        Instantiate(*forms[Random::Range(0, forms.size())], Vector3::zero(), Quaternion::Identity());
    auto* dialog = copy.GetComponentInChildren<ParentControl>(true);
    if (!dialog) {
        // Nothing could answer it: the gate would stay locked and the caller wait for good.
        Log::Error("Parental gate: the dialog has no ParentControl");
        copy.SetActive(false);
        Destroy(copy);
        if (questAnswer) questAnswer(false);
        return;
    }
    // The dialog starts at half size and is scaled up to full size from there.
    copy.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    Animation::AnimationController().ScaleMove(*this, copy.transform(), {1, 1, 1}, 1);
    parentControlCurrentDialog = copy;
    parentControlTransform = copy.transform();
    Ref<ParentControlManager> self(*this);
    dialog->InitDialog([self, questAnswer](std::optional<bool> a) {
        // The caller sees a dismissed dialog as false, while analytics receives the optional and
        // can tell a dismissal from a wrong answer. parentControlTransform is cleared last, so
        // DialogOpen is still true inside questAnswer and a Lock made there is ignored.
        if (questAnswer) questAnswer(a.value_or(false));
        AnalyticsGameEmpty::instant().ParentalPass(a);
        if (auto* s = self.get()) s->parentControlTransform = {};
    });
    if (changeColor) dialog->ChangeBackgorund(backgourndColor, true);
}

bool ParentControlManager::BreakParental() {
    // Read before the references are cleared below; true means there was a dialog to break.
    bool result = bool(parentControlCurrentDialog) || bool(parentControlTransform);
    // Closing with false makes a waiting caller receive false. A dialog already answered but not
    // yet destroyed is closed again without a second callback.
    if (auto* d = parentControlCurrentDialog.get())
        if (auto* dialog = d->GetComponentInChildren<ParentControl>(true))
            dialog->CloseParentalControl(false);
    parentControlTransform = {};
    parentControlCurrentDialog = {};
    return result;
}

// --- links --------------------------------------------------------------------------------

void WebLink::Click() {
    auto* gate = ParentControlManager::parentControl().get();
    if (!gate) return;
    // The callback holds its own copy because this component may be gone by the time the dialog is
    // answered.
    std::string link = url;
    gate->Lock([link](bool right) {
        if (right) System::Get().OpenURL(link);
    });
}

void WebLink1::Click() {
    // The menu is switched off before the dialog appears. The callback switches it on again
    // whatever the answer, and so does the path without a gate.
    ScreenScroll::menuActive() = false;
    auto* gate = ParentControlManager::parentControl().get();
    if (!gate) {
        ScreenScroll::menuActive() = true;
        return;
    }
    std::string ios = iosUrl, android = androidURl;
    gate->Lock([ios, android](bool right) {
        // An iPhone gets the iOS address and every other platform the Android one.
        if (right) System::Get().OpenURL(System::Get().platform == Platform::IPhone ? ios : android);
        ScreenScroll::menuActive() = true;
    });
}

// Only logs how far each press lands from this object, in screen pixels when there is a main
// camera: offsets of 3 and 4 print 5. It does not open the link.
void WebLink1::OnFrame() {
    if (!Input::GetMouseButtonDown(0)) return;
    Vector3 own = transform().position();
    if (auto* cam = Camera::main()) own = cam->WorldToScreenPoint(own);
    Vector3 p = Input::mousePosition();
    std::ostringstream line;
    line << std::hypot(own.x - p.x, own.y - p.y);
    Log::Info(line.str());
}
