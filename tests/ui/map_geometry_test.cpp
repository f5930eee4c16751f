#include <gtest/gtest.h>

#include "app/document/item_commands.h"
#include "model/item_keys.h"
#include "ui/main/map_geometry.h"

namespace roamlet {
namespace {

MapLayout Layout(int viewW, int viewH, int picW, int picH, int zoom) {
    MapLayout l;
    l.ViewWidth = viewW;
    l.ViewHeight = viewH;
    l.VBarWidth = 16;
    l.HBarHeight = 16;
    l.HasMap = picW > 0;
    l.PictureWidth = picW;
    l.PictureHeight = picH;
    l.Zoom = zoom;
    LayOutScrollBars(l);
    return l;
}

TEST(MapScrollBars, ZoomTwoOnASmallerViewShowsBothBars) {
    const MapLayout l = Layout(500, 400, 400, 300, 2);
    ASSERT_TRUE(l.H.Shown);
    ASSERT_TRUE(l.V.Shown);
    EXPECT_EQ(l.H.Maximum, (800 - (500 - 16)) / 2);
    EXPECT_EQ(l.V.Maximum, (600 - (400 - 16)) / 2);
    EXPECT_EQ(l.H.LargeChange, (500 - 16) / 2);
    EXPECT_EQ(DrawnWidth(l), 500 - 16);
    EXPECT_EQ(DrawnHeight(l), 400 - 16);
}

TEST(MapScrollBars, SmallPicturesAndFitToScreenNeedNoBars) {
    for (int zoom : {0, 1, -2, -4}) {
        const MapLayout l = Layout(500, 400, 400, 300, zoom);
        EXPECT_FALSE(l.H.Shown) << zoom;
        EXPECT_FALSE(l.V.Shown) << zoom;
    }
    const MapLayout fit = Layout(500, 400, 4000, 3000, 0);
    EXPECT_FALSE(fit.H.Shown);
    EXPECT_DOUBLE_EQ(MapToPercent(fit, 125, 100).X, 25);
    EXPECT_DOUBLE_EQ(MapToPercent(fit, 125, 100).Y, 25);
    // A picture only a little wider than the view: only the horizontal bar.
    const MapLayout wide = Layout(500, 400, 600, 300, 1);
    EXPECT_TRUE(wide.H.Shown);
    EXPECT_FALSE(wide.V.Shown);
    EXPECT_EQ(wide.H.Maximum, 100);
    // Reduced pictures are drawn at their reduced size.
    const MapLayout small = Layout(500, 400, 400, 300, -2);
    EXPECT_EQ(DrawnWidth(small), 200);
    EXPECT_EQ(DrawnHeight(small), 150);
}

TEST(MapConversions, PercentAndPixelsAgreeAtEveryZoomStep) {
    for (int zoom = -4; zoom <= 4; ++zoom) {
        MapLayout l = Layout(300, 200, 800, 600, zoom);
        l.H.Value = l.H.Shown ? l.H.Maximum / 2 : 0;
        l.V.Value = l.V.Shown ? l.V.Maximum / 3 : 0;
        for (MapPercent p : {MapPercent{10, 20}, MapPercent{50, 50}, MapPercent{75.5, 3}}) {
            const MapPoint pixel = PercentToMap(l, p.X, p.Y);
            const MapPercent back = MapToPercent(l, pixel.X, pixel.Y);
            // One view pixel of the picture in percent, or of the view for fit to screen.
            const double unitX = zoom == 0 ? 100.0 / 300 : 100.0 / (800 * ZoomFactor(zoom));
            const double unitY = zoom == 0 ? 100.0 / 200 : 100.0 / (600 * ZoomFactor(zoom));
            EXPECT_NEAR(back.X, p.X, unitX) << "zoom " << zoom;
            EXPECT_NEAR(back.Y, p.Y, unitY) << "zoom " << zoom;
        }
    }
}

TEST(MapConversions, ScrollingShiftsThePicture) {
    MapLayout l = Layout(300, 200, 800, 600, 2);
    l.H.Value = 100;
    l.V.Value = 50;
    EXPECT_EQ(PercentToMap(l, 25, 25), (MapPoint{(200 - 100) * 2, (150 - 50) * 2}));
    EXPECT_DOUBLE_EQ(MapToPercent(l, 0, 0).X, 100.0 / 800 * 100);
}

TEST(MapConversions, ZoomSteps) {
    EXPECT_EQ(ZoomOutStep(1), -2);
    EXPECT_EQ(ZoomInStep(-2), 1);
    EXPECT_EQ(ZoomInStep(3), 4);
    EXPECT_EQ(ZoomOutStep(-3), -4);
    EXPECT_EQ(ZoomInStep(-1), 2);   // -1 is the normal size
    EXPECT_DOUBLE_EQ(ZoomFactor(-4), 0.25);
}

TEST(SnapPoint, RoundsToTheGridOnlyWhenSnapping) {
    TourSettings s;
    s.GridVLines = 50;
    s.GridHLines = 4;
    const MapPercent snapped = SnapPoint(s, {33.3, 40});
    EXPECT_DOUBLE_EQ(snapped.X, 34);
    EXPECT_DOUBLE_EQ(snapped.Y, 50);   // 1.6 steps of 25 go to 2
    EXPECT_DOUBLE_EQ(SnapPoint(s, {1, 12.5}).Y, 0);   // a half goes to the even step
    EXPECT_EQ(CoordinateText(s, {33.3, 40}), "( 34.0, 50.0 )");
    EXPECT_EQ(CoordinateText(s, {100.5, 40}), "");
    s.SnapToGrid = false;
    EXPECT_DOUBLE_EQ(SnapPoint(s, {33.3, 40}).X, 33.3);
    EXPECT_EQ(CoordinateText(s, {33.34, 40}), "( 33.3, 40.0 )");
}

TEST(ScreenDirections, FollowTheMapOrientation) {
    EXPECT_EQ(ScreenDirection(East, East), 0);       // east at the top points up
    EXPECT_EQ(ScreenDirection(North, East), 6);
    EXPECT_EQ(FacingOfDirection(0, East), East);
    EXPECT_EQ(FacingOfDirection(7, North), Northwest);
    EXPECT_EQ(MoveInDirection({10, 10}, 3, 5), (MapPoint{15, 15}));
    EXPECT_EQ(MoveInDirection({10, 10}, 6, 5), (MapPoint{5, 10}));
    // The wedge pointing up has its base on the square's top side.
    const auto up = WedgePolygon({50, 50}, 0);
    EXPECT_EQ(up[0], (MapPoint{44, 44}));
    EXPECT_EQ(up[1], (MapPoint{56, 44}));
    EXPECT_EQ(up[2], (MapPoint{50, 38}));
    const auto diagonal = WedgePolygon({50, 50}, 3);
    EXPECT_EQ(diagonal[0], (MapPoint{56, 50}));
    EXPECT_EQ(diagonal[1], (MapPoint{50, 56}));
    EXPECT_EQ(diagonal[2], (MapPoint{62, 62}));
}

// One level whose map is 1000 x 1000 pixels shown at 1:1; locations given
// in percent are at ten times their value in pixels.
class HitTest : public ::testing::Test {
protected:
    Tour tour;
    MapLayout layout = Layout(1000, 1000, 1000, 1000, 1);

    void SetUp() override {
        tour.Levels.resize(2);
        AddLocation(1, 30, 30, {North, East});
        AddLocation(1, 60, 60, {});
        AddLocation(2, 30, 30, {North});
    }
    void AddLocation(int level, float x, float y, std::initializer_list<int> photos) {
        TourLocation l;
        l.Level = level;
        l.X = x;
        l.Y = y;
        for (int f : photos) l.Scenes[static_cast<size_t>(f)].ScenePhoto = "p.jpg";
        tour.Locations.push_back(l);
    }
    std::string Hit(int x, int y, int level = 1) { return MapHitTest(tour, level, layout, {}, "", x, y).Key; }
};

TEST_F(HitTest, LocationsWedgesAndEmptyPlaces) {
    EXPECT_EQ(Hit(300, 300), "c01");
    EXPECT_EQ(Hit(304, 296), "c01");
    EXPECT_EQ(Hit(300, 290), "S01");    // above: the north wedge
    EXPECT_EQ(Hit(310, 300), "S21");    // right: the east wedge
    EXPECT_EQ(Hit(290, 300), "V01");    // left: no west scene
    EXPECT_EQ(Hit(600, 600), "c02");
    EXPECT_EQ(Hit(300, 300, 2), "c03");
    EXPECT_EQ(Hit(800, 100), "V01");
}

TEST_F(HitTest, WedgesTurnWithTheMap) {
    tour.Level(1).MapOrientation = East;   // east at the top
    EXPECT_EQ(Hit(300, 290), "S21");
    EXPECT_EQ(Hit(290, 300), "S01");       // north is on the left
}

TEST_F(HitTest, SceneButtonsOfTheSelectedScene) {
    SceneButtons buttons;
    buttons.Drawn = true;
    buttons.Start = {MapPoint{100, 100}, MapPoint{200, 100}, MapPoint{150, 50}, MapPoint{150, 150}};
    buttons.End[SlotForward] = MapPoint{400, 400};
    buttons.Target[SlotForward] = 12;
    EXPECT_EQ(MapHitTest(tour, 1, layout, buttons, "S01", 204, 96).Slot, SlotRight);
    const MapHit end = MapHitTest(tour, 1, layout, buttons, "S01", 402, 398);
    EXPECT_EQ(end.Slot, SlotForward);
    EXPECT_EQ(end.Key, "S01");
    // Not while a location is selected, nor without a scene button there.
    EXPECT_EQ(MapHitTest(tour, 1, layout, buttons, "c01", 204, 96).Slot, -1);
    EXPECT_EQ(MapHitTest(tour, 1, layout, buttons, "S01", 250, 250).Slot, -1);
}

}  // namespace
}  // namespace roamlet
