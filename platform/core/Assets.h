#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Texture.h"
#include "platform/storage/TextAssets.h"

namespace host {

class SceneObject;

using TemplateBuilder = std::function<void(SceneObject& root)>;

// An asynchronous template load: done in a later frame, polled or awaited.
class AssetRequest {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    SceneObject* asset() const { return asset_.get(); }
    void OnCompleted(std::function<void(AssetRequest&)> handler);

private:
    friend class AssetStore;
    std::string path_;
    long long requestedFrame_ = 0;
    bool done_ = false;
    Ref<SceneObject> asset_;
    std::vector<std::function<void(AssetRequest&)>> completed_;
};

// Templates by path (built once by their registered builder, then copied with Instantiate),
// text assets and pictures by path (files under the asset folder).
class AssetStore {
public:
    explicit AssetStore(std::filesystem::path textRoot);
    ~AssetStore();

    void RegisterTemplate(const std::string& path, TemplateBuilder builder);
    bool HasTemplate(const std::string& path) const;
    // The template's root (inert: it runs no steps), or none with a log line.
    SceneObject* LoadTemplate(const std::string& path);
    std::shared_ptr<AssetRequest> LoadTemplateAsync(const std::string& path);

    std::optional<std::string> LoadText(const std::string& path) const { return text_.Load(path); }
    const TextAssets& text() const { return text_; }

    // A picture by path ("art/taxi" finds art/taxi.svg or art/taxi.png): an SVG drawn at
    // `width` x `height` pixels (0 for one keeps its proportions), a PNG at its own size. Kept
    // by (path, size) while something else holds it (see SceneUnloaded); none, with a log line,
    // when missing, broken or refused.
    Texture LoadTexture(const std::string& path, int width = 0, int height = 0);
    // Lets go of every picture that nothing but this store holds; asked for again, it is
    // decoded anew. Templates keep theirs.
    void ReleaseUnusedTextures();
    // A scene is unloading: its objects go at the end of the frame, and the pictures only they
    // held go in the next frame's Process.
    void SceneUnloaded();

    void Process(); // finishes asynchronous loads, once a frame

private:
    struct Entry {
        TemplateBuilder builder;
        Ref<SceneObject> built;
    };
    std::map<std::string, Entry> templates_;
    TextAssets text_;
    std::map<std::tuple<std::string, int, int>, Texture> textures_; // a failed load is kept as none
    std::vector<std::shared_ptr<AssetRequest>> pending_;
    long long releaseAfterFrame_ = -1; // none asked for
};

} // namespace host
