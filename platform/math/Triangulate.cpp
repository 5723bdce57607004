#include "platform/math/Triangulate.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {
// In double: outlines in screen pixels make products too large for float's precision.
double Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}
} // namespace

std::vector<Triangle> Triangulate(std::span<const Vector2> outline) {
    std::vector<Triangle> out;
    std::vector<int> idx;
    for (int i = 0; i < int(outline.size()); ++i)
        if (idx.empty() || !(outline[std::size_t(i)] == outline[std::size_t(idx.back())])) idx.push_back(i);
    while (idx.size() > 1 && outline[std::size_t(idx.front())] == outline[std::size_t(idx.back())])
        idx.pop_back();
    if (idx.size() < 3) return out;
    auto at = [&](int i) { return outline[std::size_t(i)]; };

    double area = 0;
    float minX = at(idx[0]).x, maxX = minX, minY = at(idx[0]).y, maxY = minY;
    for (std::size_t i = 0; i < idx.size(); ++i) {
        Vector2 p = at(idx[i]), q = at(idx[(i + 1) % idx.size()]);
        area += double(p.x) * q.y - double(q.x) * p.y;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    double extent = std::max(double(maxX) - minX, double(maxY) - minY);
    // Corners flatter than this count as straight, so rounding never makes a sliver ear.
    const double flat = extent * extent * 1e-9;
    if (std::fabs(area) <= flat) return out;
    const double sign = area > 0 ? 1 : -1;
    auto turn = [&](int a, int b, int c) { return Cross(at(a), at(b), at(c)) * sign; };

    out.reserve(idx.size() - 2);
    std::size_t k = 0; // where the search resumes: clipping round the outline keeps triangles fat
    while (idx.size() > 3) {
        std::size_t m = idx.size();
        bool clipped = false;
        for (std::size_t step = 0; step < m && !clipped; ++step) {
            std::size_t j = (k + step) % m;
            int a = idx[(j + m - 1) % m], b = idx[j], c = idx[(j + 1) % m];
            if (turn(a, b, c) <= flat) continue; // reflex or flat corner
            bool empty = true;
            for (int q : idx) {
                if (q == a || q == b || q == c) continue;
                Vector2 p = at(q);
                if (p == at(a) || p == at(b) || p == at(c)) continue; // a touching corner is not inside
                if (Cross(at(a), at(b), p) * sign >= 0 && Cross(at(b), at(c), p) * sign >= 0 &&
                    Cross(at(c), at(a), p) * sign >= 0) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            idx.erase(idx.begin() + long(j));
            k = j;
            clipped = true;
        }
        if (clipped) continue;
        // No ear: a flat corner blocks, or the outline crosses itself.
        bool dropped = false;
        for (std::size_t j = 0; j < m && !dropped; ++j)
            if (std::fabs(turn(idx[(j + m - 1) % m], idx[j], idx[(j + 1) % m])) <= flat) {
                idx.erase(idx.begin() + long(j));
                k = j;
                dropped = true;
            }
        if (!dropped) break;
    }
    for (std::size_t i = 1; i + 1 < idx.size(); ++i)
        if (std::fabs(turn(idx[0], idx[i], idx[i + 1])) > flat) out.push_back({idx[0], idx[i], idx[i + 1]});
    return out;
}

} // namespace host
