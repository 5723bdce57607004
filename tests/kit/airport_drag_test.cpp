/*
 * Exercises the airport drag engine from press to drop with simulated fingers and colliders. Each
 * Engine call registers a DragebleObject, and the owner's update ticks them all once a frame, so
 * input takes effect only when a frame is stepped. A drop is either accepted, which reports to the
 * placed list, or refused, which sends the piece back to its start. The tests also cover what
 * surrounds that path: separate fingers, covered pieces, sorting orders, scale, particles and
 * silence. Where a drag or a return needs time, the steps before a check are part of the test.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kit/airport/DragebleObject.h"
#include "kit/hosts/EmptyMono.h"
#include "kit/sound/AudioManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Host.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/services/System.h"
#include "tests/support/HostFixture.h"
#include "tests/support/SoundManager.h"

using namespace host;
using Airplane::DragebleObject;

namespace {

// A host that makes particles where pieces land.
class ParticleHost : public host::Component, public Airplane::IParticle {
public:
    // One entry for each particle, at the position the engine asked for.
    std::vector<Vector3> made;
    void instantiateParticle(Vector3 position) override { made.push_back(position); }
};

// One camera 10 units high at the origin, a sound manager (to show that nothing plays) and
// an owner that ticks every engine once a frame and hosts their moves.
class AirportDragTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        OpenEmptyScene(1, "Airport");
        AddMainCamera();
        vroomtest::AddSoundManager({MakeClip("Back", 0.3f)});
        owner = &SceneObject::Create("Owner").AddComponent<EmptyMono>();
        // Engines do not tick themselves. The list is read on every update, so an engine added in
        // the middle of a test is picked up without further wiring.
        owner->update.Add([this] {
            for (auto& e : engines)
                if (e) e->Update();
        });
    }
    void TearDown() override {
        // The engines work on transforms of the scene, so they go before the base class takes the
        // fixture down.
        engines.clear();
        HostTest::TearDown();
    }

    SceneObject& Piece(const std::string& name, Vector3 at) {
        auto& o = SceneObject::Create(name);
        o.transform().SetLocalPosition(at);
        auto& sr = o.AddComponent<SpriteRenderer>();
        sr.sprite = MakeSprite(name);
        // A resting order that differs from 0 and from the 10 used while dragging, so a restored
        // order can be told from a default one.
        sr.sortingOrder = 3;
        o.AddComponent<BoxCollider>().isTrigger = true;
        return o;
    }
    Transform& Slot(const std::string& name, Vector3 at) {
        auto& o = SceneObject::Create(name);
        o.transform().SetLocalPosition(at);
        return o.transform();
    }
    static DragebleObject::Places PlacesOf(std::initializer_list<Transform*> ts) {
        DragebleObject::Places out;
        for (auto* t : ts)
            out.push_back(std::make_shared<Airplane::PlaceObject>(t));
        return out;
    }
    // Takes the piece's current position as its start, so place the piece first. `accept` is the
    // fixed answer to every drop, and without a `mono` the usual owner hosts the moves. The
    // reference stays valid when more engines are added, because the list holds pointers.
    DragebleObject& Engine(SceneObject& piece, DragebleObject::Places places, bool accept,
                           Component* mono = nullptr) {
        engines.push_back(std::make_unique<DragebleObject>(
            piece.transform(), piece.transform().position(),
            [accept](Transform&, Transform&) { return accept; }, std::move(places), 3.0f,
            [this](Transform& place, Transform& p) {
                // Each placement is noted as place then piece, for example "Tray<-Bag", which lets
                // a test check target and order in one comparison.
                placed.push_back(place.object().name + "<-" + p.object().name);
            },
            mono ? mono : owner));
        return *engines.back();
    }
    static int Order(SceneObject& o) { return o.GetComponent<SpriteRenderer>()->sortingOrder; }

    EmptyMono* owner = nullptr;
    std::vector<std::unique_ptr<DragebleObject>> engines;
    std::vector<std::string> placed;
};

TEST_F(AirportDragTest, TwoFingersDragTwoPiecesAtOnceAndEachLiftDropsOnlyItsOwnPiece) {
    System::Get().platform = Platform::Android;
    auto& a = Piece("Bag", {-3, -2, 0});
    auto& b = Piece("Coat", {3, -2, 0});
    auto& ea = Engine(a, PlacesOf({}), true);
    auto& eb = Engine(b, PlacesOf({}), true);

    // Goes straight to the input without stepping a frame, so that both fingers come down
    // together; the move loop below pairs its calls in the same way.
    Input::Get().Press(ScreenOf({-3, -2, 0}), 0);
    Press(ScreenOf({3, -2, 0}), 1);
    EXPECT_TRUE(ea.isDraging);
    EXPECT_TRUE(eb.isDraging) << "no one-piece lock";
    EXPECT_EQ(Order(a), 10);
    for (int i = 1; i <= 10; ++i) {
        Input::Get().Move(ScreenOf({-3, -2 + 0.3f * i, 0}), 0);
        MoveTo(ScreenOf({3, -2 + 0.3f * i, 0}), 1);
    }
    // The fingers end at y = 1, but the pieces may trail behind them. The bound only asks that
    // each has clearly left -2.
    EXPECT_GT(a.transform().position().y, -0.5f);
    EXPECT_GT(b.transform().position().y, -0.5f) << "only the first moving finger of each piece feeds it";

    Release(1);
    EXPECT_TRUE(ea.isDraging) << "the other finger still holds its piece";
    EXPECT_FALSE(ea.moveingBack);
    EXPECT_FALSE(eb.isDraging);
    // There are no places at all, so a lifted piece can only go back.
    EXPECT_TRUE(eb.moveingBack);
    // The held piece goes on following its own finger.
    for (int i = 0; i < 6; ++i)
        MoveTo(ScreenOf({-5, 1.5f, 0}), 0);
    EXPECT_NEAR(a.transform().position().x, -5, 0.2f);
    EXPECT_NEAR(a.transform().position().y, 1.5f, 0.2f);

    Release(0);
    EXPECT_FALSE(ea.isDraging);
    EXPECT_TRUE(ea.moveingBack);
}

TEST_F(AirportDragTest, APressWhereAColliderNearerTheViewerOverlapsThePieceIsRefused) {
    auto& piece = Piece("Ticket", {0, 0, 0});
    auto& cover = SceneObject::Create("Cover");
    // The cover is shifted by 0.4 and lies one unit nearer the viewer, so a press at x = 0.2 meets
    // both colliders and one at -0.3 only the piece.
    cover.transform().SetLocalPosition({0.4f, 0, -1});
    cover.AddComponent<BoxCollider>().isTrigger = true;
    auto& e = Engine(piece, PlacesOf({}), true);

    Press(ScreenOf({0.2f, 0, 0}));
    EXPECT_FALSE(e.isDraging);
    Release();
    Input::Get().Press(ScreenOf({-0.3f, 0, 0})); // the piece alone
    Step();
    EXPECT_TRUE(e.isDraging);
}

TEST_F(AirportDragTest, ARefusedDropTellsWrongTurnAndMovesBackExactlyWithoutSoundScaleOrShake) {
    auto& piece = Piece("Passport", {-3, 0, 0});
    Transform& desk = Slot("Desk", {2, 0, 0});
    auto& e = Engine(piece, PlacesOf({&desk}), false);
    std::vector<std::string> refused;
    e.wrongTurn = [&](Transform& place) { refused.push_back(place.object().name); };
    int back = 0;
    e.moveBackAction = [&] { ++back; };

    Press(ScreenOf({-3, 0, 0}));
    // Twenty steps of 0.25 take the finger from -3 to 2, right onto the desk, so the refusal comes
    // from `accept` and not from a miss.
    for (int i = 1; i <= 20; ++i) {
        MoveTo(ScreenOf({-3 + 0.25f * i, 0, 0}));
    }
    Step(40); // the press bounce settles: 1.1 x then back
    // Scale and sound count are taken after the bounce, so what the press itself caused is not
    // blamed on the drop.
    const Vector3 scale = piece.transform().localScale();
    const int sounds = CountLogged("PlayByIndex : 0");
    Release();
    ASSERT_EQ(refused, std::vector<std::string>{"Desk"});
    EXPECT_TRUE(e.moveingBack);
    float maxTilt = 0;
    for (int i = 0; i < 120 && back == 0; ++i) {
        Step();
        // DeltaAngle gives a signed angle, so a small tilt the other way, such as 359 degrees,
        // counts as 1 and not as 359.
        maxTilt = std::max(maxTilt, std::fabs(Mathf::DeltaAngle(0, piece.transform().eulerAngles().z)));
        EXPECT_EQ(piece.transform().localScale(), scale);
    }
    ASSERT_EQ(back, 1);
    EXPECT_EQ(piece.transform().position(), e.startPosition) << "the move to a point snaps";
    EXPECT_LT(maxTilt, 0.01f);
    EXPECT_EQ(CountLogged("PlayByIndex : 0"), sounds);
    EXPECT_TRUE(Logged("MoveBack"));
    EXPECT_EQ(Order(piece), 3);
    EXPECT_TRUE(e.canShake);

    // A drop far from every place goes back without a word to wrongTurn.
    Press(ScreenOf(piece.transform().position()));
    Input::Get().Move(ScreenOf({-3, 3, 0}));
    // Gives the piece time to follow the finger away from the desk before it is let go.
    Step(5);
    Input::Get().Release();
    Step(80);
    // Still one refusal but two returns: wrongTurn needs a place near the drop, moveBackAction
    // does not.
    EXPECT_EQ(refused.size(), 1u);
    EXPECT_EQ(back, 2);
}

// The app's engine grows a placed piece to the place's world scale; this one takes the
// place's own local scale, which differs under a scaled parent.
TEST_F(AirportDragTest, AScaleMovePlacementTakesThePlacesLocalScale) {
    auto& piece = Piece("Bag", {-4, 0, 0});
    Transform& shelf = Slot("Shelf", {0, 0, 0});
    shelf.SetLocalScale({2, 2, 1});
    Transform& tray = Slot("Tray", {3, 0, 0});
    tray.SetParent(&shelf, true);
    tray.SetLocalScale({0.5f, 0.5f, 1});
    // World scale 1 equals the piece's own scale, so taking the world scale would leave it at 1.
    // Only the local scale gives the 0.5 checked at the end.
    ASSERT_EQ(tray.lossyScale(), Vector3(1, 1, 1));
    auto& e = Engine(piece, PlacesOf({&tray}), true);
    e.scaleMove = true;

    Input::Get().Press(ScreenOf({-4, 0, 0}));
    Step(40); // the press bounce settles
    // The full path is 28 x 0.25 = 7, from -4 to 3. The loop ends early because the piece can be
    // placed while the finger is still down.
    for (int i = 1; i <= 28 && placed.empty(); ++i) {
        Input::Get().Move(ScreenOf({-4 + 0.25f * i, 0, 0}));
        Step();
    }
    Input::Get().Release();
    Step(120);
    ASSERT_EQ(placed, std::vector<std::string>{"Tray<-Bag"});
    EXPECT_TRUE(Logged("aa"));
    const Vector3 s = piece.transform().localScale();
    EXPECT_NEAR(s.x, 0.5f, 1e-4f);
    EXPECT_NEAR(s.y, 0.5f, 1e-4f);
}

TEST_F(AirportDragTest, PlacementMakesParticlesOnlyWithAParticleHostAndAnyOtherHostStillPlaces) {
    auto& particles = SceneObject::Create("Particles").AddComponent<ParticleHost>();
    auto& a = Piece("Bag", {-2, 0, 0});
    Transform& belt = Slot("Belt", {0, 0, 0});
    Engine(a, PlacesOf({&belt}), true, &particles);
    // The usual owner has no particle hook: it places without particles instead of failing.
    auto& b = Piece("Hat", {-2, 3, 0});
    Transform& shelf = Slot("Shelf", {0, 3, 0});
    Engine(b, PlacesOf({&shelf}), true);
    // Expected before any drag, so the missing hook is noticed when the engine is built and not at
    // the first placement.
    EXPECT_TRUE(Logged("the host makes no particles"));

    for (auto [piece, to] : {std::pair{&a, Vector3(0, 0, 0)}, std::pair{&b, Vector3(0, 3, 0)}}) {
        Vector3 from = piece->transform().position();
        PressWorld(from);
        SlideWorld(from, to, 12);
        Release();
        // Lets the first piece finish its move before the second is pressed, which also fixes the
        // order in `placed`.
        Step(89);
    }
    EXPECT_EQ(placed, (std::vector<std::string>{"Belt<-Bag", "Shelf<-Hat"}));
    // Two placements but one particle: only the engine hosted by ParticleHost asks for it, at the
    // place's position.
    ASSERT_EQ(particles.made.size(), 1u);
    EXPECT_EQ(particles.made[0], belt.position());
    EXPECT_EQ(a.transform().position(), belt.position());
}

TEST_F(AirportDragTest, TheSixArgumentFormsRestAtOrderZeroUnlessTheAirportSubclassSetsItsOrders) {
    auto& a = Piece("A", {-3, 0, 0});
    auto& b = Piece("B", {3, 0, 0});
    // The answer never matters here, since neither piece has a place to be dropped on.
    auto accept = [](Transform&, Transform&) { return false; };
    engines.push_back(std::make_unique<DragObj>(a.transform(), a.transform().position(), accept, PlacesOf({}),
                                                owner, nullptr));
    // The last two numbers are the orders at rest and while held: 30 and 25.
    engines.push_back(std::make_unique<Airplane::DrugObjects>(b.transform(), b.transform().position(), accept,
                                                              PlacesOf({}), owner, nullptr, 30, 25));
    for (auto* p : {&a, &b}) {
        Press(ScreenOf(p->transform().position()));
        EXPECT_EQ(Order(*p), p == &a ? 10 : 25);
        Input::Get().Release();
        // The piece has to be back before its resting order is read below.
        Step(90);
    }
    // The renderer began at 3, so this form does not restore the order it found but sets 0.
    EXPECT_EQ(Order(a), 0);
    EXPECT_EQ(Order(b), 30);
}

} // namespace
