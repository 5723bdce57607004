#pragma once
#include <string>

namespace host {
class Host;
class SceneObject;
class RichText;
} // namespace host

namespace content {

// Registers the language menu template.
void InstallLocalisation(host::Host& host);

namespace localisation {

constexpr const char* kLanguageMenu = "Localisation/LanguageMenu";

// The language manager, the table loader and the group sizer on one object kept across
// scene changes; made by the first scene.
host::SceneObject& CreateLocalisation();
// Makes a text show in the current language, sized with its group when one is named.
void Localise(host::RichText& text, const std::string& group = "");

} // namespace localisation
} // namespace content
