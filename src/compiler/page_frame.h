// The frame around every page: the comment, the head with its meta tags,
// style sheet and features, the logo or title, the heading, the menus, the
// small print and the preview notice. WritePageFrame writes the page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "compiler/compiler.h"

namespace roamlet {

// Positions of banners, counters and extra features.
enum FeaturePosition : int {
    FeatureTop = 0, FeatureBottom = 1, FeatureHead = 2, FeatureUnderTitle = 3,
    FeatureAboveMenu = 4, FeatureAboveSmallPrint = 5
};

// What a page writer hands to the frame.
struct PageContent {
    std::string Key;             // page key ("Index", "Location3ne", "Info2")
    Text PageName;               // heading and title; the name page lists refer to
    std::string Body;            // the page's own HTML
    int ListingLevel = 2;        // 0 intro and terms, 1 home page, 2 and 3 others
    Text Description;            // Description meta tag
    Text PageKeywords;           // comma-separated
    Text Sound;                  // background sound reference, may be empty
    int Repeats = 0;
    std::string ExtraSmallPrint; // HTML put into the small print after the date
};

// Builds and writes the page. False only when the run is to stop
// (cancelled); a page abandoned after an error still returns true.
bool WritePageFrame(Compiler& c, PageContent page);

std::string FeaturesAt(Compiler& c, int position, const std::string& pageName);
// The candidates (comma-separated) longer than one character that occur in
// the text, each once, compared without regard to case.
std::string SelectKeywords(std::string_view candidates, std::string_view text);
// The same over a text given as consecutive parts, some of them shared by
// many pages (their lower-case form and earlier answers are reused).
struct KeywordText {
    std::string_view Text;
    SharedPageText* Shared = nullptr;   // when set, Text is Shared->Text
};
std::string SelectKeywords(std::string_view candidates, const std::vector<KeywordText>& text);

}  // namespace roamlet
