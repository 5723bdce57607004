/*
 * Sets up, joins and reshapes single road pieces. When a piece is enabled it takes its next sprite
 * and moves its two connect points to the ends of its spline, and the joining methods rely on
 * those points to lay it against the previous piece. Sprite rotation and mirroring use state
 * shared by all pieces, so the look of one piece depends on those enabled before it. The place and
 * path methods find points on the finished road, while the authoring methods rebuild the spline
 * and copy it to the decoration shapes.
 */
#include "driving/road/RoadPrefab.h"

#include <cmath>
#include <cstdio>

#include "driving/car/ClutchBehaviour.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "progression/WinterManager.h"

using host::Vector2;
using host::Vector3;

namespace {
// Lives as long as the host: a new run starts clean.
struct RoadPrefabState {
    std::map<std::string, int> roadMap;
    bool mirror = false;
};
} // namespace

std::map<std::string, int>& RoadPrefab::roadMap() {
    return host::Host::Current().State<RoadPrefabState>().roadMap;
}
bool& RoadPrefab::mirror() {
    return host::Host::Current().State<RoadPrefabState>().mirror;
}

// --- placing ------------------------------------------------------------------------------

void RoadPrefab::OnEnable() {
    // The empty check has to come first, because GetRoadMapIndex returns 0 even when there are no
    // sprites to index.
    if (spriteRenderer && !sprites.empty()) spriteRenderer->sprite = sprites[GetRoadMapIndex()];
    if (nature) nature->SetRandomNature();
    // The flag is shared, so pieces that mirror alternate among themselves: the first one enabled
    // in a run is flipped, the second is not. Pieces without _willMirror neither read nor change
    // it.
    if (_willMirror) {
        mirror() = !mirror();
        if (spriteRenderer) spriteRenderer->flipX = mirror();
    }
    WinterManager::Instance();
    if (!roadShape || connectPoints.size() != 2 || !connectPoints[0] || !connectPoints[1]) return;
    const host::Spline& spline = roadShape->spline;
    int n = spline.GetPointCount();
    if (n == 0) return;
    // Spline coordinates are written straight into the local positions of the connect points,
    // which lines up as long as the shape and the parent of the points share one frame.
    Vector3 first = spline.GetPosition(0), last = spline.GetPosition(n - 1);
    connectPoints[0]->SetLocalPosition({first.x, first.y, 0});
    connectPoints[1]->SetLocalPosition({last.x, last.y, 0});
    // Both connect points face away from the piece.
    SetRightAxis(*connectPoints[0], -spline.GetRightTangent(0));
    SetRightAxis(*connectPoints[1], -spline.GetLeftTangent(n - 1));
}

// Pieces with the same roadName share one counter, so neighbours made from the same template show
// different sprites. With three sprites the indices run 0, 1, 2, 0.
int RoadPrefab::GetRoadMapIndex() {
    const std::string& key = roadName();
    int index = 0;
    if (auto it = roadMap().find(key); it != roadMap().end()) {
        index = it->second + 1;
        if (index > int(sprites.size()) - 1) index = 0;
    }
    roadMap()[key] = index;
    return index;
}

// The key is the sprite count followed by the sprite names without spaces: "road a" and "road b"
// give "2roadaroadb". It is built once and cached, so a later change to the sprites does not
// change the key.
const std::string& RoadPrefab::roadName() {
    if (!_roadName.empty()) return _roadName;
    std::string name = std::to_string(sprites.size());
    for (auto& s : sprites) {
        if (!s) continue;
        for (char c : s->name)
            if (c != ' ') name += c;
    }
    _roadName = name;
    return _roadName;
}

// --- joining ------------------------------------------------------------------------------

host::Transform* RoadPrefab::GetLeftConnectPoint() const {
    return connectPoints.size() > 0 ? connectPoints[0].get() : nullptr;
}

host::Transform* RoadPrefab::GetRightConnectPoint() const {
    return connectPoints.size() > 1 ? connectPoints[1].get() : nullptr;
}

// Measures the horizontal world distance between the connect points and stores it in lenght, which
// the authoring methods then use as the length to build. Without both points the stored value
// stands.
float RoadPrefab::GetLenght() {
    host::Transform* l = GetLeftConnectPoint();
    host::Transform* r = GetRightConnectPoint();
    if (!l || !r) return lenght;
    lenght = r->position().x - l->position().x;
    return lenght;
}

// The offset from the left connect point to the piece's origin. A left point at local x -10 with
// scale 1 gives +10, so a piece joined at x 50 has its origin at x 60. The x scale is applied to
// all axes and rotation is ignored, so this holds for an evenly scaled piece that is not yet
// turned.
Vector3 RoadPrefab::GetDistaceVectorFromLeftConnect() const {
    host::Transform* l = GetLeftConnectPoint();
    if (!l) return {};
    float sx = l->lossyScale().x;
    return -(l->localPosition() * sx);
}

Vector3 RoadPrefab::GetConnectPosition(const host::Transform& connectPoint) const {
    Vector3 p = connectPoint.position() + GetDistaceVectorFromLeftConnect();
    p.z = 0;
    return p;
}

// Moves the piece so that its left point lies on the connect point, then turns it about that
// joint. Since connect points face outwards, the two must end up opposite each other, hence the
// negated target direction. If the previous end points at 30 degrees and the left point at 180,
// the target is 210 and the piece turns by 30.
void RoadPrefab::ConnectToTransform(const host::Transform& connectPoint) {
    transform().SetPosition(GetConnectPosition(connectPoint));
    host::Transform* left = GetLeftConnectPoint();
    if (!left) return;
    Vector3 from = left->right();
    Vector3 to = -connectPoint.right();
    float dot = from.x * to.x + from.y * to.y;
    float cross = from.x * to.y - from.y * to.x;
    // Directions that are exactly opposite would turn the piece upside down; they mean the
    // previous connect point was turned to face along the new piece, so it is joined flat.
    float angle = 0;
    float lengths = std::sqrt((from.x * from.x + from.y * from.y) * (to.x * to.x + to.y * to.y));
    if (lengths > 1e-12f && dot / lengths > -0.999999f) angle = std::atan2(cross, dot) * host::Mathf::Rad2Deg;
    // Brings the angle into the range 0 to 360, so a turn of -30 becomes 330 and a flat join is
    // exactly 0 and leaves early.
    angle = std::fmod(angle + 360.0f, 360.0f);
    if (angle == 0) return;
    // The pivot is read after the move above, when the left point is already on the joint.
    // Position and rotation both have to change, as turning about the piece's own origin would
    // pull the joint apart.
    Vector3 pivot = left->position();
    host::Quaternion turn = host::Quaternion::Euler(0, 0, angle);
    Vector3 pos = transform().position();
    transform().SetPosition(pivot + turn * (pos - pivot));
    transform().SetRotation(turn * transform().rotation());
}

void RoadPrefab::ConnectTo(const host::Transform& connectPoint) {
    transform().SetPosition(GetConnectPosition(connectPoint));
    if (!roadShape) return;
    host::Spline& spline = roadShape->spline;
    int n = spline.GetPointCount();
    if (n == 0) return;
    // Spline points are stored in the shape's local space, so the world position has to be
    // converted before it is written.
    spline.SetPosition(n - 1, roadShape->transform().InverseTransformPoint(connectPoint.position()));
    spline.SetLeftTangent(n - 1, connectPoint.right());
    roadShape->Refresh();
}

// --- places -------------------------------------------------------------------------------

PlacePoint RoadPrefab::GetPlacePoint(RoadItemType type) {
    // The first entry of the type wins. Its point is moved onto the shape's edge for good, not
    // just in the returned copy. When nothing matches, the default result still carries the type
    // charecter, so callers must test point and not type.
    for (auto& p : placePoints) {
        if (p.type != type) continue;
        if (p.point && p.spriteShapeController)
            if (host::EdgeCollider* edge = p.spriteShapeController->edgeCollider()) {
                Vector2 c = edge->ClosestPoint(p.point->position().xy());
                p.point->SetPosition({c.x, c.y, 0});
            }
        return p;
    }
    return {};
}

// Without a road shape or an edge collider the object stays where it is.
void RoadPrefab::SetOnRoad(host::Transform& obj) const {
    if (!roadShape) return;
    host::EdgeCollider* edge = roadShape->edgeCollider();
    if (!edge) return;
    Vector2 c = edge->ClosestPoint(obj.position().xy());
    obj.SetPosition({c.x, c.y, 0});
}

void RoadPrefab::SetRendererOnRoad(host::Renderer& renderer, int sortOffset) const {
    if (!spriteRenderer) return;
    renderer.sortingLayerName = spriteRenderer->sortingLayerName;
    renderer.sortingOrder = spriteRenderer->sortingOrder + sortOffset;
}

// Evaluates the spline as cubic Bezier segments, with progress spread evenly over the segments and
// not over their length. With 5 points and progress 0.9, a is 3.6, so the result lies 0.6 of the
// way from point 3 to point 4.
Vector2 RoadPrefab::GetPoint(const host::Spline& spline, float progress) {
    int n = spline.GetPointCount();
    if (n == 0) return {};
    float a = float(n - 1) * progress;
    int i = host::Mathf::Clamp(int(std::ceil(a)), 0, n - 1);
    int j = std::max(i - 1, 0);
    float u = a - std::floor(a);
    // At progress 1 the fraction is 0, which would give the start of the last segment; forcing it
    // to 1 gives the end of the road.
    if (i == n - 1 && progress >= 1) u = 1;
    const auto& pj = spline.points()[j];
    const auto& pi = spline.points()[i];
    Vector2 p0 = pj.position, p1 = Vector2(pj.position) + Vector2(pj.rightTangent);
    Vector2 p2 = Vector2(pi.position) + Vector2(pi.leftTangent), p3 = pi.position;
    float v = 1 - u;
    return p0 * (v * v * v) + p1 * (3 * v * v * u) + p2 * (3 * v * u * u) + p3 * (u * u * u);
}

// GetPoint returns the spline's own coordinates, so postiion has to be in that space too. Both
// limits are exclusive, and the stretch beyond progress 0.9 does not count as on the road.
bool RoadPrefab::OnRoad(Vector3 postiion) const {
    if (!roadPath) return false;
    float x0 = GetPoint(roadPath->spline, 0).x;
    float x9 = GetPoint(roadPath->spline, 0.9f).x;
    return postiion.x > x0 && postiion.x < x9;
}

bool RoadPrefab::GetForword(Vector3 postiion, const host::Transform* target, Vector3& forword) const {
    // The fallback is written before any check, so forword is usable even when the method returns
    // false. On success it holds a point on roadPath, not a unit direction.
    forword = target ? target->forward() : Vector3::right();
    if (!roadPath) return false;
    float x0 = GetPoint(roadPath->spline, 0).x;
    float x9 = GetPoint(roadPath->spline, 0.9f).x;
    if (!(postiion.x > x0 && postiion.x < x9)) return false;
    // The range test above has already shown that x9 is greater than x0, so the division cannot be
    // by zero.
    float f = (postiion.x - x0) / (x9 - x0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(f));
    host::Log::Info(std::string("Normal : ") + buf);
    forword = Vector3(GetPoint(roadPath->spline, f), 0);
    return true;
}

// --- authoring ----------------------------------------------------------------------------

host::SplineShape* RoadPrefab::GenereateShape(host::SplineShape* shape, int pointCount, float length) {
    // Points are appended to roadShape whichever shape is passed, so the clear empties the right
    // list when the caller passes roadShape, as both callers here do.
    if (shape) shape->spline.Clear();
    if (!roadShape) return shape;
    host::Spline& spline = roadShape->spline;
    // One point has no spacing to divide by; it sits at the piece's left end.
    float step = pointCount > 1 ? length / float(pointCount - 1) : 0;
    // Points are centred on the origin: 5 points over a length of 20 have a step of 5 and sit at x
    // -10, -5, 0, 5 and 10. The caller has to call Refresh afterwards.
    for (int i = 0; i < pointCount; ++i) {
        int at = spline.GetPointCount();
        spline.InsertPointAt(at, {float(i) * step - length / 2, 0, 0});
        spline.SetLeftTangent(at, {-1, 0, 0});
        spline.SetRightTangent(at, {1, 0, 0});
        spline.SetTangentMode(at, host::TangentMode::Continuous);
        spline.SetCorner(at, false);
        spline.SetHeight(at, 1);
    }
    return shape;
}

void RoadPrefab::GenereateRandomShape() {
    GenereateShape(roadShape.get(), host::Random::Range(2, 10), lenght);
    if (roadShape) roadShape->Refresh();
}

void RoadPrefab::SetRoadByCurve(float curveAmount) {
    const auto& keys = roadCurve.keys;
    int n = int(keys.size());
    if (!roadShape || n == 0) return;
    float span = keys.back().time - keys.front().time;
    // Converts curve time into road length. If all keys share one time, the factor is 0 and the
    // points end up at the same x.
    float d = span != 0 ? lenght / span : 0;
    GenereateShape(roadShape.get(), n, lenght);
    host::Spline& spline = roadShape->spline;
    Vector3 p0 = spline.GetPosition(0);
    float s = keys[0].inTangent;
    for (int i = 0; i < n; ++i) {
        // The slope follows the key tangents slowly, taking a tenth of the difference at each key:
        // tangents 0, 1, 1 give 0, 0.1 and 0.19.
        if (i > 0) s = s + (keys[i].inTangent - s) * 0.1f;
        spline.SetPosition(i, p0 + Vector3(1, 0, 0) * (d * (keys[i].time - keys[0].time)) +
                                  Vector3(0, 1, 0) * ((keys[i].value - keys[0].value) * curveAmount));
        float theta = std::atan(host::Mathf::Clamp(curveAmount / 10, 0.0f, curveAmount) * s);
        host::Quaternion q = host::Quaternion::Euler(0, 0, theta * host::Mathf::Rad2Deg);
        // The first key has no gap before it and the last none after it, so those handles keep
        // length 1. With a length of 20 over a time span of 1, a neighbour 0.5 away gives 1 + 0.1
        // * 20 * 0.5 = 2.
        float before = keys[i].time - keys[i > 0 ? i - 1 : 0].time;
        float after = keys[i + 1 < n ? i + 1 : n - 1].time - keys[i].time;
        spline.SetLeftTangent(i, q * Vector3(-1, 0, 0) * (1 + 0.1f * d * before));
        spline.SetRightTangent(i, q * Vector3(1, 0, 0) * (1 + 0.1f * d * after));
    }
    roadShape->Refresh();
}

void RoadPrefab::ApplyRoadShapeToAll() {
    // The shapes are cleared before roadShape is checked, so without a road they end up empty.
    // roadPath is not in the list and keeps its own points.
    host::SplineShape* shapes[] = {grassShape.get(), bakgroundShape.get(), roadMarksShape.get(),
                                   OnRoadCurve.get(), OnRoadInRoad.get()};
    for (auto* s : shapes)
        if (s) s->spline.Clear();
    if (!roadShape) return;
    const host::Spline& road = roadShape->spline;
    for (int i = 0; i < road.GetPointCount(); ++i) {
        TangentPoint p = GetSprinePointData(road, i);
        for (auto* s : shapes) {
            if (!s) continue;
            // The point must exist before its data can be set. The shape was cleared and is filled
            // in order, so index i is always its current end.
            s->spline.InsertPointAt(i, p.position);
            SetSprinePointData(s->spline, i, p);
        }
        for (auto* s : shapes)
            if (s) s->Refresh();
    }
}

TangentPoint RoadPrefab::GetSprinePointData(const host::Spline& spline, int index) {
    return {spline.GetPosition(index),    spline.GetLeftTangent(index), spline.GetRightTangent(index),
            spline.GetTangentMode(index), spline.GetCorner(index),      spline.GetHeight(index)};
}

void RoadPrefab::SetSprinePointData(host::Spline& spline, int index, const TangentPoint& point) {
    spline.SetPosition(index, point.position);
    spline.SetLeftTangent(index, point.leftTangent);
    spline.SetRightTangent(index, point.rightTangent);
    spline.SetTangentMode(index, point.pointTangentMode);
    spline.SetCorner(index, point.pointCorner);
    spline.SetHeight(index, point.pointHeight);
}

void RoadPrefab::RandomizeNature() {
    if (nature) nature->RandomizeNature();
}

// Until nature is set, here or on the template, OnEnable and RandomizeNature leave the scenery
// alone.
void RoadPrefab::Init() {
    nature = object().GetComponentInChildren<Nature>(true);
}
