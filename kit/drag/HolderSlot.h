#pragma once
#include "platform/core/Ref.h"

// The one drag helper of kind T that holds the pointer. It reads as empty once its holder,
// or the holder's piece, is gone, so a piece destroyed mid-drag does not lock every other
// piece out. Only T sets it.
template <class T> class HolderSlot {
public:
    T* get() const {
        T* holder = holder_.get();
        if (!holder || !holder->transform) return nullptr;
        return holder;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    friend T;
    void Set(T* holder) { holder_ = holder; }
    host::Ref<T> holder_;
};
