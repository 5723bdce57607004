#pragma once
#include <memory>
#include <vector>

#include "workshop/wash/WashTool.h"

// The clean car's sparkles: put on the car's "Shine" points once the car is clean.
class Shine : public Instrument {
public:
    Shine(host::Component& mono, host::Transform& instument, host::Transform& car, host::Transform& icon,
          Action doneAction, HowToPlay* howToPlay, GameSoundController* gameSoundController,
          host::Transform* shinePrefab, host::Transform* costTab, std::shared_ptr<BubblePool> pool);
    ~Shine() override;

    host::Ref<host::Transform> shine;       // the car's "Shine": one sparkle per child
    host::Ref<host::Transform> shinePrefab; // the sparkle template
    std::vector<host::Ref<host::Transform>> shines;
    bool shining = false; // the sparkle run is under way; the dryer waits for it

    void Start() override;
    void Show() override;
    void Hide() override;
    void Update() override;
    // Ends a run at once: the sparkles and their hosts go, no flag is cleared later.
    void ForceHide() override;

private:
    host::Routine IEShine();
    void Sparkle(host::Transform& sparkle, bool last);
    std::vector<host::Ref<host::SceneObject>> hosts_; // one per sparkle, gone with it
    host::RoutineHandle arming_, run_, done_, clearing_;
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};
