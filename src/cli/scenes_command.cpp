// roamlet-cli scenes-360: the eight scenes of a location cut from one
// 360-degree photograph.
#include <cstdio>
#include <optional>

#include "app/platform/system_paths.h"
#include "cli/cli_session.h"
#include "cli/terminal_text.h"
#include "model/cp1252.h"
#include "model/values.h"
#include "photos/panorama_scenes.h"
#include "app/document/open_tour.h"
#include "app/document/save_tour.h"

namespace roamlet::cli {

namespace {

// The parsed command line. `north` stays empty unless --north is given. `settings` starts from
// ViewSettings' defaults, and each option overwrites only its own field.
struct ScenesLine {
    std::string tourPath;
    std::string picture;
    Text location;
    std::optional<double> north;
    ViewSettings settings;
    bool dryRun = false;
    bool force = false;
};

// A number of an option within its range, or the message why not.
std::optional<double> Ranged(const std::string& option, const std::string& text, double minimum, double maximum,
                             Context& context) {
    double value = 0;
    // Bounds are inclusive, and blank text is refused before any number is read. Example: "--north
    // 400" prints "--north takes a number from 0 to 360, not 400".
    if (!Trim(text).empty() && IsNumber(text, &value) && value >= minimum && value <= maximum) return value;
    context.err << "roamlet-cli: " << option << " takes a number from " << FormatPlainNumber(minimum) << " to "
                << FormatPlainNumber(maximum) << ", not " << text << "\n";
    return std::nullopt;
}

// "WxH", each side 16 to MaxViewSide pixels.
bool ReadSize(const std::string& text, ViewSettings& settings, Context& context) {
    std::string width, height;
    double w = 0, h = 0;
    // The text is lowercased first, so "800X600" is accepted. Both sides must be whole numbers
    // from 16 to MaxViewSide. Example: "800x600" sets Width 800 and Height 600, while "8x600" and
    // "640.5x480" are refused.
    if (SplitAt(ToLower(text), "x", false, 0, width, height) && IsNumber(width, &w) && IsNumber(height, &h) &&
        w == static_cast<int>(w) && h == static_cast<int>(h) && w >= 16 && h >= 16 && w <= MaxViewSide &&
        h <= MaxViewSide) {
        settings.Width = static_cast<int>(w);
        settings.Height = static_cast<int>(h);
        return true;
    }
    context.err << "roamlet-cli: --size takes WIDTHxHEIGHT in whole pixels from 16 to " << MaxViewSide << ", not "
                << text << "\n";
    return false;
}

// Returns nothing once a message has been printed. The same option given twice keeps its last
// value.
std::optional<ScenesLine> ReadScenesLine(const std::vector<std::string>& arguments, Context& context) {
    ScenesLine line;
    std::vector<std::string> positional;
    bool located = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool valued = argument == "--location" || argument == "--north" || argument == "--fov" ||
                            argument == "--pitch" || argument == "--size" || argument == "--quality";
        // A valued option as the last argument has no value to take.
        if (valued && i + 1 >= arguments.size()) {
            context.err << "roamlet-cli: " << argument << " needs a value\n";
            return std::nullopt;
        }
        // The value is consumed here, before the option is dispatched, so it is never counted as
        // positional even if it begins with "--".
        const std::string value = valued ? arguments[++i] : std::string();
        std::optional<double> number;
        if (argument == "--dry-run") {
            line.dryRun = true;
        } else if (argument == "--force") {
            line.force = true;
        } else if (argument == "--location") {
            line.location = Utf8ToCp1252(value);
            // --location is required, and giving it counts even when its value is empty.
            located = true;
        } else if (argument == "--north") {
            if (!(line.north = Ranged(argument, value, 0, 360, context))) return std::nullopt;
        } else if (argument == "--fov") {
            if (!(number = Ranged(argument, value, MinFieldOfView, MaxFieldOfView, context))) return std::nullopt;
            line.settings.FieldOfView = *number;
        } else if (argument == "--pitch") {
            if (!(number = Ranged(argument, value, MinPitch, MaxPitch, context))) return std::nullopt;
            line.settings.Pitch = *number;
        } else if (argument == "--quality") {
            // A number outside the range was already reported by Ranged. The extra message is
            // printed only for an in-range fraction such as 85.5.
            if (!(number = Ranged(argument, value, MinQuality, MaxQuality, context)) ||
                *number != static_cast<int>(*number)) {
                if (number) context.err << "roamlet-cli: --quality takes a whole number\n";
                return std::nullopt;
            }
            line.settings.Quality = static_cast<int>(*number);
        } else if (argument == "--size") {
            if (!ReadSize(value, line.settings, context)) return std::nullopt;
        } else if (argument.starts_with("--")) {
            context.err << "roamlet-cli: unknown option " << argument << "\n";
            return std::nullopt;
        } else {
            positional.push_back(argument);
        }
    }
    // Both TOUR and PICTURE must be present, and exactly once each.
    if (positional.size() != 2 || !located) {
        context.err << "roamlet-cli: expected TOUR PICTURE --location NAME\n";
        return std::nullopt;
    }
    line.tourPath = TourPathFromSystem(positional[0]);
    line.picture = TourPathFromSystem(positional[1]);
    return line;
}

// Returns the 1-based number of the first location whose name equals the trimmed name, ignoring
// case. Returns 0 when none matches.
int FindLocation(const Tour& tour, const Text& name) {
    for (int n = 1; n <= tour.LocationCount(); ++n)
        if (EqualsNoCase(tour.Location(n).Name, Trim(name))) return n;
    return 0;
}

// A picture marked as a 360-degree photograph is described as such even when it is also 2:1. The
// last case is reached only when --force let an unlikely shape through.
std::string DescribeShape(const PanoramaInfo& info) {
    const std::string size = std::to_string(info.Width) + " x " + std::to_string(info.Height) + " pixels";
    if (info.MarkedEquirectangular) return size + ", marked as a 360-degree photograph";
    if (info.TwoToOne) return size + ", twice as wide as high";
    return size + ", cut as a 360-degree photograph as asked";
}

// Checks run in this order: arguments, tour, location, picture header, shape, scene plan, opening
// the picture. Nothing goes to the standard output until all of them pass, and nothing is written
// until the dry-run test.
int RunScenes360(const std::vector<std::string>& arguments, Context& context) {
    std::optional<ScenesLine> line = ReadScenesLine(arguments, context);
    if (!line) return 2;
    CliSession cli(context.err, context);
    if (!OpenTour(cli.session, line->tourPath)) return 1;
    const int location = FindLocation(cli.session.tour(), line->location);
    if (location == 0) {
        PrintTourText(context.err, "The tour has no location named " + line->location + ".");
        return 1;
    }

    const PanoramaInfo info = ReadPanoramaInfo(line->picture);
    if (!info.Readable) {
        PrintTourText(context.err, info.Problem);
        return 1;
    }
    const Text pictureName = FileNameOf(line->picture);
    // --force overrides only this shape test. An unreadable or damaged picture is still refused.
    if (!LooksLikePanorama(info) && !line->force) {
        PrintTourText(context.err, pictureName + " is " + std::to_string(info.Width) + " x " +
                                       std::to_string(info.Height) +
                                       " pixels: not twice as wide as high, nor marked as a 360-degree photograph. "
                                       "Give --force to cut it all the same.");
        return 1;
    }
    const PanoramaScenePlan plan = PlanPanoramaScenes(cli.session, location);
    if (!plan.Refusal.empty()) {
        PrintTourText(context.err, plan.Refusal);
        return 1;
    }
    // A damaged picture is refused before anything is planned or written.
    Panorama panorama;
    if (!panorama.Open(line->picture)) {
        PrintTourText(context.err, panorama.Problem());
        return 1;
    }
    // ChooseNorth takes the --north column when given. The column goes into the view settings,
    // which is what turns the written views.
    const PanoramaNorth north = ChooseNorth(info, line->north);
    line->settings.NorthColumn = north.Column;

    const ViewSettings& s = line->settings;
    PrintTourText(context.out, pictureName + ": " + DescribeShape(info));
    PrintTourText(context.out, "North: " + DescribeNorth(north));
    // Only printed when north could not be established from any source.
    if (north.Source == NorthSource::Unknown)
        PrintTourText(context.out, "Note: give --north with the column (in degrees from the left edge) that faces "
                                   "north to turn the views.");
    PrintTourText(context.out, "Views: " + std::to_string(s.Width) + " x " + std::to_string(s.Height) + ", " +
                                   FormatPlainNumber(s.FieldOfView) + " degrees wide, pitch " +
                                   FormatPlainNumber(s.Pitch) + ", quality " + std::to_string(s.Quality));
    // Prints one line per facing 0 to 7: the facing's name, a tab, and plan.References at that
    // facing's index.
    for (int facing = 0; facing < 8; ++facing)
        PrintTourText(context.out, FacingName(facing) + "\t" + plan.References[static_cast<size_t>(facing)]);
    const Text& name = cli.session.tour().Location(location).Name;
    // A dry run stops here with status 0. No view is written and the tour file is not saved.
    if (line->dryRun) {
        PrintTourText(context.out, "8 scenes of " + name + " to write (nothing written, not saved).");
        return 0;
    }
    if (const std::string problem = WritePanoramaScenes(panorama, s, plan); !problem.empty()) {
        PrintTourText(context.err, problem);
        return 1;
    }
    // Scenes are assigned only after every view was written, so the tour never refers to files
    // that are absent.
    AssignPanoramaScenes(cli.session, location, plan);
    if (!SaveTour(cli.session, false)) {
        // The tour does not refer to them: the views go again.
        for (const std::string& file : plan.Files) std::remove(file.c_str());
        return 1;
    }
    PrintTourText(context.out, "8 scenes of " + name + " written and saved.");
    return 0;
}

}  // namespace

const Command Scenes360Command{
    "scenes-360",
    "TOUR PICTURE --location NAME [--north DEG] [--fov DEG] [--pitch DEG] [--size WxH] [--quality Q] [--dry-run] "
    "[--force]",
    "Cuts the 360-degree photograph PICTURE (an equirectangular JPEG, twice as wide as high) into the eight "
    "scenes of the location NAME, one per facing, and saves the tour over its file (keeping the previous file as "
    "TOUR.bak). The views are written as JPEG files named after the location and facing into the folder \"TOUR "
    "NAME photos\" beside the tour, never over a file that is there already (a number is added instead). North is "
    "the column --north degrees from the picture's left edge when given, else the heading the picture records, "
    "else its image direction (a magnetic one used as recorded and said so), else its left edge. --fov is the "
    "width of each view in degrees (45 to 120, 75 unless given), --pitch turns the views up or down (-30 to 30, "
    "0 unless given), --size their size in pixels (640x480 unless given) and --quality their JPEG quality (1 to "
    "100, 85 unless given). A picture not twice as wide as high and not marked as a 360-degree photograph is "
    "refused unless --force is given. Prints the picture, its north and where it came from, and each facing's "
    "file; --dry-run prints the same and writes nothing.",
    4, 19, RunScenes360};

}  // namespace roamlet::cli
