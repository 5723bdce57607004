#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "shell/IMenu.h"

// The handlers of a world button's click, in subscription order. A copy starts empty, like
// host::Event; unlike it, the whole list can be set aside and put back (the price lock).
class ClickHandlers {
public:
    using Token = std::size_t;

    ClickHandlers() = default;
    ClickHandlers(const ClickHandlers&) {}
    ClickHandlers& operator=(const ClickHandlers&) = delete;

    Token Add(std::function<void()> handler);
    Token Add(const host::Tracked& owner, std::function<void()> handler); // drops with its owner
    void Remove(Token token);
    void Clear();
    bool Empty() const;
    std::size_t Count() const;
    void Raise();

private:
    friend class SceneButton;
    struct Entry {
        Token token;
        std::function<void()> handler;
        std::shared_ptr<host::Life> owner;
        bool owned = false;
        bool removed = false;
    };
    using List = std::vector<std::shared_ptr<Entry>>;
    static bool Live(const Entry& e) { return !e.removed && (!e.owned || (e.owner && e.owner->alive)); }
    List Take();
    void Put(List list);

    List entries_;
    Token next_ = 0;
};

// A tappable sprite in the world: raises OnClick when the primary pointer goes down on its own
// 2D collider (the first button collider the physics point test returns there; colliders of
// no button are passed over). It can be put behind a star price once with Lock.
class SceneButton : public host::Component {
public:
    using Restore = std::function<void()>;
    using UnlockAction = std::function<void(Restore restore)>;

    ClickHandlers OnClick;
    host::Ref<host::SpriteRenderer> spriteRenderer;
    float delay = 0.001f;
    bool phisicsDetect = false;
    bool rigidbodyDetect = false;
    host::Ref<host::Collider> collider;
    bool canBeClicked = false;
    int cost = 0;

    // The next press calls `Unlock` with a restore action instead of the handlers; restore
    // brings the handlers back (those added meanwhile are dropped).
    void Lock(UnlockAction Unlock, int cost);
    bool locked() const { return locked_; }

    void OnStart() override;
    void OnFrame() override;

private:
    bool locked_ = false;
    ClickHandlers::List remembered_;
    std::shared_ptr<int> lockGeneration_ = std::make_shared<int>(0);
};

// One item of a scene-item menu: the object to tap and the scene it opens.
struct SceneMenuIteam {
    host::Ref<host::Transform> transform;
    int loadScene = 0;
};

// A small menu of scene items: each pops in and opens its scene when tapped, once per menu.
class MainManu : public host::Component, public IMenu {
public:
    std::vector<SceneMenuIteam> menuIteams;
    bool menuActive = true; // this menu's own switch

    bool GetMenuActive() const override { return menuActive; }
    void SetMenuActive(bool value) override { menuActive = value; }

    void OnStart() override;

private:
    void Open(std::size_t item);
};

namespace Airplane {

// The airport worlds' world button: a press on its collider pulses it and then raises its
// event.
class SceneButton : public host::Component {
public:
    host::Event<> myPressEvent; // authored
    bool button = false;        // press mode: shows `spriteClick` while pressed
    host::Sprite spriteClick;
    bool sound = true;
    bool turnOff = false;
    bool anim = false;
    host::Ref<host::SpriteRenderer> spriteRenderer;
    host::Sprite startClick;
    host::Vector3 startScale{1, 1, 1};

    // The press-mode animation, then the event.
    host::Routine animations();
    bool animating() const { return animating_; }

    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    host::Routine Pulse();
    void Press();
    bool animating_ = false;
};

} // namespace Airplane
