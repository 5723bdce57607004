// A whole wash visit on the shipped taxi, by the player's fingers only: the Wash button, the
// sponge, the window brush, the spray, the hose and the dryer, the sparkles, and back on the road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "app/PointerScript.h"
#include "content/Content.h"
#include "content/kit/SoundContent.h"
#include "driving/camera/CameraFollowController.h"
#include "driving/car/CarBaseController.h"
#include "driving/coins/Wallet.h"
#include "driving/controls/ControllButton.h"
#include "driving/scene/SceneController.h"
#include "kit/sound/AudioManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Host.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Settings.h"
#include "shell/GameNames.h"
#include "tests/support/HostFixture.h"
#include "workshop/DurtController.h"
#include "workshop/Washing.h"
#include "workshop/wash/Shine.h"
#include "workshop/wash/WashTool.h"

using host::Vector2;
using host::Vector3;

namespace {

constexpr std::uint8_t kDirty = 26; // alpha above 0.1
constexpr int kStars = 20;

// Every voice the mixer is handed, by its id, so a sound started once counts once.
class HeardVoices : public host::AudioBackend {
public:
    std::shared_ptr<std::vector<host::Voice>> started = std::make_shared<std::vector<host::Voice>>();
    void Update(const std::vector<host::Voice>& voices, bool, float) override {
        for (const auto& v : voices)
            if (seen_.insert(v.id).second) started->push_back(v);
    }

private:
    std::set<std::uint64_t> seen_;
};

// Watches each frame what the player would see: how long each tool use is in process, the
// wallet, and the sparkles.
class VisitWatch : public host::Component {
public:
    std::vector<float> uses; // seconds in process, one per use
    int spent = 0;           // stars taken from the wallet
    std::size_t mostSparkles = 0;
    bool shone = false;

    void OnFrame() override {
        bool busy = Instrument::inProcess();
        if (busy && !wasBusy_) uses.push_back(0);
        if (busy) uses.back() += host::Time::deltaTime();
        wasBusy_ = busy;
        if (auto* wallet = host::FindComponent<Wallet>()) {
            int n = wallet->CoinsCount();
            if (lastStars_ >= 0 && n < lastStars_)
                spent += lastStars_ - n; // a coin landing from the road may add one
            lastStars_ = n;
        }
        for (auto* s : host::FindComponents<SpreyController>())
            if (s->shine) {
                shone = shone || s->shine->shining;
                std::size_t shown = 0;
                for (auto& sparkle : s->shine->shines)
                    shown += sparkle && sparkle->object().activeInHierarchy();
                mostSparkles = std::max(mostSparkles, shown);
            }
    }

private:
    bool wasBusy_ = false;
    int lastStars_ = -1;
};

class WashVisitTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        auto backend = std::make_unique<HeardVoices>();
        heard = backend->started;
        host::Audio::Get().SetBackend(std::move(backend));
        content::Install(host());
        host::settings().SetInt("Puzzle_" + GameNames::GetGame(5), 1);
        host().scenes().Load(5);
        Step();
        content::sound::CreateAudioManager(); // the splash makes it and keeps it on the app's way here
        ASSERT_TRUE(StepUntil([this] { return Car() && Car()->object().activeInHierarchy() && Station(); }));
        ASSERT_TRUE(StepUntil([this] {
            auto* layer = Car()->durtController();
            auto* entry = host::FindComponent<WashingController>();
            return layer && layer->built() && layer->reference && entry && entry->spreyController &&
                   Station()->cameraFollow;
        }));
    }

    CarBaseController* Car() const {
        auto* runner = host::FindComponent<SceneController>();
        return runner ? runner->carController() : nullptr;
    }
    SpreyController* Station() const {
        for (auto* s : host::FindComponents<SpreyController>())
            if (!s->object().IsTemplate()) return s;
        return nullptr;
    }
    host::SceneObject* WashFace() const {
        for (auto* bar : host::FindComponents<ControlButtonsController>(true))
            for (auto& ref : bar->controllButtons)
                if (ref && ref->controllButtonType == ControllButtonType::Wash) return &ref->object();
        return nullptr;
    }

    static int DirtyPixels(const DurtController& layer) {
        int n = 0;
        for (const auto& p : layer.dirtTexture->pixels())
            n += p.a >= kDirty;
        return n;
    }
    static bool Idle() { return !Instrument::inProcess() && !Instrument::inAnimation(); }

    // Presses icon k, holds until the tool is in the hand, rubs along `path` a few pixels a
    // frame, lets go, and waits until the tool is put away.
    void Use(int k, const std::vector<Vector2>& path) {
        Vector2 at = ScreenOf(Station()->instrumentIcons[std::size_t(k)]->position());
        Press(at);
        for (int i = 0; i < 15; ++i)
            MoveTo(at);
        Vector2 last = at;
        for (Vector2 p : path) {
            int n = std::max(1, int((p - last).Magnitude() / 14));
            for (int i = 1; i <= n; ++i)
                MoveTo(last + (p - last) * (float(i) / float(n)));
            last = p;
        }
        Release();
        ASSERT_TRUE(StepUntil(Idle, Seconds{5})) << "tool " << k;
    }
    void TapTool(int k) {
        Tap(ScreenOf(Station()->instrumentIcons[std::size_t(k)]->position()));
        StepSeconds(0.2f);
        ASSERT_TRUE(StepUntil(Idle, Seconds{15})) << "tool " << k;
    }

    std::shared_ptr<std::vector<host::Voice>> heard;
};

TEST_F(WashVisitTest, ADirtyTaxiIsWashedByHandPaysPerSecondAndDrivesOnClean) {
    CarBaseController& car = *Car();
    SpreyController& station = *Station();
    DurtController& layer = *car.durtController();

    // Mud stamped over the body, and a known purse.
    host::Bounds body = car.spriteRenderer()->bounds();
    for (float fx : {-0.35f, 0.0f, 0.35f})
        for (float fy : {-0.2f, 0.2f})
            layer.CreateDirt(body.center + Vector3{body.size.x * fx, body.size.y * fy, 0});
    StepSeconds(3.5f);
    ASSERT_GT(DirtyPixels(layer), 1000);
    Wallet& wallet = *host::FindComponent<Wallet>();
    wallet._coinsCount = kStars;
    auto& watch = host::SceneObject::Create("Watch").AddComponent<VisitWatch>();

    // The Wash button, as a finger presses it.
    const Vector3 pose = car.transform().position();
    const Vector3 camera = station.cameraFollow->transform().position();
    host::SceneObject* face = WashFace();
    ASSERT_TRUE(face && face->activeInHierarchy());
    TapUi(*face);
    ASSERT_TRUE(station.car);
    ASSERT_TRUE(StepUntil(
        [&] {
            bool grown = station.instrumentIcons.size() == 5 && station.instruments.size() == 5;
            for (auto& icon : station.instrumentIcons)
                grown = grown && icon->localScale().x > 0.95f;
            return grown && Idle();
        },
        Seconds{3}));

    // The sponge over the body until the mud is gone: the dirt fades out once rubbed enough.
    host::Bounds scrub = car.spriteRenderer()->bounds();
    scrub.size = scrub.size * 0.8f;
    for (int pass = 0; pass < 3 && DirtyPixels(layer) > 0; ++pass)
        Use(0, app::PointerScript::Rows(scrub, 4));
    EXPECT_EQ(DirtyPixels(layer), 0);

    // The window brush over both panes of "windows": they fade and the copy goes.
    host::Transform* windows = car.transform().FindChild("windows");
    ASSERT_TRUE(windows);
    ASSERT_EQ(windows->childCount(), 2);
    // The finger holds the brush by its handle: its head, "Point", is what must go over the glass.
    host::Transform* head = station.brush->FindChild("Point");
    ASSERT_TRUE(head);
    const Vector3 reach = head->position() - station.brush->position();
    std::vector<Vector2> panes;
    for (host::Transform* pane : windows->children()) {
        host::Bounds glass = pane->object().GetComponent<host::SpriteRenderer>()->bounds();
        glass.center = glass.center - reach;
        auto rows = app::PointerScript::Rows(glass, 3);
        panes.insert(panes.end(), rows.begin(), rows.end());
    }
    Use(2, panes);
    ASSERT_TRUE(StepUntil([&] { return !car.transform().FindChild("windows"); }, Seconds{2}));

    // The spray, the hose's shower, then the dryer blows every drop away.
    Use(1, app::PointerScript::Rows(scrub, 2));
    TapTool(3);
    // The giraffe holds the hose: it stays out beside the car, not on it.
    host::Bounds giraffe = station.giraff->bounds();
    Vector3 hose = station.shlang->position();
    EXPECT_TRUE(station.shlang->object().activeInHierarchy());
    EXPECT_GT(hose.x, car.spriteRenderer()->bounds().max().x);
    EXPECT_GE(hose.x, giraffe.min().x - 0.5f);
    EXPECT_LE(hose.x, giraffe.max().x);
    host::Transform* water = car.transform().FindChild("Water");
    ASSERT_TRUE(water);
    EXPECT_GT(water->childCount(), 0) << "the shower left no drop to dry";
    TapTool(4);
    EXPECT_EQ(water->childCount(), 0);

    // The sparkles, then the joy once.
    StepSeconds(3);
    EXPECT_TRUE(watch.shone);
    EXPECT_GE(watch.mostSparkles, 1u);
    EXPECT_EQ(DirtyPixels(layer), 0) << "mud came back while the car stood in the wash";

    // One star per whole second of a use after its first, within a frame of each use's length.
    int least = 0, most = 0;
    for (float t : watch.uses) {
        least += std::max(0, int(std::ceil(t - 2 * kFrame)) - 1);
        most += std::max(0, int(std::ceil(t + 2 * kFrame)) - 1);
    }
    const int spent = watch.spent;
    EXPECT_GE(watch.uses.size(), 5u);
    EXPECT_GE(spent, least);
    EXPECT_LE(spent, most);
    EXPECT_GT(spent, 0);

    // Back: the car's pose and the camera come back, and it drives on, not busy.
    const TransfromState saved = station.carState;
    EXPECT_LT(Vector3::Distance(saved.position, pose), 0.5f);
    EXPECT_LT(Vector3::Distance(saved.cameraPosition, camera), 0.5f);
    TapUi(station.backButton->object());
    ASSERT_TRUE(StepUntil([&] { return car.transform().position() == saved.position; }, Seconds{1}));
    EXPECT_EQ(car.transform().rotation(), saved.rotation);
    EXPECT_EQ(station.cameraFollow->transform().position(), saved.cameraPosition);
    ASSERT_TRUE(StepUntil([&] { return !station.car; }, Seconds{2}));
    auto joys = std::count_if(heard->begin(), heard->end(), [](const host::Voice& v) {
        auto& clips = AudioManager::instance()->audioClips;
        return clips.size() > 3 && v.clip == clips[3];
    });
    EXPECT_EQ(joys, 1);
    EXPECT_FALSE(car.InGarage);
    EXPECT_FALSE(car.inProcess());
    const float x = car.transform().position().x;
    StepSeconds(2);
    EXPECT_GT(std::fabs(car.transform().position().x - x), 0.5f) << "the car does not drive on";

    // The clean taxi back on the road, as a picture.
    host::Graphics::Get();
    Step();
    auto shot = std::filesystem::temp_directory_path() / "vroom_wash_visit.png";
    EXPECT_TRUE(host::Graphics::Get().SaveScreenshot(shot));
}

// A purse shorter than the visit: the tools keep working for free and the count stops at 0.
TEST_F(WashVisitTest, AShortPurseRunsDryAtZeroAndTheHoseStillShowers) {
    SpreyController& station = *Station();
    Wallet& wallet = *host::FindComponent<Wallet>();
    wallet._coinsCount = 1;
    StepSeconds(1);
    TapUi(*WashFace());
    ASSERT_TRUE(StepUntil([&] { return station.instruments.size() == 5 && Idle(); }, Seconds{3}));
    StepSeconds(1.2f);
    TapTool(3);
    TapTool(3);
    EXPECT_EQ(wallet.CoinsCount(), 0);
    host::Transform* water = Car()->transform().FindChild("Water");
    ASSERT_TRUE(water);
    EXPECT_GT(water->childCount(), 0);
}

} // namespace
