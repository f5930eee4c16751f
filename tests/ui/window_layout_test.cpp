/*
 * Tests the placement and layout functions that take no window: restoring size, position,
 * maximised state, shown components, tree width and zoom from a settings store, with defaults and
 * clamps to the screen; fitting a framed window into the screen's free area; and placing the
 * splitter, tree, panel, map and level list within a given inner size. The inputs are plain
 * numbers, so each expected value can be checked by hand against the fixed bar heights set in
 * Frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/platform/settings_store.h"
#include "ui/main/window_layout.h"

namespace roamlet {
namespace {

TEST(RestorePlacement, EmptyStoreCentresAWindowOfMostOfTheScreen) {
    MemorySettingsStore store;
    const WindowPlacement p = RestorePlacement(store, 15000, 11000);
    EXPECT_EQ(p.Width, 13500);    // nine tenths
    EXPECT_EQ(p.Height, 9900);
    // The default window is centred: (15000 - 13500) / 2 = 750 across and (11000 - 9900) / 2 = 550
    // down.
    EXPECT_EQ(p.Left, 750);
    EXPECT_EQ(p.Top, 550);
    EXPECT_FALSE(p.Maximised);
    for (int n = 0; n < 4; ++n) EXPECT_TRUE(RestoreComponent(store, n));
    // An empty store gives a tree width of 3000 and a zoom of 1.
    EXPECT_EQ(RestoreTreeWidth(store, 11000), 3000);
    EXPECT_EQ(RestoreZoom(store), 1);
}

TEST(RestorePlacement, UntilTheAuthorSetsItTheTreeFitsItsNames) {
    MemorySettingsStore store;
    struct Case {
        int names;
        int width;
    };
    // Fitting the names has a floor and a cap: 0 and 1000 give 3000, 3600 is kept, and 9000 is cut
    // to 4400 on a screen 11000 high.
    for (const Case& c : std::vector<Case>{{0, 3000}, {1000, 3000}, {3600, 3600}, {9000, 4400}}) {
        EXPECT_EQ(RestoreTreeWidth(store, 11000, c.names), c.width) << c.names;
    }
    // Once a width is stored, it wins over the width the names would need.
    store.WriteSetting("Main Form", "Tour Manager Width", "2800");
    EXPECT_EQ(RestoreTreeWidth(store, 11000, 3600), 2800);
}

TEST(RestorePlacement, StoredValuesAreClampedToTheScreen) {
    struct Case {
        const char* key;
        const char* value;
        int left, top, width, height;
    };
    // Each case stores one bad value in an empty store, and the other values keep their defaults.
    // A width of 100 is raised to 7000 and centred at (15000 - 7000) / 2 = 4000. A left of 14000
    // is pulled back to 15000 - 13500 = 1500 so the window stays on screen. Text that is not a
    // number is ignored.
    const Case cases[] = {
        {"Width", "99999", 0, 550, 15000, 9900},     // wider than the screen
        {"Width", "100", 4000, 550, 7000, 9900},      // below the minimum
        {"Left", "14000", 1500, 550, 13500, 9900},    // would leave the screen on the right
        {"Top", "-50", 750, 0, 13500, 9900},
        {"Height", "rubbish", 750, 550, 13500, 9900},
    };
    for (const Case& c : cases) {
        MemorySettingsStore store;
        store.WriteSetting("Main Form", c.key, c.value);
        const WindowPlacement p = RestorePlacement(store, 15000, 11000);
        EXPECT_EQ(p.Left, c.left) << c.key << "=" << c.value;
        EXPECT_EQ(p.Top, c.top) << c.key << "=" << c.value;
        EXPECT_EQ(p.Width, c.width) << c.key << "=" << c.value;
        EXPECT_EQ(p.Height, c.height) << c.key << "=" << c.value;
    }
}

TEST(RestorePlacement, ComponentsTreeWidthAndZoom) {
    MemorySettingsStore store;
    store.WriteSetting("Main Form", "Component 2", "False");
    store.WriteSetting("Main Form", "Max", "True");
    store.WriteSetting("Main Form", "Tour Manager Width", "9000");
    store.WriteSetting("Preferences", "Zoom", "-3");
    // Each component is read on its own: only component 2 is turned off.
    EXPECT_FALSE(RestoreComponent(store, 2));
    EXPECT_TRUE(RestoreComponent(store, 3));
    EXPECT_TRUE(RestorePlacement(store, 15000, 11000).Maximised);
    EXPECT_EQ(RestoreTreeWidth(store, 10000), 6800);   // at most inner width - 3200
    EXPECT_EQ(RestoreZoom(store), -3);
    store.WriteSetting("Preferences", "Zoom", "12");
    // Zoom is capped at 4; -3 was kept unchanged.
    EXPECT_EQ(RestoreZoom(store), 4);
}

// The whole outer frame must fit: margins 4, 30, 4 and 4 around the inner rectangle, inside an
// area that runs from 24 down to 800. For the second case the inner bottom is 400 + 600 = 1000 and
// the frame reaches 1004, so it moves up until 800 - 4 - 600 = 196. A window taller or wider than
// the room is shrunk to 1280 - 8 = 1272 by 776 - 34 = 742.
TEST(FitFrameInArea, TheWholeFrameStaysInTheScreensRoom) {
    const FrameMargins frame{4, 30, 4, 4};       // a title bar of 30
    const TwipRect area{0, 24, 1280, 776};       // a panel of 24 at the top
    struct Case {
        TwipRect inner, fitted;
    };
    const Case cases[] = {
        {{100, 100, 800, 600}, {100, 100, 800, 600}},     // inside: unchanged
        {{100, 400, 800, 600}, {100, 196, 800, 600}},     // hanging below: moved up
        {{100, 0, 800, 600}, {100, 54, 800, 600}},        // title bar under the panel: moved down
        {{900, 100, 800, 600}, {476, 100, 800, 600}},     // off the right edge
        {{-50, 100, 800, 600}, {4, 100, 800, 600}},       // off the left edge
        {{0, 0, 1280, 800}, {4, 54, 1272, 742}},          // larger than the room: made smaller
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitFrameInArea(c.inner, frame, area), c.fitted) << c.inner.Left << "," << c.inner.Top;
    }
}

// Fixed bar, status, label, level list and panel sizes, so that each test varies only the window
// size, the tree width and the shown components.
FrameInput Frame(int width, int height, int treeWidth) {
    FrameInput in;
    in.InnerWidth = width;
    in.InnerHeight = height;
    in.TreeWidth = treeWidth;
    in.ToolBarHeight = 600;
    in.StatusHeight = 300;
    in.LabelWidth = 500;
    in.LevelListHeight = 315;
    in.PanelHeight = 2400;
    return in;
}

TEST(FrameLayout, WideTreePutsTheSplitterAtItsLeftLimit) {
    // The tree asks for the splitter at 8000 - 120 - 5000 - 180 = 2700, which is below the left
    // limit of 3200. The tree then starts 180 to its right and ends 120 from the edge.
    const FrameLayout f = ComputeFrameLayout(Frame(8000, 6000, 5000));
    EXPECT_EQ(f.Splitter.Left, 3200);
    EXPECT_EQ(f.Tree.Left, 3380);
    EXPECT_EQ(f.Tree.Left + f.Tree.Width, 7880);
    EXPECT_EQ(f.Panel.Left, f.Tree.Left);
    EXPECT_EQ(f.Panel.Width, f.Tree.Width);
    EXPECT_EQ(f.Map.Width, 3200 - 180);
}

TEST(FrameLayout, OnANarrowWindowTheRightLimitWins) {
    const FrameLayout f = ComputeFrameLayout(Frame(5000, 6000, 3000));
    // 5000 - 120 - 3000 - 180 = 1700, but here the right limit of inner width - 2700 = 2300 is
    // below the left limit of 3200, and the right limit is the one kept.
    EXPECT_EQ(f.Splitter.Left, 5000 - 2700);
    EXPECT_EQ(ClampSplitter(100, 5000), 2300);
    EXPECT_EQ(ClampSplitter(9500, 12000), 9300);
}

TEST(FrameLayout, HiddenComponentsGiveTheirRoomAway) {
    FrameInput in = Frame(12000, 9000, 3000);
    FrameLayout f = ComputeFrameLayout(in);
    // Top margin 120, then the 600 bar, then a gap of 60.
    EXPECT_EQ(f.LevelList.Top, 120 + 600 + 60);
    EXPECT_EQ(f.Map.Top, f.LevelList.Top + 315 + 120);
    EXPECT_EQ(f.Map.Top + f.Map.Height, 9000 - 300 - 120);
    EXPECT_EQ(f.Panel.Top + f.Panel.Height, 9000 - 300 - 120);
    EXPECT_EQ(f.LevelList.Left, 2 * 120 + 500);
    EXPECT_EQ(f.LevelList.Width, std::min(f.Map.Width, 5000) - 500 - 120);

    // Hiding a component hands its height to the items below it, so each step starts again from
    // the top margin of 120.
    in.Shown[ComponentButtonBar] = false;
    f = ComputeFrameLayout(in);
    EXPECT_EQ(f.LevelList.Top, 120);

    in.Shown[ComponentLevelList] = false;
    f = ComputeFrameLayout(in);
    EXPECT_EQ(f.Map.Top, 120);

    in.Shown[ComponentStatusLine] = false;
    f = ComputeFrameLayout(in);
    EXPECT_EQ(f.Map.Top + f.Map.Height, 9000 - 120);
    // The tree and the panel share the height, with the panel kept at PanelHeight below a gap of
    // 120.
    EXPECT_EQ(f.Tree.Top + f.Tree.Height + 120 + in.PanelHeight, 9000 - 120);
    EXPECT_EQ(f.Splitter.Height, 9000);

    in.Shown[ComponentTourManager] = false;
    f = ComputeFrameLayout(in);
    // Without the Tour Manager, the map spans the inner width less the two 120 margins.
    EXPECT_EQ(f.Map.Width, 12000 - 240);
}

TEST(FrameLayout, TheSplitterRunsFromUnderTheToolBarToTheStatusLine) {
    struct Case {
        int width;
        bool bar, status;
    };
    for (const Case& c : {Case{12000, true, true}, Case{5000, true, true}, Case{5000, false, true}, Case{5000, true, false}}) {
        FrameInput in = Frame(c.width, 9000, 3000);
        in.Shown[ComponentButtonBar] = c.bar;
        in.Shown[ComponentStatusLine] = c.status;
        const FrameLayout f = ComputeFrameLayout(in);
        EXPECT_EQ(f.Splitter.Top, c.bar ? 600 : 0) << c.width << c.bar << c.status;
        EXPECT_EQ(f.Splitter.Top + f.Splitter.Height, 9000 - (c.status ? 300 : 0)) << c.width << c.bar << c.status;
    }
}

TEST(FrameLayout, ReleasedSplitterGivesTheTreeWidthThatPutsItBack) {
    const int inner = 12000;
    // Inverts the layout: 12000 - 5180 - 120 = 6700 is the width that puts the splitter back at
    // 5000.
    const int width = TreeWidthForSplitter(5000, inner);
    EXPECT_EQ(width, 12000 - 5180 - 120);
    EXPECT_EQ(ComputeFrameLayout(Frame(inner, 9000, width)).Splitter.Left, 5000);
}

}  // namespace
}  // namespace roamlet
