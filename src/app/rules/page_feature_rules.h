// The page features (banner, counter, three extra features) without a
// window: the check of a feature's versions, the fixed image banner's
// questions and code, and the one edit that takes the features over.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/tour.h"

namespace roamlet {

class Messenger;
struct Session;

// The most characters of a feature's code.
inline constexpr int FeatureCodeLimit = 8000;
// The feature that goes on the home page only (no pages of its own).
inline constexpr int CounterFeature = 1;

// A feature must be in the web version, the CD-ROM version or both: warns
// and returns false when `distribution` has neither bit.
bool CheckFeatureDistribution(Messenger& ui, int distribution);

// The code of a banner showing `image` and leading to `link`, in a window
// of its own when `newWindow`.
std::string FixedBannerCode(std::string_view image, std::string_view link, bool newWindow);

// The answers offered again when the fixed banner is asked for.
struct FixedBannerAnswers {
    std::string Image;
    std::string Link;
};

// Asks for the banner picture's web address, the address it leads to and
// whether a window of its own opens; an address the check refuses is
// asked for again. The banner's code, or nullopt when an answer was empty
// or cancelled.
std::optional<std::string> AskFixedBanner(Messenger& ui, FixedBannerAnswers& answers);

// Takes the edited features over as one step, "Banners and counters".
// False when they equal the tour's (nothing is recorded).
bool ApplyPageFeatures(Session& session, const std::array<ExtraFeature, 5>& features);

}  // namespace roamlet
