#include "model/scenes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace roamlet {
namespace {

constexpr double Pi = 3.14159265359;

TourLocation MakeLocation(const std::string& name, float x, float y, std::initializer_list<int> photos, int level = 1) {
    TourLocation location;
    location.Name = name;
    location.X = x;
    location.Y = y;
    location.Level = level;
    for (int facing : photos) location.Scenes[static_cast<size_t>(facing)].ScenePhoto = name + ".jpg";
    return location;
}

// A level whose map top faces north, with a crossroads: Centre in the
// middle, Harbour to the right, Church above, Mill to the left.
class Scenes : public ::testing::Test {
protected:
    Tour tour;
    void SetUp() override {
        tour.Levels.push_back(TourLevel{"Ground", "", North});
        tour.Locations.push_back(MakeLocation("Centre", 50, 50, {North, East}));
        tour.Locations.push_back(MakeLocation("Harbour", 80, 50, {North, East, South, Southwest, West}));
        tour.Locations.push_back(MakeLocation("Church", 50, 20, {North, South}));
        tour.Locations.push_back(MakeLocation("Mill", 20, 50, {West}));
    }
    int& Connection(int location, int scene, int slot) {
        return tour.Location(location).Scenes[static_cast<size_t>(scene)].SceneConnection[static_cast<size_t>(slot)];
    }
    void Connect(int location, int scene, int slot, const std::string& text) {
        tour.Location(location).Scenes[static_cast<size_t>(scene)].SceneConnectionName[static_cast<size_t>(slot)] =
            text;
        UpdateConnections(tour, location);
    }
};

struct ConnectionCase {
    int scene;
    int slot;
    const char* text;
    int expected;
};

TEST_F(Scenes, ConnectionTextsBecomeNumbers) {
    const ConnectionCase cases[] = {
        {North, SlotLeft, "Harbour|SW", 25},
        {North, SlotLeft, " harbour | sw ", 25},
        {North, SlotLeft, "HARBOUR|southwest", 25},
        {North, SlotLeft, "harbour", 29},
        {North, SlotLeft, "Harbour|sideways", 29},
        {North, SlotLeft, "_no", 0},
        {North, SlotLeft, "_none", 0},
        {North, SlotLeft, "_ No", 0},
        {North, SlotLeft, "_x", -1},
        {North, SlotLeft, "Nowhere", -1},
        {North, SlotLeft, "", -1},
        {North, SlotForward, "centre|E", -1},   // Forward to the same location
        {North, SlotLeft, "Centre|N", -1},      // to the very same scene
        {North, SlotLeft, "Centre|E", 12},      // another scene of the same location stays
        {South, SlotLeft, "Harbour|N", -1},     // no photograph: automatic
    };
    for (const auto& c : cases) {
        Connect(1, c.scene, c.slot, c.text);
        EXPECT_EQ(Connection(1, c.scene, c.slot), c.expected) << c.text;
    }
}

TEST_F(Scenes, UpdateConnectionsWorksOnAnEditedCopy) {
    TourLocation copy = tour.Location(1);
    copy.Name = "Square";   // renamed in the editor: "Centre" is now another place
    copy.Scenes[North].SceneConnectionName[SlotForward] = "Centre";
    UpdateConnections(tour, 1, copy);
    EXPECT_EQ(copy.Scenes[North].SceneConnection[SlotForward], 19);
    EXPECT_EQ(Connection(1, North, SlotForward), -1);   // the tour is untouched
}

TEST_F(Scenes, AnEmptyConnectionStaysAutomaticBesideAnUnnamedLocation) {
    tour.Locations.push_back(MakeLocation("", 90, 90, {North}));
    Connect(1, North, SlotLeft, "");
    EXPECT_EQ(Connection(1, North, SlotLeft), -1);
}

TEST_F(Scenes, UpdateAllConnectionsMatchesOneByOne) {
    tour.Location(1).Scenes[North].SceneConnectionName = {"Harbour|SW", "_no", "church", "Mill|W"};
    tour.Location(2).Scenes[East].SceneConnectionName = {"Centre|E", "", "", "harbour|n"};
    tour.Locations.push_back(MakeLocation("Centre", 10, 10, {North}));   // a second "Centre": the first wins
    Tour oneByOne = tour;
    for (int n = 1; n <= oneByOne.LocationCount(); ++n) UpdateConnections(oneByOne, n);
    UpdateAllConnections(tour);
    for (int n = 1; n <= tour.LocationCount(); ++n)
        for (int s = 0; s < 8; ++s)
            EXPECT_EQ(tour.Location(n).Scenes[static_cast<size_t>(s)].SceneConnection,
                      oneByOne.Location(n).Scenes[static_cast<size_t>(s)].SceneConnection);
    EXPECT_EQ(Connection(1, North, SlotLeft), 25);
    EXPECT_EQ(Connection(2, East, SlotLeft), 12);
}

TEST_F(Scenes, NearestSceneSearchesOutwards) {
    const TourLocation& centre = tour.Location(1);   // North and East
    EXPECT_EQ(NearestScene(centre, Southeast), East);
    EXPECT_EQ(NearestScene(centre, West), North);   // 6, 7, 5, 0
    EXPECT_EQ(NearestScene(centre, South), East);   // 4, 5, 3, 6, 2
    EXPECT_EQ(NearestScene(centre, South, 4), -1);  // stops before East
    EXPECT_EQ(NearestScene(centre, North, 1), North);
    EXPECT_EQ(NearestScene(TourLocation{}, North), -1);
}

TEST_F(Scenes, MainSceneAndCount) {
    TourLocation location = MakeLocation("x", 0, 0, {South, West});
    EXPECT_EQ(SceneCount(location), 2);
    location.MainScene = North;
    ValidateMainScene(location);
    EXPECT_EQ(location.MainScene, South);
    location.MainScene = West;
    ValidateMainScene(location);
    EXPECT_EQ(location.MainScene, West);
    TourLocation empty;
    empty.MainScene = 3;
    ValidateMainScene(empty);
    EXPECT_EQ(empty.MainScene, 3);
}

TEST_F(Scenes, BearingIsCounterClockwiseFromRight) {
    const std::tuple<float, float, double> cases[] = {
        {80, 50, 0}, {50, 20, Pi / 2}, {20, 50, Pi}, {50, 80, 3 * Pi / 2},
        {60, 40, Pi / 4}, {40, 40, 3 * Pi / 4}, {40, 60, 5 * Pi / 4}, {60, 60, 7 * Pi / 4},
    };
    const TourLocation from = MakeLocation("from", 50, 50, {});
    for (const auto& [x, y, expected] : cases)
        EXPECT_NEAR(Bearing(from, MakeLocation("to", x, y, {})), expected, 1e-9) << x << "," << y;
}

TEST_F(Scenes, NeighboursByDirection) {
    EXPECT_EQ(NeighbourInDirection(tour, 1, 2), 2);   // right: Harbour
    EXPECT_EQ(NeighbourInDirection(tour, 1, 0), 3);   // up: Church
    EXPECT_EQ(NeighbourInDirection(tour, 1, 6), 4);   // left: Mill
    EXPECT_EQ(NeighbourInDirection(tour, 1, 4), 0);   // nothing below
    EXPECT_EQ(NeighbourInDirection(tour, 4, 2), 1);   // the nearer of Centre and Harbour

    tour.Location(1).Keywords = "//HIDE//";
    EXPECT_EQ(NeighbourInDirection(tour, 4, 2), 2);   // hidden locations are skipped
    tour.Location(2).Level = 2;
    EXPECT_EQ(NeighbourInDirection(tour, 4, 2), 3);   // other levels too: Church, 45 degrees off
}

TEST_F(Scenes, NeighboursWithinSixtyThreeDegrees) {
    auto at = [](double degrees) {
        double a = degrees * Pi / 180;
        return MakeLocation("off", static_cast<float>(50 + 20 * std::cos(a)), static_cast<float>(50 - 20 * std::sin(a)),
                            {North});
    };
    const std::pair<double, bool> cases[] = {{0, true}, {62, true}, {-62, true}, {63.01, false}, {-63.01, false},
                                             {90, false}};
    for (const auto& [degrees, chosen] : cases) {
        Tour t;
        t.Locations.push_back(MakeLocation("here", 50, 50, {North}));
        t.Locations.push_back(at(degrees));
        EXPECT_EQ(NeighbourInDirection(t, 1, 2), chosen ? 2 : 0) << degrees;
    }
}

TEST_F(Scenes, EqualScoresGoToTheEarlierLocation) {
    Tour t;
    t.Locations.push_back(MakeLocation("here", 50, 50, {}));
    t.Locations.push_back(MakeLocation("one", 60, 40, {}));
    t.Locations.push_back(MakeLocation("two", 60, 40, {}));
    EXPECT_EQ(NeighbourInDirection(t, 1, 2), 2);
}

TEST_F(Scenes, AutomaticButtonsTurnOnTheSpotFirst) {
    // Harbour has N, E, S, SW, W.
    EXPECT_EQ(ResolveConnection(tour, 2, North, SlotRight), (SceneRef{2, East}));
    EXPECT_EQ(ResolveConnection(tour, 2, North, SlotLeft), (SceneRef{2, West}));
    EXPECT_EQ(ResolveConnection(tour, 2, North, SlotBack), (SceneRef{2, South}));
    EXPECT_EQ(ResolveConnection(tour, 2, East, SlotBack), (SceneRef{2, West}));
    EXPECT_EQ(ResolveConnection(tour, 2, South, SlotBack), (SceneRef{2, North}));
}

TEST_F(Scenes, AutomaticButtonsThenWalkToTheNeighbour) {
    // Centre has N and E: Right on its East scene finds no turn (SE, S, SW)
    // and walks south: nothing there.
    EXPECT_EQ(ResolveConnection(tour, 1, East, SlotRight), (SceneRef{}));
    // Forward on North walks up the map to Church, scene North.
    EXPECT_EQ(ResolveConnection(tour, 1, North, SlotForward), (SceneRef{3, North}));
    // Forward on East walks right to Harbour, scene East.
    EXPECT_EQ(ResolveConnection(tour, 1, East, SlotForward), (SceneRef{2, East}));
    // Mill has only West: Right turns find nothing, so it walks north and
    // finds Church up and to the right (45 degrees off).
    EXPECT_EQ(ResolveConnection(tour, 4, West, SlotRight), (SceneRef{3, North}));
    // Back from Mill's West scene: no turn, travel East to Centre, whose
    // nearest scene to East is East.
    EXPECT_EQ(ResolveConnection(tour, 4, West, SlotBack), (SceneRef{1, East}));
}

TEST_F(Scenes, MapOrientationTurnsTheWalk) {
    // The top of the map faces East: walking East means walking up the map.
    tour.Level(1).MapOrientation = East;
    EXPECT_EQ(ResolveConnection(tour, 1, East, SlotForward), (SceneRef{3, South}));   // Church: N, S
    EXPECT_EQ(ResolveConnection(tour, 1, North, SlotForward), (SceneRef{4, West}));
}

TEST_F(Scenes, ChosenConnections) {
    Connect(1, North, SlotForward, "Harbour|SW");
    EXPECT_EQ(ResolveConnection(tour, 1, North, SlotForward), (SceneRef{2, Southwest}));
    Connect(1, North, SlotForward, "Harbour");   // no facing: nearest to the travel facing
    EXPECT_EQ(ResolveConnection(tour, 1, North, SlotForward), (SceneRef{2, North}));
    Connect(1, North, SlotForward, "Harbour|NE");   // no such photograph
    EXPECT_EQ(ResolveConnection(tour, 1, North, SlotForward), (SceneRef{}));
    Connect(1, North, SlotForward, "_no");
    EXPECT_EQ(ResolveConnection(tour, 1, North, SlotForward), (SceneRef{}));
    Connect(1, North, SlotLeft, "Centre|E");
    EXPECT_EQ(ResolveConnection(tour, 1, North, SlotLeft), (SceneRef{1, East}));
    // Left to the same location without a facing: turn on the spot or nothing.
    Connect(4, West, SlotLeft, "Mill");
    EXPECT_EQ(Connection(4, West, SlotLeft), 49);
    EXPECT_EQ(ResolveConnection(tour, 4, West, SlotLeft), (SceneRef{}));
}

TEST_F(Scenes, NoNavigationLeadsNowhere) {
    tour.Settings.NavigationType = 0;
    EXPECT_EQ(ResolveConnection(tour, 2, North, SlotRight), (SceneRef{}));
    EXPECT_EQ(ResolveConnection(tour, 1, North, SlotForward), (SceneRef{}));
}

TEST_F(Scenes, FacingWords) {
    const std::pair<const char*, int> cases[] = {{"North", 0}, {" nw ", 7}, {"SOUTHEAST", 3}, {"Se", 3},
                                                 {"", 9},      {"up", 9},   {"n e", 9}};
    for (const auto& [text, facing] : cases) EXPECT_EQ(ParseFacing(text), facing) << text;
}

}  // namespace
}  // namespace roamlet
