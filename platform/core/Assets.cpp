/*
 * Hands out templates and pictures by path and keeps what it made, so a second request gets the
 * same object or texture. A template is built on its first load, and asynchronous requests wait in
 * a queue that ends in that same load. Process, run once a frame, first drops pictures left over
 * from an unloaded scene, then completes the requests of earlier frames and calls their handlers.
 */
#include "platform/core/Assets.h"

#include <algorithm>
#include <set>

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/render/Images.h"

namespace host {

// A handler added after completion runs at once, inside this call; an earlier one waits for
// Process. An empty handler is dropped.
void AssetRequest::OnCompleted(std::function<void(AssetRequest&)> handler) {
    if (!handler) return;
    if (done_)
        handler(*this);
    else
        completed_.push_back(std::move(handler));
}

AssetStore::AssetStore(std::filesystem::path textRoot) : text_(std::move(textRoot)) {}

AssetStore::~AssetStore() = default;

void AssetStore::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
    auto& e = templates_[path];
    e.builder = std::move(builder);
    // Forgets the root made by an earlier builder, so the next load runs the new one.
    e.built = nullptr;
}

bool AssetStore::HasTemplate(const std::string& path) const {
    return templates_.count(path) != 0;
}

SceneObject* AssetStore::LoadTemplate(const std::string& path) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        Log::Warning("template not found: " + path);
        return nullptr;
    }
    Entry& e = it->second;
    if (auto* built = e.built.get()) return built;
    Host& h = Host::Current();
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    SceneObject& root = h.NewObject(name, nullptr, &h.scenes().Templates());
    // Parentless objects the builder makes go to the template scene too. The pop comes after the
    // catch, so a failed build leaves the stack balanced.
    h.creationScenes_.push_back(&h.scenes().Templates());
    try {
        if (e.builder) e.builder(root);
    } catch (const std::exception& ex) {
        Log::Error("template " + path + " failed to build: " + ex.what());
    }
    h.creationScenes_.pop_back();
    // Kept even after a failed build: later loads return the same partial root and do not run the
    // builder again.
    e.built = root;
    return &root;
}

std::shared_ptr<AssetRequest> AssetStore::LoadTemplateAsync(const std::string& path) {
    auto req = std::make_shared<AssetRequest>();
    req->path_ = path;
    req->requestedFrame_ = Host::Current().clock().frame;
    pending_.push_back(req);
    return req;
}

Texture AssetStore::LoadTexture(const std::string& path, int width, int height) {
    // Negative sizes count as 0, so (-5, 0) and (0, 0) share one entry.
    auto key = std::tuple{path, std::max(0, width), std::max(0, height)};
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    std::filesystem::path file = text_.Resolve(path, {".svg", ".png"});
    Texture t;
    if (file.empty()) {
        Log::Warning("picture not found: " + path);
    } else if (file.extension() != ".svg") {
        // A raster picture has one size: every size asked for shares it.
        auto own = std::tuple{path, 0, 0};
        auto it = textures_.find(own);
        t = it != textures_.end() ? it->second : (textures_[own] = LoadImageFile(file));
    } else {
        t = LoadImageFile(file, std::get<1>(key), std::get<2>(key));
    }
    textures_[key] = t;
    return t;
}

void AssetStore::ReleaseUnusedTextures() {
    // A raster picture sits under several sizes: it is unused when the store's own entries are
    // all that hold it. Decided for all before any goes. Failed loads stay, so a missing file
    // is reported once.
    std::map<const TextureData*, long> ownEntries;
    // A raster asked for at 0x0 and at 64x64 has two entries here; a use count of 2 then means
    // nobody else holds it, 3 that someone does.
    for (const auto& [key, t] : textures_)
        if (t) ++ownEntries[t.get()];
    std::set<const TextureData*> unused;
    for (const auto& [key, t] : textures_)
        if (t && t.use_count() == ownEntries[t.get()]) unused.insert(t.get());
    std::erase_if(textures_, [&](const auto& e) { return unused.contains(e.second.get()); });
}

void AssetStore::SceneUnloaded() {
    // Outside a frame, the objects go at the end of the next one.
    Host& h = Host::Current();
    // Called within frame 10 this gives 10, and Process releases in frame 11; called between
    // frames 10 and 11 it gives 11, and the release waits for frame 12.
    long long frame = h.clock().frame + (h.inFrame_ ? 0 : 1);
    releaseAfterFrame_ = std::max(releaseAfterFrame_, frame);
}

void AssetStore::Process() {
    long long frame = Host::Current().clock().frame;
    if (releaseAfterFrame_ >= 0 && frame > releaseAfterFrame_) {
        releaseAfterFrame_ = -1;
        ReleaseUnusedTextures();
    }
    if (pending_.empty()) return;
    // A copy, because builders and handlers may request more loads and so grow pending_ during the
    // loop.
    auto batch = pending_;
    for (auto& r : batch) {
        if (r->done_ || frame <= r->requestedFrame_) continue;
        r->asset_ = LoadTemplate(r->path_);
        // Set before the handlers run, so a handler that adds another one to this request has it
        // called at once.
        r->done_ = true;
        auto handlers = std::move(r->completed_);
        for (auto& fn : handlers)
            fn(*r);
    }
    std::erase_if(pending_, [](auto& r) { return r->done_; });
}

} // namespace host
