/*
 * Describes a figure as a set of optional parts: AirportCharecter refers to a cloud, an animator,
 * a hand, a bag and belongings, and its calls pass work on to whichever are set. Any of these
 * references may be empty.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/animation/SpriteAnimator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

// The thought cloud over a passenger's head.
class AnimalCloud : public host::Component {
public:
    host::Ref<host::SpriteRenderer> spriteRenderer;
    // Scaled to show or hide the cloud, while the picture is changed through spriteRenderer.
    host::Ref<host::Transform> cloudTransform;

    void ShowCloud(const host::Sprite& sprite);
    void HideCloud();
    void SetCloudIteam(const host::Sprite& sprite);
};

struct AnimalStuff {
    // The key FindAndDestroy searches by. With duplicates, one call removes the first.
    std::string name;
    host::Ref<host::Transform> transform;
};

// A passenger's belongings.
class AirportAnimalCharecter : public host::Component {
public:
    // Optional: without it the puff is an empty object.
    host::Ref<host::Transform> destroyPrefab;
    std::vector<AnimalStuff> animalStuffs;
    std::vector<host::Sprite> allStuff;

    void showAllStuff(bool show);
    void FindAndDestroy(const std::string& name);
    void MovetoPoint(host::Transform*) {}

    void OnStart() override;

private:
    host::SceneObject& Puff(host::Vector3 at);
};

// A passenger or a security officer.
class AirportCharecter : public host::Component {
public:
    using Action = std::function<void()>;

    // Worn once the passenger is chosen; selectSprite is worn while the choice is open.
    host::Sprite charecterSpriteAtlas;
    host::Sprite selectSprite;
    host::Ref<host::SpriteRenderer> spriteRenderer;
    host::Ref<host::SpriteAnimator> animator;
    host::Ref<AnimalCloud> animalCloud;
    host::Ref<AirportAnimalCharecter> airportAnimalCharecter;
    host::Ref<host::Transform> hand;
    // Becomes a child of the passenger at pick-up and is detached at the scanner.
    host::Ref<host::Transform> bag;
    // Valid only between SetSelectSprite, which fills it, and SetCharecterAtlas, which applies it.
    int oldSortingOrder = 0;

    host::Vector3 position() const { return transform().position(); }
    void position(host::Vector3 p) { transform().SetPosition(p); }
    int sortingOrder() const;
    void sortingOrder(int order);

    void SetSelectSprite();
    void SetCharecterAtlas();
    // The handle can be awaited; OnDone runs on arrival, after the Walk flag is cleared.
    host::RoutineHandle MoveTo(host::Vector3 position, Action OnDone = nullptr);
    host::RoutineHandle MoveWithHand(host::Vector3 position, Action OnDone = nullptr);
    void ShowCloud(const host::Sprite& sprite);
    void HideCloud();
    void SetCloudIteam(const host::Sprite& sprite);
    void HasBag(bool has);

    host::Routine IEMoveTo(host::Vector3 position, host::Ref<host::Transform> reference, Action OnDone);

private:
    void SetBool(const std::string& name, bool value);
};
