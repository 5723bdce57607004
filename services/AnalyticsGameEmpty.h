/*
 * Declares the analytics side of the app: a catalogue of operations that other code calls when
 * something happens in a game, a menu or the parental screen. Callers reach the single object
 * through instant(), and its private Send passes a name and properties on to the static
 * AnalyticsDataSend. Operations that begin a timed activity, such as WashingStart, only start a
 * timer held in the object, so the begin call has to come before its matching end call on that
 * same object. Interface buttons carry a ButtonType that says which kind was tapped.
 */
#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Ui.h"
#include "services/ToolKinds.h"
#include "shell/GameNames.h"

// Elapsed whole seconds of game time since it was started (since start-up when never started).
class AnalyticsTimer {
public:
    // Zero until a start, which is why a timer that was never started measures from start-up.
    float startTimer = 0;
    bool started = false;

    void Start();
    void Clear();
    // Const, so reading the time neither stops nor resets the timer.
    host::TimeSpan Current() const;
};

// The numbers are explicit and skip 1 to 3; they also set the order of eventNames, which is keyed
// by this type.
enum class AnalyticsEvent {
    GameStarted = 0,
    Buttons_are_active = 4,
    BackToMenu = 5,
    Car_wash_is_functional = 6
};

// The numbers are explicit with gaps at 23 and 25, so adding a kind shifts no other value. A value
// such as 23, cast from a number, has no enumerator and is the case ButtonTypeName reports as
// digits.
enum class ButtonType {
    Speed_up = 0,
    Siren = 1,
    Fire = 2,
    Assisstant = 3,
    Thief = 4,
    Police_van = 5,
    Bus_stop = 6,
    Signal = 7,
    Dance = 8,
    Pick_up_sick_animal = 9,
    Hospital = 10,
    Ice_cream = 11,
    Mountains = 12,
    Color = 13,
    Another_truck = 14,
    Nitro = 15,
    Car_wash = 16,
    Car_Elements = 17,
    Night_mode = 18,
    Mute = 19,
    Contact_us = 20,
    Rate_us = 21,
    Languages = 22,
    Close = 24,
    Change_Plane = 26,
    Parachute = 27,
    Waves = 28,
    Aqualung = 29,
    Change_Boat = 30,
    Open_Prize_Menu = 31,
    Airport_Menu = 32,
    parental_control_close_button = 33,
    settings_close = 34,
    aquarium = 35,
    cave = 36,
    smoke = 37,
    train_stop = 38,
    close_languages = 39,
    close_aqualung = 40,
    close_icecream = 41
};

// The reported name of a button kind: the value's name with "_" as blanks; unnamed values as digits.
std::string ButtonTypeName(ButtonType type);

// The app's one analytics object: one operation per happening, each sent to both sinks.
class AnalyticsGameEmpty : public host::Component {
public:
    // Gives a reference, so callers such as SetUserProperty use it without a null check.
    static AnalyticsGameEmpty& instant();

    bool backed = false;
    bool partys = false;
    // Separate timers let activities overlap: WashingStart touches washingTimer alone and leaves
    // the others counting.
    AnalyticsTimer analyticsTimer;
    AnalyticsTimer fullGameTimer;
    AnalyticsTimer carPartTimer;
    AnalyticsTimer washingTimer;
    AnalyticsTimer parentalTimer;
    // Look names up with find: operator[] on an absent event would insert an empty name.
    std::map<AnalyticsEvent, std::string> eventNames;
    AnalyticsTimer tuningTimer;
    AnalyticsTimer airportTimer;
    AnalyticsTimer firePutOutTimer;

    static void AnalyticsDataSend(const std::string& name, const host::AnalyticsProperties& data = {});
    static void LogPlatformEvent(const std::string& name, const host::AnalyticsProperties& data);
    // Takes its own copy of the name, so the caller's string stays unchanged.
    static std::string ToEventName(std::string name);
    static GameNameOfScene ActiveGame();

    // --- the catalogue ---
    void GameFinished(bool backButton, bool movedToBackground, bool quit);
    void OnGameExeted(bool quit);
    void CarCreated();
    void GameSelected(int index);
    void CarPartMoved(int number);
    void AirportPartMoved(int number);
    // Sends nothing by itself; it only marks the moment from which the washing is timed.
    void WashingStart() { washingTimer.Start(); }
    void WashingEnd();
    void TuningStart() { tuningTimer.Start(); }
    void TuningEnd();
    void SendWashingButtonAnalytics(WashingIntrument kind);
    void SendTunningButtonAnalytics(TunningButton kind);
    void ButtonEvent(ButtonType buttonType);
    void FirePutoutStarted() { firePutOutTimer.Start(); }
    void FirePutoutEnded(bool backed);
    void ParentalStart();
    void ParentalOpened();
    // The optional gives a third state, no answer, beside true and false.
    void ParentalPass(std::optional<bool> answer);
    void ClickedOnPrize(const std::string& prizeName);
    void CloseGiftMenu();
    void PuzzleModeStarted();
    void PuzzleModeEnded();
    void PuzzleModeClosed();
    void VersionUpdateAccepted();
    void VersionUpdateCanceled();
    void VersionUpdateClosed();
    // UserAnalyticsTracker calls this behind its stored "FirstOpen" key, which keeps it to the
    // first launch.
    void FirstOpen();
    void AirportMenuStart(const std::string& name);
    void AirportMenuExited();
    void AirportPrologGameEnd();
    void AirportGameEnd(const std::string& gameName, bool backed, bool movedTOBackgounr);
    void AirportGameStart() { airportTimer.Start(); }
    void GamePuzzleStarted();
    void AiportSelectCharecter(const std::string& name);
    void AirportScanerStart();
    void AirportScanerCompleted();
    void AirportMetalStart();
    void AirportMetalCompleted();
    void AirportLiquidStart();
    void AirportLiquidCompleted();
    void AirportFoodStart();
    void AirportFoodCompleted();
    void AirportSleepMaskStart();
    void AirportSleepMaskCompleted();

    void OnCreate() override;
    void OnStart() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override { OnGameExeted(true); }

private:
    static host::Ref<AnalyticsGameEmpty>& instance_();
    // An empty result keeps "no count" apart from a count of 0.
    static std::optional<int> SceneStarCount();
    void Send(const std::string& name, host::AnalyticsProperties data = {}) { AnalyticsDataSend(name, data); }
};

// Reports taps on an interface button by kind, when the pointer is released over it.
class AnalyticsUIButton : public host::EventTrigger {
public:
    // A button whose kind is never set stays at Speed_up and cannot be told from a real one.
    ButtonType buttonType = ButtonType::Speed_up;
    void OnPointerUp(const host::PointerEvent& e) override;
};
