#pragma once

// Marks a scene component that game modes may look up by its type name.
class ISharedComponent {
public:
    virtual ~ISharedComponent() = default;
};
