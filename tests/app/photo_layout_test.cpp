// Photographs placed on a level's map and grouped into new locations.
#include "app/document/photo_import.h"
#include "app/rules/photo_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <tuple>

#include "model/scenes.h"
#include "model/values.h"
#include "photos/street_shots.h"
#include "support/test_session.h"

namespace roamlet {
namespace {

using test::StreetShots;

// One record per street shot, each with the "Street/" folder prefix. Shots without a position keep
// empty latitude and longitude, which is what lists nogps.jpg as NoPosition.
std::vector<PhotoRecord> StreetRecords() {
    std::vector<PhotoRecord> records;
    for (const test::StreetShot& shot : StreetShots()) {
        PhotoRecord& r = records.emplace_back();
        r.File = "Street/" + shot.File;
        // The comma operator sets both fields under the one if.
        if (shot.HasPosition) r.Latitude = test::ShotLatitude(shot), r.Longitude = test::ShotLongitude(shot);
        r.Direction = shot.Direction;
    }
    return records;
}

// A street map: `width` by `height` metres with `orientation` at the top.
TourLocation NamedLocation(std::string name, float x = 0, float y = 0) {
    // A location on level 1 at map percent x, y, used to take up names or to act as a connection
    // target.
    TourLocation location;
    location.Name = std::move(name);
    location.X = x;
    location.Y = y;
    location.Level = 1;
    return location;
}

TourLevel StreetLevel(double width, double height, int orientation) {
    TourLevel level;
    level.Name = "Street";
    level.MapWidth = width;
    level.MapHeight = height;
    // With metres as the unit, the map's real size equals width and height in metres.
    level.MapWidthUnits = level.MapHeightUnits = 0;   // metres
    level.MapOrientation = orientation;
    return level;
}

struct Expected {
    const char* name;
    double x, y;
    std::vector<std::pair<int, const char*>> scenes;   // facing, photograph
};

using LeftOutRow = std::tuple<std::string, PhotoLeftOut, std::string>;

std::vector<LeftOutRow> Rows(const PhotoPlan& plan) {
    std::vector<LeftOutRow> rows;
    // Sorting makes the comparison independent of the order in which the plan lists left-out
    // photographs.
    for (const LeftOutPhoto& p : plan.LeftOut) rows.emplace_back(p.File, p.Reason, p.Detail);
    std::ranges::sort(rows);
    return rows;
}

class PhotoLayout : public ::testing::Test {
protected:
    test::TestSession t;
    // Plans read this tour directly, and ImportPhotoPlan edits the same tour through the session.
    Tour& tour = t.tour();
    PhotoLayoutOptions options;

    // Gives the names "Street 1" to "Street 5".
    void SetUp() override { options.BaseName = "Street"; }

    // The shared check for the street shots under any map orientation. It expects five locations
    // in order at the given points, each facing holding its expected photograph, the first listed
    // facing as main scene, and four photographs left out.
    void ExpectStreet(const PhotoPlan& plan, const std::vector<std::pair<double, double>>& points,
                      const std::string& farPoint) {
        // At the fourth place both p3-e1 and p3-e2 face East. p3-e2 is kept, and p3-e1 is left out
        // as SameFacing with the kept file as detail.
        const std::vector<std::vector<std::pair<int, const char*>>> scenes{
            {{North, "p0-n.jpg"}, {East, "p0-e.jpg"}, {South, "p0-s.jpg"}},
            {{North, "p1-n.jpg"}, {East, "p1-e.jpg"}, {Southeast, "p1-se.jpg"}, {West, "p1-w.jpg"}},
            {{South, "p2-s.jpg"}, {West, "p2-w.jpg"}},
            {{North, "p3-n.jpg"}, {East, "p3-e2.jpg"}},
            {{Northeast, "p4-ne.jpg"}, {Southwest, "p4-sw.jpg"}},
        };
        EXPECT_TRUE(plan.Refusal.empty()) << plan.Refusal;
        ASSERT_EQ(plan.Locations.size(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            const TourLocation& location = plan.Locations[i].Location;
            SCOPED_TRACE(location.Name);
            EXPECT_EQ(location.Name, "Street " + std::to_string(i + 1));
            EXPECT_EQ(location.Level, options.Level);
            EXPECT_NEAR(location.X, points[i].first, 0.01);
            EXPECT_NEAR(location.Y, points[i].second, 0.01);
            std::array<std::string, 8> want{};
            // Facings with no photograph stay empty strings, so extra photographs also fail the
            // check.
            for (auto [facing, file] : scenes[i]) want[static_cast<size_t>(facing)] = std::string("Street/") + file;
            for (size_t f = 0; f < 8; ++f) EXPECT_EQ(location.Scenes[f].ScenePhoto, want[f]) << FacingName(int(f));
            // The main scene is the first facing listed for the place.
            EXPECT_EQ(location.MainScene, scenes[i].front().first);
        }
        EXPECT_EQ(Rows(plan), (std::vector<LeftOutRow>{
                                  {"Street/far.jpg", PhotoLeftOut::OutsideMap, farPoint},
                                  {"Street/nodir.jpg", PhotoLeftOut::NoDirection, ""},
                                  {"Street/nogps.jpg", PhotoLeftOut::NoPosition, ""},
                                  {"Street/p3-e1.jpg", PhotoLeftOut::SameFacing, "Street/p3-e2.jpg"},
                              }));
    }
};

TEST_F(PhotoLayout, AStreetOnANorthUpMap) {
    tour.Levels.push_back(StreetLevel(200, 100, North));
    // The street's position is pinned to map point 10 %, 50 %.
    const PhotoAnchor anchor{test::StreetLatitude, test::StreetLongitude, 10, 50};
    // 20 m east is 10 % of a 200 m map; the place beyond the edge lies 125 % to the right.
    ExpectStreet(PlanPhotoLocations(tour, StreetRecords(), anchor, options),
                 {{10, 50}, {20, 50}, {30, 50}, {40, 50}, {50, 50}}, "(135%, 50%)");
}

TEST_F(PhotoLayout, AStreetOnAMapWithEastAtTheTop) {
    // A first level is added so that the street level is number 2, which options.Level then picks.
    tour.Levels.push_back(StreetLevel(1, 1, North));
    tour.Levels.push_back(StreetLevel(100, 200, East));
    options.Level = 2;
    // Each 20 m east is 10 % of the 200 m height and moves up, so y falls 90, 80, ... 50. The far
    // place 250 m east is 125 % up, and 90 - 125 gives -35 %.
    const PhotoAnchor anchor{test::StreetLatitude, test::StreetLongitude, 50, 90};
    // East runs up the map: 20 m is 10 % of its 200 m height; the facings stay compass facings.
    ExpectStreet(PlanPhotoLocations(tour, StreetRecords(), anchor, options),
                 {{50, 90}, {50, 80}, {50, 70}, {50, 60}, {50, 50}}, "(50%, -35%)");
}

TEST_F(PhotoLayout, TheCentralPhotographIsTheOneNearestTheMiddleOfThePositions) {
    const std::vector<PhotoRecord> street = StreetRecords();
    // The place 250 m out pulls the middle to 49 m east: the third place's photographs, first of them by name.
    const int central = CentralPhoto(street);
    // A result of -1 means that no photograph had a position.
    ASSERT_GE(central, 0);
    EXPECT_EQ(street[static_cast<size_t>(central)].File, "Street/nodir.jpg");

    // Builds a photo at latitude 0 and the given longitude, or with no position when the longitude
    // is empty.
    auto at = [](const char* file, std::optional<double> longitude) {
        PhotoRecord photo;
        photo.File = file;
        photo.Latitude = longitude ? std::optional<double>(0) : std::nullopt;
        photo.Longitude = longitude;
        return photo;
    };
    // Both an empty list and a list with no positions give -1.
    EXPECT_EQ(CentralPhoto({}), -1);
    EXPECT_EQ(CentralPhoto({at("a.jpg", std::nullopt)}), -1);
    // Across the date line the middle of 179.999 and -179.999 is 180, not 0.
    EXPECT_EQ(CentralPhoto({at("west.jpg", 179.999), at("east.jpg", -179.999), at("line.jpg", 180)}), 2);
}

TEST_F(PhotoLayout, MapTurnsAndUnitsScaleTheOffset) {
    struct Case {
        int orientation;
        int unit;
        double east, north;
        double x, y;
    };
    // The anchor at latitude 0, longitude 0 sits at the map centre. MapPointOf takes the offset in
    // metres east and north.
    const PhotoAnchor anchor{0, 0, 50, 50};
    // On 100 m maps a metre is 1 %. North-up: 10 m east gives x 60, and 10 m north gives y 40,
    // since y grows downward. South-up sends east to the left (40), and West-up sends it down (y
    // 60). Northeast-up moves it 10/sqrt(2), about 7.07, right and up. On a 1 km map 10 m is 1 %,
    // so x is 51.
    for (const Case& c : {Case{North, 0, 10, 0, 60, 50}, Case{North, 0, 0, 10, 50, 40},
                          Case{South, 0, 10, 0, 40, 50}, Case{West, 0, 10, 0, 50, 60},
                          Case{Northeast, 0, 10, 0, 50 + 10 / std::sqrt(2.0), 50 - 10 / std::sqrt(2.0)},  // east is up and right
                          Case{North, 3, 10, 0, 51, 50} /* a 1 km map */}) {
        // Unit 3 with size 1 is the 1 km map. Otherwise the map is 100 by 100 metres.
        TourLevel level = StreetLevel(c.unit == 3 ? 1 : 100, c.unit == 3 ? 1 : 100, c.orientation);
        level.MapWidthUnits = level.MapHeightUnits = c.unit;
        const PhotoMapPoint p = MapPointOf({c.east, c.north}, level, anchor);
        EXPECT_NEAR(p.X, c.x, 1e-9) << c.orientation << " " << c.east << "," << c.north;
        EXPECT_NEAR(p.Y, c.y, 1e-9) << c.orientation << " " << c.east << "," << c.north;
    }
    // 0.001 degree of latitude is about 111 m.
    EXPECT_NEAR(OffsetFromAnchor(51.001, -0.1, {51, -0.1, 0, 0}).North, 111.2, 0.1);
    // At the equator, 0.001 degree of longitude gives about the same 111.2 m east.
    EXPECT_NEAR(OffsetFromAnchor(0, 0.001, {0, 0, 0, 0}).East, 111.2, 0.1);
}

TEST_F(PhotoLayout, DirectionsGoToTheNearestFacing) {
    struct Case {
        double degrees;
        int facing;
    };
    // Each facing covers 45 degrees centred on its compass point, so 22.4 is still North and 22.6
    // is Northeast. Angles wrap around: -90 is West and 405 (that is, 45) is Northeast.
    for (const Case& c : {Case{0, North}, Case{22.4, North}, Case{22.6, Northeast}, Case{359, North},
                          Case{337.4, Northwest}, Case{180, South}, Case{-90, West}, Case{405, Northeast}})
        EXPECT_EQ(FacingOfDirection(c.degrees), c.facing) << c.degrees;
    // The angle is measured the short way round, across 0: 355 is 5 off North.
    EXPECT_DOUBLE_EQ(DegreesOffFacing(355, North), 5);
    EXPECT_DOUBLE_EQ(DegreesOffFacing(80, East), 10);
}

TEST_F(PhotoLayout, NamesSkipThoseTakenAndDropForbiddenCharacters) {
    tour.Levels.push_back(StreetLevel(200, 100, North));
    // The underscore is forbidden, so the base name "High_St" becomes "HighSt". The old location
    // "High_St 1" therefore takes no new name, but the page "HighSt 2" does, so it is skipped.
    tour.Locations.push_back(NamedLocation("High_St 1"));
    tour.InfoPages.emplace_back().Name = "HighSt 2";
    options.BaseName = "High_St";
    const PhotoPlan plan = PlanPhotoLocations(tour, StreetRecords(), {test::StreetLatitude, test::StreetLongitude, 10, 50},
                                              options);
    ASSERT_EQ(plan.Locations.size(), 5u);
    EXPECT_EQ(plan.Locations[0].Location.Name, "HighSt 1");   // "HighSt 2" is a page
    EXPECT_EQ(plan.Locations[1].Location.Name, "HighSt 3");
    // A 150-character base name yields names cut to at most 100 characters.
    options.BaseName = std::string(150, 'x');
    const PhotoPlan longNames = PlanPhotoLocations(tour, StreetRecords(), {test::StreetLatitude, test::StreetLongitude, 10, 50},
                                                   options);
    for (const PlannedLocation& p : longNames.Locations) EXPECT_LE(p.Location.Name.size(), 100u);
}

TEST_F(PhotoLayout, ChosenNamesFollowTheirFirstPhotographAndTheNumberedOnesGoAround) {
    tour.Levels.push_back(StreetLevel(200, 100, North));
    tour.Locations.push_back(NamedLocation("Gate"));
    // The second place is chosen "Street 1"; the fourth's choice is taken by an old location.
    options.NamesByPhoto = {{"Street/p1-n.jpg", "Street 1"}, {"Street/p3-n.jpg", "Gate"}, {"Street/gone.jpg", "Quay"}};
    const PhotoPlan plan = PlanPhotoLocations(tour, StreetRecords(), {test::StreetLatitude, test::StreetLongitude, 10, 50},
                                              options);
    std::vector<std::string> names;
    for (const PlannedLocation& p : plan.Locations) names.push_back(p.Location.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Street 2", "Street 1", "Street 3", "Street 4", "Street 5"}));
    // The chosen name follows the place's first photograph, p1-n.jpg.
    EXPECT_EQ(FirstPhotoOf(plan.Locations[1].Location), "Street/p1-n.jpg");
}

TEST_F(PhotoLayout, TooManyLocationsIsRefusedBeforeAnythingIsAdded) {
    tour.Levels.push_back(StreetLevel(200, 100, North));
    // This leaves room for exactly 4 more locations, while the street needs 5.
    for (int i = 0; i < MaxLocations - 4; ++i) tour.Locations.push_back(NamedLocation("Old " + std::to_string(i)));
    const PhotoPlan plan = PlanPhotoLocations(tour, StreetRecords(), {test::StreetLatitude, test::StreetLongitude, 10, 50},
                                              options);
    EXPECT_EQ(plan.Refusal, "The photographs make 5 locations, but the tour has room for only 4 more (at most 999).");
    // A refused plan imports nothing: it returns an empty list, adds no location and leaves no
    // undo step.
    EXPECT_TRUE(ImportPhotoPlan(t.session, plan).empty());
    EXPECT_EQ(tour.LocationCount(), MaxLocations - 4);
    EXPECT_FALSE(t.session.document.CanUndo());

    options.Level = 3;
    // The refusal names the missing level before the default anchor is looked at.
    EXPECT_EQ(PlanPhotoLocations(tour, StreetRecords(), {}, options).Refusal, "The tour has no level 3.");
}

TEST_F(PhotoLayout, AMapWithoutARealSizeOrAnAnchorOffTheEarthPlacesNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double width, height;
        PhotoAnchor anchor;
        const char* refusal;
    } cases[] = {
        {0, 100, {test::StreetLatitude, test::StreetLongitude, 10, 50},
         "The real size of the map of Street is not known. Give it in Distance and direction first."},
        {200, nan, {test::StreetLatitude, test::StreetLongitude, 10, 50},
         "The real size of the map of Street is not known. Give it in Distance and direction first."},
        {200, 100, {95, test::StreetLongitude, 10, 50}, "The anchor is not a point on the earth and the map."},
        {200, 100, {test::StreetLatitude, test::StreetLongitude, nan, 50},
         "The anchor is not a point on the earth and the map."},
    };
    for (const Case& c : cases) {
        // Replacing the levels leaves a tour with only this level, so the refusal names "Street".
        tour.Levels = {StreetLevel(c.width, c.height, North)};
        const PhotoPlan plan = PlanPhotoLocations(tour, StreetRecords(), c.anchor, options);
        // A zero or NaN map size is refused as an unknown real size. A latitude of 95 or a NaN map
        // x is refused as an anchor off the earth and the map.
        EXPECT_EQ(plan.Refusal, c.refusal);
        EXPECT_TRUE(plan.Locations.empty());
    }
}

TEST_F(PhotoLayout, ARadiusOfNoneKeepsEveryPositionApart) {
    tour.Levels.push_back(StreetLevel(200, 100, North));
    // With a radius of 0, the second place's two stands are not merged, so the plan has six
    // locations instead of five.
    options.RadiusMetres = 0;
    const PhotoPlan plan = PlanPhotoLocations(tour, StreetRecords(), {test::StreetLatitude, test::StreetLongitude, 10, 50},
                                              options);
    EXPECT_EQ(plan.Locations.size(), 6u);   // the second place's two stands part
}

// A 360-degree photograph stands alone, even beside the first place's
// photographs, needs no direction and gives all eight facings.
TEST_F(PhotoLayout, APanoramaMakesALocationOfItsOwnWithEveryFacing) {
    tour.Levels.push_back(StreetLevel(200, 100, North));
    std::vector<PhotoRecord> photos = StreetRecords();
    PhotoRecord& panorama = photos.emplace_back();
    panorama.File = "Street/a-360.jpg";
    panorama.Latitude = test::StreetLatitude;
    panorama.Longitude = test::StreetLongitude;
    // The panorama sits at the first place's position yet gets a location of its own, while the
    // first place keeps its north photograph.
    panorama.Panorama = true;
    const PhotoPlan plan =
        PlanPhotoLocations(tour, photos, {test::StreetLatitude, test::StreetLongitude, 10, 50}, options);
    // The five street places plus the panorama. The panorama comes last, as "Street 6", at x 10.
    ASSERT_EQ(plan.Locations.size(), 6u);
    EXPECT_EQ(plan.Locations[0].Location.Scenes[North].ScenePhoto, "Street/p0-n.jpg");
    const TourLocation& alone = plan.Locations[5].Location;
    EXPECT_EQ(alone.Name, "Street 6");
    EXPECT_NEAR(alone.X, 10, 0.01);
    for (const TourScene& scene : alone.Scenes) EXPECT_EQ(scene.ScenePhoto, "Street/a-360.jpg");
    // The description drops the "Street/" folder from the file name.
    EXPECT_EQ(DescribePlannedScenes(alone, photos, "Street"), std::vector<Text>{"360\xB0 photograph: a-360.jpg"});
}

TEST_F(PhotoLayout, ImportIsOneStepAndTheNewLocationsConnect) {
    tour.Levels.push_back(StreetLevel(200, 100, North));
    tour.Locations.push_back(NamedLocation("Gate", 5, 5));
    // A connection waiting for a location of that name finds it once it comes.
    tour.Locations[0].Scenes[North].ScenePhoto = "gate.jpg";
    // This connection names a location "Street 3" facing S that does not exist yet. After the
    // import it must resolve.
    tour.Locations[0].Scenes[North].SceneConnectionName[SlotForward] = "Street 3|S";
    UpdateAllConnections(tour);
    const PhotoPlan plan = PlanPhotoLocations(tour, StreetRecords(), {test::StreetLatitude, test::StreetLongitude, 10, 50},
                                              options);

    // The new locations get numbers 2 to 6, after the existing Gate.
    EXPECT_EQ(ImportPhotoPlan(t.session, plan), (std::vector<int>{2, 3, 4, 5, 6}));
    const Tour& after = t.session.tour();
    ASSERT_EQ(after.LocationCount(), 6);
    // The waiting connection now codes location 4, the new "Street 3", facing South.
    EXPECT_EQ(after.Location(1).Scenes[North].SceneConnection[SlotForward], ConnectionCode(4, South));
    EXPECT_EQ(t.session.document.StepCount(), 1u);
    EXPECT_EQ(t.session.document.UndoName(), "Import photographs");
    // The window was told to add a node for the sixth location.
    EXPECT_TRUE(t.window.called("AddItemNode c06"));
    // Street 1 faces East along the street: Forward leads on to Street 2, facing East.
    EXPECT_EQ(ResolveConnection(after, 2, East, SlotForward), (SceneRef{3, East}));

    // One undo removes all five locations and sets Gate's connection back to -1, unresolved.
    ASSERT_TRUE(t.session.document.Undo());
    EXPECT_EQ(t.session.tour().LocationCount(), 1);
    EXPECT_EQ(t.session.tour().Location(1).Scenes[North].SceneConnection[SlotForward], -1);
}

}  // namespace
}  // namespace roamlet
