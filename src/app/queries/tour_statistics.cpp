// The tour information text.
#include "app/queries/tour_statistics.h"

#include <cmath>
#include <filesystem>
#include <optional>

#include "app/platform/file_io.h"
#include "app/platform/system_paths.h"
#include "model/values.h"

namespace roamlet {

namespace {

// Lines are joined with CR LF. Every section puts NewLine before its own line, so the text never
// ends with a line break.
constexpr const char* NewLine = "\r\n";

// Every template line in this file goes through this wrapper. The optional total is passed to
// FormatCount unchanged and is 0 when the caller gives none.
std::string T(double n, std::string_view tmpl, double total = 0) {
    return FormatCount(n, tmpl, total);
}

// Averages are shown to one decimal place. For example, 7 locations on 3 levels is 2.333…; times
// 10 that is 23.33, which rounds to 23 and is shown as 2.3.
double OneDecimal(double value) {
    return std::round(value * 10) / 10;
}

// A count of things with an amount (bytes or characters) between them.
struct Tally {
    // The number of items added, including items whose amount is 0.
    int Count = 0;
    // The sum of the items' bytes or characters, kept in 64 bits because it adds up file sizes.
    std::uint64_t Amount = 0;
    // Every call counts one item, so a picture of unknown size (amount 0) still adds to Count and
    // lowers the average.
    void Add(std::uint64_t amount) {
        ++Count;
        Amount += amount;
    }
};

// The lines on how many of `total` items (none: no such line) have the
// thing, and the average and total of its measure.
void Report(std::string& out, const Tally& tally, std::optional<int> total, std::string_view kind,
            std::string_view thing, std::string_view measure) {
    // The count line has three cases. A total of 1 gives the singular "This … has / does not have"
    // sentence. Any other total gives a "# of the …" line. No total (nullopt) gives no count line
    // at all.
    const int count = tally.Count;
    // Comparing an optional with 1 looks at the value it holds, and an empty optional compares
    // false. So the photograph report, which passes nullopt, gets only its average and total
    // lines.
    if (total == 1) {
        out += NewLine;
        out += "This " + T(1, kind) + " " + (count != 0 ? "has" : "does not have") + " " + T(count, thing) + ".";
    } else if (total) {
        out += NewLine;
        out += T(count, "# of the " + T(*total, kind) + " {has|have} " + std::string(thing), *total) + ".";
    }
    const auto amount = static_cast<double>(tally.Amount);
    // The average appears only for two or more items, because with one it would equal the total.
    // It is rounded to whole bytes: 3 items of 1000 bytes in all give 333.33, shown as 333.
    if (count > 1) {
        out += NewLine;
        out += "The average " + std::string(measure) + " of these " + T(count, thing) + " is " +
               T(std::round(amount / count), "# byte{s}.");
    }
    // The total line appears whenever at least one item was counted. The {this|all these} form is
    // chosen from the count.
    if (count != 0) {
        out += NewLine;
        out += T(count, "The total " + std::string(measure) + " of {this|all these} " + std::string(thing)) + " is " +
               T(amount, "# byte{s}.");
    }
}

// The tolerance absorbs floating-point error in the grid scaling, so a coordinate that lands
// exactly on a grid line still counts as whole.
bool IsWhole(double value) {
    return std::fabs(value - std::round(value)) < 1e-4;
}

// A picture: counted when named, measured when it can be.
void AddPicture(Tally& tally, const Text& reference, const FileSizeFunction& fileSize) {
    // An empty reference is not a picture and is not counted. A named one is counted even when no
    // size function is given or the size is unknown, and then adds 0 bytes.
    if (reference.empty()) return;
    tally.Add(fileSize ? fileSize(reference).value_or(0) : 0);
}

// Empty texts are skipped; a non-empty text adds its size() as its length.
void AddText(Tally& tally, const Text& text) {
    if (!text.empty()) tally.Add(text.size());
}

// TourStatistics calls this only when there is at least one location, so the divisions by
// `locations` below never divide by zero.
void LocationLines(std::string& out, const Tour& tour, const FileSizeFunction& fileSize) {
    const int locations = tour.LocationCount();
    const int levels = tour.LevelCount();
    // The per-level average line needs at least two levels.
    if (levels >= 2) {
        out += NewLine;
        out += "Each level has an average of " + T(OneDecimal(double(locations) / levels), "# location{s}") + " on it.";
    }
    out += NewLine;
    out += NewLine;
    out += "In total, there " + T(locations, "{is|are} # location{s}") + " in the tour.";

    const TourSettings& s = tour.Settings;
    // The grid line appears only while snapping or the grid display is on.
    if (s.SnapToGrid || s.ShowGrid) {
        int aligned = 0;
        for (const TourLocation& l : tour.Locations)
            if (IsWhole(double(l.X) * s.GridVLines / 100) && IsWhole(double(l.Y) * s.GridHLines / 100)) ++aligned;
        out += NewLine;
        out += T(aligned, "# of the location{s} {is|are}", locations) + " aligned to the grid.";
    }

    Tally descriptions, photos, sceneInfo;
    // One counter per facing, indexed 0 to 7 like each location's Scenes.
    int facingCounts[8] = {};
    for (const TourLocation& l : tour.Locations) {
        AddText(descriptions, l.Description);
        for (size_t f = 0; f < 8; ++f) {
            const TourScene& scene = l.Scenes[f];
            // A facing holds a scene only when it has a photo. Scene info on a facing without a
            // photo is not counted.
            if (scene.ScenePhoto.empty()) continue;
            ++facingCounts[f];
            AddPicture(photos, scene.ScenePhoto, fileSize);
            AddText(sceneInfo, scene.SceneInfo);
        }
    }
    // Every scene reaching AddPicture has a non-empty photo, so the photo count is the scene
    // count.
    const int scenes = photos.Count;
    out += NewLine;
    out += "Each location has an average of " + T(OneDecimal(double(scenes) / locations), "# scene{s}") + ".";
    Report(out, descriptions, locations, "location{s}", "{a|} description{s}", "length");
    // With no scenes, the scene total, the per-facing lines and both scene reports are left out.
    if (scenes == 0) return;
    out += NewLine;
    out += NewLine;
    out += std::string("In total, there ") + (scenes == 1 ? "is" : "are") + " " + FormatCount(scenes) + " scene" +
           (scenes == 1 ? "" : "s") + " in the tour.";
    for (int f = 0; f < 8; ++f) {
        out += NewLine;
        out += T(facingCounts[f], "# of the location{s} {has a|have} " + FacingName(f) + " facing scene{s}.", locations);
    }
    // Every scene has a photograph, so no "how many have" line is wanted. nullopt leaves only the
    // average and total size.
    Report(out, photos, std::nullopt, "scene{s}", "{a|} photograph{s}", "size");
    Report(out, sceneInfo, scenes, "scene{s}", "{a|} description{s}", "length");
}

void LinkLines(std::string& out, const Tour& tour) {
    const int links = tour.LinkCount();
    out += NewLine;
    out += NewLine;
    out += "There " + T(links, "{is|are} # link{s}") + " in the tour.";
    if (links == 0) return;
    int byType[3] = {};
    for (const TourLink& link : tour.Links)
        if (link.LinkType >= 0 && link.LinkType < 3) ++byType[link.LinkType];
    // Indexed by LinkType: 0 local file, 1 web site, 2 e-mail address.
    static const char* const kTemplates[3] = {"# {is a|are} link{s} to {a|} local file{s}",
                                              "# {is a|are} link{s} to {an|}other web site{s}",
                                              "# {is a|are} link{s} to {an|} e-mail address{es}"};
    for (int type = 0; type < 3; ++type) {
        out += NewLine;
        out += T(byType[type], kTemplates[type], links);
    }
}

void InfoPageLines(std::string& out, const Tour& tour, const FileSizeFunction& fileSize) {
    const int pages = tour.InfoPageCount();
    out += NewLine;
    out += NewLine;
    out += "There " + T(pages, "{is|are} # information page{s}") + " in the tour.";
    if (pages == 0) return;
    Tally illustrations, texts;
    for (const TourInfoPage& page : tour.InfoPages) {
        AddPicture(illustrations, page.Illustration, fileSize);
        AddText(texts, page.Info);
    }
    Report(out, illustrations, pages, "information page{s}", "{an|} illustration{s}", "size");
    Report(out, texts, pages, "information page{s}", "{a|} piece{s} of textual information", "length");
}

void BusinessLines(std::string& out, const Tour& tour, const FileSizeFunction& fileSize) {
    const int businesses = tour.BusinessCount();
    out += NewLine;
    out += NewLine;
    out += "There " + T(businesses, "{is|are} # business{es}") + " listed in the tour.";
    if (businesses == 0) return;
    // There are seven category lines, one for each category 0–6. A business with a type outside
    // that range is counted in the total only.
    for (int category = 0; category < 7; ++category) {
        int count = 0;
        for (const TourBusiness& b : tour.Businesses) count += b.BusinessType == category;
        out += NewLine;
        out += T(count, "# {is|are}", businesses) + " listed under '" + BusinessCategoryName(category) + "'.";
    }
    Tally logos, illustrations, descriptions;
    int contacts[5] = {};
    for (const TourBusiness& b : tour.Businesses) {
        AddPicture(logos, b.Logo, fileSize);
        AddPicture(illustrations, b.Illustration, fileSize);
        AddText(descriptions, b.Description);
        // These fields are in the same order as kContacts below. A field counts as given when it
        // is not empty.
        const Text* fields[5] = {&b.Address, &b.Telephone, &b.Fax, &b.Email, &b.HomePage};
        for (size_t i = 0; i < 5; ++i) contacts[i] += !fields[i]->empty();
    }
    Report(out, logos, businesses, "business{es}", "{a|} logo{s}", "size");
    Report(out, illustrations, businesses, "business{es}", "{an|} illustration{s}", "size");
    Report(out, descriptions, businesses, "business{es}", "{a|} full description{s}", "length");
    static const char* const kContacts[5] = {" a street address.", " a telephone number.", " a fax number.",
                                             " an e-mail address.", " a home page."};
    for (size_t i = 0; i < 5; ++i) {
        out += NewLine;
        // The space before "has" stays outside the braces, whose forms are trimmed.
        out += T(contacts[i], "# of the business{|es} {has|have}", businesses) + kContacts[i];
    }
}

}  // namespace

FileSizeFunction TourFileSizes(const Tour& tour) {
    // The tour's path is copied into the lambda, so the function does not refer back to `tour`.
    // Relative references are resolved from that path before being turned into a system path.
    return [tourPath = tour.TourPath](std::string_view reference) -> std::optional<std::uint64_t> {
        const std::string path = SystemPath(ResolveReference(tourPath, reference));
        // Folders and missing files give no size rather than an error.
        if (!IsRegularFile(path)) return std::nullopt;
        std::error_code ec;
        // The error_code overload reports failure through `ec` instead of throwing, and that
        // becomes "no size".
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (ec) return std::nullopt;
        return size;
    };
}

// The sections come in a fixed order: levels, then locations (or a single "no locations" line),
// links, information pages and businesses. Only the first line starts without NewLine.
std::string TourStatistics(const Tour& tour, const FileSizeFunction& fileSize) {
    std::string out = "There " + T(tour.LevelCount(), "{is|are} # level{s}") + " in the tour.";
    if (tour.LocationCount() == 0) {
        out += NewLine;
        out += "There are no locations in the tour.";
    } else {
        LocationLines(out, tour, fileSize);
    }
    LinkLines(out, tour);
    InfoPageLines(out, tour, fileSize);
    BusinessLines(out, tour, fileSize);
    return out;
}

}  // namespace roamlet
