// The frame walks only the components whose type has a step, and trusts the cached
// active-in-hierarchy flag: these cases are where such shortcuts go wrong.
#include <string>
#include <vector>

#include "platform/core/Host.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

struct Trace {
    std::vector<std::string> lines;
};
void Note(const std::string& line) {
    Host::Current().State<Trace>().lines.push_back(line);
}

struct Ticker : Component {
    std::string id;
    explicit Ticker(std::string i = "") : id(std::move(i)) {}
    void OnEnable() override { Note(id + ".enable"); }
    void OnDisable() override { Note(id + ".disable"); }
    void OnStart() override { Note(id + ".start"); }
    void OnFrame() override { Note(id + ".frame"); }
};

// Steps inherited from a base between Component and the type still count as the type's.
struct LateBase : Component {
    void OnLateFrame() override { Note("late"); }
};
struct LateHeir : LateBase {};

class PhaseListsTest : public vroomtest::HostTest {
protected:
    std::vector<std::string> Take() {
        auto out = host().State<Trace>().lines;
        host().State<Trace>().lines.clear();
        return out;
    }
};

TEST_F(PhaseListsTest, ReparentingUnderAnInactiveParentStopsTheWholeSubtree) {
    auto& off = SceneObject::Create("off");
    off.SetActive(false);
    auto& mover = SceneObject::Create("mover");
    mover.AddComponent<Ticker>("m");
    auto& child = SceneObject::Create("child", &mover.transform());
    child.AddComponent<Ticker>("c");
    Step();
    Take();

    mover.transform().SetParent(&off.transform());
    EXPECT_FALSE(mover.activeInHierarchy());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(Take(), (std::vector<std::string>{"m.disable", "c.disable"}));
    Step(2);
    EXPECT_TRUE(Take().empty());

    // Under an active parent again, both run in creation order, with no second start.
    mover.transform().SetParent(nullptr);
    EXPECT_TRUE(child.activeInHierarchy());
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"m.enable", "c.enable", "m.frame", "c.frame"}));

    // The parent's own switch reaches a subtree that arrived while it was inactive.
    mover.transform().SetParent(&off.transform());
    off.SetActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    Take();
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"m.frame", "c.frame"}));
}

TEST_F(PhaseListsTest, AComponentEnabledMidFrameStartsNextFrameInItsCreationPlace) {
    struct Enabler : Component {
        Ref<Component> target;
        void OnFrame() override {
            Note("a.frame");
            if (target) target->SetEnabled(true);
        }
    };
    auto& a = SceneObject::Create("a").AddComponent<Enabler>();
    auto& b = SceneObject::Create("b").AddComponent<Ticker>("b");
    b.SetEnabled(false);
    SceneObject::Create("c").AddComponent<Ticker>("c");
    Step();
    Take();

    a.target = Ref<Component>(b);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.frame", "b.enable", "c.frame"}));
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.start", "a.frame", "b.frame", "c.frame"}));
}

TEST_F(PhaseListsTest, StepsComeFromTheTypeAndStayWithCopies) {
    auto& heir = SceneObject::Create("heir");
    heir.AddComponent<LateHeir>();
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"late"}));

    Instantiate(heir);
    auto& ticking = SceneObject::Create("ticking");
    ticking.AddComponent<Ticker>("t");
    Instantiate(ticking);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"t.enable", "t.enable", "t.start", "t.start", "t.frame",
                                                "t.frame", "late", "late"}));
}

} // namespace
