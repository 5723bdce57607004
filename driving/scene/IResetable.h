#pragma once

// A scene part that prepares itself for the next level.
class IResetable {
public:
    virtual ~IResetable() = default;
    virtual void Reset() = 0;
};
