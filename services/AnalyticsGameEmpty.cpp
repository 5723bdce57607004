/*
 * Turns moments of the game into named events, many with a duration, for two analytics services.
 * One object serves the whole run: instant finds or creates it, OnCreate removes a second one, and
 * OnStart keeps it across scenes, so a timer started in one scene can be read in another. Many
 * event methods take the name from the active scene, read a timer, then restart or clear it.
 * AnalyticsDataSend passes an event on under its given name, then LogPlatformEvent sends it again
 * in lower case with underscores.
 */
#include "services/AnalyticsGameEmpty.h"

#include <cctype>
#include <cstdlib>

#include "driving/coins/CoinPresenter.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"

using host::AnalyticsProperties;
using host::AnalyticsValue;
using host::TimeSpan;

// --- timers -----------------------------------------------------------------------------

void AnalyticsTimer::Start() {
    startTimer = host::Time::time();
    started = true;
}

void AnalyticsTimer::Clear() {
    startTimer = 0;
    started = false;
}

TimeSpan AnalyticsTimer::Current() const {
    // The cast cuts off the fraction: 12.9 becomes 12. On a timer that was never started, or was
    // cleared, startTimer is 0 and the result is the whole clock reading.
    return TimeSpan{(long long)(host::Time::time() - startTimer)};
}

// --- button names -------------------------------------------------------------------------

std::string ButtonTypeName(ButtonType type) {
    static const std::map<int, const char*> names = {{0, "Speed_up"},
                                                     {1, "Siren"},
                                                     {2, "Fire"},
                                                     {3, "Assisstant"},
                                                     {4, "Thief"},
                                                     {5, "Police_van"},
                                                     {6, "Bus_stop"},
                                                     {7, "Signal"},
                                                     {8, "Dance"},
                                                     {9, "Pick_up_sick_animal"},
                                                     {10, "Hospital"},
                                                     {11, "Ice_cream"},
                                                     {12, "Mountains"},
                                                     {13, "Color"},
                                                     {14, "Another_truck"},
                                                     {15, "Nitro"},
                                                     {16, "Car_wash"},
                                                     {17, "Car_Elements"},
                                                     {18, "Night_mode"},
                                                     {19, "Mute"},
                                                     {20, "Contact_us"},
                                                     {21, "Rate_us"},
                                                     {22, "Languages"},
                                                     {24, "Close"},
                                                     {26, "Change_Plane"},
                                                     {27, "Parachute"},
                                                     {28, "Waves"},
                                                     {29, "Aqualung"},
                                                     {30, "Change_Boat"},
                                                     {31, "Open_Prize_Menu"},
                                                     {32, "Airport_Menu"},
                                                     {33, "parental_control_close_button"},
                                                     {34, "settings_close"},
                                                     {35, "aquarium"},
                                                     {36, "cave"},
                                                     {37, "smoke"},
                                                     {38, "train_stop"},
                                                     {39, "close_languages"},
                                                     {40, "close_aqualung"},
                                                     {41, "close_icecream"}};
    auto it = names.find(int(type));
    // A number without an entry, such as 23 or 25, is reported as its digits, so a new button type
    // still gives a usable name.
    std::string name = it == names.end() ? std::to_string(int(type)) : it->second;
    // The underscores in the table become spaces: 9 gives "Pick up sick animal".
    for (auto& c : name)
        if (c == '_') c = ' ';
    return name;
}

// --- the object -----------------------------------------------------------------------------

namespace {
// Lives as long as the host: a new run starts clean.
struct AnalyticsGameEmptyState {
    host::Ref<AnalyticsGameEmpty> instance_;
};
} // namespace

host::Ref<AnalyticsGameEmpty>& AnalyticsGameEmpty::instance_() {
    return host::Host::Current().State<AnalyticsGameEmptyState>().instance_;
}

AnalyticsGameEmpty& AnalyticsGameEmpty::instant() {
    if (auto* a = instance_().get()) return *a;
    auto& created = host::SceneObject::Create("Analytics").AddComponent<AnalyticsGameEmpty>();
    // OnCreate stores the same reference. Storing it here too lets the next call find the object
    // whether or not OnCreate has run by then.
    instance_() = created;
    return created;
}

void AnalyticsGameEmpty::OnCreate() {
    // The first object wins. A later one removes its whole scene object and returns before it
    // touches the timers or the names.
    if (instance_() && instance_().get() != this) {
        host::Destroy(object());
        return;
    }
    instance_() = *this;
    eventNames = {{AnalyticsEvent::GameStarted, "Get Started"},
                  {AnalyticsEvent::Buttons_are_active, "Active_button_type"},
                  {AnalyticsEvent::BackToMenu, "Back button is active"},
                  {AnalyticsEvent::Car_wash_is_functional, "car wash is active"}};
    // The timers begin as not started, so OnAppPause leaves them alone until something calls
    // Start.
    for (auto* t : {&analyticsTimer, &fullGameTimer, &carPartTimer, &washingTimer, &parentalTimer,
                    &tuningTimer, &airportTimer, &firePutOutTimer})
        *t = AnalyticsTimer{};
}

void AnalyticsGameEmpty::OnStart() {
    // Without this a scene change would take the object away along with its running timers.
    object().KeepAcrossScenes();
}

// Going to the background reports an exit right away, since the app may not come back. On return
// the started timers begin again at zero, so later durations also leave out the time before the
// pause, which was reported then.
void AnalyticsGameEmpty::OnAppPause(bool paused) {
    if (paused) {
        OnGameExeted(false);
        return;
    }
    // Back from the background: the time away is not counted.
    for (auto* t : {&analyticsTimer, &fullGameTimer, &carPartTimer, &washingTimer, &parentalTimer,
                    &tuningTimer, &airportTimer, &firePutOutTimer})
        if (t->started) t->Start();
}

// --- relay ----------------------------------------------------------------------------------

std::string AnalyticsGameEmpty::ToEventName(std::string name) {
    // "Get Started" becomes "get_started". The cast to unsigned char is needed because tolower is
    // undefined for negative values, which bytes outside ASCII can have.
    for (auto& c : name) {
        if (c == ' ') c = '_';
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

void AnalyticsGameEmpty::AnalyticsDataSend(const std::string& name, const AnalyticsProperties& data) {
    // The two services have separate try blocks: if this one throws, the event is logged as
    // dropped here and still goes to the platform service.
    try {
        host::Services::Get().productAnalytics().LogEvent(name, data);
    } catch (const std::exception& e) {
        host::Log::Warning("analytics event '" + name + "' dropped: " + e.what());
    }
    LogPlatformEvent(name, data);
}

namespace {
// A whole text that reads as a float, in the C locale.
bool ParseFloat(const std::string& text, float& out) {
    // strtof would skip leading blanks by itself, so they are refused first: " 7" stays text.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // The number must reach the end of the text: "12" passes, while "12 km" stops at the blank and
    // fails.
    return end && *end == '\0';
}
} // namespace

void AnalyticsGameEmpty::LogPlatformEvent(const std::string& name, const AnalyticsProperties& data) {
    try {
        std::vector<host::PlatformParameter> parameters;
        for (auto& [key, value] : data) {
            if (std::holds_alternative<std::monostate>(value))
                throw std::invalid_argument("property '" + key + "' has no value");
            std::string text = host::ToText(value);
            float number = 0;
            // Values are turned into text first and sent as numbers when the text reads as one:
            // "7" goes out as 7.0, "7a" as text. Going through a float keeps about seven digits.
            if (ParseFloat(text, number))
                parameters.push_back({key, double(number)});
            else
                parameters.push_back({key, text});
        }
        host::Services::Get().platformAnalytics().LogEvent(ToEventName(name), parameters);
    } catch (const std::exception& e) {
        host::Log::Warning("platform analytics event '" + name + "' dropped: " + e.what());
    }
}

// Asks for the scene at the moment of the call, so an event carries the name of the scene active
// when it is sent, not when its timer was started.
GameNameOfScene AnalyticsGameEmpty::ActiveGame() {
    return GameNames::GetGameFull(host::Host::Current().scenes().ActiveNumber());
}

// No value means that the scene has no counter, which differs from zero stars; GameFinished then
// leaves the property out.
std::optional<int> AnalyticsGameEmpty::SceneStarCount() {
    // Hidden with the controls at the finish, the counter still holds the level's stars.
    if (auto* counter = host::FindComponent<CoinPresenter>(true)) return counter->Count();
    return std::nullopt;
}

// --- the catalogue --------------------------------------------------------------------------

void AnalyticsGameEmpty::GameFinished(bool backButton, bool movedToBackground, bool quit) {
    GameNameOfScene game = ActiveGame();
    // Scenes that are not games, such as a menu, report nothing here.
    if (game.gameType != GameType::Game) return;
    int scene = game.sceneId;
    // These scenes are timed by airportTimer, so AirportGameEnd reports them, without stars or the
    // kill flag.
    if (scene == 14 || scene == 15 || scene == 16) {
        AirportGameEnd(game.name, backed, movedToBackground);
        return;
    }
    std::string g = ToEventName(game.name);
    AnalyticsProperties data{{"duration", analyticsTimer.Current()}};
    auto stars = SceneStarCount();
    if (stars) data.emplace_back("number_stars", (long long)*stars);
    // The two outcomes have different names as well as different properties: a game called "Fire
    // Truck" gives "game_exited_fire_truck" when left and "game_fire_truck_completed" when
    // finished.
    if (backButton) {
        data.emplace_back("movedToBackground", movedToBackground);
        data.emplace_back("kill", quit);
        Send("game_exited_" + g, data);
    } else {
        Send("game_" + g + "_completed", data);
    }
}

// Inside a game this sends two events, the exit from the game and the session's length; elsewhere
// only the second.
void AnalyticsGameEmpty::OnGameExeted(bool quit) {
    if (ActiveGame().gameType == GameType::Game) GameFinished(true, true, quit);
    Send("session_duration", {{"duration", fullGameTimer.Current()}, {"kill", quit}});
}

void AnalyticsGameEmpty::CarCreated() {
    GameNameOfScene game = ActiveGame();
    if (game.gameType != GameType::Game) return;
    host::Log::Info("Car Created");
    // analyticsTimer is not restarted here, so the duration in GameFinished still covers the
    // building of the car.
    Send("car_created_" + ToEventName(game.name), {{"duration", analyticsTimer.Current()}});
}

void AnalyticsGameEmpty::GameSelected(int index) {
    // Uses the given index and not the active scene, because the game is only being chosen.
    GameNameOfScene row = GameNames::GetGameName(index);
    if (row.gameType != GameType::Game) return;
    Send("car_selected_" + ToEventName(row.name));
}

// Restarting carPartTimer after the event makes the duration the time since the previous part.
// With moves at 10 s and 14 s on the clock, the second one reports 4.
void AnalyticsGameEmpty::CarPartMoved(int number) {
    GameNameOfScene game = ActiveGame();
    if (game.gameType != GameType::Game) return;
    Send("car_part_moved_" + ToEventName(game.name) + "_" + std::to_string(number),
         {{"duration", carPartTimer.Current()}});
    carPartTimer.Start();
}

// Shares carPartTimer with CarPartMoved, so a move of either kind restarts the count for both.
void AnalyticsGameEmpty::AirportPartMoved(int number) {
    GameNameOfScene game = ActiveGame();
    if (game.gameType != GameType::Game) return;
    Send("Airport_part_moved_" + ToEventName(game.name) + "_" + std::to_string(number),
         {{"duration", carPartTimer.Current()}});
    carPartTimer.Start();
}

void AnalyticsGameEmpty::WashingEnd() {
    // The duration is read before Clear, which sets the start back to 0. The scene's name goes in
    // unchanged; only the platform service gets it in lower case.
    Send("Car_Washing_" + ActiveGame().name, {{"duration", washingTimer.Current()}});
    washingTimer.Clear();
}

void AnalyticsGameEmpty::TuningEnd() {
    Send("Car_Tuning_" + ActiveGame().name, {{"duration", tuningTimer.Current()}});
    tuningTimer.Clear();
}

void AnalyticsGameEmpty::SendWashingButtonAnalytics(WashingIntrument kind) {
    GameNameOfScene game = ActiveGame();
    // Tests the name and not the game type, so a scene that has a name but is not a game can
    // report its tools too.
    if (game.name.empty()) return;
    Send("car wash is active", {{"gameName", game.name}, {"washingToolName", WashingIntrumentName(kind)}});
}

void AnalyticsGameEmpty::SendTunningButtonAnalytics(TunningButton kind) {
    GameNameOfScene game = ActiveGame();
    if (game.name.empty()) return;
    Send("tuning is active", {{"gameName", game.name}, {"tuningToolName", TunningButtonName(kind)}});
}

void AnalyticsGameEmpty::ButtonEvent(ButtonType buttonType) {
    // Has no test for the game type, so presses outside a game are reported as well.
    Send("Active_button_type",
         {{"gameName", GameNames::GetGame(host::Host::Current().scenes().ActiveNumber())},
          {"buttonName", ButtonTypeName(buttonType)}});
}

void AnalyticsGameEmpty::FirePutoutEnded(bool wasBacked) {
    Send("put_down_fire_duration", {{"duration", firePutOutTimer.Current()}, {"back", wasBacked}});
}

// Starts the timer that ParentalPass reads. Calling ParentalOpened alone sends the event but
// leaves the timer as it was.
void AnalyticsGameEmpty::ParentalStart() {
    ParentalOpened();
    parentalTimer.Start();
}

void AnalyticsGameEmpty::ParentalOpened() {
    GameNameOfScene game = ActiveGame();
    // A scene without a name sends a default AnalyticsValue, not an empty text.
    AnalyticsValue scene = game.name.empty() ? AnalyticsValue{} : AnalyticsValue{game.name};
    Send("parental_opened", {{"sceneName", scene}});
}

void AnalyticsGameEmpty::ParentalPass(std::optional<bool> answer) {
    // Sent as text because there are three outcomes: no answer gives "Closed", the other two
    // "True" and "False".
    std::string passed = !answer ? "Closed" : (*answer ? "True" : "False");
    Send("Parental_Opened", {{"Passed", passed}, {"duration", parentalTimer.Current()}});
    parentalTimer.Clear();
}

void AnalyticsGameEmpty::ClickedOnPrize(const std::string& prizeName) {
    Send("Prize_" + prizeName);
}
void AnalyticsGameEmpty::CloseGiftMenu() {
    Send("Close_Gift_Menu");
}
void AnalyticsGameEmpty::PuzzleModeStarted() {
    Send("game_" + ActiveGame().name + "_puzzle_mode_started ");
}
void AnalyticsGameEmpty::PuzzleModeEnded() {
    Send("game_" + ActiveGame().name + "_puzzle_mode_finished ");
}
void AnalyticsGameEmpty::PuzzleModeClosed() {
    Send("game_" + ActiveGame().name + "_puzzle_mode_closed ");
}
void AnalyticsGameEmpty::VersionUpdateAccepted() {
    Send("version_update_accepted");
}
void AnalyticsGameEmpty::VersionUpdateCanceled() {
    Send("version_update_canceled");
}
void AnalyticsGameEmpty::VersionUpdateClosed() {
    Send("version_update_closed");
}

void AnalyticsGameEmpty::FirstOpen() {
    Send("First Open", {{"date", host::DateTime{host::Time::UnixNow()}}});
}

// Starts airportTimer for the luggage stage, which AirportPrologGameEnd reads.
void AnalyticsGameEmpty::AirportMenuStart(const std::string& name) {
    Send("aiport_" + name + "_luggage_started");
    airportTimer.Start();
}

void AnalyticsGameEmpty::AirportMenuExited() {
    Send("Airport_exited");
}

void AnalyticsGameEmpty::AirportPrologGameEnd() {
    Send("Airport_luggage_" + ActiveGame().name + "_completed", {{"duration", airportTimer.Current()}});
    // Restarted so that the next stage is timed alone: with the menu at 100, the luggage done at
    // 130 and the game over at 190, the events report 30 and 60.
    airportTimer.Start();
}

void AnalyticsGameEmpty::AirportGameEnd(const std::string& gameName, bool wasBacked, bool movedTOBackgounr) {
    // An unnamed scene is reported as "Airport", so the event name has no gap in the middle.
    std::string name = gameName.empty() ? "Airport" : gameName;
    if (wasBacked)
        Send("game_" + name + "_exited",
             {{"duration", airportTimer.Current()}, {"movedToBackground", movedTOBackgounr}});
    else
        Send("game_" + name + "_GameEnd", {{"duration", airportTimer.Current()}});
    airportTimer.Start();
}

// Sets the common starting point for the duration of the game, the car_created event and the first
// moved part. Call it when a game begins, or these durations count from an older start.
void AnalyticsGameEmpty::GamePuzzleStarted() {
    analyticsTimer = AnalyticsTimer{};
    analyticsTimer.Start();
    carPartTimer = AnalyticsTimer{};
    carPartTimer.Start();
}

void AnalyticsGameEmpty::AiportSelectCharecter(const std::string& name) {
    Send("aiport_character_type_selected", {{"type", name}});
}
void AnalyticsGameEmpty::AirportScanerStart() {
    Send("aiport_scanner_started");
}
void AnalyticsGameEmpty::AirportScanerCompleted() {
    Send("aiport_scanner_completed");
}
void AnalyticsGameEmpty::AirportMetalStart() {
    Send("aiport_metal_started");
}
void AnalyticsGameEmpty::AirportMetalCompleted() {
    Send("aiport_metal_completed");
}
void AnalyticsGameEmpty::AirportLiquidStart() {
    Send("aiport_liquid_started");
}
void AnalyticsGameEmpty::AirportLiquidCompleted() {
    Send("aiport_liquid_completed");
}
void AnalyticsGameEmpty::AirportFoodStart() {
    Send("aiport_food_started");
}
void AnalyticsGameEmpty::AirportFoodCompleted() {
    Send("aiport_food_completed");
}
void AnalyticsGameEmpty::AirportSleepMaskStart() {
    Send("aiport_sleep_mask_started");
}
void AnalyticsGameEmpty::AirportSleepMaskCompleted() {
    Send("aiport_sleep_mask_completed");
}

// Reports when the pointer is released, and creates the analytics object if there is none yet.
void AnalyticsUIButton::OnPointerUp(const host::PointerEvent&) {
    AnalyticsGameEmpty::instant().ButtonEvent(buttonType);
}
