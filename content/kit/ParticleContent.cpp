/*
 * Registers the templates for confetti, sparkles and fireworks, and builds the effects and scene
 * objects that use them. The confetti and sparkle effects are kept in the host's state: the first
 * request builds one, and later requests hand out the same shared pointer. Each effect refers to a
 * renderer on its template, which ties it to the registration it was built from. For that reason
 * registering the templates again also drops both effects. The party celebration is different: it
 * is built anew as two child objects for each group it is given.
 */
#include "content/kit/ParticleContent.h"

#include <string>

#include "content/art/Art.h"
#include "kit/celebration/Fireworks.h"
#include "kit/particles/Particle.h"
#include "kit/particles/ParticleEfectBase.h"
#include "kit/particles/ParticleSpawner.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

using namespace host;

namespace content {

namespace {
constexpr const char* kConfetti = "Particles/Confetti";
constexpr const char* kSparkle = "Particles/Sparkle";
constexpr const char* kFirework = "Particles/Firework";

// The shared effects of a run, made on first use and gone with the host.
struct SharedEffects {
    std::shared_ptr<SalutParticleEffect> salut;
    std::shared_ptr<ParticleEffect> coinAdd;
};

// Leaves the sprite unset, since the pictures are listed in the effects. Both kinds of piece share
// the "Prize" layer, where sparkles at 20 draw over confetti at 12.
void BuildPiece(SceneObject& root, int sortingOrder) {
    auto& sr = root.AddComponent<SpriteRenderer>();
    sr.sortingLayerName = "Prize";
    sr.sortingOrder = sortingOrder;
}

// The result points at the renderer on the template itself, not on a copy, and is empty when the
// template can't be loaded.
Ref<SpriteRenderer> Piece(const char* path) {
    Host& host = Host::Current();
    if (!host.assets().HasTemplate(path)) InstallParticles(host);
    SceneObject* root = host.assets().LoadTemplate(path);
    return root ? Ref<SpriteRenderer>(root->GetComponent<SpriteRenderer>()) : Ref<SpriteRenderer>();
}

// Keep at least five entries: the confetti picks by index modulo 5 and the party stars read
// indices 0 to 4 directly.
const Color kConfettiColours[] = {{0.95f, 0.26f, 0.21f},
                                  {1, 0.76f, 0.03f},
                                  {0.3f, 0.69f, 0.31f},
                                  {0.13f, 0.59f, 0.95f},
                                  {0.61f, 0.15f, 0.69f}};
} // namespace

void InstallParticles(Host& host) {
    host.assets().RegisterTemplate(kConfetti, [](SceneObject& root) { BuildPiece(root, 12); });
    host.assets().RegisterTemplate(kSparkle, [](SceneObject& root) { BuildPiece(root, 20); });
    host.assets().RegisterTemplate(kFirework, [](SceneObject& root) {
        // One burst flying out round, fading as it falls apart.
        auto& burst = root.AddComponent<ParticleSystem>();
        burst.burstCount = 48;
        // With no steady rate, the burst is the sole source of pieces.
        burst.rateOverTime = 0;
        burst.duration = 0.1f;
        burst.startSpeed = 4;
        burst.startLifetime = 1.2f;
        burst.startSize = 0.45f;
        burst.sizeOverLifetime = 0.4f;
        burst.colorOverLifetime = Color{1, 1, 1, 0};
        burst.sortingOrder = 14;
    });
    // Effects built before this call refer to the earlier templates, so they are let go and the
    // next request builds new ones. A spawner that already holds an old effect keeps it alive and
    // goes on using it.
    auto& effects = host.State<SharedEffects>();
    effects.salut.reset();
    effects.coinAdd.reset();
}

namespace particles {

std::shared_ptr<ParticleEfectBase> Salut() {
    auto& salut = Host::Current().State<SharedEffects>().salut;
    // An effect whose template reference is empty is replaced as well, not only one that was never
    // made.
    if (!salut || !salut->template_) {
        salut = std::make_shared<SalutParticleEffect>();
        salut->template_ = Piece(kConfetti);
        // Ten sprites over five colours use each colour twice: Confetti_2 and Confetti_7 both take
        // the third.
        for (int i = 0; i < 10; ++i)
            salut->partcleSprites.push_back(
                MakeSprite("Confetti_" + std::to_string(i), {0.3f, 0.18f}, kConfettiColours[i % 5]));
        salut->duration = 5; // the confetti's fall; no per-particle countdowns lengthen it
    }
    return salut;
}

std::shared_ptr<ParticleEfectBase> CoinAdd() {
    auto& coinAdd = Host::Current().State<SharedEffects>().coinAdd;
    if (!coinAdd || !coinAdd->template_) {
        coinAdd = std::make_shared<ParticleEffect>();
        coinAdd->template_ = Piece(kSparkle);
        coinAdd->partcleSprites = {MakeSprite("Sparkle_0", {0.25f, 0.25f}, Color::yellow()),
                                   MakeSprite("Sparkle_1", {0.2f, 0.2f}, Color::white())};
        coinAdd->speed = 4;
        // No per-particle countdowns: on the effect's one shared clock they would cut the play short.
        coinAdd->lifeTime = 0;
        coinAdd->duration = 0.8f;
        coinAdd->count = 8;
        coinAdd->coneRadius = 180;
        coinAdd->rotationAroundZ = 180;
        coinAdd->startScale = {0.6f, 0.6f, 1};
    }
    return coinAdd;
}

// The entries hold the run's shared effects, not copies, so a setting changed through one spawner
// changes for the others too.
ParticleSpawner& AddParticleSpawner(SceneObject& owner) {
    auto& spawner = owner.AddComponent<ParticleSpawner>();
    spawner.particleAddons.push_back({"Salut", Salut(), ParticleType::Salut});
    spawner.particleAddons.push_back({"CoinAdd", CoinAdd(), ParticleType::ParticleObject});
    return spawner;
}

void AddPartyCelebration(SceneObject& group) {
    Host& host = Host::Current();
    // Registering here also drops the shared confetti and sparkle effects, so a later request for
    // them gets new objects.
    if (!host.assets().HasTemplate(kFirework)) InstallParticles(host);
    SceneObject& fireworks = SceneObject::Create("Fireworks", &group.transform());
    fireworks.transform().SetLocalPosition({0, 3.5f, 0}); // in the sky over the dancers' heads
    auto& salut = fireworks.AddComponent<SalutControler>();
    // Without a loadable template the prefab stays unset, while the colours and range are still
    // filled in.
    if (SceneObject* t = host.assets().LoadTemplate(kFirework))
        salut.salutPrefab = t->GetComponent<ParticleSystem>();
    salut.colors.assign(std::begin(kConfettiColours), std::end(kConfettiColours));
    salut.postionRange = {5, 1};
    // Only this child is switched off; the group's own state is left as it was.
    fireworks.SetActive(false);

    SceneObject& stars = SceneObject::Create("PartyStars", &group.transform());
    auto& rising = stars.AddComponent<::Particle>();
    for (int i = 0; i < 5; ++i)
        rising.sprites.push_back(content::art::Pictured("party star " + std::to_string(i), "star",
                                                        {0.3f, 0.3f}, kConfettiColours[i]));
    rising.Objcount = 3;
    rising.sort = 13;
    stars.SetActive(false);
}

} // namespace particles
} // namespace content
