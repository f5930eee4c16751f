// The texts of the about box.
#pragma once

#include <string>

namespace roamlet {

// "Version " and the major, minor and revision parts ("Version 2.0.9").
std::string AboutVersionText();
// What the program is and does, in a few sentences.
std::string AboutInformationText();

}  // namespace roamlet
