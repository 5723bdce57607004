#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"

namespace host {

// A multicast list of handlers. Raising it while a handler adds or removes handlers is
// safe: handlers added during a raise wait for the next one, removed ones are skipped.
// A handler added with an owner drops itself once that owner is destroyed.
// Copying an event yields an empty one: handlers belong to the object that added them.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::size_t;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    ~Event() { *alive_ = false; }

    Token Add(Handler handler) { return AddEntry(std::move(handler), nullptr, false); }
    Token Add(const Tracked& owner, Handler handler) {
        return AddEntry(std::move(handler), owner.LifeToken(), true);
    }
    void Remove(Token token) {
        for (auto& e : entries_)
            if (e->token == token) e->removed = true;
        Compact();
    }
    void RemoveOwner(const Tracked& owner) {
        for (auto& e : entries_)
            if (e->owned && e->owner == owner.LifeToken()) e->removed = true;
        Compact();
    }
    void Clear() {
        for (auto& e : entries_)
            e->removed = true;
        Compact();
    }
    bool Empty() const {
        for (auto& e : entries_)
            if (Live(*e)) return false;
        return true;
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& e : entries_)
            n += Live(*e) ? 1 : 0;
        return n;
    }

    void Raise(Args... args) {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        auto alive = alive_; // a handler may destroy the event's owner, and the event with it
        ++raising_;
        for (auto& e : snapshot) {
            if (Live(*e) && e->handler) e->handler(args...);
            if (!*alive) return;
        }
        --raising_;
        Compact();
    }
    void operator()(Args... args) { Raise(args...); }

private:
    struct Entry {
        Token token;
        Handler handler;
        std::shared_ptr<Life> owner;
        bool owned = false;
        bool removed = false;
    };
    static bool Live(const Entry& e) { return !e.removed && (!e.owned || (e.owner && e.owner->alive)); }
    Token AddEntry(Handler handler, std::shared_ptr<Life> owner, bool owned) {
        auto e = std::make_shared<Entry>();
        e->token = ++nextToken_;
        e->handler = std::move(handler);
        e->owner = std::move(owner);
        e->owned = owned;
        entries_.push_back(e);
        return e->token;
    }
    void Compact() {
        if (raising_ == 0) std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !Live(*e); });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    Token nextToken_ = 0;
    int raising_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace host
