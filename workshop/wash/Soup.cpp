#include "workshop/wash/Soup.h"

FakeObject::FakeObject(host::SpriteRenderer& spriteRenderer, host::Transform& transform)
    : spriteRenderer(spriteRenderer), transform(transform), gameObject(transform.object()) {}

Soup::Soup(host::Transform& instument, host::Transform&, host::Transform&, host::Component& mono,
           Action doneAction, host::Transform& car, host::Transform& icon, HowToPlay* howToPlay,
           std::vector<host::AudioClip>, GameSoundController* gameSoundController)
    : Instrument(mono, instument, car, icon, std::move(doneAction), howToPlay, gameSoundController) {
    washingIntrument = WashingIntrument::Sponge;
}

void Soup::Hide() {
    Instrument::Hide();
}
void Soup::ForceHide() {}
void Soup::Show() {
    Instrument::Show();
}
void Soup::HowToPlayInit() {}
void Soup::Start() {
    Instrument::Start();
}
void Soup::Update() {
    Drug(false);
    Instrument::Update();
}
