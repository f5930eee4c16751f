// Readers of the items: levels with their locations and scenes, information
// pages, links and businesses.
#include <limits>

#include "model/new_items.h"
#include "model/item_keys.h"
#include "model/scenes.h"
#include "model/values.h"
#include "tourfile/ansi_case.h"
#include "tourfile/tour_reader_parts.h"

namespace roamlet {

namespace {

// Keeps a map's real size between 1 metre and 10^15 metres.
void KeepMapSize(double& size, int unit) {
    // When the size in metres would fall below 1, it is set to 1/f, so that size times f is
    // exactly 1. The upper end works the same way: a size whose product is above 1e15 becomes
    // 1e15/f.
    const double f = UnitFactor(unit);
    if (size * f < 1) size = 1 / f;
    if (size * f > 1e15) size = 1e15 / f;
}

// The facing a scene group is named by, in full or short ("NORTHEAST",
// "ne"); -1 for any other name.
int SceneFacing(const Element& e) {
    // Each of the eight facings is tried in turn, its full name and then its short one, and the
    // first match gives its index.
    for (int f = 0; f < 8; ++f) {
        if (e.Is(FacingElement[f]) || e.Is(FacingShortElement[f])) return f;
    }
    return -1;
}

// Lower-cases each byte so that location names can be keys compared without regard to case.
std::string FoldCase(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) c = AnsiLower(c);
    return folded;
}

}  // namespace

void TourReader::ReadLevel(const Element& group) {
    // A result of 0 means no level was added; the group's children are then not read at all.
    // Otherwise the number is 1-based, so index is number - 1.
    const int number = AppendItemFromFile(tour_, Collection::Levels);
    if (number == 0) return;
    const size_t index = static_cast<size_t>(number - 1);
    auto level = [&]() -> TourLevel& { return tour_.Levels[index]; };
    ElementReader children = Children(group);
    while (Element e = children.Next()) {
        // The level is fetched again by index for each element and after the loop, so no reference
        // is held across the ReadLocation calls.
        TourLevel& l = level();
        if (e.Is("LOCATION")) {
            ReadLocation(e, number);
        } else if (e.Is("MAPORIENTATION")) {
            l.MapOrientation = Int(e, 0, 0, 7);
        } else if (e.Is("MAPWIDTH")) {
            l.MapWidth = Number(e, 1, 0, std::numeric_limits<double>::max());
        } else if (e.Is("MAPHEIGHT")) {
            l.MapHeight = Number(e, 1, 0, std::numeric_limits<double>::max());
        } else if (e.Is("MAPWIDTHUNITS")) {
            l.MapWidthUnits = Int(e, 3, 0, 5);
        } else if (e.Is("MAPHEIGHTUNITS")) {
            l.MapHeightUnits = Int(e, 3, 0, 5);
        } else if (!ReadText(e, fields::Level(), l)) {
            // Reached only after the named cases and the level's text fields have all failed to
            // match.
            Unrecognised();
        }
    }
    TourLevel& l = level();
    // The sizes are clamped only after all children are read, so the final units apply whether a
    // units element came before or after its size.
    KeepMapSize(l.MapWidth, l.MapWidthUnits);
    KeepMapSize(l.MapHeight, l.MapHeightUnits);
}

void TourReader::ReadLocation(const Element& group, int level) {
    // The location is appended under the given level number and is then the last of the tour's
    // locations.
    if (AppendItemFromFile(tour_, Collection::Locations, level) == 0) return;
    TourLocation& location = tour_.Locations.back();
    ElementReader children = Children(group);
    while (Element e = children.Next()) {
        if (e.Is("X")) {
            location.X = static_cast<float>(Number(e, 0, 0, 100));
        } else if (e.Is("Y")) {
            location.Y = static_cast<float>(Number(e, 0, 0, 100));
        } else if (e.Is("SOUNDREPEATS")) {
            location.SoundRepeats = Int(e, 1, -1, 999);
        } else if (e.Is("MAINSCENE")) {
            location.MainScene = Int(e, 0, 0, 7);
        } else if (ReadText(e, fields::LocationHead(), location) || ReadText(e, fields::LocationTexts(), location) ||
                   ReadText(e, fields::LocationSound(), location)) {
        } else if (int facing = SceneFacing(e); facing >= 0) {
            // The facing indexes the location's scenes directly; a second group with the same
            // facing reads into the same scene.
            ReadScene(e, location.Scenes[static_cast<size_t>(facing)]);
        } else {
            Unrecognised();
        }
    }
    // Checked once all children are read, so MAINSCENE may come before or after the scene groups.
    ValidateMainScene(location);
}

void TourReader::ReadScene(const Element& group, TourScene& scene) {
    ElementReader children = Children(group);
    while (Element e = children.Next()) {
        // Text fields are tried first; only then are the four connection slot names compared.
        if (ReadText(e, fields::Scene(), scene)) continue;
        bool slotFound = false;
        for (size_t slot = 0; slot < 4; ++slot) {
            if (e.Is(SlotElement[slot])) {
                Text& connection = scene.SceneConnectionName[slot];
                // A later element naming the same slot replaces the earlier connection.
                connection = Decode(e, connection, ConnectionLimit, forbidden::None);
                slotFound = true;
                break;
            }
        }
        if (!slotFound) Unrecognised();
    }
}

void TourReader::ReadInfoPage(const Element& group) {
    if (AppendItemFromFile(tour_, Collection::InfoPages) == 0) return;
    TourInfoPage& page = tour_.InfoPages.back();
    std::string pages;
    ElementReader children = Children(group);
    while (Element e = children.Next()) {
        if (e.Is("SOUNDREPEATS")) {
            page.SoundRepeats = Int(e, 1, -1, 999);
        } else if (!ReadPagesChild(e, page.AllPages, pages) && !ReadText(e, fields::InfoPage(), page)) {
            Unrecognised();
        }
    }
    // The page lines are collected in a local string and moved into the page only after every
    // child has been read.
    page.Pages = std::move(pages);
}

void TourReader::ReadLink(const Element& group) {
    // Early files named the fixed pages by their keys.
    static constexpr std::pair<std::string_view, std::string_view> kOldPageNames[] = {
        {"_index", "Home Page"}, {"_local", "Local Information"}, {"_links", "Links"},
        {"_sitemap", "Site Map"}, {"_acknowledgements", "Acknowledgements"}};
    if (AppendItemFromFile(tour_, Collection::Links) == 0) return;
    TourLink& link = tour_.Links.back();
    std::string pages;
    ElementReader children = Children(group);
    while (Element e = children.Next()) {
        if (e.Is("TYPE")) {
            link.LinkType = Int(e, 0, 0, 2);
        } else if (e.Is("NEWWINDOW")) {
            link.NewWindow = YesNo(e, link.NewWindow);
        } else if (e.Is("PAGE") && Version1()) {
            // Only version 1 files handle PAGE here, mapping old keys to page names without regard
            // to case: "_INDEX" becomes "Home Page". In later versions PAGE goes to
            // ReadPagesChild.
            std::string page = ReadPage(e);
            for (const auto& [old, name] : kOldPageNames) {
                if (EqualsNoCase(page, old)) page = name;
            }
            AddPage(std::move(page), pages);
        } else if (!ReadPagesChild(e, link.AllPages, pages) && !ReadText(e, fields::Link(), link)) {
            Unrecognised();
        }
    }
    link.Pages = std::move(pages);
}

int TourReader::LocationByName(const std::string& name, int before) {
    // A name beginning with '_' never matches a location and gives 0.
    if (name.starts_with('_')) return 0;
    // Locations are added to the map lazily, and namedLocations_ counts those already added, so
    // each name is folded only once over all calls. With namedLocations_ = 1 and before = 3, the
    // locations at indices 1 and 2 are added as numbers 2 and 3.
    for (; namedLocations_ < before; ++namedLocations_) {
        // try_emplace keeps the first entry, so of two locations with the same name the earlier
        // number is found.
        locationNames_.try_emplace(FoldCase(tour_.Locations[static_cast<size_t>(namedLocations_)].Name),
                                   namedLocations_ + 1);
    }
    auto it = locationNames_.find(FoldCase(name));
    // The result is the 1-based location number, or 0 when no location read so far has the name.
    return it == locationNames_.end() ? 0 : it->second;
}

int TourReader::BusinessLocation(std::string name) {
    // Without a list for later resolution, the name is matched against all locations read so far.
    if (!laterLocations_) return LocationByName(name, tour_.LocationCount());
    // Records the index of the business just appended, the current element and the name, so the
    // location can be resolved later; 0 stands until then.
    laterLocations_->push_back({tour_.Businesses.size() - 1, element_, std::move(name)});
    return 0;
}

void TourReader::ReadBusiness(const Element& group) {
    if (AppendItemFromFile(tour_, Collection::Businesses) == 0) return;
    TourBusiness& business = tour_.Businesses.back();
    ElementReader children = Children(group);
    while (Element e = children.Next()) {
        if (e.Is("TYPE")) {
            business.BusinessType = Int(e, 0, 0, 6);
        } else if (e.Is("LOCATION")) {
            // The decoded name is matched against the locations, or recorded for later matching,
            // by BusinessLocation.
            business.Location = BusinessLocation(Decode(e, {}, BusinessLocationLimit, forbidden::N));
        } else if (!ReadText(e, fields::BusinessHead(), business) && !ReadText(e, fields::BusinessTexts(), business) &&
                   !ReadText(e, fields::BusinessTail(), business)) {
            // Reached when neither TYPE, LOCATION nor any of the three business field sets
            // matches.
            Unrecognised();
        }
    }
}

}  // namespace roamlet
