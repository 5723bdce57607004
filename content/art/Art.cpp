/*
 * Supplies the game's looks: colours by name, textures painted pixel by pixel, drawings loaded
 * from art/, and the sprites, UI images and canvases that show them. A generated texture is asked
 * for through Picture, which looks in a cache held by the current host and on a miss runs one
 * builder. The builder gives Generate a function that measures how far a pixel lies from a shape;
 * Cover turns that distance into coverage and Over stacks the layers. Vehicles and button icons
 * come through Drawing instead, with a generated round box as fallback. Fixed tables tie scene
 * numbers to vehicles and action names to icons.
 */
#include "content/art/Art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Ui.h"

using host::Color;
using host::Color32;

namespace content::art {

namespace {

constexpr float kPi = 3.1415927f;

struct Named {
    std::string_view name;
    Color colour;
};

// Bright, plain colours that stay apart from each other on a small screen.
constexpr Named kPalette[] = {
    {"sky", {0.55f, 0.8f, 0.96f}},
    {"grass", {0.36f, 0.68f, 0.30f}},
    {"ground", {0.55f, 0.40f, 0.25f}},
    {"road", {0.33f, 0.33f, 0.36f}},
    {"road edge", {0.22f, 0.22f, 0.25f}},
    {"road line", {1.0f, 0.95f, 0.85f}},
    {"car", {0.90f, 0.22f, 0.20f}},
    {"window", {0.70f, 0.88f, 1.0f}},
    {"wheel", {0.12f, 0.12f, 0.14f}},
    {"hub", {0.75f, 0.75f, 0.78f}},
    {"light", {1.0f, 0.95f, 0.6f, 0.8f}},
    {"tree", {0.20f, 0.55f, 0.22f}},
    {"trunk", {0.45f, 0.3f, 0.15f}},
    {"button", {0.98f, 0.6f, 0.15f}},
    {"button dark", {0.25f, 0.2f, 0.55f}},
    {"back", {0.95f, 0.35f, 0.2f}},
    {"gas", {0.25f, 0.75f, 0.3f}},
    {"brake", {0.9f, 0.25f, 0.2f}},
    {"coin", {1.0f, 0.82f, 0.15f}},
    {"star", {1.0f, 0.85f, 0.15f}},
    {"gift", {0.85f, 0.3f, 0.75f}},
    {"passenger", {0.95f, 0.6f, 0.45f}},
    {"stop", {0.25f, 0.55f, 0.95f}},
    {"barrier", {0.95f, 0.45f, 0.1f}},
    {"water", {0.3f, 0.6f, 0.95f, 0.85f}},
    {"mud", {0.45f, 0.32f, 0.2f}},
    {"boost", {0.2f, 0.85f, 0.95f}},
    {"ramp", {0.85f, 0.6f, 0.3f}},
    {"finish", {0.95f, 0.95f, 0.95f}},
    {"panel", {0.2f, 0.2f, 0.35f, 0.85f}},
    {"text", {1, 1, 1}},
};

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Coverage of a pixel by a shape given its signed distance in pixels (negative inside).
float Cover(float d) {
    // A ramp one pixel wide across the outline: d = -0.5 gives 1, d = 0 gives 0.5 and d = 0.5
    // gives 0. Distances in -1..1 units must be divided by the pixel size first, or the edge would
    // smear over half the picture.
    return Clamp01(0.5f - d);
}

// Signed distance to a box centred on the origin with half sizes hx and hy. The box is shrunk by
// radius, measured as a sharp one and grown back, which rounds its corners, so radius must not
// exceed hx or hy. With hx = hy = 1 and radius 0.35 the point (1, 0) gives qx = 0.35 and 0.35 + 0
// - 0.35 = 0, on the outline.
float RoundBoxDistance(float px, float py, float hx, float hy, float radius) {
    float qx = std::fabs(px) - (hx - radius), qy = std::fabs(py) - (hy - radius);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Signed distance to a simple polygon's outline (negative inside), any winding.
float PolygonDistance(float px, float py, const std::vector<std::pair<float, float>>& pts) {
    // Larger than any distance within a picture, so an empty list of points counts as far outside.
    float best = 1e9f;
    bool in = false;
    std::size_t n = pts.size();
    // j trails i by one and starts at the last point, so the closing edge is measured too and
    // callers need not repeat the first point.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        auto [ax, ay] = pts[j];
        auto [bx, by] = pts[i];
        float ex = bx - ax, ey = by - ay;
        // Where the nearest point lies along the edge, 0 at a and 1 at b; the clamp keeps it on
        // the segment. Neighbouring points must differ, or this divides by zero.
        float t = Clamp01(((px - ax) * ex + (py - ay) * ey) / (ex * ex + ey * ey));
        float dx = px - (ax + t * ex), dy = py - (ay + t * ey);
        best = std::min(best, std::sqrt(dx * dx + dy * dy));
        // Counts the edges crossed by a ray to the right; an odd count means inside. Level edges
        // fail the first test, so by - ay is never zero in the division.
        if ((ay > py) != (by > py) && px < ax + (py - ay) / (by - ay) * ex) in = !in;
    }
    return in ? -best : best;
}

// Paints a texture from a colour function of the pixel centre in -1..1 units (y up) and the
// size of a pixel in those units; the function returns a colour and its coverage.
host::Texture Generate(int w, int h, const std::function<Color(float, float, float)>& f) {
    auto t = host::MakeTexture(w, h, Color32{0, 0, 0, 0});
    // The shorter side spans -1..1 and the longer one runs past it at the same scale, so circles
    // stay round: a 256 x 128 picture has a unit of 1/64 and reaches from -2 to 2 across.
    float unit = 2.0f / float(std::min(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The added 0.5 samples the middle of the pixel: 96 pixels wide, x = 0 gives about
            // -0.99 and x = 95 about 0.99.
            float u = (float(x) + 0.5f - float(w) / 2) * unit;
            float v = (float(y) + 0.5f - float(h) / 2) * unit;
            t->SetPixel(x, y, Color32(f(u, v, unit)));
        }
    t->Apply();
    return t;
}

// Lays top over under with alpha kept apart from the colour. Dividing by the resulting alpha keeps
// a soft edge over clear at its full colour instead of darkening it. White at cover 0.5 over
// opaque kEdge gives red 1 * 0.5 + 0.62 * 0.5 = 0.81.
Color Over(Color top, float cover, Color under) {
    float a = top.a * cover;
    float outA = a + under.a * (1 - a);
    // With both layers clear, mix would divide by zero.
    if (outA <= 0) return Color::clear();
    auto mix = [&](float t, float b) { return (t * a + b * under.a * (1 - a)) / outA; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), outA};
}

// The rim under the white of the box, circle and star, so a tinted one still shows a darker edge.
// IconFace multiplies its face colour by it to draw the same rim.
const Color kEdge{0.62f, 0.62f, 0.66f};
const Color kWhite = Color::white();

host::Texture RoundBox(float aspect) {
    // Tall enough that a panel stretched over half the screen keeps a crisp, smooth edge.
    int h = 128, w = std::clamp(int(std::lround(128 * aspect)), 16, 1024);
    return Generate(w, h, [w, h](float u, float v, float px) {
        float hx = float(w) / float(std::min(w, h)), hy = float(h) / float(std::min(w, h));
        // Taking one pixel off the half sizes leaves room for the soft edge, which the texture's
        // border would otherwise cut. Dividing by px gives the distance in pixels that Cover
        // expects.
        float d = RoundBoxDistance(u, v, hx - px, hy - px, 0.35f) / px;
        Color c = Over(kEdge, Cover(d), Color::clear());
        // Adding 4 moves the outline four pixels inwards, which leaves that much of the grey
        // showing as a rim.
        return Over(kWhite, Cover(d + 4), c);
    });
}

host::Texture Circle() {
    return Generate(96, 96, [](float u, float v, float px) {
        float r = std::sqrt(u * u + v * v);
        float d = (r - (1 - px)) / px;
        // The rim here is five pixels of 96. IconFace draws 10 of 192 to match, so change both
        // together.
        return Over(kWhite, Cover(d + 5), Over(kEdge, Cover(d), Color::clear()));
    });
}

host::Texture Wheel() {
    const Color tyre{0.13f, 0.13f, 0.15f}, rim{0.78f, 0.78f, 0.82f}, hub{0.45f, 0.45f, 0.5f};
    return Generate(96, 96, [=](float u, float v, float px) {
        float r = std::sqrt(u * u + v * v);
        Color c = Over(tyre, Cover((r - (1 - px)) / px), Color::clear());
        c = Over(rim, Cover((r - 0.58f) / px), c);
        // Five spokes show the wheel turning.
        float a = std::atan2(v, u);
        float spoke = std::fabs(std::remainder(a, 2 * kPi / 5)) * r;
        // The cut at 0.58 is the edge of the rim disc; without it the spokes would run on over the
        // tyre.
        c = Over(hub, Cover((spoke - 0.08f) / px) * (r < 0.58f ? 1.0f : 0.0f), c);
        return Over(hub, Cover((r - 0.2f) / px), c);
    });
}

// Ten corners 36 degrees apart, on the outer and inner radius by turns. The first is a tip
// pointing straight up, and i = 1 lies at 126 degrees on the inner radius.
std::vector<std::pair<float, float>> StarPoints(float outer, float inner) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < 10; ++i) {
        float a = kPi / 2 + float(i) * kPi / 5;
        float r = i % 2 == 0 ? outer : inner;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

// The result is in picture units, so callers divide it by px before Cover.
float StarDistance(float u, float v, float outer, float inner) {
    return PolygonDistance(u, v, StarPoints(outer, inner));
}

host::Texture Star() {
    return Generate(96, 96, [](float u, float v, float px) {
        float d = StarDistance(u, v - 0.05f, 0.98f, 0.42f) / px;
        return Over(kWhite, Cover(d + 4), Over(kEdge, Cover(d), Color::clear()));
    });
}

host::Texture Coin() {
    const Color gold{1.0f, 0.82f, 0.15f}, rim{0.85f, 0.6f, 0.05f}, shine{1.0f, 0.95f, 0.55f};
    return Generate(96, 96, [=](float u, float v, float px) {
        float r = std::sqrt(u * u + v * v);
        Color c = Over(rim, Cover((r - (1 - px)) / px), Color::clear());
        c = Over(gold, Cover((r - 0.8f) / px), c);
        return Over(shine, Cover(StarDistance(u, v - 0.03f, 0.55f, 0.24f) / px), c);
    });
}

// An arrow pointing right, turned by `quarter` quarter turns counter-clockwise.
host::Texture Arrow(int quarter) {
    return Generate(96, 96, [quarter](float u, float v, float px) {
        // Turning the sample point clockwise turns the picture counter-clockwise. With quarter = 1
        // the pixel at (0, 0.9) reads (0.9, 0), the tip, so the arrow points up.
        for (int q = 0; q < quarter; ++q) {
            float t = u;
            u = v;
            v = -t;
        }
        float head = PolygonDistance(u, v, {{0.05f, -0.85f}, {0.9f, 0}, {0.05f, 0.85f}});
        // The shaft runs to 0.1, past the back of the head at 0.05, so the two overlap and the
        // smaller distance joins them without a seam.
        float shaft = PolygonDistance(u, v, {{-0.85f, -0.3f}, {0.1f, -0.3f}, {0.1f, 0.3f}, {-0.85f, 0.3f}});
        return Over(kWhite, Cover(std::min(head, shaft) / px), Color::clear());
    });
}

// Icons for buttons, white on clear, in -1..1 units.
host::Texture Icon(std::function<float(float, float)> distance) {
    // The distance function works in -1..1 units and is scaled to pixels here. Icons made of
    // several parts return the smallest of their distances, which is the union of the parts.
    return Generate(96, 96, [distance](float u, float v, float px) {
        return Over(kWhite, Cover(distance(u, v) / px), Color::clear());
    });
}

float CircleDistance(float u, float v, float cx, float cy, float r) {
    return std::hypot(u - cx, v - cy) - r;
}

host::Texture Person() {
    return Icon([](float u, float v) {
        // The head ends at 0.15 and the body, centred on -0.45 with half height 0.4, starts at
        // -0.05, which leaves a gap between them.
        return std::min(CircleDistance(u, v, 0, 0.45f, 0.3f),
                        RoundBoxDistance(u, v + 0.45f, 0.5f, 0.4f, 0.3f));
    });
}

host::Texture Note() {
    return Icon([](float u, float v) {
        float head = CircleDistance(u, v, -0.22f, -0.5f, 0.3f);
        float stem = RoundBoxDistance(u - 0.02f, v - 0.12f, 0.07f, 0.62f, 0.02f);
        float flag = PolygonDistance(u, v, {{0.09f, 0.74f}, {0.09f, 0.42f}, {0.6f, 0.2f}, {0.6f, 0.5f}});
        return std::min({head, stem, flag});
    });
}

host::Texture Horn() {
    return Icon([](float u, float v) {
        float box = RoundBoxDistance(u + 0.55f, v, 0.22f, 0.28f, 0.05f);
        float cone = PolygonDistance(u, v, {{-0.35f, -0.28f}, {0.3f, -0.7f}, {0.3f, 0.7f}, {-0.35f, 0.28f}});
        // The absolute value turns a circle's outline into a ring, 0.14 thick and 0.6 in radius.
        // Only its part right of 0.55 is kept below; elsewhere 1.0 counts as well outside, so an
        // arc is left in front of the cone.
        float wave = std::fabs(CircleDistance(u, v, 0.2f, 0, 0.6f)) - 0.07f;
        return std::min({box, cone, u > 0.55f ? wave : 1.0f});
    });
}

host::Texture Phone() {
    return Icon([](float u, float v) {
        // A handset lying at 45 degrees: a bar with an ear and a mouth piece.
        float c = 0.7071f;
        // 0.7071 is both sine and cosine of 45 degrees, so this only turns the axes and distances
        // keep their scale. x runs to the upper right, which puts the ear there and the mouth
        // piece at the lower left.
        float x = (u + v) * c, y = (v - u) * c;
        float bar = RoundBoxDistance(x, y - 0.15f, 0.7f, 0.14f, 0.12f);
        float ear = RoundBoxDistance(x - 0.55f, y + 0.05f, 0.2f, 0.3f, 0.12f);
        float mouth = RoundBoxDistance(x + 0.55f, y + 0.05f, 0.2f, 0.3f, 0.12f);
        return std::min({bar, ear, mouth});
    });
}

} // namespace

Color Colour(std::string_view name) {
    // The table comes before the hash, so adding a name to it changes the look of whatever already
    // asks for that name.
    for (const auto& n : kPalette)
        if (n.name == name) return n.colour;
    // A steady hue from the name, bright enough to stand out from the road and the grass.
    std::uint32_t hash = 2166136261u;
    // This is the FNV-1a hash, in 32-bit arithmetic that wraps. Reading bytes as unsigned keeps a
    // name's colour the same whether or not plain char is signed.
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    float hue = float(hash % 360) / 60.0f;
    // The channel that rises or falls within the current sixth of the colour circle. A hue of 90
    // degrees is 1.5 here, so x = 0.5, case 1 gives (0.5, 1, 0) and the return lifts that to (0.6,
    // 0.95, 0.25).
    float x = 1 - std::fabs(std::fmod(hue, 2.0f) - 1);
    Color rgb;
    switch (int(hue)) {
    case 0:
        rgb = {1, x, 0};
        break;
    case 1:
        rgb = {x, 1, 0};
        break;
    case 2:
        rgb = {0, 1, x};
        break;
    case 3:
        rgb = {0, x, 1};
        break;
    case 4:
        rgb = {x, 0, 1};
        break;
    // Reached only by sixth 5, as hue stays below 6.
    default:
        rgb = {1, 0, x};
        break;
    }
    return {0.25f + 0.7f * rgb.r, 0.25f + 0.7f * rgb.g, 0.25f + 0.7f * rgb.b, 1};
}

namespace {
// Drawn once a run: the textures go with the host that drew them.
struct PictureCache {
    // Keyed by kind and aspect bucket; the bucket is 0 for kinds that ignore the aspect, so each
    // of those is stored once.
    std::map<std::pair<std::string, int>, host::Texture> made;
};
} // namespace

host::Texture Picture(std::string_view kind, float aspect) {
    auto& made = host::Host::Current().State<PictureCache>().made;
    // Rounding to quarters lets boxes of nearly the same shape share a texture: 2.1 * 4 = 8.4
    // becomes bucket 8, drawn at aspect 2. The clamp bounds the buckets to 1..32, and so the
    // number of box textures kept.
    int bucket = kind == "round box" ? int(std::lround(std::clamp(aspect, 0.125f, 8.0f) * 4)) : 0;
    auto key = std::pair{std::string(kind), bucket};
    if (auto it = made.find(key); it != made.end()) return it->second;
    host::Texture t;
    if (kind == "round box")
        t = RoundBox(float(bucket) / 4);
    else if (kind == "circle")
        t = Circle();
    else if (kind == "wheel")
        t = Wheel();
    else if (kind == "star")
        t = Star();
    else if (kind == "coin")
        t = Coin();
    else if (kind == "arrow right")
        t = Arrow(0);
    else if (kind == "arrow up")
        t = Arrow(1);
    else if (kind == "arrow left")
        t = Arrow(2);
    else if (kind == "arrow down")
        t = Arrow(3);
    else if (kind == "person")
        t = Person();
    else if (kind == "note")
        t = Note();
    else if (kind == "horn")
        t = Horn();
    else if (kind == "phone")
        t = Phone();
    else
        t = host::MakeTexture(4, 4, Color32{255, 255, 255, 255});
    // Unknown kinds are stored too, under their own name, so asking again makes no second square.
    made[key] = t;
    return t;
}

host::Sprite Shape(const std::string& name, host::Vector2 size, Color tint, host::SpriteShape shape) {
    return host::MakeSprite(name, size, tint, shape);
}

host::Sprite Pictured(const std::string& name, std::string_view kind, host::Vector2 size, Color tint) {
    // A negative, mirrored size keeps its aspect, and a zero height counts as square instead of
    // dividing by zero.
    float aspect = size.y != 0 ? std::fabs(size.x / size.y) : 1;
    return host::MakeSprite(name, size, tint, Picture(kind, aspect));
}

host::SpriteRenderer& Paint(host::SceneObject& o, const std::string& name, host::Vector2 size, Color tint,
                            int order, host::SpriteShape shape) {
    auto& r = o.AddComponent<host::SpriteRenderer>();
    r.sprite = Shape(name, size, tint, shape);
    r.sortingOrder = order;
    return r;
}

host::SpriteRenderer& PaintPicture(host::SceneObject& o, std::string_view kind, host::Vector2 size,
                                   Color tint, int order) {
    auto& r = o.AddComponent<host::SpriteRenderer>();
    r.sprite = Pictured(std::string(kind), kind, size, tint);
    r.sortingOrder = order;
    return r;
}

void Picture(host::Image& image, std::string_view kind, Color colour) {
    // The sprite stays white and the colour goes on the image, so it can change without a new
    // sprite. No aspect is passed, so a round box here is the square one whatever the image's
    // shape.
    image.sprite = host::MakeSprite(std::string(kind), {1, 1}, Color::white(), Picture(kind));
    image.color = colour;
}

host::Texture Drawing(std::string_view name, int pixelsHigh) {
    pixelsHigh = std::clamp(pixelsHigh, 8, 1024);
    host::Texture t = host::assets().LoadTexture("art/" + std::string(name), 0, pixelsHigh);
    // The fallback ignores pixelsHigh and is 256 x 128, so code that needs the size should read it
    // from the texture, as IconFace does.
    return t ? t : Picture("round box", 2);
}

host::Sprite Drawn(const std::string& name, std::string_view drawing, host::Vector2 size, Color tint,
                   int pixelsHigh) {
    return host::MakeSprite(name, size, tint, Drawing(drawing, pixelsHigh));
}

// The result refers to static tables, so it can be kept. Wheel positions are in the drawing's
// units and need OnDrawing before they can place a sprite.
const VehicleLook& Vehicle(int scene) {
    // Road cars keep their wheels near (32, 97) and (168, 97): the driven cars' wheels sit
    // there under a drawing as wide as their body.
    static const std::vector<WheelSpot> kCarWheels = {{{32, 97}, 19}, {{168, 97}, 19}};
    // Each entry starts with its scene number. Gaps are fine: 7 is not listed and gets kCar. An
    // empty wheel list, as for the boat, means there are no wheels to place.
    static const std::pair<int, VehicleLook> kVehicles[] = {
        {2, {"ambulance", {{{31, 100}, 19}, {{169, 100}, 19}}}},
        {3, {"fire_engine", {{{33, 97}, 19}, {{167, 97}, 19}}}},
        {4, {"ice_cream", {{{33, 97}, 19}, {{167, 97}, 19}}}},
        {5, {"taxi", kCarWheels}},
        {6, {"school_bus", {{{36, 97}, 19}, {{166, 97}, 19}}}},
        {8, {"police", kCarWheels}},
        {9, {"monster_truck", {{{44, 82}, 32}, {{154, 82}, 32}}}},
        {10, {"plane", {{{64, 100}, 8}, {{136, 100}, 8}}}},
        {11, {"boat", {}}},
        {12,
         {"train",
          {{{16, 98}, 9}, {{48, 98}, 9}, {{82, 98}, 9}, {{112, 98}, 9}, {{146, 98}, 10}, {{180, 98}, 10}}}},
        {19, {"tractor", {{{58, 82}, 32}, {{165, 97}, 18}}}},
        {20, {"toy_crane", {{{40, 97}, 19}, {{130, 97}, 19}}}},
        {21, {"spy_machine", {{{34, 97}, 19}, {{166, 97}, 19}}}},
        {22, {"mining_truck", {{{50, 80}, 29}, {{158, 80}, 29}}}},
        {23, {"dump_truck_red", {{{38, 97}, 19}, {{168, 97}, 19}}}},
        {24, {"minibus", kCarWheels}},
        {25, {"manipulator", {{{22, 96}, 11}, {{52, 96}, 11}, {{86, 96}, 11}, {{116, 96}, 11}}}},
        {26, {"loader", {{{38, 92}, 23}, {{122, 92}, 23}}}},
        {27, {"dump_truck_green", {{{26, 97}, 19}, {{76, 97}, 19}, {{170, 97}, 19}}}},
        {28, {"dump_truck_purple", {{{34, 94}, 23}, {{156, 94}, 23}}}},
        {29, {"crane", {{{30, 97}, 18}, {{78, 97}, 18}, {{170, 97}, 18}}}},
        {30, {"compact_tractor", {{{52, 92}, 23}, {{136, 98}, 16}}}},
    };
    static const VehicleLook kCar{"car", kCarWheels};
    for (const auto& [number, look] : kVehicles)
        if (number == scene) return look;
    return kCar;
}

// Moves the origin from the top left corner to the middle and flips y. On a sprite of 4 x 2, the
// spot (32, 97) lands at ((0.16 - 0.5) * 4, (0.5 - 0.97) * 2) = (-1.36, -0.94).
host::Vector2 OnDrawing(host::Vector2 spot, host::Vector2 size) {
    return {(spot.x / 200 - 0.5f) * size.x, (0.5f - spot.y / 100) * size.y};
}

namespace {
// Names must match exactly, capitals included. The views returned point at string literals and
// outlive the call; an empty one means no icon, which Icon and ButtonIcon test for.
std::string_view IconOf(std::string_view action) {
    static const std::pair<std::string_view, std::string_view> icons[] = {
        {"Speed", "icon_speed"},         {"Jump", "icon_jump"},         {"Call", "icon_call"},
        {"Passenger", "icon_passenger"}, {"Horn", "icon_horn"},         {"Dance", "icon_dance"},
        {"Tuning", "icon_tuning"},       {"Back", "icon_back"},         {"Close", "icon_close"},
        {"Gifts", "icon_gifts"},         {"Settings", "icon_settings"}, {"Airport", "icon_airport"},
        {"Night", "icon_night"},         {"Hospital", "icon_hospital"}, {"Siren", "icon_siren"},
        {"Catch", "icon_catch"},         {"Prison", "icon_prison"},     {"Wash", "icon_wash"},
        {"House", "icon_house"},         {"Fireman", "icon_fireman"},   {"Light", "icon_siren"}};
    for (auto& [name, drawing] : icons)
        if (name == action) return drawing;
    if (action == "Swap") return "icon_swap"; // the police swap button
    // The monster truck's bar, and its swap faces: truck 0 the purple one, 1 the jeep.
    static const std::pair<std::string_view, std::string_view> monster[] = {
        {"Nitro", "icon_nitro"},
        {"Colour", "icon_paint"},
        {"Mountains", "icon_mountain"},
        {"Monster 0", "icon_monster_truck"},
        {"Monster 1", "icon_monster_truck_2"}};
    for (auto& [name, drawing] : monster)
        if (name == action) return drawing;
    return {};
}
} // namespace

bool Icon(host::Image& image, std::string_view action) {
    std::string_view drawing = IconOf(action);
    // Leaves the image untouched, so on false the caller still has its earlier picture.
    if (drawing.empty()) return false;
    // Buttons are about a tenth of a 1080p screen high; twice that stays sharp.
    image.sprite = host::MakeSprite(std::string(drawing), {1, 1}, Color::white(), Drawing(drawing, 192));
    // Clears any colour set for an earlier picture, which would tint the icon.
    image.color = Color::white();
    return true;
}

void ButtonIcon(host::SceneObject& button, std::string_view action) {
    // Tested before the child is created, so an unknown action adds no empty object to the button.
    if (IconOf(action).empty()) return;
    host::SceneObject& o = host::SceneObject::Create("Icon", &button.transform());
    auto& rect = o.AddComponent<host::RectTransform>();
    // The icon fills the middle 0.78 - 0.22 = 0.56 of the button each way and follows its size.
    // IconFace uses the same 0.56, so keep them equal.
    rect.anchorMin = {0.22f, 0.22f};
    rect.anchorMax = {0.78f, 0.78f};
    rect.sizeDelta = {0, 0};
    auto& image = o.AddComponent<host::Image>();
    Icon(image, action);
    image.raycastTarget = false; // presses go to the button under it
}

host::Sprite IconFace(std::string_view action, Color face) {
    // Drawn like a button's "circle" face at twice its size, with the icon over the middle
    // as ButtonIcon places it.
    const int size = 192, rim = 10;
    // 192 * 0.56 = 107.52, so the icon is asked for at 108 pixels high. There is no early return
    // for an unknown action here, so pass one that IconOf lists.
    host::Texture icon = Drawing(IconOf(action), int(std::lround(size * 0.56f)));
    Color edge = face * kEdge;
    host::Texture t = Generate(size, size, [&](float u, float v, float px) {
        float d = (std::sqrt(u * u + v * v) - (1 - px)) / px;
        Color c = Over(face, Cover(d + float(rim)), Over(edge, Cover(d), Color::clear()));
        // Recovers the pixel column: (u + 1) / px is x + 0.5, and its floor is x. An icon 108 wide
        // starts at (192 - 108) / 2 = 42, so columns 42 to 149 read it one to one.
        int x = int(std::floor((u + 1) / px)) - (size - icon->width()) / 2;
        int y = int(std::floor((v + 1) / px)) - (size - icon->height()) / 2;
        if (x < 0 || y < 0 || x >= icon->width() || y >= icon->height()) return c;
        // Only the icon's alpha is read; its own colours give way to white.
        return Over(kWhite, float(icon->GetPixel(x, y).a) / 255, c);
    });
    return host::MakeSprite(std::string(action), {1, 1}, Color::white(), t);
}

host::SceneObject& ScreenCanvas(const std::string& name, int order, float referenceHeight) {
    host::SceneObject& object = host::SceneObject::Create(name);
    auto& canvas = object.AddComponent<host::Canvas>();
    canvas.sortingOrder = order;
    object.AddComponent<CanvasScaler>().referenceHeight = referenceHeight;
    // Set here because referenceHeight is assigned only after AddComponent returns, so a scaler
    // that had already run would have used its default of 360. A screen 720 high with a reference
    // of 1080 gives 0.667. The reference must not be zero.
    canvas.scaleFactor = float(host::Screen::height()) / referenceHeight;
    // Comes after the scale is set, so that the fit works with the final factor.
    canvas.Fit();
    return object;
}

// Runs again on each frame, so a change of the screen's height is picked up by the next one.
// Without a canvas it does nothing, and a reference of zero or less gives a scale of 1.
void CanvasScaler::Apply() {
    if (auto* canvas = object().GetComponent<host::Canvas>())
        canvas->scaleFactor = referenceHeight > 0 ? float(host::Screen::height()) / referenceHeight : 1;
}

} // namespace content::art
