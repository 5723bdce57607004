/*
 * Carries the references a road scene's parts need to reach one another, and derives two of them
 * from scene objects. InitControlls and InitCarInitials turn the given objects into the interfaces
 * found on them, so each must run before its result is read, and again if its objects change.
 */
#pragma once
#include <vector>

#include "driving/camera/CameraFollowController.h"
#include "driving/controls/IControlls.h"
#include "driving/road/IndefeniteController.h"
#include "driving/scene/ICarInitial.h"
#include "driving/scene/SceneController.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "workshop/CarTuning.h"
#include "workshop/Washing.h"

class CarBaseController;

// The wiring record of a road-game scene, handed to the car by the scene builder.
struct SceneData {
    host::Ref<CameraFollowController> CameraFollower;
    // Source for controlls; InitControlls looks for the panel on this object.
    host::Ref<host::SceneObject> controllsGameObject;
    host::Ref<IControlls> controlls;
    host::Ref<SceneController> sceneController;
    host::Ref<IndefeniteController> indefeniteController;
    host::Ref<host::Component> gameSoundController; // the scene's named-sound player
    host::Ref<WashingController> washingController;
    host::Ref<SpreyController> spreyController;
    host::Ref<CarTuning> carTuning;
    host::Ref<host::Component> howToPlayController; // the vehicle game's hint hand
    host::Ref<host::Camera> camera;
    std::vector<host::Ref<CarBaseController>> cars;
    std::vector<host::Ref<host::SceneObject>> carInitialsObject;
    std::vector<host::Ref<ICarInitial>> carInitials;

    // Leaves controlls null when there is no object or it has no panel.
    void InitControlls() {
        controlls = controllsGameObject ? controllsGameObject->GetComponent<IControlls>() : nullptr;
    }
    // Starts from an empty list, so repeated calls add no duplicates. Three objects, one null and
    // one without an ICarInitial, give a single entry.
    void InitCarInitials() {
        carInitials.clear();
        for (auto& o : carInitialsObject)
            if (o)
                if (auto* c = o->GetComponent<ICarInitial>()) carInitials.emplace_back(c);
    }
};
