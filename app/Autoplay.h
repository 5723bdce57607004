#pragma once
// The scripted player of `vroom --autoplay`: taps its way from the splash through the main
// menu into one road game, solves its car puzzle and the shapes games of the road, accepts its
// calls, orders the vehicle's own work (patients and hospitals, runaways and the prison), taps
// gifts away, plays every level of the map and ends back in the main menu. It only reads the scene and
// injects pointer input, like a child would; it never calls game operations. Header-only, so the tests and
// the benchmark drive the same player as the app.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AirportAutoplay.h"
#include "app/ScriptedPlayer.h"
#include "driving/car/CarBaseController.h"
#include "driving/controls/ControllButton.h"
#include "driving/controls/ControllButtonType.h"
#include "driving/progress/ProgressBar.h"
#include "driving/scene/SceneController.h"
#include "driving/taking/TakeBehaviour.h"
#include "kit/utility/TransformUtility.h"
#include "missions/boat/BoatControlls.h"
#include "missions/fire/CarController.h"
#include "missions/fire/FireControlls.h"
#include "missions/icecream/CarController.h"
#include "missions/icecream/IceCreamConsole.h"
#include "missions/icecream/IceCreamMarket.h"
#include "missions/plane/PlaneControlls.h"
#include "missions/police/CarController.h"
#include "missions/police/PoliceGameManager.h"
#include "missions/schoolbus/CarController.h"
#include "missions/train/TrainCarController.h"
#include "missions/train/TrainControll.h"
#include "platform/core/Host.h"
#include "platform/input/Input.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Ui.h"
#include "progression/GiftsManager.h"
#include "progression/MapController.h"
#include "progression/PuzzleGame.h"
#include "progression/shapes/Shapes.h"
#include "shell/GameNames.h"
#include "shell/MenuCoinPresenter.h"
#include "shell/ScreenScroll.h"
#include "workshop/CarTuning.h"
#include "workshop/Washing.h"
#include "workshop/tuning/CarDesign.h"
#include "workshop/tuning/CarObject.h"
#include "workshop/tuning/MainTab.h"
#include "workshop/tuning/Stickers.h"
#include "workshop/tuning/WheelChange.h"
#include "workshop/wash/WashTool.h"

namespace app {

class Autoplay : public ScriptedPlayer {
public:
    enum class Phase { Splash, Menu, Launching, Game, Returning, Done, Failed };

    struct Options {
        int game = 5; // scene number of the game to play (the taxi)
        // No progress of the run for this long is a failure: in a game, a level finished, a
        // call accepted or a puzzle part placed. A moving car is no progress (it may drive on
        // under a gift it cannot reach); the taxi's longest level takes about a minute.
        double stuckSeconds = 120;
        double maxSeconds = 3600; // the whole run, in the host's real (virtual) time
        // Presses the vehicle's order buttons (patients, runaways); a child may well not.
        bool orderWork = true;
    };

    Autoplay() : Autoplay(Options(), nullptr) {}
    Autoplay(Options options, Report report) : ScriptedPlayer(std::move(report)), options_(options) {
        if (AirportAutoplay::Plays(options_.game))
            airport_.emplace(
                AirportAutoplay::Options{options_.game, options_.stuckSeconds, options_.maxSeconds}, report_);
    }

    // Once before every frame of the host: looks at the scenes and feeds input.
    void BeforeFrame() {
        if (finished()) return;
        if (airport_) { // the airport worlds have a player of their own
            airport_->BeforeFrame();
            if (airport_->finished()) {
                failure_ = airport_->failure();
                phase_ = airport_->succeeded() ? Phase::Done : Phase::Failed;
            }
            return;
        }
        host::Host& h = host::Host::Current();
        double now = h.clock().realTime;
        if (startedAt_ < 0) {
            startedAt_ = now;
            lastProgress_ = now;
        }
        WatchScene(h, now);
        if (finished()) return;
        if (RunQueue()) return;
        if (now < coolUntil_) return;
        switch (phase_) {
        case Phase::Splash:
            break; // the splash goes to the menu by itself
        case Phase::Menu:
            MenuStep(now);
            break;
        case Phase::Launching:
            break;
        case Phase::Game:
            GameStep(now);
            break;
        case Phase::Returning:
            ReturnStep(now);
            break;
        default:
            break;
        }
        if (now - lastProgress_ > options_.stuckSeconds)
            Fail("stuck for " + Seconds(now - lastProgress_) + " " + Where());
        else if (now - startedAt_ > options_.maxSeconds)
            Fail("not back in the menu after " + Seconds(options_.maxSeconds));
    }

    bool finished() const { return phase_ == Phase::Done || phase_ == Phase::Failed; }
    bool succeeded() const { return phase_ == Phase::Done; }
    int exitCode() const { return phase_ == Phase::Done ? 0 : 1; }
    Phase phase() const { return phase_; }
    int levelsFinished() const { return levels_; }
    int callsAccepted() const { return calls_; }
    int puzzlePartsPlaced() const { return parts_; }
    int shapesPlaced() const { return shapes_; }
    // The vehicle's own work done: patients fetched and hospital visits, runaways caught and
    // prison visits.
    int pickedUp() const { return picked_; }
    int deliveries() const { return delivered_; }
    int washes() const { return washes_; }
    int tunings() const { return tunings_; }
    int fires() const { return fires_; }
    int swaps() const { return swaps_; }

private:
    // --- bookkeeping --------------------------------------------------------------------

    void Fail(const std::string& why) {
        failure_ = why;
        phase_ = Phase::Failed;
        Say("FAILED: " + why);
    }

    std::string Where() const {
        switch (phase_) {
        case Phase::Splash:
            return "on the splash screen";
        case Phase::Menu:
            return "in the main menu: scene " + std::to_string(options_.game) + " never got launched";
        case Phase::Launching:
            return "while the menu launched scene " + std::to_string(options_.game);
        case Phase::Returning:
            return "on the way back: the main menu does not get ready";
        case Phase::Game:
            return "in " + GameNames::GetGame(options_.game) + " at level " + std::to_string(levels_ + 1) +
                   ": " + waitingFor_;
        default:
            return "";
        }
    }

    void WatchScene(host::Host& h, double now) {
        int active = h.scenes().ActiveNumber();
        if (active != scene_) {
            Say("scene " + std::to_string(scene_) + " -> " + std::to_string(active) + " (" +
                h.scenes().NameOf(active) + ")");
            int from = scene_;
            scene_ = active;
            Progress();
            script_.Clear();
            coolUntil_ = now + 0.5;
            if (active == 1) {
                phase_ = phase_ == Phase::Game ? Phase::Returning : Phase::Menu;
            } else if (active == options_.game && from != active) {
                phase_ = Phase::Game;
                carX_ = NAN;
                enteredAt_ = now;
            }
        }
        if (phase_ == Phase::Game) {
            bool animating = MapController::inMapAnimation();
            if (animating && !mapAnimating_) {
                ++levels_;
                Say("level " + std::to_string(levels_) + " finished");
                Progress();
                auto* map = host::FindComponent<MapController>(true);
                int checkpoints = map ? map->ckeckpointsCount() : 0;
                if (checkpoints > 0 && levels_ > 2 * checkpoints)
                    Fail(std::to_string(levels_) + " levels played on a map of " +
                         std::to_string(checkpoints) + ": the last level never returns to the menu");
            }
            mapAnimating_ = animating;
        }
    }

    // --- the main menu ------------------------------------------------------------------

    void MenuStep(double now) {
        if (GiftStep(now)) return;
        ScreenScroll* menu = host::FindComponent<ScreenScroll>();
        if (!menu || !menu->start || !menu->isActive || !ScreenScroll::menuActive() || menu->launched() ||
            menu->inWaiting)
            return;
        if (menu->menuCoinPresenter && menu->menuCoinPresenter->inAnimation()) return;
        int target = -1;
        for (std::size_t i = 0; i < menu->scrollItems.size(); ++i)
            if (menu->scrollItems[i].gameIndex == options_.game) target = int(i);
        if (target < 0) {
            Fail("scene " + std::to_string(options_.game) + " is not on the carousel");
            return;
        }
        if (menu->currentIndex != lastRingIndex_) {
            lastRingIndex_ = menu->currentIndex;
            Progress();
        }
        int n = int(menu->scrollItems.size());
        int centred = menu->GetIndex(menu->currentIndex);
        int ahead = ((target - centred) % n + n) % n; // ring steps toward higher indices
        int tapIndex = centred == target ? target
                       : ahead <= n / 2  ? menu->GetIndex(menu->currentIndex + 1)
                                         : menu->GetIndex(menu->currentIndex - 1);
        auto& item = menu->scrollItems[std::size_t(tapIndex)];
        if (!item.transform) return;
        host::Vector2 at;
        if (!ToScreen(item.transform->position(), at)) return;
        if (centred == target) {
            Say("opening " + GameNames::GetGame(options_.game));
            phase_ = Phase::Launching;
            Tap(at, now, 1);
        } else {
            Tap(at, now, 0.8);
        }
    }

    // The run ends once the menu takes input again and has counted the round's stars in.
    void ReturnStep(double now) {
        if (GiftStep(now)) return;
        ScreenScroll* menu = host::FindComponent<ScreenScroll>();
        if (!menu || !menu->start || !menu->isActive) return;
        if (menu->menuCoinPresenter && menu->menuCoinPresenter->inAnimation()) return;
        phase_ = Phase::Done;
        Say("back in the main menu after " + std::to_string(levels_) + " levels, " + std::to_string(calls_) +
            " calls");
    }

    // --- the road game ------------------------------------------------------------------

    void GameStep(double now) {
        // A game of the carousel that is only a picture has no map: nothing to play.
        if (!host::FindComponent<MapController>(true)) {
            if (now - enteredAt_ > 2)
                Fail("scene " + std::to_string(options_.game) + " (" + GameNames::GetGame(options_.game) +
                     ") has no map to play: it is a placeholder");
            return;
        }
        WatchCar();
        WatchWork();
        WatchProgressBar();
        if (GiftStep(now)) {
            waitingFor_ = "a gift does not close";
            return;
        }
        if (ShapesStep(now)) return;
        if (PuzzleStep(now)) return;
        if (MapController::inMapAnimation()) {
            waitingFor_ = "the map animation does not end";
            return;
        }
        if (TapButton(ControllButtonType::Mission, now)) {
            ++calls_;
            Say("call " + std::to_string(calls_) + " accepted");
            Progress();
            return;
        }
        if (TapButton(ControllButtonType::Jump, now)) return;
        if (CounterStep(now)) return;
        if (FireStep(now)) return;
        if (WashStep(now)) return;
        if (TuningStep(now)) return;
        if (SwapStep(now)) return;
        if (OrderStep(now)) return;
        waitingFor_ =
            now - carMovedAt_ < 2 ? "the car drives on but the level does not end" : "the car stands still";
    }

    static CarBaseController* Car() {
        CarBaseController* car = nullptr;
        if (auto* runner = host::FindComponent<SceneController>()) car = runner->carController();
        if (!car) car = host::FindComponent<CarBaseController>();
        return car;
    }

    // Only tells what the level waits for: the car's motion is no progress of the level.
    void WatchCar() {
        CarBaseController* car = Car();
        if (!car) return;
        float x = car->transform().position().x;
        if (std::isnan(carX_) || std::fabs(x - carX_) > 2) {
            carX_ = x;
            carMovedAt_ = host::Host::Current().clock().realTime;
        }
    }

    // A slow vehicle fills the level's progress bar slowly: each tenth it fills is progress.
    void WatchProgressBar() {
        auto* bar = host::FindComponent<ProgressBar>();
        if (!bar) return;
        float v = bar->value();
        if (v < barValue_) barValue_ = v; // a new level's bar
        if (v < barValue_ + 0.1f) return;
        barValue_ = v;
        Progress();
    }

    // The shapes game of a puzzle box: every piece shown and at rest is dragged onto its
    // outline, one at a time.
    bool ShapesStep(double now) {
        Shapes* game = nullptr;
        for (Shapes* s : host::FindComponents<Shapes>())
            if (!s->object().IsTemplate()) game = s;
        if (!game) {
            shapesLeft_ = 0;
            shapesAnnounced_ = false;
            return false;
        }
        waitingFor_ = "the shapes game does not end";
        int left = 0;
        host::Vector2 from, to;
        PuzzleIteam* next = nullptr;
        for (auto& piece : game->puzzleIteams) {
            if (!piece || !piece->active() || !piece->transform || !piece->correctPlace) continue;
            ++left;
            if (next || piece->moveCoroutine.Running() || piece->transform->localScale().x < 0.2f) continue;
            if (ToScreen(piece->transform->position(), from) && ToScreen(piece->correctPlace->position(), to))
                next = piece.get();
        }
        if (left > 0 && !shapesAnnounced_) {
            shapesAnnounced_ = true;
            Say("solving the shapes game");
        }
        if (left < shapesLeft_) {
            shapes_ += shapesLeft_ - left;
            Progress();
        }
        shapesLeft_ = left;
        if (next) Drag(from, to, now, 0.6);
        // A solved board can stay in the scene: it must not hold up the rest of the game.
        return left > 0;
    }

    bool PuzzleStep(double now) {
        PuzzleGame* puzzle = host::FindComponent<PuzzleGame>();
        if (!puzzle || !puzzle->drugObject || !puzzle->root) return false;
        if (puzzle->detalIndex != lastPart_) {
            if (lastPart_ >= 0 && puzzle->detalIndex > lastPart_) parts_ += puzzle->detalIndex - lastPart_;
            lastPart_ = puzzle->detalIndex;
            Progress();
        }
        waitingFor_ = "the car puzzle does not close";
        host::SceneObject* offered = host::FindObject("CarDetal");
        host::Transform* place = puzzle->detalIndex < puzzle->root->childCount()
                                     ? puzzle->root->GetChild(puzzle->detalIndex)
                                     : nullptr;
        if (!offered || !place) return true;
        host::Vector2 from, to;
        if (!ToScreen(offered->transform().position(), from) || !ToScreen(place->position(), to)) return true;
        if (puzzle->detalIndex == 0 && !puzzleAnnounced_) {
            puzzleAnnounced_ = true;
            Say("solving the car puzzle");
        }
        Drag(from, to, now, 0.8);
        return true;
    }

    // --- the vehicle's own work ------------------------------------------------------------

    // How much work the car holds: patients aboard the ambulance, prisoners in the police car,
    // children on the school bus, a customer at the ice-cream van.
    static int Aboard(CarBaseController* car) {
        if (auto* truck = dynamic_cast<::CarController*>(car))
            return truck->firemanBehaviour && truck->firemanBehaviour->friendCharecter
                       ? int(truck->firemanBehaviour->friendCharecter->size())
                       : 0;
        if (auto* police = dynamic_cast<Police::CarController*>(car)) return int(police->prisners.size());
        if (auto* bus = dynamic_cast<SchoolBus::CarController*>(car)) return int(bus->getCharecter.size());
        if (auto* van = dynamic_cast<IceCream::CarController*>(car))
            return van->iceCreamMarket && van->iceCreamMarket->correntCharecter ? 1 : 0;
        TakeBehaviour* taker = car ? car->GetTaker() : nullptr;
        return taker ? taker->Count() : 0;
    }

    // Counts what the car takes in and hands over, as the child sees it on the car.
    void WatchWork() {
        if (!Orders()) return;
        CarBaseController* car = Car();
        if (!car) return;
        if (swap_ == Swap::Asked || swap_ == Swap::Running) { // the work moves to the other car
            aboard_ = -1;
            return;
        }
        int n = Aboard(car);
        const int game = options_.game;
        if (aboard_ >= 0 && n > aboard_) {
            picked_ += n - aboard_;
            const char* picked = game == 8 ? " caught" : game == 4 ? " at the counter" : " aboard";
            Say(std::string(WorkName(game)) + " " + std::to_string(picked_) + picked);
            Progress();
        } else if (aboard_ > 0 && n == 0 && game != 3) { // the firemen leave the truck only at a swap
            ++delivered_;
            if (game == 4)
                Say("served customer " + std::to_string(delivered_) + " an ice cream");
            else
                Say(std::to_string(aboard_) + " " + Plural(WorkName(game), aboard_) + " taken to " +
                    WorkPlace(game));
            Progress();
        }
        aboard_ = n;
    }

    static const char* WorkName(int game) {
        return game == 8   ? "runaway"
               : game == 4 ? "customer"
               : game == 6 ? "child"
               : game == 3 ? "fireman"
                           : "patient";
    }
    static const char* WorkPlace(int game) {
        return game == 8 ? "the prison" : game == 6 ? "school" : "the hospital";
    }
    static std::string Plural(const std::string& name, int n) {
        if (n == 1) return name;
        return name == "child" ? "children" : name + "s";
    }

    // The ambulance, the police car, the ice-cream van and the school bus work by their order
    // button; the taxi gets its work by calls. The police button turns into the prison's from the
    // fourth prisoner on; the bus's button orders the school by itself once three are seated.
    bool Orders() const {
        const int g = options_.game;
        return options_.orderWork && (g == 2 || g == 8 || g == 4 || g == 6 || g == 3);
    }

    // The ice-cream van's counter: the choice that shows the wanted ice cream, tapped as the
    // child taps it once the choices take taps.
    bool CounterStep(double now) {
        auto* van = dynamic_cast<IceCream::CarController*>(Car());
        IceCream::IceCreamMarket* market = van ? van->iceCreamMarket.get() : nullptr;
        if (!market || !market->inMarket) return false;
        waitingFor_ = "the ice-cream counter does not close";
        if (!market->choicesOpen() || market->closingConsole) return true;
        const IceCream::ConsoleParts& console = market->console();
        host::Transform* wanted = console.wanted.get();
        auto* picture = wanted ? wanted->object().GetComponent<host::SpriteRenderer>() : nullptr;
        if (!picture || !picture->sprite) return true;
        for (auto& choice : console.choices)
            if (choice && IceCream::IsRight(*choice, picture->sprite)) {
                Tap(PointerScript::ScreenOf(choice->position()), now, 1.0);
                return true;
            }
        Fail("the wanted ice cream is none of the counter's choices");
        return true;
    }

    bool OrderStep(double now) {
        if (!Orders() || now < nextOrder_) return false;
        CarBaseController* car = Car();
        if (!car) return false;
        if (car->inProcess()) {
            waitingFor_ = "the car's work does not end";
            return false;
        }
        const char* button = options_.game == 2 && Aboard(car) >= kPatientsPerTrip ? "Hospital" : "Passenger";
        if (auto* truck = dynamic_cast<::CarController*>(car))
            button = truck->friend_.empty() ? "House" : "Fireman"; // an empty truck's fireman swaps it
        if (!TapButton(ControllButtonType::Action, now, button)) return false;
        nextOrder_ = now + kOrderGap;
        return true;
    }

    // --- the fire engine's close-up and the vehicle swaps -----------------------------------

    // A house fire close-up: the hose is handed out and the figures put the fire out by
    // themselves; the close-up closes on its own.
    bool FireStep(double now) {
        auto* truck = dynamic_cast<::CarController*>(Car());
        FirePutOutBehavior* closeUp = truck ? truck->firePutOutBehavior.get() : nullptr;
        host::Transform* tools = closeUp ? closeUp->homeUI.get() : nullptr;
        bool open = tools && tools->object().activeInHierarchy();
        if (!open) {
            if (fireOpen_) {
                fireOpen_ = false;
                ++fires_;
                Say("put out fire " + std::to_string(fires_));
                Progress();
                nextOrder_ = now + kFireGap; // the child drives a while before the next house
            }
            return false;
        }
        if (!fireOpen_) {
            fireOpen_ = true;
            Say("a house fire close-up");
            Progress();
        }
        waitingFor_ = "the house fire does not go out";
        if (closeUp->instrument == FirePutOutIntrument::none && tools->childCount() > 0)
            Tap(host::UiSystem::ScreenPointOf(tools->GetChild(0)->object()), now, 1.2); // the hose
        return true;
    }

    // Once a game, after the garage and the first work delivered: the fire engine drives out
    // of view and comes back empty, the police car is swapped for the other one. The boat,
    // the plane and the monster truck swap by their own button after the first level; the
    // train swaps by its passenger button once every seat is taken.
    static const char* SwapName(int game) {
        switch (game) {
        case 3:
            return "the truck";
        case 8:
            return "the police car";
        case 9:
            return "the monster truck";
        case 10:
            return "the plane";
        case 11:
            return "the boat";
        case 12:
            return "the train";
        default:
            return nullptr;
        }
    }

    static bool Switching() {
        auto* fire = host::FindComponent<FireControlls>();
        auto* police = host::FindComponent<Police::PoliceGameManager>();
        auto* boat = host::FindComponent<BoatControlls>();
        auto* plane = host::FindComponent<PlaneControlls>();
        auto* train = host::FindComponent<TrainControll>();
        return (fire && fire->carSwitching) || (police && police->changing) || (boat && boat->inProcess) ||
               (plane && plane->inProcess) || (train && train->_inProcess);
    }

    bool SwapStep(double now) {
        if (swap_ == Swap::Done || tune_ != Tune::Done) return false;
        const int game = options_.game;
        const char* what = SwapName(game);
        if (!what) return false;
        CarBaseController* car = Car();
        bool switching = Switching();
        switch (swap_) {
        case Swap::No: {
            if (!car || car->inProcess() || !car->motor()) return false;
            if (game == 3) {
                auto* truck = dynamic_cast<::CarController*>(car);
                if (fires_ < 1 || !truck || !truck->friend_.empty()) return false;
                if (!TapButton(ControllButtonType::Action, now, "Fireman")) return false;
            } else if (game == 8) {
                if (delivered_ < 1 || !TapButton(ControllButtonType::Help, now, "Swap")) return false;
            } else if (game == 12) {
                auto* train = dynamic_cast<TrainCarController*>(car);
                if (levels_ < 1 || !train || now < nextOrder_) return false;
                // A free seat: the button orders a passenger; all taken: the same press swaps.
                bool full = train->avilableCharecters == 0;
                if (!TapButton(ControllButtonType::Action, now, "Passenger")) return false;
                nextOrder_ = now + kOrderGap;
                if (!full) {
                    Say("ordering a passenger");
                    return true;
                }
            } else {
                if (levels_ < 1 || !TapButton(ControllButtonType::Help, now, game == 9 ? "Swap" : "Change"))
                    return false;
            }
            swapFrom_ = car;
            Say(std::string("swapping ") + what);
            swap_ = Swap::Asked;
            swapAt_ = now;
            return true;
        }
        case Swap::Asked: {
            waitingFor_ = "the vehicle swap does not start";
            if (switching) {
                swap_ = Swap::Running;
                return true;
            }
            // The monster trucks swap at once, a plane in well under a second: the other
            // vehicle is driven by the time the tap's pause is over.
            bool swapped = Car() && Car() != swapFrom_;
            if (!swapped) {
                if (now - swapAt_ > 3) {
                    Say("the swap was refused");
                    swap_ = Swap::No;
                }
                return true;
            }
        }
            [[fallthrough]];
        case Swap::Running:
            waitingFor_ = "the vehicle swap does not end";
            if (switching) return true;
            ++swaps_;
            Say(std::string("swapped ") + what);
            Progress();
            swap_ = Swap::Done;
            return true;
        case Swap::Done:
            break;
        }
        return false;
    }

    // --- the car wash ----------------------------------------------------------------------

    // Once a game, after the first level: the car goes to the wash, the sponge, the window
    // brush and the spray are rubbed over it, the hose and the dryer are tapped, and back.
    enum class Wash { No, Asked, Tools, Hose, Dryer, Back, Leaving, Done };

    static SpreyController* Station() {
        for (auto* s : host::FindComponents<SpreyController>())
            if (!s->object().IsTemplate()) return s;
        return nullptr;
    }

    // Presses the icon, holds it until the tool is in the hand, then rubs along `path`.
    void Rub(host::Transform& icon, const std::vector<host::Vector2>& path, double now) {
        host::Vector2 at = PointerScript::ScreenOf(icon.position());
        script_.Press(at);
        for (int i = 0; i < 15; ++i)
            script_.Move(at);
        host::Vector2 last = at;
        for (host::Vector2 p : path) {
            constexpr float kStep = 14; // pixels a frame: the tool follows half the way each frame
            int n = std::max(1, int((p - last).Magnitude() / kStep));
            for (int i = 1; i <= n; ++i)
                script_.Move(last + (p - last) * (float(i) / n));
            last = p;
        }
        script_.Release(last);
        coolUntil_ = now + 0.5;
    }

    bool WashStep(double now) {
        if (wash_ == Wash::Done) return false;
        if (wash_ == Wash::No && BarLacks(ControllButtonType::Wash)) {
            wash_ = Wash::Done; // this vehicle has no wash to visit
            return false;
        }
        SpreyController* station = Station();
        CarBaseController* car = Car();
        switch (wash_) {
        case Wash::No:
            if (levels_ < 1 || !station || !car || car->inProcess()) return false;
            if (!TapButton(ControllButtonType::Wash, now)) return false;
            Say("taking the car to the wash");
            wash_ = Wash::Asked;
            washAt_ = now;
            return true;
        case Wash::Asked: {
            waitingFor_ = "the wash does not open";
            if (!station || !station->car) {
                if (now - washAt_ > 3) {
                    Say("the wash refused the car");
                    wash_ = Wash::No;
                }
                return true;
            }
            bool grown = station->instrumentIcons.size() == 5;
            for (auto& icon : station->instrumentIcons)
                grown = grown && icon && icon->localScale().x > 0.95f;
            if (!grown || Instrument::inAnimation()) return true;
            host::SceneObject* body = TransformUtility::Find("Body", station->car.get());
            auto* renderer = body ? body->GetComponent<host::SpriteRenderer>() : nullptr;
            if (!renderer) {
                Fail("the car at the wash has no body picture");
                return true;
            }
            host::Bounds box = renderer->bounds();
            box.size = box.size * 0.8f;
            Rub(*station->instrumentIcons[0], PointerScript::Rows(box, 4), now); // sponge
            // The brush wipes with its head ("Point"), above the finger that holds it.
            host::Vector3 reach;
            if (host::Transform* head = station->brush ? station->brush->FindChild("Point") : nullptr)
                reach = head->position() - station->brush->position();
            std::vector<host::Vector2> panes;
            if (host::Transform* windows = station->car->FindChild("windows"))
                for (int i = 0; i < windows->childCount(); ++i)
                    if (auto* glass = windows->GetChild(i)->object().GetComponent<host::SpriteRenderer>()) {
                        host::Bounds pane = glass->bounds();
                        pane.center = pane.center - reach;
                        auto rows = PointerScript::Rows(pane, 3);
                        panes.insert(panes.end(), rows.begin(), rows.end());
                    }
            if (!panes.empty()) Rub(*station->instrumentIcons[2], panes, now);   // window brush
            Rub(*station->instrumentIcons[1], PointerScript::Rows(box, 2), now); // spray
            wash_ = Wash::Tools;
            Progress();
            return true;
        }
        case Wash::Tools:
            waitingFor_ = "the wash tools do not go away";
            if (!station || Instrument::inProcess() || Instrument::inAnimation()) return true;
            Tap(PointerScript::ScreenOf(station->instrumentIcons[3]->position()), now, 1); // hose
            wash_ = Wash::Hose;
            return true;
        case Wash::Hose:
            waitingFor_ = "the hose does not stop";
            if (!station || Instrument::inProcess() || Instrument::inAnimation()) return true;
            Tap(PointerScript::ScreenOf(station->instrumentIcons[4]->position()), now, 1); // dryer
            wash_ = Wash::Dryer;
            Progress();
            return true;
        case Wash::Dryer:
            waitingFor_ = "the dryer does not finish";
            if (!station || Instrument::inProcess() || Instrument::inAnimation()) return true;
            wash_ = Wash::Back;
            coolUntil_ = now + 3; // the sparkles
            return true;
        case Wash::Back:
            if (!station || !station->backButton) return true;
            Tap(host::UiSystem::ScreenPointOf(station->backButton->object()), now, 1);
            wash_ = Wash::Leaving;
            return true;
        case Wash::Leaving:
            waitingFor_ = "the wash does not give the car back";
            if (station && station->car) return true;
            ++washes_;
            Say("washed the car");
            Progress();
            wash_ = Wash::Done;
            return true;
        case Wash::Done:
            break;
        }
        return false;
    }

    // --- the tuning garage -------------------------------------------------------------------

    // Once a game, after the wash: the car goes to the garage, gets a new colour, new tyres and a
    // sticker on its body, and drives on.
    enum class Tune {
        No,
        Asked,
        Colour,
        ColourBack,
        Tyres,
        TyresBack,
        Stickers,
        StickersBack,
        Leave,
        Leaving,
        Done
    };

    static CarTuning* Garage() {
        for (auto* g : host::FindComponents<CarTuning>())
            if (!g->object().IsTemplate() && g->mainTab) return g;
        return nullptr;
    }

    // The tab's buttons have popped in and the garage takes presses.
    static bool Shown(const CarTuning& garage, const TuningTab& tab) {
        if (garage.inProcess() || tab.items.empty() || !tab.menuTransfrom ||
            !tab.menuTransfrom->object().activeInHierarchy())
            return false;
        for (std::size_t i = 0; i < tab.items.size() && i < tab.menuSizes.size(); ++i) {
            host::Transform* t = tab.items[i]->transform.get();
            if (!t ||
                std::fabs(t->localScale().x - tab.menuSizes[i].x) > 0.02f * std::fabs(tab.menuSizes[i].x))
                return false;
        }
        return true;
    }

    void TapItem(const TuningTab& tab, std::size_t k, double now) {
        Tap(PointerScript::ScreenOf(tab.items[k]->transform->position()), now, 0.3);
    }

    void TapGarageBack(const CarTuning& garage, double now) {
        Tap(host::UiSystem::ScreenPointOf(garage.backButton->object()), now, 0.3);
    }

    // The first item whose picture differs from `fitted`, by name; -1 when there is none.
    template <class Pictured>
    static int OtherThan(std::size_t count, const host::Sprite& fitted, Pictured picture) {
        for (std::size_t k = 0; k < count; ++k) {
            host::Sprite s = picture(k);
            if (s && (!fitted || s->name != fitted->name)) return int(k);
        }
        return -1;
    }

    bool TuningStep(double now) {
        if (tune_ == Tune::Done) return false;
        if (tune_ == Tune::No && BarLacks(ControllButtonType::Tuning)) {
            tune_ = Tune::Done; // this vehicle is not tuned
            return false;
        }
        CarTuning* garage = Garage();
        CarBaseController* car = Car();
        bool visiting = garage && garage->carDesing && garage->carDesing->car;
        MainTab* main = garage ? garage->mainTab.get() : nullptr;
        auto tab = [&](std::size_t k) -> TuningTab* {
            return garage && k < garage->tabs.size() ? garage->tabs[k].get() : nullptr;
        };
        auto atMain = [&] { return main && main->currentTab() == nullptr && Shown(*garage, *main); };
        switch (tune_) {
        case Tune::No:
            if (levels_ < 1 || wash_ != Wash::Done || !garage || !car || car->inProcess()) return false;
            if (!TapButton(ControllButtonType::Tuning, now)) return false;
            Say("taking the car to the tuning garage");
            tune_ = Tune::Asked;
            tuneAt_ = now;
            return true;
        case Tune::Asked:
            waitingFor_ = "the tuning garage does not open";
            if (!visiting) {
                if (now - tuneAt_ > 3) {
                    Say("the tuning garage refused the car");
                    tune_ = Tune::No;
                }
                return true;
            }
            if (!atMain()) return true;
            TapItem(*main, 0, now);
            tune_ = Tune::Colour;
            return true;
        case Tune::Colour: {
            waitingFor_ = "the colour tab does not open";
            TuningTab* colours = tab(0);
            if (!colours || main->currentTab() != colours || !Shown(*garage, *colours)) return true;
            const CarObject& data = *garage->carObject;
            host::Sprite body = garage->carDesing->currentState.carBody;
            int k = OtherThan(colours->items.size(), body, [&](std::size_t i) {
                return data.GetColor(colours->sprites[i]).carColorSprite;
            });
            if (k >= 0) TapItem(*colours, std::size_t(k), now);
            tune_ = Tune::ColourBack;
            return true;
        }
        case Tune::ColourBack:
            TapGarageBack(*garage, now);
            tune_ = Tune::Tyres;
            return true;
        case Tune::Tyres: {
            waitingFor_ = "the tyre tab does not open";
            if (main->currentTab() == nullptr) {
                if (atMain()) TapItem(*main, 1, now);
                return true;
            }
            auto* tyres = dynamic_cast<WheelChange*>(tab(1));
            if (!tyres || main->currentTab() != tyres || !Shown(*garage, *tyres)) return true;
            const CarObject& data = *garage->carObject;
            host::Sprite fitted = garage->carDesing->currentState.wheels[0];
            int k = OtherThan(tyres->items.size(), fitted,
                              [&](std::size_t i) { return data.GetWheels(tyres->sprites[i]).wheelSprite; });
            if (k >= 0) TapItem(*tyres, std::size_t(k), now);
            tune_ = Tune::TyresBack;
            return true;
        }
        case Tune::TyresBack: {
            waitingFor_ = "the tyres are not changed";
            auto* tyres = dynamic_cast<WheelChange*>(tab(1));
            if (tyres && tyres->inProcess) return true;
            TapGarageBack(*garage, now);
            tune_ = Tune::Stickers;
            return true;
        }
        case Tune::Stickers: {
            waitingFor_ = "the sticker tab does not open";
            if (main->currentTab() == nullptr) {
                if (atMain()) TapItem(*main, 2, now);
                return true;
            }
            TuningTab* stickers = tab(2);
            if (!stickers || main->currentTab() != stickers || !Shown(*garage, *stickers)) return true;
            host::SpriteRenderer* body = garage->carDesing->body.get();
            if (!body) {
                Fail("the car in the tuning garage has no body picture");
                return true;
            }
            // Pull the first sticker off its button onto the middle of the body and let go there.
            host::Vector2 from = PointerScript::ScreenOf(stickers->items[0]->transform->position());
            host::Vector2 to = PointerScript::ScreenOf(body->bounds().center);
            script_.Press(from);
            constexpr int kMoves = 20;
            for (int i = 1; i <= kMoves; ++i)
                script_.Move(from + (to - from) * (float(i) / kMoves));
            for (int i = 0; i < 5; ++i)
                script_.Move(to);
            script_.Release(to);
            coolUntil_ = now + 0.3;
            tune_ = Tune::StickersBack;
            Progress();
            return true;
        }
        case Tune::StickersBack:
            waitingFor_ = "the sticker is not laid";
            if (tab(2) && tab(2)->isDruging) return true;
            TapGarageBack(*garage, now);
            tune_ = Tune::Leave;
            return true;
        case Tune::Leave:
            waitingFor_ = "the main menu of the tuning garage does not come back";
            if (!atMain()) return true;
            TapGarageBack(*garage, now);
            tune_ = Tune::Leaving;
            return true;
        case Tune::Leaving:
            waitingFor_ = "the tuning garage does not give the car back";
            if (visiting) return true;
            ++tunings_;
            Say("tuned the car");
            Progress();
            tune_ = Tune::Done;
            return true;
        case Tune::Done:
            break;
        }
        return false;
    }

    static constexpr int kPatientsPerTrip = 2;
    static constexpr double kOrderGap = 3; // the child waits a little after each order
    static constexpr double kFireGap = 12;

    // The vehicle's bar is up and has no button of that type at all, shown or hidden.
    static bool BarLacks(ControllButtonType type) {
        auto* bar = host::FindComponent<ControlButtonsController>(true);
        if (!bar || bar->controllButtons.empty()) return false;
        for (auto& b : bar->controllButtons)
            if (b && b->controllButtonType == type) return false;
        return true;
    }

    // Taps a shown button of the vehicle's bar; false when none of that type (and name) shows.
    bool TapButton(ControllButtonType type, double now, const char* name = nullptr) {
        for (auto* b : host::FindComponents<ControllButton>()) {
            if (b->controllButtonType != type || !b->object().activeInHierarchy()) continue;
            if (name && b->object().name != name) continue;
            if (b->transform().localScale().x <= 0.01f) continue;
            Tap(host::UiSystem::ScreenPointOf(b->object()), now, 1.0);
            return true;
        }
        return false;
    }

    Options options_;
    Phase phase_ = Phase::Splash;
    int scene_ = -1;
    int levels_ = 0;
    int calls_ = 0;
    int parts_ = 0;
    int shapes_ = 0;
    int shapesLeft_ = 0;
    bool shapesAnnounced_ = false;
    int picked_ = 0;
    int delivered_ = 0;
    int washes_ = 0;
    Wash wash_ = Wash::No;
    double washAt_ = 0;
    int tunings_ = 0;
    Tune tune_ = Tune::No;
    int fires_ = 0;
    bool fireOpen_ = false;
    int swaps_ = 0;
    enum class Swap { No, Asked, Running, Done };
    Swap swap_ = Swap::No;
    double swapAt_ = 0;
    const CarBaseController* swapFrom_ = nullptr; // only compared, never followed
    double tuneAt_ = 0;
    int aboard_ = -1;
    double nextOrder_ = 0;
    double enteredAt_ = 0;
    int lastPart_ = -1;
    int lastRingIndex_ = -1;
    bool mapAnimating_ = false;
    bool puzzleAnnounced_ = false;
    float carX_ = NAN;
    float barValue_ = 0;
    double carMovedAt_ = -1e9;
    double startedAt_ = -1;
    std::string waitingFor_ = "nothing happens";
    std::optional<AirportAutoplay> airport_;
};

} // namespace app
