/*
 * Builds three boats through the shared fixture and checks the references between boats, panel,
 * runner, diver and underwater part, so a failure in the other tests of this fixture can be told
 * apart from broken wiring.
 */
#include <gtest/gtest.h>

#include "tests/missions/BoatFixture.h"

namespace {

using missiontest::BoatTest;

// The fixture's boats, panel and underwater part are wired as the boat scene wires them.
TEST_F(BoatTest, TheFixtureWiresThreeBoatsThePanelAndTheUnderwaterPart) {
    // The flags ask for a dirt layer on boats 0 and 2 and none on boat 1; the `i != 1` check in
    // the loop reads the same pattern back.
    std::vector<BoatController*> made = MakeBoats({true, false, true});
    // Fatal, because made[2] is indexed just below.
    ASSERT_EQ(made.size(), 3u);
    EXPECT_FALSE(Logged("template not found"));
    EXPECT_EQ(runner->carController(), made[2]) << "the last boat set up is the runner's";
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        BoatController& boat = *made[i];
        EXPECT_EQ(boat.object().name, "Boat " + std::to_string(i));
        EXPECT_EQ(boat.controlls.get(), static_cast<IControlls*>(panel));
        EXPECT_EQ(boat.force, kForce);
        EXPECT_FALSE(boat.transform().FindChild("Wheels"));
        EXPECT_TRUE(boat.wheels.empty());
        EXPECT_EQ(bool(boat.durtController()), i != 1) << "dirt as asked";
        // These stop the test when a reference is empty, since the lines after them dereference
        // waterParticle and charecterWithAcua.
        ASSERT_TRUE(boat.charecterInBoat && boat.particleSystem && boat.waterParticle);
        EXPECT_TRUE(boat.waterParticle->object().IsTemplate());
        ASSERT_TRUE(boat.charecterWithAcua);
        host::SceneObject& diver = boat.charecterWithAcua->object();
        EXPECT_FALSE(diver.activeSelf());
        EXPECT_TRUE(diver.GetComponent<host::Body>());
        // GetChild(0) below needs at least one child.
        ASSERT_GT(diver.transform().childCount(), 0u);
        EXPECT_EQ(diver.transform().GetChild(0)->object().name, "Bubbles");
        EXPECT_TRUE(diver.transform().GetChild(0)->object().GetComponent<host::ParticleSystem>());
    }
    EXPECT_EQ(panel->underwaterController.get(), underwater);
    EXPECT_TRUE(panel->wavePrefab && panel->button);
    EXPECT_EQ(panel->buttons.size(), 3u);
    for (const char* name : {"Speed", "Dive", "Waves", "Change", "Wash", "Night"})
        EXPECT_TRUE(Face(name)) << name;
    EXPECT_FALSE(Face("Tuning"));
    ASSERT_TRUE(underwater->point && underwater->spawnPoint && underwater->aquarium && underwater->ui);
    // The spawn point must sit 8 units above the point, whatever height the pair is placed at.
    EXPECT_NEAR(underwater->spawnPoint->position().y - underwater->point->position().y, 8, 1e-4f);
    EXPECT_FALSE(underwater->ui->object().activeSelf());
    EXPECT_TRUE(underwater->backButton);
    EXPECT_THROW(panel->Tuning(), NotImplementedOperation);
    EXPECT_THROW(panel->Wash(), NotImplementedOperation);
}

} // namespace
