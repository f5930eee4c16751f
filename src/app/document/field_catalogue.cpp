// The table of every field the author edits, and what reads it: limits,
// values, panel places, scopes and the Tour Manager's empty sections.
//
// Adding a field: one row below, in its area's block (text fields first, in
// the order find and replace walk them). Its panel place puts it in the
// property panel; its kind gives its checks and, unless it has its own, its
// limit; its step names the change.
#include "app/document/field_catalogue.h"

#include <algorithm>
#include <array>

#include "app/rules/panel_rules.h"
#include "model/item_keys.h"
#include "model/new_items.h"
#include "model/values.h"
#include "tourfile/tour_fields.h"

namespace roamlet {

namespace {

using A = FieldArea;
using B = PanelBox;
using K = FieldKind;
using N = NodeKind;

// A section of the panel or of an editor: a node without its item's number.
constexpr TourNode Part(NodeKind kind, int part = 0) { return {kind, part, 0}; }

// Each accessor macro builds a lambda that takes the tour, an item number and an entry index and
// returns a FieldSlot pointing into the tour. This one ignores both numbers and points at one
// member of the settings, so every FieldId of such a row reaches the same place.
#define ROAMLET_SETTING(member) [](Tour& t, int, int) -> FieldSlot { return &t.Settings.member; }
// For a settings member that is an array, the entry index picks the element, as with the four
// Transport texts or the four button pictures. The item number is ignored.
#define ROAMLET_SETTINGS(member) \
    [](Tour& t, int, int i) -> FieldSlot { return &t.Settings.member[static_cast<size_t>(i)]; }
// The entry index picks one of the settings' Features and then the member inside it. Feature rows
// are KeyIndexed, so ForEachPanelField takes that index from the Feature node's number.
#define ROAMLET_FEATURE(member) \
    [](Tour& t, int, int i) -> FieldSlot { return &t.Settings.Features[static_cast<size_t>(i)].member; }
// The item number goes to the tour's accessor for that kind and the entry index is ignored.
// ProbeTour calls these with number 1 on collections holding one item.
#define ROAMLET_ITEM(Item, member) [](Tour& t, int n, int) -> FieldSlot { return &t.Item(n).member; }
// The number picks the location and the entry index picks one of its scenes through at(), which
// throws std::out_of_range past the end of Scenes. ForEachPanelField only passes indexes 0 to 7.
#define ROAMLET_SCENE(member) \
    [](Tour& t, int n, int i) -> FieldSlot { return &t.Location(n).Scenes.at(static_cast<size_t>(i)).member; }

// One name per entry of the Transport row, whose Count is 4; entry i of that row is Transport[i].
constexpr const char* kTransport[] = {"road", "rail", "sea", "air"};
// Names for the four ButtonPicture entries, in index order.
constexpr const char* kButtons[] = {"Left button", "Right button", "Forward button", "Back button"};
// Names for the five entries of the feature HTML code row. The feature position row also has Count
// 5 but carries no names.
constexpr const char* kFeatures[] = {"Banner", "Counter", "Extra feature 1", "Extra feature 2", "Extra feature 3"};

// The business type choices, separated by '|'. That row has no Offset, so FieldChoice gives the
// stored number itself as the position in this list.
constexpr const char* kBusinessTypes =
    "places to stay|places to eat|things to do|shopping|entertainment|getting around|local services";
// Eight orientations in steps of an eighth of a turn, for each level's MapOrientation, the value
// DistanceChoice carries as Orientation.
constexpr const char* kOrientations =
    "north at the top|north-east at the top|east at the top|south-east at the top|south at the top|"
    "south-west at the top|west at the top|north-west at the top";
// Shared by the width and height unit lists. The leading '|' makes the first entry empty, so
// choice 0 shows no unit.
constexpr const char* kUnits = "|m|ft|yds|km|mi|n mi";

// A row of the tour's settings, or of an item.
FieldRow Setting(FieldRow row) {
    // Both are set here over whatever the row's initializer gave, so a settings row cannot choose
    // another scope and FieldEditScope always gives it the settings scope.
    row.Area = A::Settings;
    row.Scope = FieldScope::Settings;
    return row;
}
// Only the area is stamped and the scope stays as the initializer wrote it. This is how the
// location, information page and business names keep FieldScope::Everything.
FieldRow Item(FieldArea area, FieldRow row) {
    row.Area = area;
    return row;
}

// Sorted by area; within an area, the text fields first in the order find
// and replace walk them.
const FieldRow kFields[] = {
    // ---- the tour's own texts and settings
    Setting({.Kind = K::Name, .At = ROAMLET_SETTING(TourName), .Section = Part(N::DetailsPart), .Place = "Name of tour",
             .Panel = {Part(N::DetailsPart), B::Row, 0, "Tour title"}, .AlsoPanel = {Part(N::Tour), B::Row, 0, "Title"},
             .Renames = true}),
    Setting({.Kind = K::File, .At = ROAMLET_SETTING(TourLogo), .Section = Part(N::DetailsPart), .Place = "Tour logo"}),
    Setting({.Kind = K::Text, .At = ROAMLET_SETTING(Catchphrase), .Section = Part(N::DetailsPart),
             .Place = "Catchphrase describing tour", .Step = "Edit catchphrase",
             .Panel = {Part(N::DetailsPart), B::Row, 2, "Catchphrase"}}),
    Setting({.Kind = K::Keywords, .At = ROAMLET_SETTING(TourKeywords), .Section = Part(N::DetailsPart),
             .Place = "Keywords describing tour", .Step = "Edit keywords",
             .Panel = {Part(N::DetailsPart), B::Row, 3, "Keywords"}}),
    Setting({.Kind = K::Text, .At = ROAMLET_SETTING(TourDescription), .Section = Part(N::DetailsPart, 1),
             .Place = "Tour description", .Step = "Edit description for home page",
             .Panel = {Part(N::DetailsPart, 1), B::Large, 0, "Description for home page"}, .FillsSection = true}),
    Setting({.Kind = K::Name, .At = ROAMLET_SETTING(AuthorName), .Section = Part(N::DetailsPart, 2),
             .Place = "Name of tour author", .Step = "Edit author name",
             .Panel = {Part(N::DetailsPart, 2), B::Row, 0, "Author name"}, .FillsSection = true}),
    Setting({.Kind = K::Address, .At = ROAMLET_SETTING(AuthorHomePage), .Section = Part(N::DetailsPart, 2),
             .Place = "Home page of tour author", .Step = "Edit home page",
             .Panel = {Part(N::DetailsPart, 2), B::Row, 1, "Home page"}, .FillsSection = true}),
    Setting({.Kind = K::Email, .At = ROAMLET_SETTING(AuthorEmail), .Section = Part(N::DetailsPart, 2),
             .Place = "E-mail address of tour author", .Step = "Edit e-mail",
             .Panel = {Part(N::DetailsPart, 2), B::Row, 2, "E-mail"}, .FillsSection = true}),
    Setting({.Kind = K::Text, .At = ROAMLET_SETTING(MapCredits), .Section = Part(N::DetailsPart, 2),
             .Place = "Map acknowledgements", .FillsSection = true}),
    Setting({.Kind = K::Text, .At = ROAMLET_SETTING(Acknowledgements), .Section = Part(N::DetailsPart, 2),
             .Place = "Tour acknowledgements", .FillsSection = true}),
    Setting({.Kind = K::Name, .At = ROAMLET_SETTING(AreaName), .Section = Part(N::DetailsPart, 3),
             .Place = "Name of place covered by tour", .Step = "Edit place name",
             .Panel = {Part(N::DetailsPart), B::Row, 1, "Place name"}, .FillsSection = true}),
    Setting({.Kind = K::File, .At = ROAMLET_SETTING(RegionMap), .Section = Part(N::DetailsPart, 3),
             .Place = "Map showing location of place covered by tour",
             .Panel = {Part(N::DetailsPart, 3), B::Picture, 0, "Map showing where place is:"}, .FillsSection = true}),
    Setting({.Kind = K::Text, .At = ROAMLET_SETTING(RegionDescription), .Section = Part(N::DetailsPart, 3),
             .Place = "Information about location of place covered by tour"}),
    Setting({.Kind = K::Text, .At = ROAMLET_SETTINGS(Transport), .Section = Part(N::DetailsPart, 3),
             .Place = "Information about getting to the place by ", .Count = 4, .Names = kTransport,
             .FillsSection = true}),
    Setting({.Kind = K::Text, .At = ROAMLET_SETTING(SmallPrintText), .Section = Part(N::DetailsPart, 4),
             .Place = "Smallprint", .FillsSection = true}),
    Setting({.Kind = K::Text, .At = ROAMLET_SETTING(CdIntroduction), .Section = Part(N::DetailsPart, 5),
             .Place = "CD-ROM Introduction", .FillsSection = true}),
    Setting({.Kind = K::Text, .At = ROAMLET_SETTING(CdTerms), .Section = Part(N::DetailsPart, 5),
             .Place = "CD-ROM Terms and Conditions", .FillsSection = true}),
    Setting({.Kind = K::File, .At = ROAMLET_SETTING(BackgroundImage), .Section = Part(N::AppearancePart, 1),
             .Place = "Page background", .Panel = {Part(N::AppearancePart, 1), B::Picture, 0, "Page background"}}),
    Setting({.Kind = K::File, .At = ROAMLET_SETTINGS(ButtonPicture), .Section = Part(N::AppearancePart, 2), .Place = "",
             .Panel = {Part(N::AppearancePart, 2), B::Picture, 0, "Sample button"}, .Count = 4, .Names = kButtons}),
    Setting({.Kind = K::Keywords, .At = ROAMLET_SETTING(Compile.AutoLinkIgnore), .Section = Part(N::AppearancePart, 4),
             .Place = "Phrases ignored as automatic links"}),
    Setting({.Kind = K::Html, .At = ROAMLET_FEATURE(FeatureCode), .Section = Part(N::Feature), .Place = "",
             .Step = "Edit HTML code", .Panel = {Part(N::Feature), B::Large, 0, "HTML code"}, .Count = 5,
             .Names = kFeatures, .KeyIndexed = true}),
    Setting({.Kind = K::Language, .At = ROAMLET_SETTING(PageLanguage), .Section = Part(N::Tour),
             .Step = "Edit language of the pages",
             .Panel = {Part(N::Tour), B::Row, 1, "Language of the pages"}}),
    Setting({.Kind = K::Choice, .At = ROAMLET_SETTING(PicturePosition), .Section = Part(N::AppearancePart),
             .Step = "Edit picture position", .Panel = {Part(N::AppearancePart), B::List, 0, "Pictures"},
             .List = "left of text|right of text|above text|below text"}),
    Setting({.Kind = K::Choice, .At = ROAMLET_SETTING(CaptionPosition), .Section = Part(N::AppearancePart),
             .Step = "Edit caption position", .Panel = {Part(N::AppearancePart), B::List, 1, "Captions"}, .Offset = 2,
             .List = "above pictures|below pictures"}),
    Setting({.Kind = K::Choice, .At = ROAMLET_SETTING(PageSpacing), .Section = Part(N::AppearancePart),
             .Step = "Edit page spacing", .Panel = {Part(N::AppearancePart), B::List, 2, "Spacing"},
             .List = "very small|small|normal|large|very large"}),
    Setting({.Kind = K::Choice, .At = ROAMLET_SETTING(NavigationType), .Section = Part(N::AppearancePart),
             .Step = "Edit navigation buttons", .Panel = {Part(N::AppearancePart), B::List, 3, "Buttons"},
             .List = "none|Left/Right/Forward/Back|North/South/West/East"}),
    Setting({.Kind = K::Check, .At = ROAMLET_SETTING(PhonePages), .Section = Part(N::AppearancePart),
             .Step = "Edit pages for phones", .Panel = {Part(N::AppearancePart), B::Check, 4, "Pages for phones"}}),
    Setting({.Kind = K::Check, .At = ROAMLET_SETTING(SmallPrintItems), .Section = Part(N::DetailsPart, 4),
             .Step = "Edit small print", .Panel = {Part(N::DetailsPart, 4), B::Check, 0, "Copyright notice"}, .Bit = 1,
             .FillsSection = true}),
    Setting({.Kind = K::Check, .At = ROAMLET_SETTING(SmallPrintItems), .Section = Part(N::DetailsPart, 4),
             .Step = "Edit small print", .Panel = {Part(N::DetailsPart, 4), B::Check, 1, "Date last modified"},
             .Bit = 2, .FillsSection = true}),
    Setting({.Kind = K::Check, .At = ROAMLET_SETTING(SmallPrintItems), .Section = Part(N::DetailsPart, 4),
             .Step = "Edit small print", .Panel = {Part(N::DetailsPart, 4), B::Check, 2, "Created by Roamlet"},
             .Bit = 4, .FillsSection = true}),
    Setting({.Kind = K::Check, .At = ROAMLET_SETTING(SmallPrintItems), .Section = Part(N::DetailsPart, 4),
             .Step = "Edit small print", .Panel = {Part(N::DetailsPart, 4), B::Check, 3, "Roamlet icon"}, .Bit = 8,
             .FillsSection = true}),
    Setting({.Kind = K::Check, .At = ROAMLET_SETTING(Compile.AutoLinks), .Section = Part(N::AppearancePart, 4),
             .Step = "Edit automatic links", .Panel = {Part(N::AppearancePart, 4), B::Check, 1, "Pages in tour"},
             .Bit = 1}),
    Setting({.Kind = K::Check, .At = ROAMLET_SETTING(Compile.AutoLinks), .Section = Part(N::AppearancePart, 4),
             .Step = "Edit automatic links", .Panel = {Part(N::AppearancePart, 4), B::Check, 2, "Web/e-mail addresses"},
             .Bit = 2}),
    Setting({.Kind = K::Choice, .At = ROAMLET_FEATURE(FeaturePosition), .Section = Part(N::Feature),
             .Step = "Edit feature position", .Panel = {Part(N::Feature), B::List, 3, "Position"}, .Count = 5,
             .KeyIndexed = true,
             .List = "top of page|bottom of page|page header|under title|above page menu|above smallprint"}),
    // Kept with the tour, shown with each level's distances.
    Setting({.Kind = K::Check, .At = ROAMLET_SETTING(ShowDistances), .Section = Part(N::Distances),
             .Step = "Edit use of distances", .Panel = {Part(N::Distances), B::Check, 0, "Use distances in tour"}}),

    // ---- levels
    Item(A::Level, {.Kind = K::Name, .At = ROAMLET_ITEM(Level, Name), .Section = Part(N::Level),
                    .Panel = {Part(N::Level), B::Row, 0, "Name"}, .Renames = true}),
    // Placed as "Map", or "Map of " + name when there are more levels than one.
    Item(A::Level, {.Kind = K::File, .At = ROAMLET_ITEM(Level, Map), .Section = Part(N::Level), .Place = "Map of ",
                    .Panel = {Part(N::Map), B::Picture, 0, "Map of this level:"}}),
    Item(A::Level, {.Kind = K::Choice, .At = ROAMLET_ITEM(Level, MapOrientation), .Section = Part(N::Distances),
                    .Step = "Edit map orientation", .Panel = {Part(N::Distances), B::List, 1, "Orientation"},
                    .List = kOrientations}),
    Item(A::Level, {.Kind = K::Distance, .At = ROAMLET_ITEM(Level, MapWidth), .Section = Part(N::Distances),
                    .Step = "Edit map width", .Panel = {Part(N::Distances), B::Row, 2, "Map width"}}),
    Item(A::Level, {.Kind = K::Units, .At = ROAMLET_ITEM(Level, MapWidthUnits), .Section = Part(N::Distances),
                    .Step = "Edit map width units", .Panel = {Part(N::Distances), B::List, 2}, .List = kUnits}),
    Item(A::Level, {.Kind = K::Distance, .At = ROAMLET_ITEM(Level, MapHeight), .Section = Part(N::Distances),
                    .Step = "Edit map height", .Panel = {Part(N::Distances), B::Row, 3, "Map height"}}),
    Item(A::Level, {.Kind = K::Units, .At = ROAMLET_ITEM(Level, MapHeightUnits), .Section = Part(N::Distances),
                    .Step = "Edit map height units", .Panel = {Part(N::Distances), B::List, 3}, .List = kUnits}),

    // ---- locations
    Item(A::Location, {.Kind = K::Name, .At = ROAMLET_ITEM(Location, Name), .Section = Part(N::LocationPart),
                       .Scope = FieldScope::Everything, .Panel = {Part(N::LocationPart), B::Row, 0, "Name"},
                       .Renames = true}),
    Item(A::Location, {.Kind = K::Keywords, .At = ROAMLET_ITEM(Location, Keywords), .Section = Part(N::LocationPart),
                       .Place = "Keywords describing ", .Step = "Edit keywords",
                       .Panel = {Part(N::LocationPart), B::Row, 3, "Keywords"}}),
    Item(A::Location, {.Kind = K::File, .At = ROAMLET_ITEM(Location, SoundName), .Section = Part(N::LocationPart),
                       .Place = "Sound at "}),
    Item(A::Location, {.Kind = K::Text, .At = ROAMLET_ITEM(Location, Description), .Section = Part(N::LocationPart, 1),
                       .Place = "Description of ", .Step = "Edit description",
                       .Panel = {Part(N::LocationPart, 1), B::Large, 0, "Description:"}, .FillsSection = true}),
    // The map point: across, then down.
    Item(A::Location, {.Kind = K::Coordinate, .At = ROAMLET_ITEM(Location, X), .Section = Part(N::LocationPart),
                       .Step = "Edit location X", .Panel = {Part(N::LocationPart), B::Row, 1, "X  (0-100)"}}),
    Item(A::Location, {.Kind = K::Coordinate, .At = ROAMLET_ITEM(Location, Y), .Section = Part(N::LocationPart),
                       .Step = "Edit location Y", .Panel = {Part(N::LocationPart), B::Row, 2, "Y  (0-100)"}}),

    // ---- scenes: the key's part digit is the facing
    Item(A::Scene, {.Kind = K::File, .At = ROAMLET_SCENE(ScenePhoto), .Section = Part(N::Scene), .Place = "Photo of ",
                    .Panel = {Part(N::Scene), B::Picture, 0, "Photograph of scene:"}}),
    Item(A::Scene, {.Kind = K::Text, .At = ROAMLET_SCENE(ScenePhotoAuthor), .Section = Part(N::Scene),
                    .Place = "Author of photo of "}),
    Item(A::Scene, {.Kind = K::Address, .At = ROAMLET_SCENE(ScenePhotoHomePage), .Section = Part(N::Scene),
                    .Place = "Home page of author of photo of "}),
    Item(A::Scene, {.Kind = K::Text, .At = ROAMLET_SCENE(SceneFacing), .Section = Part(N::Scene),
                    .Place = "Where scene is facing: "}),
    Item(A::Scene, {.Kind = K::Text, .At = ROAMLET_SCENE(SceneInfo), .Section = Part(N::Scene),
                    .Place = "Description of "}),

    // ---- information pages
    Item(A::InfoPage, {.Kind = K::Name, .At = ROAMLET_ITEM(InfoPage, Name), .Section = Part(N::InfoPagePart),
                       .Scope = FieldScope::Everything, .Panel = {Part(N::InfoPagePart), B::Row, 0, "Name"},
                       .Renames = true}),
    Item(A::InfoPage, {.Kind = K::Keywords, .At = ROAMLET_ITEM(InfoPage, Keywords), .Section = Part(N::InfoPagePart),
                       .Place = "Keywords describing  ", .Step = "Edit keywords",
                       .Panel = {Part(N::InfoPagePart), B::Row, 1, "Keywords"}}),
    Item(A::InfoPage, {.Kind = K::File, .At = ROAMLET_ITEM(InfoPage, SoundName), .Section = Part(N::InfoPagePart),
                       .Place = "Sound at "}),
    Item(A::InfoPage, {.Kind = K::Text, .At = ROAMLET_ITEM(InfoPage, Info), .Section = Part(N::InfoPagePart, 1),
                       .Place = "Text of ", .Step = "Edit text of page",
                       .Panel = {Part(N::InfoPagePart, 1), B::Large, 0, "Text of page"}, .FillsSection = true}),
    Item(A::InfoPage, {.Kind = K::File, .At = ROAMLET_ITEM(InfoPage, Illustration), .Section = Part(N::InfoPagePart, 2),
                       .Place = "Illustration for ", .Panel = {Part(N::InfoPagePart, 2), B::Picture, 0, "Illustration"},
                       .FillsSection = true}),
    Item(A::InfoPage, {.Kind = K::Text, .At = ROAMLET_ITEM(InfoPage, IllustrationCaption),
                       .Section = Part(N::InfoPagePart, 2), .Place = "Caption of illustration for "}),
    Item(A::InfoPage, {.Kind = K::Text, .At = ROAMLET_ITEM(InfoPage, IllustrationAuthor),
                       .Section = Part(N::InfoPagePart, 2), .Place = "Author of illustration for "}),
    Item(A::InfoPage, {.Kind = K::Address, .At = ROAMLET_ITEM(InfoPage, IllustrationHomePage),
                       .Section = Part(N::InfoPagePart, 2), .Place = "Home page of author of illustration for "}),

    // ---- businesses
    Item(A::Business, {.Kind = K::Name, .At = ROAMLET_ITEM(Business, Name), .Section = Part(N::BusinessPart),
                       .Place = "Title of business: ", .Scope = FieldScope::Everything,
                       .Panel = {Part(N::BusinessPart), B::Row, 0, "Name"}, .Renames = true}),
    Item(A::Business, {.Kind = K::File, .At = ROAMLET_ITEM(Business, Logo), .Section = Part(N::BusinessPart),
                       .Place = "Logo of "}),
    Item(A::Business, {.Kind = K::Keywords, .At = ROAMLET_ITEM(Business, Keywords), .Section = Part(N::BusinessPart),
                       .Place = "Keywords describing ", .Step = "Edit keywords",
                       .Panel = {Part(N::BusinessPart), B::Row, 3, "Keywords"}}),
    Item(A::Business, {.Kind = K::Text, .At = ROAMLET_ITEM(Business, ShortInfo), .Section = Part(N::BusinessPart),
                       .Place = "Short description of ", .Step = "Edit info",
                       .Panel = {Part(N::BusinessPart), B::Row, 2, "Info"}}),
    Item(A::Business, {.Kind = K::Text, .At = ROAMLET_ITEM(Business, Description), .Section = Part(N::BusinessPart, 1),
                       .Place = "Information about ", .Step = "Edit description",
                       .Panel = {Part(N::BusinessPart, 1), B::Large, 0, "Description"}, .FillsSection = true}),
    Item(A::Business, {.Kind = K::File, .At = ROAMLET_ITEM(Business, Illustration), .Section = Part(N::BusinessPart, 2),
                       .Place = "Illustration for ", .Panel = {Part(N::BusinessPart, 2), B::Picture, 0, "Illustration"},
                       .FillsSection = true}),
    Item(A::Business, {.Kind = K::Text, .At = ROAMLET_ITEM(Business, IllustrationCaption),
                       .Section = Part(N::BusinessPart, 2), .Place = "Caption of illustration for "}),
    Item(A::Business, {.Kind = K::Text, .At = ROAMLET_ITEM(Business, IllustrationAuthor),
                       .Section = Part(N::BusinessPart, 2), .Place = "Author of illustration for "}),
    Item(A::Business, {.Kind = K::Address, .At = ROAMLET_ITEM(Business, IllustrationHomePage),
                       .Section = Part(N::BusinessPart, 2), .Place = "Home page of author of illustration for "}),
    Item(A::Business, {.Kind = K::Text, .At = ROAMLET_ITEM(Business, Address), .Section = Part(N::BusinessPart, 3),
                       .Place = "Street address of ", .FillsSection = true}),
    Item(A::Business, {.Kind = K::Text, .At = ROAMLET_ITEM(Business, Telephone), .Section = Part(N::BusinessPart, 3),
                       .Place = "Telephone number of ", .Step = "Edit tel",
                       .Panel = {Part(N::BusinessPart, 3), B::Row, 0, "Tel"}, .FillsSection = true}),
    Item(A::Business, {.Kind = K::Text, .At = ROAMLET_ITEM(Business, Fax), .Section = Part(N::BusinessPart, 3),
                       .Place = "Fax number of ", .Step = "Edit fax",
                       .Panel = {Part(N::BusinessPart, 3), B::Row, 1, "Fax"}, .FillsSection = true}),
    Item(A::Business, {.Kind = K::Email, .At = ROAMLET_ITEM(Business, Email), .Section = Part(N::BusinessPart, 3),
                       .Place = "E-mail address of ", .Step = "Edit e-mail",
                       .Panel = {Part(N::BusinessPart, 3), B::Row, 3, "E-mail"}, .FillsSection = true}),
    Item(A::Business, {.Kind = K::Address, .At = ROAMLET_ITEM(Business, HomePage), .Section = Part(N::BusinessPart, 3),
                       .Place = "Home page of ", .Step = "Edit home page",
                       .Panel = {Part(N::BusinessPart, 3), B::Row, 2, "Home page"}, .FillsSection = true}),
    Item(A::Business, {.Kind = K::Choice, .At = ROAMLET_ITEM(Business, BusinessType), .Section = Part(N::BusinessPart),
                       .Step = "Edit business type", .Panel = {Part(N::BusinessPart), B::List, 1, "Type"},
                       .List = kBusinessTypes}),

    // ---- links
    // The panel's box keeps a title to the length of a name.
    Item(A::Link, {.Kind = K::Name, .At = ROAMLET_ITEM(Link, Name), .Section = Part(N::Link), .Limit = 1000,
                   .Panel = {Part(N::Link), B::Row, 0, "Title", FieldKindLimit(K::Name)}, .Renames = true}),
    Item(A::Link, {.Kind = K::Target, .At = ROAMLET_ITEM(Link, Target), .Section = Part(N::Link),
                   .Place = "Address of ", .Step = "Edit address", .Panel = {Part(N::Link), B::Row, 2, "Address"}}),
    Item(A::Link, {.Kind = K::TargetType, .At = ROAMLET_ITEM(Link, LinkType), .Section = Part(N::Link),
                   .Step = "Edit link type", .Panel = {Part(N::Link), B::List, 1, "Link to"},
                   .List = "local file|another site|e-mail address"}),
    Item(A::Link, {.Kind = K::Check, .At = ROAMLET_ITEM(Link, NewWindow), .Section = Part(N::Link),
                   .Step = "Edit link window", .Panel = {Part(N::Link), B::Check, 3, "Open in new window"}}),
};

#undef ROAMLET_SETTING
#undef ROAMLET_SETTINGS
#undef ROAMLET_FEATURE
#undef ROAMLET_ITEM
#undef ROAMLET_SCENE

// AreaRows indexes its spans by the area's enum value, so this must match the number of areas, the
// seven that FileRuleOfRow's switch names.
constexpr size_t kAreaCount = 7;

// Splits kFields into one span per area, built once on first call as a function-local static. A
// FieldId's Row counts from the start of its area's span, not from the start of kFields.
const std::array<std::span<const FieldRow>, kAreaCount>& AreaRows() {
    static const std::array<std::span<const FieldRow>, kAreaCount> rows = [] {
        std::array<std::span<const FieldRow>, kAreaCount> spans{};
        const std::span<const FieldRow> all(kFields);
        for (size_t a = 0; a < kAreaCount; ++a) {
            // An area's block starts at its first row and ends at the first later row of another
            // area, so a row placed after another area's block is left out; this is why the table
            // must stay sorted by area. An area with no rows gets an empty span at the end.
            const auto first = std::find_if(all.begin(), all.end(),
                                            [a](const FieldRow& r) { return static_cast<size_t>(r.Area) == a; });
            const auto last = std::find_if(first, all.end(),
                                           [a](const FieldRow& r) { return static_cast<size_t>(r.Area) != a; });
            // Example: the 35 settings rows fill indexes 0 to 34 and the seven level rows follow,
            // so the level span is subspan(35, 7) and the level's MapWidth is its row 3.
            spans[a] = all.subspan(static_cast<size_t>(first - all.begin()), static_cast<size_t>(last - first));
        }
        return spans;
    }();
    return rows;
}

// The panel section of a node: a location and its first part show the
// location's basic details, every scene shows the scene's fields.
std::optional<TourNode> PanelSection(const TourNode& node) {
    // For a section kind, only the Tour node yields a panel section, itself, which shows the tour
    // title and page language. Any other section gives nullopt and so no panel fields.
    if (IsSection(node.Kind)) return node.Kind == N::Tour ? std::optional(node) : std::nullopt;
    // Item nodes map to their part kind with the same part. Part() drops the item number so the
    // result compares equal to the rows' Panel sections, which are all built with number 0.
    switch (node.Kind) {
        case N::Location: return Part(N::LocationPart, node.Part);
        case N::Business: return Part(N::BusinessPart, node.Part);
        case N::InfoPage: return Part(N::InfoPagePart, node.Part);
        // Every facing of a location shares the one layout Part(N::Scene); ForEachPanelField turns
        // the facing into the entry index.
        case N::Scene: return Part(N::Scene);
        default: return Part(node.Kind, node.Part);
    }
}

}  // namespace

// The area's value must be below kAreaCount.
std::span<const FieldRow> FieldRows(FieldArea area) { return AreaRows()[static_cast<size_t>(area)]; }

// field.Row must lie within the area's span, since std::span's operator[] does no bounds check.
const FieldRow& RowOf(const FieldId& field) { return FieldRows(field.Area)[static_cast<size_t>(field.Row)]; }

namespace {

// A tour with one item of each kind, whose fields' addresses name rows.
Tour& ProbeTour() {
    // Default settings plus one level, location, link, information page and business, kept for the
    // whole run. Running a row's accessor on it with number 1 and index 0 gives an address that
    // FileRuleOf and LimitAt can match against real members.
    static Tour tour = [] {
        Tour t;
        t.Levels.resize(1);
        t.Locations.resize(1);
        t.Links.resize(1);
        t.InfoPages.resize(1);
        t.Businesses.resize(1);
        return t;
    }();
    return tour;
}

// What the tour file keeps of a row's field.
FileRule FileRuleOfRow(const FieldRow& row) {
    Tour& tour = ProbeTour();
    // Only entry 0 is probed, so for an indexed row such as Transport, ButtonPicture or the
    // feature HTML code, the first entry's rule stands for all entries. Scene rows probe the
    // location's first scene.
    const FieldSlot slot = row.At(tour, 1, 0);
    const auto* text = std::get_if<Text*>(&slot);
    // Non-text slots (bool, int, float or double) have no file rule and get a default FileRule.
    if (!text) return {};
    // Each area hands FileRuleOf the probe item that owns the text, so the overload for that item
    // type can place the member.
    switch (row.Area) {
        case A::Settings: return FileRuleOf(tour.Settings, **text);
        case A::Level: return FileRuleOf(tour.Level(1), **text);
        case A::Location: return FileRuleOf(tour.Location(1), **text);
        case A::Scene: return FileRuleOf(tour.Location(1).Scenes[0], **text);
        case A::InfoPage: return FileRuleOf(tour.InfoPage(1), **text);
        case A::Business: return FileRuleOf(tour.Business(1), **text);
        // Link breaks out to the return below, so the function returns even when the switch
        // matches none of its cases.
        case A::Link: break;
    }
    return FileRuleOf(tour.Link(1), **text);
}

const FileRule& FieldFileRule(const FieldRow& row) {
    // One rule per row of kFields, computed on first use.
    static const std::array<FileRule, std::size(kFields)> rules = [] {
        std::array<FileRule, std::size(kFields)> all{};
        for (size_t i = 0; i < all.size(); ++i) all[i] = FileRuleOfRow(kFields[i]);
        return all;
    }();
    // The rule is found by the row's position in kFields, so row must be a reference into kFields
    // itself, as FieldRows and RowOf give. A copy of a row would give a position outside the
    // array.
    return rules[static_cast<size_t>(&row - kFields)];
}

}  // namespace

// Comes from the tour file's rule for the row, whereas FieldForbiddenCharacters below goes by the
// row's kind and flags.
std::string_view FieldDroppedCharacters(const FieldRow& row) { return FieldFileRule(row).Forbidden; }

// The row's own Limit wins, then the file rule's limit, then the kind's. A link title has Limit
// 1000 and gets 1000, though its panel box keeps FieldKindLimit(K::Name). The catchphrase row has
// no Limit, so it gets the file's limit if positive, else the Text kind's.
int FieldLengthLimit(const FieldRow& row) {
    if (row.Limit > 0) return row.Limit;
    const int file = FieldFileRule(row).Limit;
    return file > 0 ? file : FieldKindLimit(row.Kind);
}

namespace {

// Finds the row of the area whose accessor, run on the probe tour with number 1 and index 0,
// points at address, and returns that row's limit. The first match wins, and 0 comes back when no
// text row of the area points there.
int LimitAt(FieldArea area, const Text* address) {
    for (const FieldRow& row : FieldRows(area)) {
        const FieldSlot slot = row.At(ProbeTour(), 1, 0);
        if (const auto* text = std::get_if<Text*>(&slot); text && *text == address) return FieldLengthLimit(row);
    }
    return 0;
}

}  // namespace

// Each overload turns a member pointer into that member's address in the probe tour's one item of
// that kind and looks its row up. For example, FieldLimitOf(&TourLink::Name) finds the link title
// row and returns 1000.
int FieldLimitOf(Text TourSettings::*member) { return LimitAt(A::Settings, &(ProbeTour().Settings.*member)); }
int FieldLimitOf(Text TourLevel::*member) { return LimitAt(A::Level, &(ProbeTour().Level(1).*member)); }
int FieldLimitOf(Text TourLocation::*member) { return LimitAt(A::Location, &(ProbeTour().Location(1).*member)); }
// Scene members are looked up in the probe location's first scene, matching what the scene
// accessors give for index 0.
int FieldLimitOf(Text TourScene::*member) { return LimitAt(A::Scene, &(ProbeTour().Location(1).Scenes[0].*member)); }
int FieldLimitOf(Text TourInfoPage::*member) { return LimitAt(A::InfoPage, &(ProbeTour().InfoPage(1).*member)); }
int FieldLimitOf(Text TourBusiness::*member) { return LimitAt(A::Business, &(ProbeTour().Business(1).*member)); }
int FieldLimitOf(Text TourLink::*member) { return LimitAt(A::Link, &(ProbeTour().Link(1).*member)); }

// Runs the row's accessor with the field's item number and entry index.
FieldSlot FieldAt(Tour& tour, const FieldId& field) { return RowOf(field).At(tour, field.Number, field.Index); }

std::string FieldShownText(const Tour& tour, const FieldId& field) {
    // The accessors only hand out pointers; nothing is written through them here.
    const FieldSlot slot = FieldAt(const_cast<Tour&>(tour), field);
    // Text is shown as stored; a float goes through PanelNumberText and a double through
    // FormatPlainNumber.
    if (const auto* text = std::get_if<Text*>(&slot)) return **text;
    if (const auto* single = std::get_if<float*>(&slot)) return PanelNumberText(**single);
    if (const auto* real = std::get_if<double*>(&slot)) return FormatPlainNumber(**real);
    // Any other slot, a bool or an int, is shown as the decimal of FieldChoice. A stored caption
    // position of 3, less that row's Offset of 2, shows as "1".
    return std::to_string(FieldChoice(tour, field));
}

int FieldChoice(const Tour& tour, const FieldId& field) {
    const FieldRow& row = RowOf(field);
    const FieldSlot slot = FieldAt(const_cast<Tour&>(tour), field);
    // A flag gives 1 when set and 0 when clear.
    if (const auto* flag = std::get_if<bool*>(&slot)) return **flag ? 1 : 0;
    if (const auto* integer = std::get_if<int*>(&slot)) {
        if (row.Bit != 0) return (**integer & row.Bit) != 0 ? 1 : 0;
        // Otherwise the result is the stored number less Offset, so the caption row's Offset of 2
        // turns stored 2 and 3 into list entries 0 and 1.
        return **integer - row.Offset;
    }
    // Text, float and double slots have no choice and give -1.
    return -1;
}

std::string_view FieldForbiddenCharacters(const FieldRow& row) {
    // Chosen by kind and the Renames flag alone, unlike FieldDroppedCharacters.
    switch (row.Kind) {
        case K::Name:
            // Names that rename nothing, such as the author name and the place name, keep out the
            // quote, angle brackets and bar.
            if (!row.Renames) return "\"<>|";
            // The renaming names of levels and links allow every character. Those of the tour,
            // locations, information pages and businesses also keep out the underscore.
            return row.Area == A::Link || row.Area == A::Level ? "" : "\"<>|_";
        // Keywords add the colon to the same set.
        case K::Keywords: return "\"<>|:";
        case K::Address:
        case K::Email: return "\"<>|";
        // Every other kind, plain text included, gets an empty set here.
        default: return {};
    }
}

// Scenes map to locations because a scene field's number is its location's number. Settings also
// fall to locations, so callers check for settings first, as FieldMergeKey and SectionIsEmpty do.
Collection FieldCollection(FieldArea area) {
    switch (area) {
        case A::Level: return Collection::Levels;
        case A::InfoPage: return Collection::InfoPages;
        case A::Business: return Collection::Businesses;
        case A::Link: return Collection::Links;
        default: return Collection::Locations;
    }
}

EditScope FieldEditScope(const FieldId& field) {
    // Settings rows always carry FieldScope::Settings. The location, information page and business
    // names carry Everything, so an edit to one of them is scoped to the whole tour.
    switch (RowOf(field).Scope) {
        case FieldScope::Settings: return EditScope::Settings();
        case FieldScope::Everything: return EditScope::Everything();
        case FieldScope::Item: break;
    }
    // A scene field is scoped to its location, since FieldCollection maps scenes to locations.
    return EditScope::Item(FieldCollection(field.Area), field.Number);
}

// The key is the owning item's key, or the section's node key for settings, then
// "/area.row.index". A level's map width gives that level's item key, then "/", the Level area's
// number and ".3.0".
std::string FieldMergeKey(const FieldId& field) {
    const FieldRow& row = RowOf(field);
    // Scene fields share their location's item key and differ only by the index, which is the
    // facing.
    const std::string item =
        field.Area == A::Settings ? NodeKey(row.Section) : ItemKey(ItemRef{FieldCollection(field.Area), field.Number});
    return item + '/' + std::to_string(static_cast<int>(field.Area)) + '.' + std::to_string(field.Row) + '.' +
           std::to_string(field.Index);
}

// The node a field belongs to is its row's Section, filled in from the FieldId.
TourNode FieldNode(const FieldId& field) {
    const FieldRow& row = RowOf(field);
    TourNode node = row.Section;
    // The scene index becomes the part, so the photo of facing 5 lands on the scene node with part
    // 5.
    if (field.Area == A::Scene) node.Part = field.Index;
    // Item fields take their item's number. Among settings, only KeyIndexed rows set a number, the
    // feature's index, so feature 3's HTML code lands on Feature node 3; other settings rows keep
    // 0.
    if (field.Area != A::Settings) node.Number = field.Number;
    else if (row.KeyIndexed) node.Number = field.Index;
    return node;
}

// Walks every area's rows in table order, not only the area of the node's kind, and visits each
// row whose Panel or AlsoPanel lies in the node's panel section.
void ForEachPanelField(const TourNode& node, const std::function<void(const FieldId&, const PanelPlace&)>& visit) {
    const std::optional<TourNode> section = PanelSection(node);
    if (!section) return;
    for (size_t a = 0; a < kAreaCount; ++a) {
        const auto area = static_cast<FieldArea>(a);
        const std::span<const FieldRow> rows = FieldRows(area);
        for (size_t r = 0; r < rows.size(); ++r) {
            const FieldRow& row = rows[r];
            // Item fields take the node's number and settings fields use 0.
            FieldId id{area, static_cast<int>(r), area == A::Settings ? 0 : node.Number, 0};
            // Feature rows take the feature from the node's number; scene rows below take the
            // facing from the node's part.
            if (row.KeyIndexed) id.Index = node.Number;
            if (area == A::Scene) id.Index = node.Part;
            // Scene rows have eight entries, one per facing; other rows have their Count. An index
            // past that, such as feature 5 against Count 5, is skipped.
            const int entries = area == A::Scene ? 8 : row.Count;
            if (id.Index < 0 || id.Index >= entries) continue;
            // AlsoPanel lets one row appear in two sections, as the tour name does in the details
            // part and under the Tour node.
            for (const PanelPlace* place : {&row.Panel, &row.AlsoPanel})
                if (place->Section == section) visit(id, *place);
        }
    }
}

// Returns the first visited field whose place has this box and index, with areas in enum order and
// rows in table order. On a Distances node for level 2, List 2 is that level's width units, while
// Row 2 is its map width.
std::optional<FieldId> PanelField(const TourNode& node, PanelBox box, int index) {
    std::optional<FieldId> found;
    ForEachPanelField(node, [&](const FieldId& field, const PanelPlace& place) {
        if (!found && place.Box == box && place.Index == index) found = field;
    });
    return found;
}

// Only rows flagged FillsSection count. The result is true when all their entries are empty text
// or a zero choice, false when any entry is filled, and nullopt when no row counts or the node
// lacks the matching item.
std::optional<bool> SectionIsEmpty(const Tour& tour, const TourNode& node) {
    const std::optional<ItemRef> item = ItemOfNode(node);
    // Settings sections have no item, and their rows ignore the number.
    const int number = item ? item->Number : 0;
    // Rows' sections are built with number 0, so the node's number is dropped before comparing.
    const TourNode section = Part(node.Kind, node.Part);
    std::optional<bool> empty;
    for (size_t a = 0; a < kAreaCount; ++a) {
        const auto area = static_cast<FieldArea>(a);
        const std::span<const FieldRow> rows = FieldRows(area);
        for (size_t r = 0; r < rows.size(); ++r) {
            // RegionDescription shares the place section but is not flagged, so text there leaves
            // that section empty.
            if (!rows[r].FillsSection || section != rows[r].Section) continue;
            // An item row counts only when the node names an item of that row's collection whose
            // number is within the tour's count. Otherwise nullopt comes back at once, whatever
            // rows were already checked.
            const bool exists = area == A::Settings || (item && FieldCollection(area) == item->Kind &&
                                                         number <= ItemCount(tour, item->Kind));
            if (!exists) return std::nullopt;
            // The first counting row turns the answer from nullopt to true, and any filled entry
            // then makes it false for good.
            if (!empty) empty = true;
            // Every entry is checked, such as all four transport texts in the place section.
            for (int i = 0; i < rows[r].Count; ++i) {
                const FieldId id{area, static_cast<int>(r), area == A::Settings ? 0 : number, i};
                const FieldSlot slot = FieldAt(const_cast<Tour&>(tour), id);
                // Text counts as filled when not empty, anything else when FieldChoice is not 0.
                // For the small print section, empty text with SmallPrintItems of 0 gives true,
                // while SmallPrintItems of 2 gives false through the date row.
                const bool filled =
                    std::holds_alternative<Text*>(slot) ? !std::get<Text*>(slot)->empty() : FieldChoice(tour, id) != 0;
                if (filled) empty = false;
            }
        }
    }
    return empty;
}

}  // namespace roamlet
