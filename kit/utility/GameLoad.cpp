#include "kit/utility/GameLoad.h"

using namespace host;

GameLoad& GameLoad::Instance() {
    static GameLoad instance;
    return instance;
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
