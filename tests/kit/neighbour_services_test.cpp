/*
 * Exercises three small components that share nothing but the fixture: an emitter of sprite lines,
 * a sorter and mover of eyes, and a fitter that scales a sprite to the view. Each test adds the
 * component to a fresh object, sets its public fields by hand and then steps frames or calls it
 * directly. The fixture's main camera supplies the view for the fitter.
 */
#include <cmath>
#include <string>

#include "kit/particles/Particle.h"
#include "kit/utility/eyeController.h"
#include "platform/core/Host.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "shell/ScreenResponceIteam.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

class NeighbourServicesTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        OpenEmptyScene(1, "Scene");
        AddMainCamera();
    }
};

TEST_F(NeighbourServicesTest, ParticleLinesRiseAndComeOnlyWhileSwitchedOn) {
    auto& o = SceneObject::Create("Emitter");
    auto& p = o.AddComponent<Particle>();
    p.sprites = {MakeSprite("star"), MakeSprite("heart")};
    p.sort = 40;
    Step();
    ASSERT_EQ(p.particles.size(), 5u); // one line at the start, switched off
    EXPECT_EQ(p.particles[0]->GetComponent<SpriteRenderer>()->sortingOrder, 40);
    float y0 = p.particles[0]->transform().position().y;
    Step(30);
    // Seven units a second for 30 frames at 60 a second makes 3.5 units.
    EXPECT_NEAR(p.particles[0]->transform().position().y - y0, 7 * 30 * kFrame, 1e-3f);
    // Together with the 30 frames above the line is now 70 frames old, past its 60.
    Step(40); // the line lives 1 s of real time
    EXPECT_TRUE(p.particles.empty());

    p.simulate(true);
    EXPECT_TRUE(p.simulate());
    Step(20);
    // More than 5 means that a further line came while the first ones were still alive.
    EXPECT_GT(p.particles.size(), 5u);
    p.simulate(false);
    std::size_t count = p.particles.size();
    Step(10);
    // Once switched off the number can only fall, as old lines run out and no new ones join.
    EXPECT_LE(p.particles.size(), count);
}

TEST_F(NeighbourServicesTest, EyesSortJustAboveTheirBodyOneLevelAtATime) {
    auto& body = SceneObject::Create("Driver");
    body.AddComponent<SpriteRenderer>().sortingOrder = 5;
    auto& eyes = body.AddComponent<eyeController>();
    auto& head = SceneObject::Create("Head");
    auto& face = SceneObject::Create("Face", &head.transform());
    face.AddComponent<SpriteRenderer>();
    auto& pupil = SceneObject::Create("Pupil", &face.transform());
    pupil.AddComponent<SpriteRenderer>();
    // Only the pupil is listed, yet its parent face is sorted as well: the body's 5 gives the face
    // 6 and the pupil 7. The head stands outside the body's hierarchy, so the base order comes
    // from the renderer beside the component.
    eyes.eyes = {&pupil.transform()};
    Step();
    EXPECT_EQ(face.GetComponent<SpriteRenderer>()->sortingOrder, 6);
    EXPECT_EQ(pupil.GetComponent<SpriteRenderer>()->sortingOrder, 7);
    // The pupil wanders toward a tenth of its target offset.
    Step(120);
    Vector3 p = pupil.transform().localPosition();
    EXPECT_LE(std::fabs(p.x), 0.1f + 1e-4f);
    EXPECT_LE(std::fabs(p.y), 0.1f + 1e-4f);
}

TEST_F(NeighbourServicesTest, AFittedSpriteFillsTheViewHeight) {
    auto& o = SceneObject::Create("Backdrop");
    auto& r = o.AddComponent<SpriteRenderer>();
    // The sprite is 2 high, so filling a view 10 high means enlarging it five times.
    r.sprite = MakeSprite("backdrop", {4, 2});
    auto& fit = o.AddComponent<ScreenResponceIteam>();
    fit.targetSpriterRenderer = &r;
    fit.FitToScreen();
    EXPECT_NEAR(r.bounds().size.y, 10, 1e-4f);
    EXPECT_TRUE(Logged("5sizeing"));
    // Without a target the call only logs and returns.
    fit.targetSpriterRenderer = nullptr;
    fit.FitToScreen();
    EXPECT_TRUE(Logged("no camera or no sprite"));
}

} // namespace
