#include "missions/monster/MonsterTruck.h"

MonsterTruck::MonsterTruck(const MonsterTruck& other)
    : ITriggerCallBack(other), PhisicsCarBase(other), currnetColor(other.currnetColor),
      bodyColors(other.bodyColors), setSprite(other.setSprite), charecter(other.charecter),
      rayPoint(other.rayPoint) {}

void MonsterTruck::OnCreate() {
    PhisicsCarBase::OnCreate();
}

void MonsterTruck::AddBehaviours() {
    PhisicsCarBase::AddBehaviours();
}

void MonsterTruck::OnFrame() {
    PhisicsCarBase::OnFrame();
}

void MonsterTruck::OnPhysicsStep() {
    PhisicsCarBase::OnPhysicsStep();
}

void MonsterTruck::SetBodyColor() {}

void MonsterTruck::ChangeBodyColor() {}

void MonsterTruck::NitroMove() {}

void MonsterTruck::Jumpling() {}

void MonsterTruck::Landing() {}

void MonsterTruck::SmileToCamera() {}
