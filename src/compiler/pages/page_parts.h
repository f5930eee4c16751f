// Pieces shared by several page writers: location lists, navigation texts,
// business links and contact rows, the business category tables and the
// small text helpers of the pages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "compiler/html_writer.h"
#include "compiler/page_frame.h"
#include "model/tour.h"

namespace roamlet {

class Compiler;

// The links to a level's locations that have at least one scene, in name
// order: a plain list of names, or (detailed) each location with a line per
// scene. Empty when the level has no such location.
std::string LevelLocationList(Compiler& c, int level, bool detailed);

// The distance between two locations for a navigation text, with "&nbsp;"
// for spaces; empty when distances are off, the locations lie on different
// levels, or the distance rounds to nothing.
std::string DistanceText(const Tour& tour, int from, int to);

// The name with its first word in lower case when that word is an article
// or a possessive ("The Old Harbour" -> "the Old Harbour").
Text LowerLeadingArticle(std::string_view name);

// "north" .. "northwest".
std::string LowerDirectionName(int facing);

// A picture to write: its source, the name it is copied under and its
// alternative text; no size limits, map or link.
ImageSpec PictureSpec(Text source, std::string baseName, Text alt);

// The alternative text of an illustration shown with `caption` (HTML) on
// the page of the item named `name`: the caption on classic pages; on pages
// for phones, which must not repeat the caption, none beside a caption and
// the item's name without one.
Text IllustrationAlt(const Compiler& c, const std::string& caption, const Text& name);

// A page for the frame without sound or extra small print.
PageContent FramePage(std::string key, Text pageName, std::string body, int listingLevel, Text description = {},
                      Text keywords = {});

// The photograph of scene `facing` of location n, with the name it is
// copied under ("Photo3ne") and its alternative text
// ("Market square (facing north)").
ImageSpec ScenePhotoSpec(const TourLocation& location, int n, int facing);

// What the frame needs of a page of location n: key, name, listing level,
// description, keywords and sound.
PageContent LocationPageContent(const TourLocation& location, std::string key);

// Where a link to a business goes: its own page (unless hidden), its home
// page (window "_top") or, unless noListFallback, its category's list page
// when the compile writes that. Empty when none applies.
struct WebAddress {
    std::string Address;
    std::string Window;
};
WebAddress BusinessLink(Compiler& c, int business, bool noListFallback);

// One row of a business's contact table; empty when value is empty.
std::string ContactRow(Compiler& c, std::string_view label, std::string_view value, std::string_view link);

// What every page of a location shows, converted once per run:
// The paragraph "<location> is home to..." with links to the businesses at
// the location that have an address to link to; empty when there are none.
const std::string& BusinessesAtLocation(Compiler& c, int location);
// The location's name for inside a sentence, as HTML ("the Old Harbour").
const std::string& LocationNameInText(Compiler& c, int location);
// Appends the location's description as TextToHtml(description, 0, pageFile)
// gives it.
void AppendLocationDescription(Compiler& c, std::string& out, int location, std::string_view pageFile);

// The business categories 0..6.
std::string CategoryPageName(int category);   // "Places to stay" ..
std::string CategoryPhrase(int category);     // "accommodation" ..
std::string CategoryKeywords(int category);

// The people credited for pictures, each once (names compared without
// regard to case), as links to their home pages.
class CreditList {
public:
    void Add(Compiler& c, const Text& name, const Text& homePage);
    bool Empty() const { return entries_.empty(); }
    // "a", "a and b", "a, b and c".
    std::string Sentence() const;

private:
    std::vector<std::string> entries_;
    std::vector<std::string> seen_;   // lower-case names
};

// "Photograph by <name>." or "Picture by <name>."; empty without a name.
std::string PictureCredit(Compiler& c, std::string_view lead, const Text& name, const Text& homePage);

// Listing level of an item's own page: 0 when its keywords hide it, else 2.
int ItemListingLevel(std::string_view keywords);

// The file name of the page whose key is a kind word and a number
// ("Info" 3, "BList" 2, "Business" 7).
std::string PageFileOf(const Compiler& c, std::string_view kind, int number);

// The indent put before list entries when the code is widely spaced.
std::string_view EntryIndent(const Compiler& c);

}  // namespace roamlet
