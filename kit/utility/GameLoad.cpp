#include "kit/utility/GameLoad.h"

using namespace host;

// One per run: its references die with the host that made them.
GameLoad& GameLoad::Instance() {
    return Host::Current().State<GameLoad>();
}

void GameLoad::Add(SceneObject& obj) {
    gameObjects.emplace_back(obj);
}

void GameLoad::Activate(const std::string& name, bool state) {
    SceneObject* found = nullptr;
    for (auto& o : gameObjects)
        if (auto* p = o.get(); p && p->name == name) {
            found = p;
            break;
        }
    if (!found) {
        found = FindObject(name);
        if (found) Add(*found);
    }
    if (found) found->SetActive(state);
}
