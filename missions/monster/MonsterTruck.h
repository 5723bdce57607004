#pragma once
#include <optional>
#include <string>
#include <vector>

#include "driving/parking/PhisicsCarBase.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

enum class MonsterCharecterState : int { Idle = 0, Jumping = 1, Landing = 2 };

// The monster truck: a physics car with a nitro push, body colours and a driver who waves in
// the air and smiles at the camera now and then.
class MonsterTruck : public PhisicsCarBase {
public:
    MonsterTruck() = default;
    // The authored fields, as PhisicsCarBase's copy takes them.
    MonsterTruck(const MonsterTruck& other);

    int currnetColor = 0;
    std::vector<host::Sprite> bodyColors; // authored
    bool setSprite = true;
    host::Ref<host::Skeleton> charecter; // authored: the driver
    MonsterCharecterState state = MonsterCharecterState::Idle;
    host::Ref<host::Transform> rayPoint; // authored
    float idleTime = 0, idleCount = 0;
    bool inNotSkippingAnimation = false;

    void OnCreate() override;
    void AddBehaviours() override;
    void OnFrame() override;       // replaces both bases': only the wheel drive
    void OnPhysicsStep() override; // replaces the base car's: only the driver
    void SetBodyColor();
    void ChangeBodyColor();
    void NitroMove();

private:
    void Jumpling();
    void Landing();
    void SmileToCamera();
    // Each handler is subscribed at most once and removes itself when it runs. Jumpling and
    // Landing can both be pending when a short hop lands before "jumping_01" ends.
    using Token = host::Event<host::Skeleton&, const std::string&>::Token;
    std::optional<Token> jumpling_, landing_, smile_;
};
