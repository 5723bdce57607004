/*
 * Three components that share no state. One works each frame: it drops houses from the front of
 * its row as the truck nears them and, during nitro, places copies of a location near the last
 * house. The other two pick animations: a random one per flame at creation, and a walking or idle
 * one for a fireman on request.
 */
#include "missions/fire/FireScenery.h"

#include <string>

#include "kit/skeleton/ExtandSkeleton.h"
#include "missions/fire/CarController.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Host.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"

void FireGameControll::OnFrame() {
    // One house left (or none) is the end of the row.
    if (homes.size() <= 1) return;
    // The truck is made from its template after the scene is built.
    if (!car) car = host::FindComponent<CarController>();
    CarController* truck = car.get();
    if (!truck) return;
    float truckX = truck->transform().position().x;
    host::Transform* first = homes.front().get();
    if (!first || first->position().x - truckX < 25) {
        fullTimenulling = true;
        homes.erase(homes.begin());
        return;
    }
    float dt = host::Time::deltaTime();
    // While the flag is set, fullTime runs back down and nitro adds nothing, so a long burst is
    // followed by a rest of similar length. Passing 3 or dropping a house sets the flag; going
    // below zero clears it.
    if (fullTimenulling) {
        fullTime -= dt;
        if (fullTime < 0) fullTimenulling = false;
    } else if (fullTime > 3) {
        fullTimenulling = true;
    } else if (truck->nitro()) {
        time += dt;
        if (time > 0.5f) {
            lenght += 2;
            // Steps of 2 give 2, 4, 6, 8 and then 10, so the fifth passes, after about 2.5 seconds
            // of nitro.
            if (lenght > 8) {
                host::Transform* location = locations.empty() ? nullptr : locations.front().get();
                host::Transform* last = homes.back().get();
                if (location && last) {
                    host::Vector3 at{last->position().x - 8, location->position().y, location->position().z};
                    host::Instantiate(location->object(), at, host::Quaternion::Identity()).SetActive(true);
                }
                lenght = 0;
            }
            fullTime += time;
            time = 0;
        }
    }
}

void FireSetting::OnCreate() {
    for (int i = 0; i < transform().childCount(); ++i) {
        auto* skeleton = transform().GetChild(i)->object().GetComponent<host::Skeleton>();
        if (!skeleton) continue;
        std::string name = "Fire " + std::to_string(host::Random::Range(0, 5));
        skeleton->SetAnimationName(name);
        // Children without a skeleton add no name, so an index here need not match the child's.
        fires.push_back(name);
        skeleton->timeScale = 0.3f;
    }
}

void Firemen::OnCreate() {
    animations["idle"] = "Firefighting 1";
    animations["forword"] = "Firefighting going backward";
    animations["back"] = "Firefighting going forward";
}

void Firemen::Move(host::Vector3 direction) {
    // A zero x counts as "forword".
    ExtandSkeleton::PlayAnimation(skeleton.get(), animations[direction.x < 0 ? "back" : "forword"], true);
}

void Firemen::Stop() {
    ExtandSkeleton::PlayAnimation(skeleton.get(), animations["idle"], true);
}
