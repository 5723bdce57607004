#pragma once
#include "platform/core/Component.h"

// The remote-services component as start-up reads it: whether a remote fetch has completed in
// this process. Nothing fetches yet, so the flag stays false.
class RemotePersonalizer : public host::Component {
public:
    static bool isRemoteLoaded;
};
