// Contacts: what Box2D reports during a step, and the trigger and collision steps after it.
#include "platform/physics/detail/WorldImpl.h"

#include <string>

#include "platform/core/Guard.h"

namespace host {
namespace physics {

// Turns Box2D's contact reports into enter, stay and exit steps on components. BeginContact and
// EndContact count touching fixture pairs per collider pair in contacts, while KinematicPass fills
// manual, so it has to run before DispatchContacts for its pairs to count. DispatchContacts merges
// both maps, compares them with previous and passes each change to Dispatch, which has Deliver
// tell one side and then the other. Keys put the smaller proxy id first; swapped tells the caller
// that its first proxy became side b, so directed values must be turned round.
PairState* WorldImpl::Pair(std::map<PairKey, PairState>& map, ColliderProxy* pa, ColliderProxy* pb,
                           bool& swapped) {
    swapped = pa->id > pb->id;
    PairKey k = swapped ? PairKey{pb->id, pa->id} : PairKey{pa->id, pb->id};
    // A new key gets a fresh state; a known one keeps its count and measurements while both
    // references are renewed. Ids 7 and 3 give key {3, 7} with swapped true.
    PairState& s = map[k];
    s.a = swapped ? pb->ref : pa->ref;
    s.b = swapped ? pa->ref : pb->ref;
    return &s;
}

void WorldImpl::BeginContact(b2Contact* c) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    ColliderProxy* pa = ProxyOf(fa);
    ColliderProxy* pb = ProxyOf(fb);
    if (!pa || !pb) return;
    bool swapped = false;
    PairState* s = Pair(contacts, pa, pb, swapped);
    // Counts fixture pairs, not colliders: two colliders touching through two fixture pairs reach
    // 2, and the pair lasts until both have ended. Just the step from 0 to 1 is measured.
    ++s->count;
    s->trigger = fa->IsSensor() || fb->IsSensor();
    if (s->trigger || s->count != 1) return;
    Measure(c, swapped, *s);
}

void WorldImpl::Measure(b2Contact* c, bool swapped, PairState& s) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    Vector2 n = V2(wm.normal); // from fixture A toward B
    // Without a manifold point wm.points has nothing to read, so the position of fixture A's body
    // stands in.
    b2Vec2 pt = c->GetManifold()->pointCount > 0 ? wm.points[0] : fa->GetBody()->GetPosition();
    Vector2 va = V2(fa->GetBody()->GetLinearVelocityFromWorldPoint(pt));
    Vector2 vb = V2(fb->GetBody()->GetLinearVelocityFromWorldPoint(pt));
    s.point = V2(pt);
    s.normal = swapped ? -n : n;
    s.velocityA = swapped ? vb : va;
    s.velocityB = swapped ? va : vb;
}

// Looks at the same objects Deliver would tell: the collider's own and, if different, its
// simulated body's. DispatchContacts uses it to leave out solid stays that nobody listens to.
bool WorldImpl::HearsStay(const Collider& c) {
    auto hears = [](const SceneObject& o) {
        for (auto& comp : o.components())
            if (comp->HasStep(kCollisionStayFlag)) return true;
        return false;
    };
    if (hears(c.object())) return true;
    Body* b = c.SimulatedBody();
    return b && &b->object() != &c.object() && hears(b->object());
}

void WorldImpl::MeasureStays(std::map<PairKey, PairState*>& stays) {
    if (stays.empty()) return;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        // Box2D lists a contact as soon as the bounding boxes overlap, so being in the list does
        // not yet mean touching.
        if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
        ColliderProxy* pa = ProxyOf(c->GetFixtureA());
        ColliderProxy* pb = ProxyOf(c->GetFixtureB());
        if (!pa || !pb) continue;
        bool swapped = pa->id > pb->id;
        auto it = stays.find(swapped ? PairKey{pb->id, pa->id} : PairKey{pa->id, pb->id});
        if (it == stays.end()) continue;
        Measure(c, swapped, *it->second); // a pair of several fixtures: the first found
        stays.erase(it);
        if (stays.empty()) return;
    }
}

// An entry that falls to 0 stays in the map until DispatchContacts runs. A pair that parts and
// touches again before then is therefore a stay, not an exit and an enter.
void WorldImpl::EndContact(b2Contact* c) {
    ColliderProxy* pa = ProxyOf(c->GetFixtureA());
    ColliderProxy* pb = ProxyOf(c->GetFixtureB());
    if (!pa || !pb) return;
    PairKey k = pa->id > pb->id ? PairKey{pb->id, pa->id} : PairKey{pa->id, pb->id};
    auto it = contacts.find(k);
    if (it != contacts.end() && it->second.count > 0) --it->second.count;
}

bool WorldImpl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    ColliderProxy* pa = ProxyOf(a);
    ColliderProxy* pb = ProxyOf(b);
    // The layers can only forbid a pair; if they allow it, or a proxy is absent, Box2D's own
    // filter decides.
    if (pa && pb && !Layers::Collide(pa->layer, pb->layer)) return false;
    return b2ContactFilter::ShouldCollide(a, b);
}

void WorldImpl::Refilter(ColliderProxy& cp) {
    // Made anew rather than refiltered: Box2D looks for a new fixture's contacts at the start
    // of the step, for a refiltered one only at its end.
    Build(cp);
    // Box2D skips contacts in which neither body is awake, so a resting body would not notice its
    // new fixture.
    if (b2Body* b = Target(cp); b && b->GetType() != b2_staticBody) b->SetAwake(true);
}

// Box2D calls this when a joint dies along with one of its bodies; the proxy must drop its pointer
// before the joint is freed.
void WorldImpl::SayGoodbye(b2Joint* j) {
    auto* jp = reinterpret_cast<JointProxy*>(j->GetUserData().pointer);
    if (jp) jp->b2 = nullptr; // made again once both bodies exist
}

// Box2D makes no contact unless one of the bodies is dynamic, so sensor overlaps among kinematic
// and static bodies are searched for here, from nothing on each call.
void WorldImpl::KinematicPass() {
    manual.clear();
    struct Query : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    };
    for (auto& bp : bodies) {
        if (!bp->b2 || bp->b2->GetType() != b2_kinematicBody) continue;
        for (b2Fixture* f = bp->b2->GetFixtureList(); f; f = f->GetNext()) {
            ColliderProxy* pf = ProxyOf(f);
            if (!pf) continue;
            Query q;
            world.QueryAABB(&q, f->GetAABB(0));
            for (b2Fixture* g : q.found) {
                b2Body* other = g->GetBody();
                if (other == bp->b2 || other->GetType() == b2_dynamicBody) continue;
                if (!f->IsSensor() && !g->IsSensor()) continue;
                ColliderProxy* pg = ProxyOf(g);
                if (!pg || pg == pf || !Layers::Collide(pf->layer, pg->layer)) continue;
                // The box query gives candidates by their bounds; this tests the actual shapes.
                if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, bp->b2->GetTransform(),
                                   other->GetTransform()))
                    continue;
                bool swapped = false;
                PairState* s = Pair(manual, pf, pg, swapped);
                // Two kinematic bodies find each other twice, once from each side. Pair's ordered
                // key makes that one entry, and the count is set, not raised.
                s->count = 1;
                s->trigger = true;
            }
        }
    }
}

void WorldImpl::Deliver(Collider& self, Collider& other, Contact kind, bool trigger,
                        const Collision* collision) {
    std::vector<SceneObject*> objects{&self.object()};
    if (Body* b = self.SimulatedBody(); b && &b->object() != &self.object()) objects.push_back(&b->object());
    for (SceneObject* o : objects) {
        if (!o->Alive() || !o->activeInHierarchy()) continue;
        // Copied because a step may add or remove components, which would upset a loop running
        // over components() itself.
        std::vector<Component*> list;
        for (auto& c : o->components())
            list.push_back(c.get());
        for (Component* c : list) {
            if (!c->Alive()) continue;
            Guarded([&] { return "contact step of '" + o->name + "'"; },
                    [&] {
                        if (trigger) {
                            if (kind == Contact::Enter)
                                c->OnTriggerEnter(other);
                            else if (kind == Contact::Stay)
                                c->OnTriggerStay(other);
                            else
                                c->OnTriggerExit(other);
                        } else if (collision) {
                            if (kind == Contact::Enter)
                                c->OnCollisionEnter(*collision);
                            else if (kind == Contact::Stay)
                                c->OnCollisionStay(*collision);
                            else
                                c->OnCollisionExit(*collision);
                        }
                    },
                    {.missing = "skipped"});
        }
    }
}

void WorldImpl::Dispatch(const PairState& s, Contact kind) {
    Collider* a = s.a.get();
    Collider* b = s.b.get();
    if (!a || !b) return; // a removed collider leaves nobody to tell
    if (s.trigger) {
        Deliver(*a, *b, kind, true, nullptr);
        if (a->Alive() && b->Alive()) Deliver(*b, *a, kind, true, nullptr);
        return;
    }
    // The stored normal runs from a to b, so each side receives one pointing toward itself. With a
    // moving at (3, 0) and b at rest, forA carries velocity (3, 0) and forB (-3, 0).
    Collision forA{s.b, s.a, s.point, -s.normal, s.velocityA - s.velocityB};
    Collision forB{s.a, s.b, s.point, s.normal, s.velocityB - s.velocityA};
    Deliver(*a, *b, kind, false, &forA);
    if (a->Alive() && b->Alive()) Deliver(*b, *a, kind, false, &forB);
}

void WorldImpl::DispatchContacts() {
    std::map<PairKey, PairState> now;
    // A touch that both began and ended since the last call has count 0 and is dropped here, with
    // no enter.
    for (auto it = contacts.begin(); it != contacts.end();) {
        if (it->second.count > 0) {
            now.emplace(it->first, it->second);
            ++it;
        } else {
            it = contacts.erase(it);
        }
    }
    for (auto& [k, s] : manual)
        now.emplace(k, s);
    std::vector<PairState> enters, stays, exits;
    std::vector<PairKey> solidStays;
    for (auto& [k, s] : now) {
        auto it = previous.find(k);
        if (it == previous.end()) {
            enters.push_back(s);
        } else if (s.trigger) {
            stays.push_back(s);
        } else if (Collider* a = s.a.get(), *b = s.b.get(); a && b && (HearsStay(*a) || HearsStay(*b))) {
            stays.push_back(s);
            solidStays.push_back(k);
        }
    }
    // Exits use the state kept in previous. MeasureStays writes to the copies in stays, so an exit
    // does not carry the values of the last stay.
    for (auto& [k, s] : previous)
        if (!now.count(k)) exits.push_back(s);
    previous = std::move(now);
    // A solid pair's stay carries where and how fast it touches now, not at first touch.
    std::map<PairKey, PairState*> measure;
    // solidStays holds keys for the solid entries alone, in the order of stays, so j moves on only
    // at those. For trigger, solid, trigger, solid, the entries at i = 1 and 3 take keys 0 and 1.
    // The pointers lead into stays, which must not grow from here on.
    for (std::size_t i = 0, j = 0; i < stays.size(); ++i)
        if (!stays[i].trigger) measure[solidStays[j++]] = &stays[i];
    MeasureStays(measure);
    for (auto& s : enters)
        Dispatch(s, Contact::Enter);
    for (auto& s : stays)
        Dispatch(s, Contact::Stay);
    for (auto& s : exits)
        Dispatch(s, Contact::Exit);
}

} // namespace physics

} // namespace host
