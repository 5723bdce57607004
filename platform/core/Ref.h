#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace host {

class Tracked;

// Shared between an object and every handle to it; `alive` turns false the moment the
// object is destroyed, even though its memory lives on until the end of the frame.
struct Life {
    bool alive = true;
    Tracked* owner = nullptr;
};

// Thrown when code reaches through a handle whose object is gone. The routine scheduler and
// the step dispatcher catch it, so a routine animating a destroyed object simply ends.
class MissingObject : public std::logic_error {
public:
    explicit MissingObject(const std::string& what) : std::logic_error(what) {}
};

// Base of everything a Ref can point at: scene objects, transforms and components.
class Tracked {
public:
    Tracked() : life_(std::make_shared<Life>()) { life_->owner = this; }
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() { life_->alive = false; }

    bool Alive() const { return life_->alive; }
    const std::shared_ptr<Life>& LifeToken() const { return life_; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<Life> life_;
};

namespace detail {
// While a tree is being copied, handles copied out of the source tree are noted so they can
// be pointed at the matching part of the copy once the whole copy exists.
struct CloneFixup {
    void* ref;
    Tracked* oldOwner;
    void (*apply)(void* ref, Tracked* newOwner);
};
struct CloneContext {
    std::vector<CloneFixup> fixups;
    bool (*inSource)(const CloneContext&, const Tracked*) = nullptr;
    const void* sourceData = nullptr;
    static CloneContext*& Current() {
        thread_local CloneContext* current = nullptr;
        return current;
    }
};
} // namespace detail

// A weak handle: tests false once its target is destroyed and never dangles.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    Ref(T& p) { Reset(&p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Ref(const Ref<U>& other) : ptr_(other.Raw()), life_(other.LifeToken()) {}

    Ref(const Ref& other) : ptr_(other.ptr_), life_(other.life_) { NoteCopy(); }
    Ref(Ref&& other) noexcept : ptr_(other.ptr_), life_(std::move(other.life_)) {
        other.ptr_ = nullptr;
        NoteMove(&other);
    }
    Ref& operator=(const Ref& other) {
        ptr_ = other.ptr_;
        life_ = other.life_;
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        ptr_ = other.ptr_;
        life_ = std::move(other.life_);
        other.ptr_ = nullptr;
        return *this;
    }

    void Reset(T* p = nullptr) {
        ptr_ = p;
        life_.reset();
        if (!p) return;
        const Tracked* t = AsTracked(p);
        if (t)
            life_ = t->LifeToken();
        else
            ptr_ = nullptr;
    }

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    // The pointer even when its target is dead (memory is valid until the frame ends).
    T* Raw() const { return ptr_; }
    const std::shared_ptr<Life>& LifeToken() const { return life_; }

    template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    static const Tracked* AsTracked(const T* p) {
        if constexpr (std::is_base_of_v<Tracked, T>)
            return static_cast<const Tracked*>(p);
        else if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const Tracked*>(p);
        else
            return nullptr;
    }
    T* Checked() const {
        T* p = get();
        if (!p) throw MissingObject("reached a destroyed or missing object");
        return p;
    }
    void NoteCopy() {
        auto* ctx = detail::CloneContext::Current();
        if (!ctx || !life_ || !life_->alive) return;
        if (!ctx->inSource(*ctx, life_->owner)) return;
        ctx->fixups.push_back({this, life_->owner, &Apply});
    }
    void NoteMove(Ref* from) {
        auto* ctx = detail::CloneContext::Current();
        if (!ctx) return;
        for (auto& f : ctx->fixups)
            if (f.ref == from) f.ref = this;
    }
    static void Apply(void* ref, Tracked* newOwner) {
        auto* r = static_cast<Ref*>(ref);
        if constexpr (std::is_polymorphic_v<T>)
            r->Reset(dynamic_cast<T*>(newOwner));
        else
            r->Reset(nullptr);
    }

    T* ptr_ = nullptr;
    std::shared_ptr<Life> life_;
};

} // namespace host
