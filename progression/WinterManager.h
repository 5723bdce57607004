#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The winter season's manager as the road and the cars reach it. It exists only in the
// winter season, which its template "WinterManager" switches on.
class WinterManager : public host::Component {
public:
    bool isWinter = false;      // on the template: the season is on
    bool moveWithCamera = true; // the snow follows the camera

    // The live winter manager; made from the template on first need in the winter season,
    // none outside it (the next request looks at the template again).
    static WinterManager* Instance();

private:
    static host::Ref<WinterManager> instance_;
};
