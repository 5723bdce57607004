#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

// Receives an object loaded in a placeholder's place; `type` is the kind (0 from LoadTransform).
class ILoadin {
public:
    virtual ~ILoadin() = default;
    virtual void SetObjects(host::SceneObject& objects, int type) = 0;
};

// A placeholder that loads a template from the asset store in its own place, hands the copy
// to its listeners and then removes itself.
class LoadTransform : public host::Component {
public:
    std::string loadUrl;
    std::vector<host::Ref<host::Component>> loadin; // each implements ILoadin

    void OnStart() override;

private:
    host::Routine Loading();
};
