#include "content/gifts/GiftsContent.h"

#include "content/Builders.h"
#include "content/art/Art.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"

using namespace host;

namespace content {

void BuildGiftFigure(SceneObject& root, const std::string& name) {
    SceneObject& bg = Child(root, "BGbone");
    art::PaintPicture(bg, "star", {5, 5}, art::Colour("coin"), 99);
    art::PaintPicture(root, "round box", {2.6f, 2.6f}, art::Colour("gift " + name), 100);
    SceneObject& face = Child(root, "Face", {0, 0.3f, 0});
    art::PaintPicture(face, "circle", {1.2f, 1.2f}, Color(1, 1, 1), 101);
}

void InstallGifts(Host& host) {
    auto text = host.assets().LoadText("Gifts/names");
    if (!text) return;
    std::string::size_type from = 0;
    while (from <= text->size()) {
        auto comma = text->find(',', from);
        std::string name = text->substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        if (!name.empty())
            host.assets().RegisterTemplate("Gifts/" + name,
                                           [name](SceneObject& root) { BuildGiftFigure(root, name); });
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
}

} // namespace content
