// The style rules that every page for phones carries besides the rules of
// its text styles: colours of the page and its links, pictures that shrink
// to the screen, the clickable maps, the scene's navigation around its
// photograph, the panorama, and larger text and single columns on small
// screens.
#pragma once

#include <string>

namespace roamlet {

class Compiler;

// Made once per run (after the text styles); each rule on its own line.
std::string PhoneStyleRules(const Compiler& c);

// The class names of the seven text styles ("main", "ttl", ...).
const char* TextStyleClass(int style);

// Screens up to this width (in CSS pixels) get the small-screen rules.
inline constexpr int kSmallScreenWidth = 640;

}  // namespace roamlet
