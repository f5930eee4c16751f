// roamlet-cli import-photos: new locations from a folder of photographs,
// placed on a level's map from their EXIF positions and directions.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/document/photo_import.h"
#include "app/platform/system_paths.h"
#include "cli/cli_session.h"
#include "cli/terminal_text.h"
#include "model/values.h"
#include "photos/panorama_import.h"
#include "photos/photo_metadata.h"
#include "app/document/open_tour.h"
#include "app/document/save_tour.h"

namespace roamlet::cli {

namespace {

// Everything the command line gives; options carries the level, the radius and the base name used
// for the layout.
struct PhotoLine {
    std::string tourPath;
    std::string folder;
    PhotoAnchor anchor;
    PhotoLayoutOptions options;
    bool recursive = false;
    bool dryRun = false;
};

// Blank text is rejected before IsNumber is called, so "" or " " never reads as a number.
bool ReadNumber(std::string_view text, double& value) { return !Trim(text).empty() && IsNumber(text, &value); }

// "LAT,LON@X,Y".
bool ReadAnchor(std::string_view text, PhotoAnchor& anchor) {
    const size_t at = text.find('@');
    if (at == std::string_view::npos) return false;
    std::string lat, lon, x, y;
    if (!SplitAt(text.substr(0, at), ",", false, 0, lat, lon) || !SplitAt(text.substr(at + 1), ",", false, 0, x, y))
        return false;
    return ReadNumber(lat, anchor.Latitude) && ReadNumber(lon, anchor.Longitude) && ReadNumber(x, anchor.X) &&
           ReadNumber(y, anchor.Y) && std::abs(anchor.Latitude) <= 90 && std::abs(anchor.Longitude) <= 180;
}

std::optional<PhotoLine> ReadPhotoLine(const std::vector<std::string>& arguments, Context& context) {
    PhotoLine line;
    std::vector<std::string> positional;
    bool anchored = false;
    bool levelGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // hasValue guards the read of arguments[i + 1]. An option that needs a value but comes
        // last, or whose value fails its check, falls through to the unknown-or-incomplete error.
        const bool hasValue = i + 1 < arguments.size();
        double number = 0;
        if (argument == "--recursive") {
            line.recursive = true;
        } else if (argument == "--dry-run") {
            line.dryRun = true;
        } else if (argument == "--level" && hasValue && ReadNumber(arguments[i + 1], number) && number >= 1 &&
                   number == static_cast<int>(number)) {
            line.options.Level = static_cast<int>(number);
            levelGiven = true;
            ++i;
        } else if (argument == "--radius" && hasValue && ReadNumber(arguments[i + 1], number) && number >= 0) {
            line.options.RadiusMetres = number;
            ++i;
        } else if (argument == "--anchor" && hasValue && ReadAnchor(arguments[i + 1], line.anchor)) {
            anchored = true;
            ++i;
        } else if (argument.starts_with("--")) {
            context.err << "roamlet-cli: unknown or incomplete option " << argument << "\n";
            return std::nullopt;
        } else {
            positional.push_back(argument);
        }
    }
    // --level and --anchor are required, along with exactly the two positional arguments TOUR and
    // FOLDER. Otherwise nullopt is returned, which the caller turns into status 2.
    if (positional.size() != 2 || !anchored || !levelGiven) {
        context.err << "roamlet-cli: expected TOUR FOLDER --level N --anchor LAT,LON@X,Y\n";
        return std::nullopt;
    }
    std::error_code ec;
    // The folder is made absolute and checked to be a directory before the tour is opened.
    const std::filesystem::path folder = std::filesystem::absolute(positional[1], ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        context.err << "roamlet-cli: " << positional[1] << " is not a folder\n";
        return std::nullopt;
    }
    line.tourPath = TourPathFromSystem(positional[0]);
    line.folder = TourPathFromSystem(folder.lexically_normal().string());
    while (line.folder.size() > 1 && line.folder.back() == '/') line.folder.pop_back();
    line.options.BaseName = FileNameOf(line.folder);
    return line;
}

void PrintPlan(const PhotoPlan& plan, const std::vector<PhotoRecord>& photos, const std::string& folder,
               Context& context) {
    for (const PlannedLocation& planned : plan.Locations) {
        const TourLocation& location = planned.Location;
        // Positions are rounded to three decimals before printing: 12.34567 becomes
        // round(12345.67) / 1000, which is 12.346.
        auto percent = [](float value) { return FormatPlainNumber(std::round(value * 1000.0) / 1000); };
        std::string text = location.Name + "\t" + percent(location.X) + ", " + percent(location.Y);
        // Each location is one tab-separated line holding its name, its position and then its
        // scenes.
        for (const Text& scene : DescribePlannedScenes(location, photos, folder)) text += "\t" + scene;
        PrintTourText(context.out, text);
    }
    for (const LeftOutPhoto& left : plan.LeftOut)
        PrintTourText(context.out,
                      "Left out\t" + PhotoNameInFolder(left.File, folder) + "\t" + DescribeLeftOut(left, folder));
}

// Exit status is 2 for a bad command line. It is 1 when the tour cannot be opened, the plan is
// refused, the cut fails or the save fails, and 0 otherwise.
int RunImportPhotos(const std::vector<std::string>& arguments, Context& context) {
    const std::optional<PhotoLine> line = ReadPhotoLine(arguments, context);
    if (!line) return 2;
    CliSession cli(context.err, context);
    if (!OpenTour(cli.session, line->tourPath)) return 1;

    // The plan is built from the tour as opened. A Refusal stops the command with status 1 before
    // anything is printed or written.
    const std::vector<PhotoRecord> photos = ReadFolderPhotos(line->folder, line->recursive);
    const PhotoPlan plan = PlanPhotoLocations(cli.session.tour(), photos, line->anchor, line->options);
    if (!plan.Refusal.empty()) {
        PrintTourText(context.err, plan.Refusal);
        return 1;
    }
    PrintPlan(plan, photos, line->folder, context);
    const int count = static_cast<int>(plan.Locations.size());
    // The dry run returns after the listing, before CutPanoramaLocations writes any view files.
    if (line->dryRun) {
        PrintTourText(context.out, FormatCount(count, "# location{s}") + " to add (not saved).");
        return 0;
    }
    // The cut works on a copy, so the plan printed above stays as it was; only the copy, with the
    // panorama cuts applied, is imported.
    PhotoPlan cut = plan;
    const PanoramaCutResult views = CutPanoramaLocations(cli.session.tour(), cut, photos);
    // A cut problem ends the command with status 1 before the tour is changed.
    if (!views.Problem.empty()) {
        PrintTourText(context.err, views.Problem);
        return 1;
    }
    ImportPhotoPlan(cli.session, cut);
    // What was added is told once it is in the file.
    if (cli.session.document.Modified() && !SaveTour(cli.session, false)) {
        // The tour does not refer to them: the views go again.
        for (const std::string& file : views.Written) std::remove(file.c_str());
        return 1;
    }
    // The count is the number of locations printed from the plan, taken before the cut.
    PrintTourText(context.out, FormatCount(count, "# location{s}") + " added.");
    return 0;
}

}  // namespace

const Command ImportPhotosCommand{
    "import-photos", "TOUR FOLDER --level N --anchor LAT,LON@X,Y [--radius METRES] [--recursive] [--dry-run]",
    "Reads the EXIF position and direction of every JPEG photograph in FOLDER (and its subfolders with "
    "--recursive) and adds them to level N as new locations: photographs taken within METRES (5 unless given) of "
    "one another make one location, named after the folder and numbered, each photograph the scene of the facing "
    "nearest its direction. The anchor places them: the map point X,Y (percent) lies at latitude LAT and "
    "longitude LON; the level's map size and orientation do the rest. Prints each location with its map position "
    "and scenes, then each photograph left out and why (no position, no direction, the same facing as another, "
    "outside the map), and saves the tour over its file (keeping the previous file as TOUR.bak) unless --dry-run "
    "is given. A 360-degree photograph (marked as one, or twice as wide as high) makes a location of its own: it "
    "is cut into the eight scenes as scenes-360 cuts it, with the default settings and the picture's own north.",
    6, 11, RunImportPhotos};

}  // namespace roamlet::cli
