#pragma once
#include <map>
#include <string>
#include <vector>

#include "driving/road/Nature.h"
#include "driving/road/RoadTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"
#include "platform/render/SplineShape.h"
#include "platform/render/Sprite.h"

// One piece of the endless road: a spline road surface whose edge collider (on the layer
// "Road") the car drives on, decoration shapes, two connect points at which pieces are
// joined, place points for road items, scenery and optional sprite variants.
class RoadPrefab : public host::Component {
public:
    // Shared by every piece of the app run.
    static std::map<std::string, int>& roadMap(); // sprite variant last used per road name
    static bool& mirror();                        // the mirror state last handed out

    std::vector<host::Ref<host::Transform>> connectPoints; // [0] left, [1] right
    host::Ref<host::SplineShape> roadShape;
    host::Ref<host::SplineShape> bakgroundShape, grassShape, roadMarksShape, OnRoadCurve, OnRoadInRoad;
    host::AnimationCurve roadCurve;
    float amount = 1;
    float langht = 0;
    bool _canChangeSprite = false;
    bool _willMirror = false;
    std::vector<host::Sprite> sprites;
    host::Ref<host::SpriteRenderer> spriteRenderer;
    std::string _roadName;
    host::Ref<Nature> nature;
    std::vector<PlacePoint> placePoints;
    float lenght = 20;
    RoadRoughnessType roughness = RoadRoughnessType::straight;
    host::Ref<host::SplineShape> roadPath;
    host::Ref<RoadPrefab> nextRoad;

    void OnEnable() override;

    host::Transform* GetLeftConnectPoint() const;
    host::Transform* GetRightConnectPoint() const;
    float GetLenght();
    host::Vector3 GetDistaceVectorFromLeftConnect() const;
    host::Vector3 GetConnectPosition(const host::Transform& connectPoint) const;
    // Joins this piece to the previous piece's right connect point, turned to meet it.
    void ConnectToTransform(const host::Transform& connectPoint);
    // Joins without turning, then bends the road's last point onto the connect point.
    void ConnectTo(const host::Transform& connectPoint);
    PlacePoint GetPlacePoint(RoadItemType type);
    void SetOnRoad(host::Transform& obj) const;
    void SetRendererOnRoad(host::Renderer& renderer, int sortOffset) const;
    static host::Vector2 GetPoint(const host::Spline& spline, float progress);
    bool OnRoad(host::Vector3 postiion) const;
    bool GetForword(host::Vector3 postiion, const host::Transform* target, host::Vector3& forword) const;
    const std::string& roadName();
    bool canChangeSprite() const { return !sprites.empty(); }
    bool CanBeConnected() const { return bool(roadShape); }

    // --- authoring ------------------------------------------------------------------
    void SetRoadByCurve() { SetRoadByCurve(amount); }
    void SetRoadByCurve(float amount);
    host::SplineShape* GenereateShape(host::SplineShape* shape, int pointCount, float lenght);
    void GenereateRandomShape();
    void ApplyRoadShapeToAll();
    static TangentPoint GetSprinePointData(const host::Spline& spline, int index);
    static void SetSprinePointData(host::Spline& spline, int index, const TangentPoint& point);
    void RandomizeNature();
    void Init();
    void WinterSetAcrive(bool) {}
    void UpdateNatureSortingOrders() {}
    void SetNatureToCollider() {}
    void ScanRoad() {}

private:
    int GetRoadMapIndex();
};
