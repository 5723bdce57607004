/*
 * Builds a ring of game vehicles, turns it one item at a time and plays the exit into the chosen
 * game. OnStart clones the templates, and currentIndex then decides where each item stands, with
 * at most three in view. OnFrame hands quick taps to Click and, while input is on, releases to
 * MoveTrain; Click leads on to SceneChangeAnimation and SceneChange. The menuActive switch belongs
 * to the host, not to one component, and is off during nudges, gifts and the exit. Item i, row i
 * of sprites and child i of the ring must be the same vehicle, because one index serves all three.
 */
#include "shell/ScreenScroll.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "kit/animation/AnimationController.h"
#include "kit/tweens/Easer.h"
#include "kit/utility/TransformUtility.h"
#include "localisation/AutioSizing.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/render/Screen.h"
#include "platform/services/System.h"
#include "platform/storage/Settings.h"
#include "progression/GiftsManager.h"
#include "progression/GiftsMenu.h"
#include "services/AnalyticsGameEmpty.h"
#include "shell/GeneralTransformManager.h"
#include "shell/MenuCoinPresenter.h"
#include "shell/ParentControlManager.h"
#include "shell/SceneChangeController.h"

using namespace host;

namespace {
// Lives as long as the host: a new run starts clean.
struct ScreenScrollState {
    bool menuActive = true;
    // Set one frame after StartMenu begins and cleared when a game is opened; a pause brings up a
    // gift only while it is true.
    bool giftOnPouse_ = false;
};
} // namespace

bool& ScreenScroll::menuActive() {
    return host::Host::Current().State<ScreenScrollState>().menuActive;
}
bool& ScreenScroll::giftOnPouse_() {
    return host::Host::Current().State<ScreenScrollState>().giftOnPouse_;
}

namespace {
constexpr const char* kPosIndexKey = "Menu_Pos_Index";
constexpr float kPi = 3.1415927f;

Quaternion AboutZ(float degrees) {
    return Quaternion::Euler(0, 0, degrees);
}

float Dt() {
    return Time::deltaTime();
}
} // namespace

// --- ScrollItems --------------------------------------------------------------------------

ScrollItems::ScrollItems(Transform& item, int i, int game)
    : index(i), realIndex(i), transform(item), gameIndex(game) {
    // Names decide the roles: "Ignore" is the label, "Anim" holds the skeleton, "Body" is left
    // alone, and every other child becomes a wheel. A decorative child with a different name would
    // therefore bob and spin.
    for (Transform* child : std::vector<Transform*>(item.children())) {
        const std::string& n = child->object().name;
        if (n == "Ignore") {
            gameName = *child;
            child->object().SetActive(false);
        } else if (n == "Anim") {
            skeleton = child->object().GetComponentInChildren<Skeleton>(true);
        } else if (n != "Body") {
            wheels.emplace_back(*child);
        }
    }
    if (Transform* label = gameName.get()) {
        nameLocalPosition = label->localPosition();
        label->SetLocalScale(Vector3::zero());
        gameNametmp = label->object().GetComponentInChildren<RichText>(true);
        if (auto* text = gameNametmp.get()) {
            // Saved before the alpha goes to 0; RoateName restores it with full alpha when the
            // label comes into view.
            color = text->color;
            text->color.a = 0;
        }
    }
    nameLocalPosition.y = 20;
    // Keeps the unscaled height of 20, because RoateName overwrites nameLocalPosition.y with a
    // value divided by the item's scale.
    tempnameLocalPosition = nameLocalPosition;
    // These resting heights run parallel to wheels. RoateWheels adds its bob to them and not to
    // the last position, so the wheels do not drift.
    for (auto& w : wheels)
        wheelYPosition.push_back(w->localPosition().y);
    renderer = item.object().GetComponent<Renderer>();
}

bool ScrollItems::Overlap(Vector3 point) const {
    auto* r = renderer.get();
    if (!r) return false;
    Bounds b = r->bounds();
    // The point borrows the z of the bounds, so only x and y decide.
    return b.Contains({point.x, point.y, b.center.z});
}

void ScrollItems::RoateName() {
    Transform* item = transform.get();
    Transform* label = gameName.get();
    if (!item || !label) return;
    float x = item->position().x;
    RichText* text = gameNametmp.get();
    // Within 10 units of the world's middle the label is shown. Beyond that its scale is set to
    // zero, which also tells the next entry to set up its colour and rotation afresh.
    if (std::fabs(x) < 10) {
        float sx = item->localScale().x;
        // An item entering from scale 0 would put an infinite scale on its label.
        if (std::fabs(sx) < 1e-4f) return;
        // Dividing cancels the item's own scale: at a scale of 0.5 the local height is 40, which
        // the item shrinks back to 20. The label scale of 3 / sx below works the same way.
        nameLocalPosition.y = tempnameLocalPosition.y / sx;
        if (label->localScale() == Vector3::zero()) {
            label->SetLocalRotation(Quaternion::Identity());
            label->SetLocalScale(Vector3::one() * 1.5f);
            if (text) {
                text->color = color;
                text->color.a = 1;
            }
        }
        float tilt = 0;
        if (x > 0) {
            label->SetLocalPosition(
                Vector3::Lerp(label->localPosition(), nameLocalPosition, Mathf::Clamp01(5 * Dt())));
        } else {
            // Left of the middle the label swings around the item by 15 degrees per unit, while
            // its own tilt stops at 45. At x = -4 the position has swung 60 degrees and the tilt
            // aims for 45.
            label->SetLocalPosition(AboutZ(-x * 15) * nameLocalPosition);
            tilt = Mathf::Clamp(-x * 15, 0.0f, 45.0f);
        }
        label->SetRotation(Quaternion::Lerp(label->rotation(), AboutZ(tilt), 5 * Dt()));
        label->SetLocalScale(Vector3::one() * 3 / sx);
    } else {
        label->SetLocalScale(Vector3::zero());
        if (text) text->color.a = 0;
        label->SetLocalPosition(nameLocalPosition);
    }
}

void ScrollItems::RoateWheels(float roatation) {
    float now = Time::time();
    for (std::size_t k = 0; k < wheels.size(); ++k) {
        Transform* w = wheels[k].get();
        if (!w) continue;
        // The offset runs from -0.05 to 0.15, and neighbouring wheels are a quarter wave apart.
        float bob = (std::sin(float(k) * kPi / 2 + 5 * now) - 0.5f) * -0.1f;
        w->SetLocalPosition({w->localPosition().x, wheelYPosition[k] + bob, 0});
        // Aims ahead of the current angle and covers 5 * Dt() of the way, so -36 turns a wheel
        // about 180 degrees a second. With 0, as TrainUpdate passes, the wheel only bobs.
        w->SetRotation(Quaternion::Lerp(w->rotation(), AboutZ(w->eulerAngles().z + roatation), 5 * Dt()));
    }
}

void ScrollItems::SetAnimationEnable() {
    if (Transform* item = transform.get())
        if (Transform* anim = item->FindChild("Anim")) anim->object().SetActive(true);
}

// --- layout -------------------------------------------------------------------------------

ScreenScroll::~ScreenScroll() = default;

// Wraps a single step past either end: with five items, 5 becomes 0 and -1 becomes 4. A larger
// overshoot also lands on the first or last item, whatever its distance. On an empty ring the
// result is not a usable index, so callers that read an item need their own bounds.
int ScreenScroll::GetIndex(int i) const {
    int count = ItemCount();
    if (i >= count) return 0;
    if (i < 0) return count - 1;
    return i;
}

// The order of the tests matters in a short ring: with two items the other one is both next and
// previous, and it counts as next.
std::optional<int> ScreenScroll::GetOffset(int i) const {
    if (i == GetIndex(currentIndex)) return 0;
    if (i == GetIndex(currentIndex + 1)) return 1;
    if (i == GetIndex(currentIndex - 1)) return -1;
    return std::nullopt;
}

Vector3 ScreenScroll::GetPosition(int i) const {
    Vector3 centre = scrollBar ? scrollBar->position() : Vector3::zero();
    Vector3 up{0, radius, 0};
    if (auto o = GetOffset(i)) return centre + AboutZ(angle * float(*o)) * up;
    // Items out of view wait two angles from the top, on a side chosen by whether their index lies
    // below the current one.
    float s = (i - GetIndex(currentIndex)) < 0 ? -1.0f : 1.0f;
    return centre + AboutZ(angle * s * 2) * up;
}

Vector3 ScreenScroll::GetOffScreenPosition(int dir) const {
    Vector3 centre = scrollBar ? scrollBar->position() : Vector3::zero();
    return centre + AboutZ(angle * float(dir) * 2) * Vector3{0, radius, 0};
}

// The facing is measured from middle if it is set, otherwise from the ring's centre, so the two
// can differ in position.
Quaternion ScreenScroll::GetRotation(int i) const {
    Vector3 from = middle ? middle->position() : (scrollBar ? scrollBar->position() : Vector3::zero());
    return AboutZ(TransformUtility::LookAt2D(GetPosition(i), from) + startXRotation);
}

Vector3 ScreenScroll::GetScale(int i) const {
    auto o = GetOffset(i);
    if (!o || i < 0 || i >= int(sprites.size())) return Vector3::zero();
    float w = sprites[i].size.x;
    float h = sprites[i].size.y;
    // A template without a measurable sprite would divide by zero.
    if (w <= 1e-5f || h <= 1e-5f) w = h = 1;
    float large = maxItemSize / w;
    // For a wide sprite the width cancels out and the height decides: a 4 x 2 sprite gets 2 * 0.6
    // = 1.2 times the scale that its width alone would give.
    if (w > 1.2f * h) large = maxItemSize / w * (w / h) * 0.6f;
    float small = minItemSize / w;
    // With the whole offsets from GetOffset this works as a switch: 0 gives 1 and the large scale,
    // while 1 or -1 gives 1 - 5, clamped to 0, and the small scale.
    float f = Mathf::Clamp01(1 - std::min(std::fabs(float(*o) * 100 / 20), 100.0f));
    return Vector3::one() * (small + (large - small) * f);
}

// With skipOfset true the items in view keep their places, and only the hidden ones are set.
void ScreenScroll::UpdateTrainPositioning(bool skipOfset) {
    for (int i = 0; i < ItemCount(); ++i) {
        if (skipOfset && GetOffset(i)) continue;
        Transform* t = scrollItems[i].transform.get();
        if (!t) continue;
        t->SetPosition(GetPosition(i));
        t->SetRotation(GetRotation(i));
        t->SetLocalScale(GetScale(i));
    }
}

void ScreenScroll::FirstPositioning() {
    auto& s = settings();
    // OnCreate calls this before OnStart has built the items, so the stored index is measured
    // against the authored rows as well.
    int rows = std::max(int(sprites.size()), ItemCount());
    if (s.HasKey(kPosIndexKey)) {
        int stored = s.GetInt(kPosIndexKey, 0);
        // A stale or damaged index would leave the ring with nothing centred for many turns.
        if (stored >= 0 && stored < rows)
            currentIndex = stored;
        else {
            Log::Warning("Menu_Pos_Index " + std::to_string(stored) + " is not a ring item; centring");
            currentIndex = ItemCount() > 0 ? (ItemCount() - 1) / 2 : 0;
        }
    } else {
        // Seven items centre index 3; an empty ring gets 0.
        currentIndex = ItemCount() > 0 ? (0 + ItemCount() - 1) / 2 : 0;
    }
    UpdateTrainPositioning(false);
}

void ScreenScroll::SetWorldNature() {
    Transform* w = world.get();
    if (!w) return;
    for (Transform* child : w->children()) {
        Vector3 d = child->position() - w->position();
        Vector3 up = d.Magnitude() < 1e-5f ? Vector3::zero() : d.Normalized();
        if (up == Vector3::zero()) continue;
        // Turns the child's up axis away from the world's centre: a child straight above is at 90
        // degrees and stays upright, one to the right is at 0 and turns to -90.
        child->SetRotation(AboutZ(std::atan2(up.y, up.x) * 57.29578f - 90));
    }
}

void ScreenScroll::TrainUpdate() {
    for (int i = 0; i < ItemCount(); ++i) {
        if (!GetOffset(i)) continue;
        scrollItems[i].RoateName();
        scrollItems[i].RoateWheels(0);
    }
}

// --- building -----------------------------------------------------------------------------

void ScreenScroll::CreateMenuItems() {
    SceneObject& ring = SceneObject::Create("Obj", transform().parent());
    ring.transform().SetPosition({0, -minus, 0});
    scrollBar = ring.transform();
    Vector3 centre = ring.transform().position();
    Animation::AnimationController animation;

    for (std::size_t i = 0; i < sprites.size(); ++i) {
        SceneSprite& row = sprites[i];
        Transform* tpl = row.objectSprite.get();
        if (!tpl) {
            Log::Error("carousel row " + std::to_string(i) + " has no vehicle template");
            continue;
        }
        // Row i starts i / num of a full turn around a circle of radius minus. These places are
        // temporary: OnStart ends with UpdateTrainPositioning, which sets each item's position,
        // rotation and scale.
        float a = float(i) / float(num) * 2 * kPi;
        SceneObject& copy =
            Instantiate(tpl->object(), Vector3{minus * std::cos(a), minus * std::sin(a) - minus, 0},
                        Quaternion::Identity());
        // Click reads this name back as the number of the scene to load.
        copy.name = std::to_string(row.sceneNumber);
        scrollMenuItems.emplace_back(copy.transform());
        if (auto* sr = copy.GetComponent<SpriteRenderer>()) {
            sr->sortingOrder = 3;
            row.size = sr->bounds().size;
        }
        copy.transform().SetEulerAngles(
            {0, 0, TransformUtility::LookAt2D(copy.transform().position(), centre) + startXRotation});
        // The part has to be attached and named before the ScrollItems below is built, because
        // that constructor finds "Anim" by name. It stays inactive until Click calls
        // SetAnimationEnable.
        if (Transform* part = row.partPrefab.get()) {
            SceneObject& anim = Instantiate(part->object(), &copy.transform());
            anim.transform().SetLocalPosition(Vector3::zero());
            anim.transform().SetLocalRotation(Quaternion::Identity());
            anim.SetActive(false);
            anim.name = "Anim";
        }
        copy.transform().SetParent(&ring.transform(), true);
        copy.transform().SetLocalScale(Vector3::one());
        if (Transform* label = copy.transform().FindChild("Ignore")) {
            Vector3 former = label->localScale();
            label->SetLocalScale(Vector3::zero());
            animation.ScaleMove(*this, *label, former, 1);
        }
        scrollItems.emplace_back(copy.transform(), int(scrollItems.size()), row.sceneNumber);
    }
    // Rows that failed to build leave no gap: item i stands for row i.
    sprites.erase(
        std::remove_if(sprites.begin(), sprites.end(), [](const SceneSprite& r) { return !r.objectSprite; }),
        sprites.end());

    Platform p = System::Get().platform;
    // On phones InputDown, InputUp and GetInputPos read touches from here on; DragStep keeps using
    // the mouse calls.
    if (p == Platform::Android || p == Platform::IPhone) mouseInput = false;
    std::stable_sort(scrollItems.begin(), scrollItems.end(),
                     [](const ScrollItems& x, const ScrollItems& y) { return x.realIndex < y.realIndex; });
    StartRoutine(StartMenu());
}

Routine ScreenScroll::StartMenu() {
    auto& s = settings();
    if (s.HasKey(kPosIndexKey)) currentIndex = GetIndex(s.GetInt(kPosIndexKey, 0));
    // Until this is set, OnFrame returns at once, so no tap can reach a ring that is not built.
    start = true;
    co_await NextFrame{};
    giftOnPouse_() = true;
}

// --- lifecycle ----------------------------------------------------------------------------

void ScreenScroll::OnCreate() {
    if (!mainCamera) mainCamera = Camera::main();
    giftOnPouse_() = false;
    TrainUpdate();
    UpdateTrainPositioning(false);
    FirstPositioning();
}

void ScreenScroll::OnStart() {
    auto& s = settings();
    if (s.HasKey("Menu")) s.DeleteKey("Menu");
    SetWorldNature();
    menuActive() = true;
    CreateMenuItems();
    if (auto* sizer = AutioSizing::autioSizing().get()) sizer->UpdateSize("gameName");
    OnMenuGenerated.Raise();
    // The stored position serves one visit. OnCreate has used it by now, and without the key a
    // later Activate centres the middle item until Click stores a new one.
    if (s.HasKey(kPosIndexKey)) s.DeleteKey(kPosIndexKey);
    TrainUpdate();
    UpdateTrainPositioning(false);
}

void ScreenScroll::OnDisable() {
    // Hiding the menu (a pause gift) stops every routine this component hosts: a ring step
    // cut short must not keep blocking the next ones.
    if (object().activeInHierarchy()) return;
    inWaiting = false;
    upspeed = false;
    menuAnimations.clear();
    nudging_ = false;
}

void ScreenScroll::Activate() {
    if (Camera* cam = MenuCamera()) StartRoutine(ColorChange(Ref<Camera>(cam), backgroundColor));
    FirstPositioning();
    UpdateTrainPositioning(false);
}

Camera* ScreenScroll::MenuCamera() const {
    if (auto* c = mainCamera.get()) return c;
    return Camera::main();
}

Routine ScreenScroll::ColorChange(Ref<Camera> camera, Color target) {
    Color from = camera->backgroundColor;
    float t = 0;
    // The blend takes about one second of frame time and starts from the colour read once above,
    // so its pace is even.
    while (t < 1) {
        t += Dt();
        camera->backgroundColor = Color::Lerp(from, target, Mathf::Clamp01(t));
        co_await NextFrame{};
    }
}

// --- input --------------------------------------------------------------------------------

bool ScreenScroll::InputDown() const {
    if (mouseInput) return Input::GetMouseButtonDown(0);
    // With several fingers down, only the last touch in the list counts.
    int n = Input::touchCount();
    return n > 0 && Input::GetTouch(n - 1).phase == TouchPhase::Began;
}

bool ScreenScroll::InputUp() const {
    if (mouseInput) return Input::GetMouseButtonUp(0);
    int n = Input::touchCount();
    return n > 0 && Input::GetTouch(n - 1).phase == TouchPhase::Ended;
}

Vector3 ScreenScroll::GetInputPos() const {
    if (mouseInput) return Input::mousePosition();
    int n = Input::touchCount();
    if (n == 0) return Vector3::zero();
    Vector2 p = Input::GetTouch(n - 1).position;
    return {p.x, p.y, 0};
}

// A tap is a release within 0.2 s and clickDelta of its press. Click runs before the menuActive
// test: when it opens a game or nudges the ring it has already switched input off, so the same
// release does not also step the ring. A tap that hits nothing goes on to DragStep.
void ScreenScroll::OnFrame() {
    if (!isActive || !start) return;
    if (InputUp() && Time::time() - time < 0.2f && Vector3::Distance(touchPos, GetInputPos()) < clickDelta)
        Click();
    // An open gate dialog owns the screen, also for callers that left the input on.
    if (menuActive() && !ParentControlManager::DialogOpen()) {
        if (InputDown()) {
            time = Time::time();
            touchPos = GetInputPos();
        }
        DragStep();
        IdleMotion();
    }
    // Grows even while input is off; ShowGift uses it to ignore the first second.
    timeInMenu += Dt();
}

void ScreenScroll::DragStep() {
    if (Input::GetMouseButtonDown(0)) PressStep();
    if (Input::GetMouseButtonUp(0)) ReleaseStep();
    TrainUpdate();
}

void ScreenScroll::PressStep() {
    Vector3 p = Input::mousePosition();
    // A press in the top quarter stores -1, which makes ReleaseStep ignore its release: on a
    // screen 1000 high, y = 800 is refused and y = 700 accepted.
    lastMousePositionX = p.y < 0.75f * float(Screen::height()) ? p.x : -1;
    clickTime = Time::time();
}

void ScreenScroll::ReleaseStep() {
    if (lastMousePositionX < 0) return;
    Vector3 p = Input::mousePosition();
    if (auto* s = stars.get()) {
        // A release to the right of this line, one scaled width left of the stars' position, does
        // not turn the ring.
        float left = s->transform().position().x - s->rect().width * s->transform().lossyScale().x;
        if (p.x > left) return;
    }
    float a = p.x - lastMousePositionX;
    // A short, quick release counts as a tap, and its side replaces the drag distance. On a screen
    // 1000 wide, a tap at x = 900 gives 500 - 900 = -400 and a step of -1. A tap at 600 gives
    // -100, is cut to 0, and zero steps by +1 below.
    if (std::fabs(a) < 50 && Time::time() - clickTime < 0.2f) {
        if (int(p.x) != Screen::width() / 2 && p.y < float(Screen::height())) {
            a = 0.5f * float(Screen::width()) - p.x;
            if (std::fabs(a) < 200) a = 0;
        } else {
            a = 0;
        }
    }
    StartRoutine(MoveTrain(a >= 0 ? 1 : -1));
}

void ScreenScroll::IdleMotion() {
    for (auto& item : scrollItems)
        item.RoateWheels(-36);
    if (!start) return;
    // Aiming 1.5 degrees ahead and covering 5 * Dt() of that turns the world about 7.5 degrees a
    // second.
    if (Transform* w = world.get())
        w->SetRotation(Quaternion::Lerp(w->rotation(), AboutZ(w->eulerAngles().z + 1.5f), 5 * Dt()));
}

// --- ring steps ---------------------------------------------------------------------------

Routine ScreenScroll::MoveTrain(int dir) {
    // One step may wait for the running one; a further step requested during that wait is dropped.
    if (inWaiting) co_return;
    // The item about to leave the view: with item 2 of 5 current and dir 1, items 1 to 3 are in
    // view before the step and 2 to 4 after it, so this is 1.
    int old = GetIndex(currentIndex - dir);
    if (!menuAnimations.empty()) {
        inWaiting = true;
        // Doubles the pace of the moves still running, which shortens the wait below.
        upspeed = true;
        // The loop walks a copy because it suspends, and OnDisable can clear menuAnimations.
        auto previous = menuAnimations;
        for (auto& h : previous)
            if (h.Running()) co_await WaitForRoutine{h};
        menuAnimations.clear();
    }
    upspeed = false;
    inWaiting = false;
    // Changed only after the earlier moves have ended. From here GetOffset, GetPosition and
    // GetScale describe the ring as it will be after this step.
    currentIndex = GetIndex(currentIndex + dir);
    // Items hidden both before and after the step jump to the side that new items come from, ready
    // for another step in the same direction. The leaving item is spared, or it would vanish
    // instead of sliding out.
    for (int i = 0; i < ItemCount(); ++i)
        if (!GetOffset(i) && i != old)
            if (Transform* t = scrollItems[i].transform.get()) t->SetPosition(GetOffScreenPosition(dir));
    co_await NextFrame{};
    for (int i = 0; i < ItemCount(); ++i) {
        Transform* t = scrollItems[i].transform.get();
        if (!t) continue;
        // The leaving item goes out on the side opposite to dir, where a step back will fetch it.
        Vector3 target = GetOffset(i) ? GetPosition(i) : GetOffScreenPosition(i == old ? -dir : dir);
        menuAnimations.push_back(
            StartRoutine(MoveTrainIteam(Ref<Transform>(*t), target, GetScale(i), GetRotation(i))));
    }
    co_await NextFrame{};
}

Routine ScreenScroll::MoveTrainIteam(Ref<Transform> item, Vector3 position, Vector3 scale,
                                     Quaternion rotation) {
    Vector3 p0 = item->position();
    Quaternion r0 = item->rotation();
    Vector3 s0 = item->localScale();
    float t = 0;
    for (;;) {
        item->SetPosition(Vector3::Lerp(p0, position, Mathf::Clamp01(Easer::Apply(EaseType::QuadInOut, t))));
        item->SetRotation(Quaternion::Lerp(r0, rotation, t));
        item->SetLocalScale(Vector3::Lerp(s0, scale, Mathf::Clamp01(t)));
        co_await NextFrame{};
        // Read each frame, so upspeed also hurries moves already under way: a move takes about a
        // quarter of a second, or an eighth with it.
        t += Dt() * (upspeed ? 8.0f : 4.0f);
        if (t >= 1) break;
    }
}

// --- opening a game -----------------------------------------------------------------------

void ScreenScroll::Click() {
    // One launch per menu: a second tap during the drive-off would start a second change.
    if (launched_) return;
    if (auto* coins = menuCoinPresenter.get(); coins && coins->inAnimation()) return;
    Transform* ring = scrollBar.get();
    Camera* cam = Camera::main();
    if (!ring || !cam) return;
    Vector3 point = cam->ScreenToWorldPoint(Input::mousePosition());
    int hit = -1;
    // The first item whose bounds contain the point wins; both counts limit the loop because the
    // hit indexes the items and the ring's children.
    for (int i = 0; i < ring->childCount() && i < ItemCount(); ++i)
        if (scrollItems[i].Overlap(point)) {
            hit = i;
            break;
        }
    if (hit < 0) return;

    Transform* child = ring->GetChild(hit);
    // An item more than 2 units from the middle is not opened. The whole ring shifts by ofsetDir
    // instead, with input off until the move ends.
    if (std::fabs(child->position().x) > 2) {
        menuActive() = false;
        nudging_ = true;
        float d = Input::mousePosition().x > 0.5f * float(Screen::width()) ? -1.0f : 1.0f;
        Ref<ScreenScroll> self(*this);
        Animation::AnimationController().MoveTo(*this, *ring, ring->position() + Vector3{d * ofsetDir, 0, 0},
                                                100, [self] {
                                                    auto* s = self.get();
                                                    if (!s) return;
                                                    s->nudging_ = false;
                                                    // A launch that began in the meantime keeps input
                                                    // off.
                                                    if (!s->launched_) menuActive() = true;
                                                });
        return;
    }

    ScrollItems& item = scrollItems[hit];
    // FirstPositioning reads this when the menu is next created, so it opens on the same item.
    settings().SetInt(kPosIndexKey, item.index);
    int level = item.gameIndex;
    const std::string& name = child->object().name;
    int parsed = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), parsed);
    // The name overrides gameIndex only if all of it is a number: "12" gives 12, while "12a" stops
    // before its end and is ignored.
    if (ec == std::errc() && end == name.data() + name.size()) level = parsed;
    AnalyticsGameEmpty::instant().GameSelected(item.gameIndex);
    // A pause can no longer bring up a gift, whose hiding of the menu would stop the exit routines
    // started below.
    giftOnPouse_() = false;
    item.SetAnimationEnable();
    menuActive() = false;
    launched_ = true;
    StartRoutine(SceneChangeAnimation(hit, level));
}

Routine ScreenScroll::SceneChangeAnimation(int i, int level) {
    Animation::AnimationController animation;
    Ref<Transform> ring = scrollBar;
    // Children of the ring share their index with the items, so i is the chosen vehicle and the
    // others shrink away.
    for (int j = 0; j < ring->childCount(); ++j)
        if (j != i) animation.ScaleMove(*this, *ring->GetChild(j), Vector3::zero(), 1);
    Ref<Transform> car(ring->GetChild(i));
    const Vector3 carStart = car->position();
    Ref<Transform> label(car->FindChild("Ignore"));
    if (label) {
        RoutineHandle pop = animation.ScaleMove(*this, *label, label->localScale() * 1.1f, 0.2f);
        co_await WaitForRoutine{pop};
    }
    // Tested again because the label may have been destroyed during the wait.
    if (label) animation.ScaleMove(*this, *label, Vector3::zero(), 1);
    float elapsed = 0;
    float t = changeAnimation.Evaluate(0);
    Ref<Transform> globe = world;
    if (globe)
        for (Transform* c : globe->children())
            animation.ScaleMove(*this, *c, c->localScale() * 1.4f, Random::Range(1.0f, 2.0f));
    // A curve that ends below 1 must not hold the menu for ever.
    const float lastKey = changeAnimation.keys.empty() ? 0.0f : changeAnimation.keys.back().time;
    while (t < 1) {
        t = changeAnimation.Evaluate(elapsed * 0.8f);
        Vector3 centre = globe ? globe->position() : ring->position();
        // Turns the starting position, not the last one, so rounding does not build up over
        // frames. At t = 1 the vehicle has gone 90 degrees clockwise: from straight above the
        // centre to its right, where its rotation is 0 - 90 = -90.
        car->SetPosition(centre + AboutZ(-90 * t) * (carStart - centre));
        Vector3 d = car->position() - centre;
        float polar = std::atan2(d.y, d.x) * 57.29578f;
        car->SetRotation(AboutZ(polar - 90));
        elapsed += Dt();
        for (Transform* c : car->children()) {
            const std::string& n = c->object().name;
            if (n == "Anim" || n == "Ignore") continue;
            c->SetRotation(Quaternion::Lerp(c->rotation(), AboutZ(c->eulerAngles().z - 3 * polar), 5 * Dt()));
        }
        if (t >= 1 || elapsed * 0.8f > lastKey) break;
        co_await NextFrame{};
    }
    if (globe)
        for (Transform* c : globe->children())
            animation.ScaleMove(*this, *c, Vector3::zero(), 2);
    StartRoutine(SceneChange(level));
}

Routine ScreenScroll::SceneChange(int level) {
    Animation::AnimationController animation;
    Ref<Transform> globe = world;
    // The ring goes under the world with its place kept, so that the drop below carries it along.
    if (auto* ring = scrollBar.get(); ring && globe) ring->SetParent(globe.get(), true);
    const Vector3 p = globe ? globe->position() : Vector3::zero();
    SceneChangeController change;
    // Loading begins here, ahead of the drop, but the new scene is held until the last line sets
    // change.loadScene. This routine has to reach that line, because the change waits for the flag
    // with no time limit.
    change.MakeSceenChangeFade(MenuCamera(), level, this, {"Menu"});
    co_await NextFrame{};
    if (globe) {
        {
            host::RoutineHandle leg = animation.MoveTo(*this, *globe, p + Vector3{0, 1, 0}, 5);
            co_await WaitForRoutine{leg};
        }
        {
            // Both legs are measured from p, so this one ends 20 units below the start and covers
            // 21 from the top of the rise.
            host::RoutineHandle leg = animation.MoveTo(*this, *globe, p + Vector3{0, -20, 0}, 70);
            co_await WaitForRoutine{leg};
        }
    }
    change.loadScene = true;
}

// --- pause gift ---------------------------------------------------------------------------

void ScreenScroll::OnAppFocus(bool focused) {
    // Only records the state; gifts are handled in OnAppPause.
    isPaused = !focused;
}

// Runs on pause and on resume. Whether input should come back is worked out before ShowGift is
// entered, because hiding the menu makes OnDisable clear nudging_.
void ScreenScroll::OnAppPause(bool paused) {
    isPaused = paused;
    if (auto* coins = menuCoinPresenter.get(); coins && coins->inAnimation()) return;
    if (!isActive) return;
    // A nudge cut short by the gift hiding the menu gives the input back afterwards.
    ShowGift(isPaused, true, menuActive() || nudging_ || ParentControlManager::DialogOpen());
}

void ScreenScroll::ShowGift(bool paused, bool hasFocus, bool isMenuActive) {
    std::ostringstream line;
    line << "ShowGift " << timeInMenu;
    Log::Info(line.str());
    if (timeInMenu < 1) return;
    // Only a gift gives the input back; a resume with none showing must not take it away.
    if (paused || GiftsManager::inProcess()) menuActive() = false;
    // A resume ends here, as does a pause before the ring is ready or after a game was chosen.
    if (!(paused && hasFocus && giftOnPouse_())) return;
    // The closing callback needs the gift, but the gift is known only once GiftsManager::ShowGift
    // returns. This shared holder is filled then and read when the gift closes.
    auto shown = std::make_shared<Ref<SceneObject>>();
    Ref<ScreenScroll> self(*this);
    SceneObject* gift = GiftsManager::ShowGift(
        "",
        [] {
            if (auto* registry = GeneralTransformManager::instance().get())
                registry->Deactivete("Menu", true, false, true);
        },
        [self, shown, isMenuActive] {
            Transform* root = nullptr;
            // The menu is shown again before input is restored, because the delayed restore below
            // is started only on an active object.
            if (auto* registry = GeneralTransformManager::instance().get())
                root = registry->Activate("Menu", true);
            if (root && root->childCount() > 0) root->GetChild(0)->object().SetActive(true);
            if (auto* s = self.get()) {
                if (auto* menu = s->giftsMenu.get())
                    menu->onBack(isMenuActive, false);
                else if (s->object().activeInHierarchy())
                    Animation::AnimationController().WaitFor(
                        *s, [isMenuActive] { menuActive() = isMenuActive; }, 0.2f);
            }
            if (auto* g = shown->get()) Destroy(*g);
        });
    *shown = gift;
}
