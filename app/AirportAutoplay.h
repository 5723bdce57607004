#pragma once
// The scripted player's airport run (`vroom --autoplay --game 14|15|16`): from the main menu it
// taps the airport button, turns the airport page to the world and taps play; in a season
// prologue (14, 15) it packs this world's item of every turn until the fade to the airport;
// in the airport (16) it chooses a passenger, taps the bag at the check-in, matches the X-ray
// samples to their silhouettes, then walks the metal scan and the cabin. Like the road
// player it only reads the scene and injects pointer input; it never calls game operations.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "airport/CharecterController.h"
#include "airport/SceneControllerScaner.h"
#include "airport/Stations.h"
#include "airport/SummerWinterGame.h"
#include "app/ScriptedPlayer.h"
#include "platform/core/Host.h"
#include "platform/input/Input.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Ui.h"
#include "progression/GiftsManager.h"
#include "shell/AditionalMenu.h"
#include "shell/AirportPage.h"
#include "shell/GameMenu.h"
#include "shell/GameNames.h"
#include "shell/MenuCoinPresenter.h"
#include "shell/ScreenScroll.h"

namespace app {

class AirportAutoplay : public ScriptedPlayer {
public:
    enum class Phase { Splash, Menu, Page, Launching, Prologue, Airport, Returning, Done, Failed };

    struct Options {
        int game = 16; // 16 the airport; 14 or 15 a season prologue that leads into it
        // No progress for this long is a failure: a scene change, an item packed, a step of
        // the passenger's way, an X-ray find. The X-ray belt takes about 9 s for a loop.
        double stuckSeconds = 60;
        double maxSeconds = 3600;
        int passenger = 0; // which of the three the child chooses
    };

    static bool Plays(int game) { return game == 14 || game == 15 || game == 16; }

    AirportAutoplay(Options options, Report report) : ScriptedPlayer(std::move(report)), options_(options) {}

    void BeforeFrame() {
        if (finished()) return;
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
        case Phase::Menu:
            MenuStep(now);
            break;
        case Phase::Page:
            PageStep(now);
            break;
        case Phase::Prologue:
            PrologueStep(now);
            break;
        case Phase::Airport:
            AirportStep(now);
            break;
        case Phase::Returning:
            ReturnStep();
            break;
        default:
            break;
        }
        if (finished()) return;
        if (now - lastProgress_ > options_.stuckSeconds)
            Fail("stuck for " + Seconds(now - lastProgress_) + " " + Where());
        else if (now - startedAt_ > options_.maxSeconds)
            Fail("not back in the menu after " + Seconds(options_.maxSeconds));
    }

    bool finished() const { return phase_ == Phase::Done || phase_ == Phase::Failed; }
    bool succeeded() const { return phase_ == Phase::Done; }
    Phase phase() const { return phase_; }
    int itemsPacked() const { return packed_; }
    int xrayFinds() const { return finds_; }
    // The step of the passenger's way reached in the airport scene.
    const std::string& stage() const { return stage_; }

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
            return "in the main menu: the airport button never got tapped";
        case Phase::Page:
            return "on the airport page: " + GameNames::GetGame(options_.game) + " never got opened";
        case Phase::Launching:
            return "while the airport page opened " + GameNames::GetGame(options_.game);
        case Phase::Prologue:
            return "in the season prologue after " + std::to_string(packed_) + " items: " + waitingFor_;
        case Phase::Airport:
            return "in the airport at " + stage_ + ": " + waitingFor_;
        case Phase::Returning:
            return "on the way back: the main menu does not get ready";
        default:
            return "";
        }
    }

    void WatchScene(host::Host& h, double now) {
        int active = h.scenes().ActiveNumber();
        if (active == scene_) return;
        Say("scene " + std::to_string(scene_) + " -> " + std::to_string(active) + " (" +
            h.scenes().NameOf(active) + ")");
        scene_ = active;
        Progress();
        script_.Clear();
        coolUntil_ = now + 0.5;
        if (active == 1)
            phase_ = phase_ == Phase::Airport || phase_ == Phase::Prologue ? Phase::Returning : Phase::Menu;
        else if (active == 14 || active == 15)
            phase_ = Phase::Prologue;
        else if (active == 16) {
            phase_ = Phase::Airport;
            stage_ = "the landing";
        }
    }

    // --- the main menu and its airport page ----------------------------------------------

    static bool MenuReady() {
        ScreenScroll* menu = host::FindComponent<ScreenScroll>();
        if (!menu || !menu->start || !ScreenScroll::menuActive() || menu->launched() || menu->inWaiting)
            return false;
        return !(menu->menuCoinPresenter && menu->menuCoinPresenter->inAnimation());
    }

    void MenuStep(double now) {
        if (GiftStep(now)) return;
        AirportPage* page = host::FindComponent<AirportPage>(true);
        if (page && page->isActive) { // a menu rebuilt after an airport game opens on the page
            phase_ = Phase::Page;
            return;
        }
        ScreenScroll* menu = host::FindComponent<ScreenScroll>();
        auto* slider = host::FindComponent<AditionalMenu>(true);
        if (!MenuReady() || !menu->isActive || !slider || !slider->airportMenuButton) return;
        host::SceneObject& button = *slider->airportMenuButton;
        if (!button.activeInHierarchy()) return;
        Say("opening the airport page");
        phase_ = Phase::Page;
        Progress();
        Tap(host::UiSystem::ScreenPointOf(button), now, 1);
    }

    // Side taps turn the page to the world, then the play button opens it.
    void PageStep(double now) {
        if (GiftStep(now)) return;
        AirportPage* page = host::FindComponent<AirportPage>(true);
        auto* slider = host::FindComponent<AditionalMenu>(true);
        if (!page || !MenuReady() || !page->isActive || page->inAnimation) return;
        if (slider && slider->airportMenu && slider->airportMenu->isMoving) return;
        const int n = int(page->worldIteams.size());
        int target = -1;
        for (int i = 0; i < n; ++i)
            if (page->worldIteams[std::size_t(i)].sceneIndex == options_.game) target = i;
        if (target < 0) {
            Fail("scene " + std::to_string(options_.game) + " is not on the airport page");
            return;
        }
        if (page->currentMenuIndex != target) {
            if (page->currentMenuIndex != lastWorld_) {
                lastWorld_ = page->currentMenuIndex;
                Progress();
            }
            Tap({host::Screen::width() * 0.9f, host::Screen::height() * 0.5f}, now, 1.2);
            return;
        }
        host::Transform* play = page->worldIteams[std::size_t(target)].playButton.get();
        host::Vector2 at;
        if (!play || !ToScreen(play->position(), at)) return;
        Say("opening " + GameNames::GetGame(options_.game));
        phase_ = Phase::Launching;
        Tap(at, now, 1);
    }

    void ReturnStep() {
        ScreenScroll* menu = host::FindComponent<ScreenScroll>();
        if (!menu || !menu->start) return;
        if (menu->menuCoinPresenter && menu->menuCoinPresenter->inAnimation()) return;
        phase_ = Phase::Done;
        Say("back in the main menu after the airport");
    }

    // --- the season prologue --------------------------------------------------------------

    // Once the turn's three items rest on their spots, the one of this world's season goes
    // into the suitcase: "0" in the snowy world, "1" on the beach.
    void PrologueStep(double now) {
        SummerWinterGame* game = host::FindComponent<SummerWinterGame>();
        if (!game || !game->point) {
            waitingFor_ = "no packing game in the scene";
            return;
        }
        if (game->index > packed_) {
            packed_ = game->index;
            Say("item " + std::to_string(packed_) + " packed");
            Progress();
        }
        waitingFor_ = "the next turn does not come";
        if (game->dragObjs.size() != 3) return;
        DragObj* pick = nullptr;
        for (auto& d : game->dragObjs) {
            if (!d || !d->transform || d->moveingBack || d->isDraging || !d->active) return;
            if (d->transform->localScale().x < 0.9f) return;
            if (d->transform->object().name == (game->GameTypeWinter ? "0" : "1")) pick = d.get();
        }
        host::Vector2 from, to;
        if (!pick || !ToScreen(pick->transform->position(), from) || !ToScreen(game->point->position(), to))
            return;
        waitingFor_ = "the item does not go into the suitcase";
        Drag(from, to, now, 0.8);
    }

    // --- the airport ----------------------------------------------------------------------

    void Stage(const std::string& name) {
        if (stage_ == name) return;
        stage_ = name;
        Say(name);
        Progress();
    }

    void AirportStep(double now) {
        auto* conductor = host::FindComponent<Airplane::CharecterController>(true);
        if (!conductor) {
            waitingFor_ = "no conductor in the scene";
            return;
        }
        Airplane::SceneControllerScaner* xray = conductor->sceneControllerScaner.get();
        if (xray && xray->level > finds_) {
            finds_ = xray->level;
            Say("X-ray find " + std::to_string(finds_));
            Progress();
        }
        if (conductor->sceneControllerAirplane && conductor->sceneControllerAirplane->enabled()) {
            Stage("the cabin");
            CabinStep(*conductor->sceneControllerAirplane, now);
            return;
        }
        if (conductor->sceneControllerAnimalScan && conductor->sceneControllerAnimalScan->enabled()) {
            Stage("the metal scan");
            MetalScanStep(*conductor->sceneControllerAnimalScan, now);
            return;
        }
        if (xray && xray->enabled()) {
            Stage("the X-ray");
            XRayStep(*xray, now);
            return;
        }
        if (!conductor->enabled()) {
            waitingFor_ = "the plane does not land";
            return;
        }
        AirportCharecter* chosen = conductor->currentCharecter.get();
        if (!chosen) {
            Stage("the choice of a passenger");
            waitingFor_ = "the passenger does not react to the tap";
            std::size_t k = std::size_t(options_.passenger);
            host::Vector2 at;
            if (k < conductor->charecters.size() && conductor->charecters[k] &&
                ToScreen(conductor->charecters[k]->position(), at))
                Tap(at, now, 2);
            return;
        }
        host::Transform* bag = chosen->bag.get();
        if (!bag || bag->parent() == &chosen->transform() || !chosen->animalCloud ||
            !chosen->animalCloud->cloudTransform) {
            waitingFor_ = "the bag does not reach the scanner";
            return;
        }
        // At the check-in the passenger wishes for its bag in a thought cloud.
        if (chosen->animalCloud->cloudTransform->localScale().x < 1.3f) {
            // Before the wish, on the way to the check-in; after the tap, on the way to the bag.
            const bool tapped = stage_ == "the bag at the check-in" || stage_ == "the walk to the bag";
            Stage(tapped ? "the walk to the bag" : "the walk to the check-in");
            waitingFor_ = tapped ? "the passenger does not pick up its bag"
                                 : "the passenger does not reach the check-in";
            return;
        }
        Stage("the bag at the check-in");
        waitingFor_ = "the passenger does not fetch its bag";
        host::Vector2 at;
        if (ToScreen(bag->position(), at)) Tap(at, now, 2);
    }

    // The sample at the inspection spot goes onto the silhouette of its own name as that one
    // passes above it on the belt.
    void XRayStep(Airplane::SceneControllerScaner& xray, double now) {
        waitingFor_ = "the X-ray belt offers no sample";
        if (xray.updateSkip || xray.drugObjects.empty()) return;
        auto& sample = xray.drugObjects.front();
        if (!sample || !sample->transform || !sample->active || sample->moveingBack || sample->isDraging)
            return;
        waitingFor_ = "the sample's silhouette does not come by";
        const std::string& name = sample->transform->object().name;
        for (auto& t : xray.scanerIteams) {
            if (!t || t->object().name != name || t->childCount() < 1) continue;
            if (std::fabs(t->position().x - sample->startPosition.x) >= 2) continue;
            host::Vector2 from, to;
            if (!ToScreen(sample->transform->position(), from) || !ToScreen(t->position(), to)) return;
            Drag(from, to, now, 1);
            return;
        }
    }

    // Each turn the metal belonging (the item named "1") goes into the box.
    void MetalScanStep(Airplane::SceneControllerAnimalScan& scan, double now) {
        if (scan.level > scans_) {
            scans_ = scan.level;
            Say("metal scan turn " + std::to_string(scans_));
            Progress();
        }
        waitingFor_ = "the metal scan offers no belonging";
        if (!scan.box) return;
        for (auto& item : scan.drugObjects) {
            if (!item || !item->transform || item->transform->object().name != "1") continue;
            if (!item->active || item->moveingBack || item->isDraging) return;
            if (item->transform->localScale().x < 0.9f) return; // still growing in
            host::Vector2 from, to;
            if (!ToScreen(item->transform->position(), from) || !ToScreen(scan.box->position(), to)) return;
            waitingFor_ = "the metal belonging does not go into the box";
            Drag(from, to, now, 1);
            return;
        }
    }

    // The cabin service: each tray item goes to the passenger's place of the same name (the
    // place takes the name of the passenger's wish). After the sleep masks the landing party
    // returns to the menu by itself.
    void CabinStep(Airplane::SceneControllerAirplane& cabin, double now) {
        if (cabin.level != course_) {
            if (course_ > 0) Say("cabin course " + std::to_string(course_) + " served");
            course_ = cabin.level;
            Progress();
        }
        waitingFor_ = "the cabin offers nothing to serve";
        for (auto& item : cabin.drugObjects) {
            if (!item || !item->transform || !item->active || !item->transform->object().activeInHierarchy())
                continue;
            if (item->moveingBack || item->isDraging || item->transform->localScale().x < 0.5f) continue;
            const std::string& wish = item->transform->object().name;
            for (auto& place : cabin.currentPlaces) {
                host::Transform* at = place ? place->Transform() : nullptr;
                if (!at || at->object().name != wish) continue;
                host::Vector2 from, to;
                if (!ToScreen(item->transform->position(), from) || !ToScreen(at->position(), to)) return;
                waitingFor_ = "the passenger does not take what it wished for";
                Drag(from, to, now, 1);
                return;
            }
        }
        bool served =
            cabin.level >= 3 && std::none_of(cabin.drugObjects.begin(), cabin.drugObjects.end(), [](auto& i) {
                return i && i->active && i->transform && i->transform->object().activeInHierarchy();
            });
        if (!served) return;
        waitingFor_ = "the landing party does not end";
        if (!partyAnnounced_) {
            partyAnnounced_ = true;
            Say("cabin course 3 served: the landing party");
            Progress();
        }
    }

    Options options_;
    Phase phase_ = Phase::Splash;
    int scene_ = -1;
    int packed_ = 0;
    int finds_ = 0;
    int scans_ = 0;
    int course_ = 0;
    bool partyAnnounced_ = false;
    int lastWorld_ = -1;
    std::string stage_ = "the landing";
    double startedAt_ = -1;
    std::string waitingFor_ = "nothing happens";
};

} // namespace app
