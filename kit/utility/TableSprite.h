/*
 * Provides two unrelated containers: a component that cuts a flat list into equal sets, and an
 * editable point path with a component that owns one. Both work on indexes counted from 0 and hand
 * out copies of the ranges asked for, so changing a returned range leaves the source as it was.
 */
#pragma once
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/render/Sprite.h"

namespace Pelto {

struct SetFile {
    host::Sprite sprite;
    host::Sprite toChange;
    int color = 0;
};

// A flat table of whole sets of `setSize` elements.
template <class T> class TableSprite1 : public host::Component {
public:
    std::vector<T> sets;
    int setSize = 3;

    // The last set may be short: with 8 elements and setSize 3, index 2 gives elements 6 and 7,
    // and index 3 starts at 9 and gives nothing.
    std::optional<std::vector<T>> GetSet(int index) const {
        std::size_t start = std::size_t(index) * std::size_t(setSize);
        if (index < 0 || setSize <= 0 || start >= sets.size()) return std::nullopt;
        std::size_t end = std::min(sets.size(), start + std::size_t(setSize));
        return std::vector<T>(sets.begin() + start, sets.begin() + end);
    }
    // Uses the caller's size instead of setSize: index 1 and size 3 give everything from element 3
    // on.
    std::optional<std::vector<T>> GetAllFrom(int index, int size) const {
        std::size_t start = std::size_t(index) * std::size_t(size);
        if (index < 0 || size < 0 || start >= sets.size()) return std::nullopt;
        return std::vector<T>(sets.begin() + start, sets.end());
    }
};

class TableSprite : public TableSprite1<SetFile> {};

} // namespace Pelto

class Path {
public:
    std::vector<host::Vector2> points;

    explicit Path(host::Vector2 centre)
        : points{centre + host::Vector2{-1, 0}, centre + host::Vector2{-0.5f, 0.5f},
                 centre + host::Vector2{0.5f, -0.5f}, centre + host::Vector2{1, 0}} {}

    int TotalPoints() const { return int(points.size()); }
    // Neighbouring segments share a point, so n segments need 3n + 1 points: 4 points make one, 7
    // make two.
    int TotalSegments() const { return int(points.size()) / 3; }
    // A bad index throws std::out_of_range here, whereas MovePoint ignores it.
    host::Vector2& operator[](int i) { return points.at(std::size_t(i)); }
    void AddPoint(host::Vector2 p) { points.push_back(p); }
    std::vector<host::Vector2> GetPointsInSegment(int i) const {
        std::vector<host::Vector2> out;
        for (int k = i * 3; k < i * 3 + 4 && k < int(points.size()); ++k)
            out.push_back(points[std::size_t(k)]);
        return out;
    }
    void MovePoint(int i, host::Vector2 p) {
        if (i >= 0 && i < int(points.size())) points[std::size_t(i)] = p;
    }
};

class PathCreator : public host::Component {
public:
    std::optional<Path> path;
    void CreatePath();
};
