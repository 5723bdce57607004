/*
 * Picks the next road piece in two steps: GetRoughnessLogic draws a roughness class from the
 * difficulty and the classes drawn before, then a random piece of that class is taken. If the
 * class has no piece, any piece will do, yet the history keeps the drawn class. With no pieces at
 * all the result is null.
 */
#include "driving/road/RoadConstructor.h"

#include <cmath>

#include "driving/road/RoadPrefab.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"

RoadPrefab* RoadConstructor::GetPrefab() {
    RoadRoughnessType roughness = GetRoughnessLogic();
    if (RoadPrefab* p = GetPrefabByRoughness(roughness)) return p;
    return GetRandomRoad();
}

RoadRoughnessType RoadConstructor::GetRoughnessLogic() {
    const float level = float(int(difficultyLevel));
    auto& history = roadRoughnessTypes;
    // Capping the draw at the history size keeps history[i] below in range. The first call has no
    // history, so the sum stays 0 and the class is straight. At level 1 with m = 2 and two
    // straight entries, each term is 1, the sum is 2 and the class is slightlyOffRoad.
    float drawn = host::Mathf::Clamp(host::Random::Range(0.0f, level * 10), 0.0f, float(history.size()));
    int r = host::Mathf::RoundToInt(drawn);
    int m = host::Random::Range(0, r);
    float sum = 0;
    for (int i = 0; i < m; ++i) {
        float s = float(int(history[i]));
        sum += level - float(int(std::trunc(float(i) / float(m) * s))) / std::exp(s);
    }
    int c = std::min(host::Mathf::RoundToInt(sum), 5);
    RoadRoughnessType result = c >= 1 && sum <= 5 ? RoadRoughnessType(c) : RoadRoughnessType::straight;
    history.push_back(result);
    return result;
}

RoadPrefab* RoadConstructor::GetPrefabByRoughness(RoadRoughnessType roughness) {
    std::vector<RoadPrefab*> matching;
    for (auto& p : roadPrefabs)
        if (p && p->roughness == roughness) matching.push_back(p.get());
    if (matching.empty()) return nullptr;
    return matching[host::Random::Range(0, matching.size())];
}

RoadPrefab* RoadConstructor::GetRandomRoad() {
    std::vector<RoadPrefab*> all;
    for (auto& p : roadPrefabs)
        if (p) all.push_back(p.get());
    if (all.empty()) return nullptr;
    return all[host::Random::Range(0, all.size())];
}
