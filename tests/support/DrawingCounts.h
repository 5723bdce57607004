#pragma once
// A drawing rasterised at 128 pixels tall and its pixels counted, for the art tests: whether it
// keeps its proportions and is a real picture (or a white icon on clear) is each test's own call.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/render/Texture.h"

namespace vroomtest {

struct DrawingCounts {
    bool loaded = false;
    int area = 0;
    int seen = 0;     // alpha above 40
    int opaque = 0;   // alpha above 200
    int coloured = 0; // opaque and not grey
    int notWhite = 0; // opaque and not white
};

// Loads "art/<name>" and checks it has the proportions of its `width` × `height` viewBox.
inline DrawingCounts CountDrawing(const std::string& name, int width, int height) {
    DrawingCounts c;
    host::Texture t = host::assets().LoadTexture("art/" + name, 0, 128);
    EXPECT_TRUE(t) << name;
    if (!t) return c;
    c.loaded = true;
    EXPECT_NEAR(t->height(), 128, 1) << name; // the rasteriser may round a pixel up
    EXPECT_NEAR(t->width(), t->height() * width / height, 1) << name;
    c.area = t->width() * t->height();
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) {
            host::Color32 p = t->GetPixel(x, y);
            if (p.a > 40) ++c.seen;
            if (p.a <= 200) continue;
            ++c.opaque;
            if (std::abs(p.r - p.g) > 8 || std::abs(p.g - p.b) > 12) ++c.coloured;
            if (p.r < 235 || p.g < 235 || p.b < 235) ++c.notWhite;
        }
    return c;
}

} // namespace vroomtest
