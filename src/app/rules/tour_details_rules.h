// The tour details without a window: the checks of the boxes as they are
// left, the tour's name as the details are taken over, and the one edit
// that takes them over.
#pragma once

#include <string>
#include <string_view>

#include "model/tour.h"

namespace roamlet {

struct Session;

// The characters the tour's, area's and author's names may not hold.
inline constexpr std::string_view DetailsNameCharacters = "\"<>|";
// The characters the keywords may not hold.
inline constexpr std::string_view KeywordCharacters = "\"<>|:";

// Keywords: semicolons become commas, then the text rules.
bool CheckTourKeywords(Session& session, std::string& keywords);

// The author's home page (`email` false) or e-mail address, when not empty:
// the text rules, then the reference check, which may ask whether an odd
// address is to be used anyway. The address comes back tidied.
bool CheckAuthorAddress(Session& session, std::string& address, bool email);

// The language of the pages: trimmed, it must be a language tag (see
// IsLanguageTag); any other text is refused with a message.
bool CheckPageLanguage(Session& session, std::string& language);
// The message that refuses it.
std::string PageLanguageRefusal();

// The tour's name as the details are taken over: an empty name is refused
// ("You must enter a name for your virtual tour."), any other must pass
// CheckItemName, which may tidy it.
bool CheckTourName(Session& session, std::string& name);

// The tour details fields of `from` put into `to`; the other settings of
// `to` stay.
void CopyTourDetails(const TourSettings& from, TourSettings& to);

// Takes the edited details over as one step, "Tour details". False when
// they equal the tour's (nothing is recorded).
bool ApplyTourDetails(Session& session, const TourSettings& edited);

}  // namespace roamlet
