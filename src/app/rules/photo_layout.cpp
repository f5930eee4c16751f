// Placing photographs on a map and grouping them into locations.
#include "app/rules/photo_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "app/document/item_commands.h"
#include "model/scenes.h"
#include "model/values.h"

namespace roamlet {

namespace {

// Mean earth radius used by the local flat projection in OffsetFromAnchor.
constexpr double EarthRadiusMetres = 6371008.8;
constexpr double Radians = std::numbers::pi / 180;
// NameBase keeps the base at 96 characters, leaving room for a space and a number of up to three
// digits.
constexpr size_t LongestName = 100;

struct Placed {
    // Points into the caller's photos vector, which must outlive every Placed and Group built from
    // it.
    const PhotoRecord* Photo;
    MetresOffset Offset;
};

struct Group {
    std::vector<Placed> Members;
    MetresOffset Centre;
};

double Distance(const MetresOffset& a, const MetresOffset& b) {
    return std::hypot(a.East - b.East, a.North - b.North);
}

// Each photograph joins the nearest group whose centre is within the
// radius, or starts a group of its own.
std::vector<Group> GroupByPosition(const std::vector<Placed>& placed, double radius) {
    std::vector<Group> groups;
    for (const Placed& p : placed) {
        Group* nearest = nullptr;
        // Starting at the radius lets a group exactly at the radius still qualify. With <=, an
        // equally near later group wins the tie.
        double best = radius;
        for (Group& g : groups) {
            const double d = Distance(g.Centre, p.Offset);
            if (d <= best) best = d, nearest = &g;
        }
        // The new group is taken after emplace_back, so no earlier pointer is kept across a
        // reallocation.
        if (!nearest) nearest = &groups.emplace_back();
        nearest->Members.push_back(p);
        MetresOffset sum;
        // The centre is the mean of all members, recomputed after each join. Groups drift, so
        // input order matters: members at 0 and 4 m east centre at 2, and a third at 6 m joins
        // within 5 m, moving the centre to 3.33.
        for (const Placed& m : nearest->Members) sum.East += m.Offset.East, sum.North += m.Offset.North;
        const double n = static_cast<double>(nearest->Members.size());
        nearest->Centre = {sum.East / n, sum.North / n};
    }
    return groups;
}

// The base of the new names: without the characters names may not hold,
// short enough for a number after it.
Text NameBase(const Text& base) {
    Text clean;
    for (char c : base)
        if (std::string_view("<>|_\"\r\n").find(c) == std::string_view::npos) clean += c;
    clean = Trim(clean);
    if (clean.empty()) clean = "Photo";
    return clean.substr(0, LongestName - 4);
}

std::string PointText(const PhotoMapPoint& point) {
    // One decimal for display, e.g. 105.26 shows as 105.3.
    auto tenth = [](double v) { return FormatPlainNumber(std::round(v * 10) / 10); };
    return "(" + tenth(point.X) + "%, " + tenth(point.Y) + "%)";
}

// Three decimals, stored as float in the location; PlannedLocation keeps the unrounded doubles.
float Rounded(double percent) { return static_cast<float>(std::round(percent * 1000) / 1000); }

}  // namespace

const char* PhotoLeftOutText(PhotoLeftOut reason) {
    switch (reason) {
        case PhotoLeftOut::Unreadable: return "unreadable";
        case PhotoLeftOut::NoPosition: return "no position";
        case PhotoLeftOut::NoDirection: return "no direction";
        case PhotoLeftOut::SameFacing: return "same facing as";
        case PhotoLeftOut::OutsideMap: return "outside the map at";
    }
    // Reached only for a reason not listed in the switch.
    return "";
}

Text PhotoNameInFolder(const Text& file, const Text& folder) {
    // Strips "folder/" only when the slash follows: "trip/a.jpg" in "trip" gives "a.jpg", but in
    // folder "tri" it is unchanged.
    return file.starts_with(folder + "/") ? file.substr(folder.size() + 1) : file;
}

std::vector<Text> DescribePlannedScenes(const TourLocation& location, const std::vector<PhotoRecord>& photos,
                                        const Text& folder) {
    std::vector<Text> scenes;
    const auto first = std::ranges::find(photos, FirstPhotoOf(location), &PhotoRecord::File);
    // A panorama as the first photograph replaces all eight facing lines with one line.
    if (first != photos.end() && first->Panorama)
        return {"360\xB0 photograph: " + PhotoNameInFolder(first->File, folder)};
    // Facings in index order, skipping empty scenes; the magnetic mark comes from the matching
    // record.
    for (int facing = 0; facing < 8; ++facing) {
        const Text& photo = location.Scenes[static_cast<size_t>(facing)].ScenePhoto;
        if (photo.empty()) continue;
        Text text = FacingName(facing) + ": " + PhotoNameInFolder(photo, folder);
        const auto record = std::ranges::find(photos, photo, &PhotoRecord::File);
        if (record != photos.end() && record->MagneticDirection) text += " (magnetic)";
        scenes.push_back(std::move(text));
    }
    return scenes;
}

Text DescribeLeftOut(const LeftOutPhoto& left, const Text& folder) {
    // Only a SameFacing detail is a file path to shorten; an OutsideMap detail is point text kept
    // as it is.
    const Text detail = left.Reason == PhotoLeftOut::SameFacing ? PhotoNameInFolder(left.Detail, folder) : left.Detail;
    return PhotoLeftOutText(left.Reason) + (detail.empty() ? Text() : " " + detail);
}

Text FirstPhotoOf(const TourLocation& location) {
    for (const TourScene& scene : location.Scenes)
        if (!scene.ScenePhoto.empty()) return scene.ScenePhoto;
    return {};
}

MetresOffset OffsetFromAnchor(double latitude, double longitude, const PhotoAnchor& anchor) {
    // The longitude difference is wrapped into -180..180: a photo at -179 against an anchor at 179
    // gives 2, not -358.
    double dLon = longitude - anchor.Longitude;
    if (dLon > 180) dLon -= 360;
    if (dLon < -180) dLon += 360;
    const double midLatitude = (latitude + anchor.Latitude) / 2 * Radians;
    // East is scaled by the cosine of the mean latitude; north is plain arc length, so 0.001
    // degrees of latitude is about 111.2 m.
    return {dLon * Radians * EarthRadiusMetres * std::cos(midLatitude),
            (latitude - anchor.Latitude) * Radians * EarthRadiusMetres};
}

int CentralPhoto(const std::vector<PhotoRecord>& photos) {
    // Offsets from the first photograph with a position, so that nothing
    // depends on where the date line runs.
    std::optional<PhotoAnchor> origin;
    std::vector<std::pair<int, MetresOffset>> placed;
    MetresOffset sum;
    for (size_t i = 0; i < photos.size(); ++i) {
        const PhotoRecord& photo = photos[i];
        // A photo missing either coordinate is skipped; the returned value is its index in photos.
        if (!photo.Latitude || !photo.Longitude) continue;
        if (!origin) origin = PhotoAnchor{*photo.Latitude, *photo.Longitude};
        const MetresOffset offset = OffsetFromAnchor(*photo.Latitude, *photo.Longitude, *origin);
        placed.emplace_back(static_cast<int>(i), offset);
        sum.East += offset.East;
        sum.North += offset.North;
    }
    if (placed.empty()) return -1;
    const double count = static_cast<double>(placed.size());
    const MetresOffset middle{sum.East / count, sum.North / count};
    int best = -1;
    double bestDistance = 0;
    for (const auto& [index, offset] : placed) {
        const double distance = std::hypot(offset.East - middle.East, offset.North - middle.North);
        // Strict < keeps the first of equally near photographs.
        if (best < 0 || distance < bestDistance) best = index, bestDistance = distance;
    }
    return best;
}

PhotoMapPoint MapPointOf(const MetresOffset& offset, const TourLevel& level, const PhotoAnchor& anchor) {
    // The compass bearing of the map's top; turn the offset into map right and up.
    const double top = level.MapOrientation * 45 * Radians;
    const double right = offset.East * std::cos(top) - offset.North * std::sin(top);
    const double up = offset.East * std::sin(top) + offset.North * std::cos(top);
    const double width = level.MapWidth * UnitFactor(level.MapWidthUnits);
    const double height = level.MapHeight * UnitFactor(level.MapHeightUnits);
    // Map Y grows downward, hence the subtraction. A map 200 m wide puts 50 m right at 25 percent
    // right of the anchor.
    return {anchor.X + right / width * 100, anchor.Y - up / height * 100};
}

int FacingOfDirection(double degrees) {
    // The double fmod brings negatives into 0..360; % 8 folds 360 back to facing 0. So -10 becomes
    // 350, then 7.78, rounded to 8, giving facing 0. 22.5 rounds half away to facing 1.
    const double turned = std::fmod(std::fmod(degrees, 360) + 360, 360);
    return static_cast<int>(std::lround(turned / 45)) % 8;
}

double DegreesOffFacing(double degrees, int facing) {
    // Folded into 0..180: 350 degrees against facing 0 is 10 off.
    const double off = std::fmod(std::fabs(degrees - facing * 45.0), 360);
    return std::min(off, 360 - off);
}

PhotoPlan PlanPhotoLocations(const Tour& tour, const std::vector<PhotoRecord>& photos, const PhotoAnchor& anchor,
                             const PhotoLayoutOptions& options) {
    PhotoPlan plan;
    // Levels are numbered from 1.
    if (options.Level < 1 || options.Level > tour.LevelCount()) {
        plan.Refusal = "The tour has no level " + std::to_string(options.Level) + ".";
        return plan;
    }
    const TourLevel& level = tour.Level(options.Level);
    // Without a real size (or with one read from a damaged file) no
    // photograph can be placed: every position would come out undefined.
    const double width = level.MapWidth * UnitFactor(level.MapWidthUnits);
    const double height = level.MapHeight * UnitFactor(level.MapHeightUnits);
    // Written as a negated test so that NaN sizes, for which every comparison is false, are
    // refused too.
    if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height))) {
        plan.Refusal = "The real size of the map of " + level.Name +
                       " is not known. Give it in Distance and direction first.";
        return plan;
    }
    // The same negated form refuses NaN anchors.
    if (!(std::isfinite(anchor.X) && std::isfinite(anchor.Y) && std::abs(anchor.Latitude) <= 90 &&
          std::abs(anchor.Longitude) <= 180)) {
        plan.Refusal = "The anchor is not a point on the earth and the map.";
        return plan;
    }

    std::vector<const PhotoRecord*> ordered;
    for (const PhotoRecord& photo : photos) ordered.push_back(&photo);
    // Sorting by file makes grouping, facing contests, naming and the left-out order independent
    // of input order; equal paths keep their input order.
    std::ranges::stable_sort(ordered, {}, [](const PhotoRecord* p) { return p->File; });

    std::vector<Placed> placed;
    std::vector<Group> panoramas;   // each a location of its own
    for (const PhotoRecord* photo : ordered) {
        // Checked in this order, so a panorama needs a position but no direction.
        if (!photo->Readable)
            plan.LeftOut.push_back({photo->File, PhotoLeftOut::Unreadable, {}});
        else if (!photo->Latitude || !photo->Longitude)
            plan.LeftOut.push_back({photo->File, PhotoLeftOut::NoPosition, {}});
        else if (photo->Panorama) {
            const MetresOffset offset = OffsetFromAnchor(*photo->Latitude, *photo->Longitude, anchor);
            // A group of its own with its centre at its offset, never merged by the radius.
            panoramas.push_back({{{photo, offset}}, offset});
        } else if (!photo->Direction)
            plan.LeftOut.push_back({photo->File, PhotoLeftOut::NoDirection, {}});
        else
            placed.push_back({photo, OffsetFromAnchor(*photo->Latitude, *photo->Longitude, anchor)});
    }

    const Text base = NameBase(options.BaseName);
    const ItemRef newLocation{Collection::Locations, 0};
    // Shared by every nextName call, so numbering continues across locations.
    int nameNumber = 0;
    auto planned = [&](const Text& name) {
        return std::ranges::any_of(plan.Locations, [&](const PlannedLocation& p) { return p.Location.Name == name; });
    };
    auto chosen = [&](const Text& name) {
        // Any chosen name, even one for a photo not reached yet, is kept free of numbering.
        return std::ranges::any_of(options.NamesByPhoto, [&](const auto& entry) { return entry.second == name; });
    };
    auto nextName = [&] {
        for (;;) {
            Text name = base + " " + std::to_string(++nameNumber);
            // With base "Photo", a tour holding "Photo 1" and a chosen "Photo 2", the first
            // numbered location becomes "Photo 3".
            if (!planned(name) && !chosen(name) && NameIsFree(tour, newLocation, name)) return name;
        }
    };
    auto nameOf = [&](const TourLocation& location) {
        const auto choice = options.NamesByPhoto.find(FirstPhotoOf(location));
        // A chosen name is used only if it is non-empty, not planned already and free in the tour;
        // otherwise a numbered name is used.
        if (choice != options.NamesByPhoto.end() && !choice->second.empty() && !planned(choice->second) &&
            NameIsFree(tour, newLocation, choice->second))
            return choice->second;
        return nextName();
    };

    // A negative radius is treated as 0, so only photos at the same offset group. Panoramas come
    // after the directional groups and get later numbers.
    std::vector<Group> groups = GroupByPosition(placed, std::max(options.RadiusMetres, 0.0));
    groups.insert(groups.end(), panoramas.begin(), panoramas.end());
    for (const Group& group : groups) {
        const PhotoMapPoint point = MapPointOf(group.Centre, level, anchor);
        // The negated test also drops NaN points. Every member is left out, with the group's point
        // as the detail.
        if (!(point.X >= 0 && point.X <= 100 && point.Y >= 0 && point.Y <= 100)) {
            for (const Placed& member : group.Members)
                plan.LeftOut.push_back({member.Photo->File, PhotoLeftOut::OutsideMap, PointText(point)});
            continue;
        }
        std::array<const PhotoRecord*, 8> best{};
        // A panorama group has one member, which fills all eight facings; the loop below skips it.
        if (group.Members.front().Photo->Panorama) best.fill(group.Members.front().Photo);
        for (const Placed& member : group.Members) {
            if (member.Photo->Panorama) continue;
            const double direction = *member.Photo->Direction;
            const int facing = FacingOfDirection(direction);
            const PhotoRecord*& holder = best[static_cast<size_t>(facing)];
            if (!holder) {
                holder = member.Photo;
            } else if (DegreesOffFacing(direction, facing) < DegreesOffFacing(*holder->Direction, facing)) {
                plan.LeftOut.push_back({holder->File, PhotoLeftOut::SameFacing, member.Photo->File});
                holder = member.Photo;
            } else {
                plan.LeftOut.push_back({member.Photo->File, PhotoLeftOut::SameFacing, holder->File});
            }
        }
        PlannedLocation& planned = plan.Locations.emplace_back();
        planned.X = point.X;
        planned.Y = point.Y;
        TourLocation& location = planned.Location;
        location.X = Rounded(point.X);
        location.Y = Rounded(point.Y);
        location.Level = options.Level;
        for (size_t facing = 0; facing < best.size(); ++facing)
            if (best[facing]) location.Scenes[facing].ScenePhoto = best[facing]->File;
        // Named only after the scenes are filled, because nameOf looks up the chosen name by
        // FirstPhotoOf.
        location.Name = nameOf(location);
        ValidateMainScene(location);
    }

    // Counted after off-map groups were dropped. The plan keeps every location, and the refusal
    // only says they do not fit.
    const size_t room = static_cast<size_t>(MaxLocations - tour.LocationCount());
    if (plan.Locations.size() > room)
        plan.Refusal = "The photographs make " + std::to_string(plan.Locations.size()) +
                       " locations, but the tour has room for only " + std::to_string(room) + " more (at most " +
                       std::to_string(MaxLocations) + ").";
    return plan;
}

}  // namespace roamlet
