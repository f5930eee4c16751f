// The main window's placement and layout rules, in twips: what start-up
// restores from the settings store, and where every control of the window
// goes for a given inner size. Pure functions; the window converts the
// results to pixels.
#pragma once

#include <string>

namespace roamlet {

class SettingsStore;

// Layout constants (twips).
inline constexpr int OuterMargin = 120;
inline constexpr int MinimumInnerWidth = 7000;
inline constexpr int MinimumInnerHeight = 5000;
inline constexpr int SplitterLeftLimit = 3200;    // from the window's left edge
inline constexpr int SplitterRightLimit = 2700;   // from the window's right edge
inline constexpr int TreeGap = 180;               // splitter to tree
inline constexpr int SplitterWidth = 120;
inline constexpr int LevelListMaxWidth = 5000;
inline constexpr int DefaultTreeWidth = 3000;
inline constexpr double FirstWindowShare = 0.9;   // of the screen's room, each way
inline constexpr double TreeShareLimit = 0.4;     // of the inner width, for a tree fitted to its names

// The four view components, in the View menu's order.
enum ViewComponent : int { ComponentButtonBar = 0, ComponentLevelList, ComponentStatusLine, ComponentTourManager };

struct TwipRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TwipRect&) const = default;
};

// Window position and size as start-up restores them.
struct WindowPlacement {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Maximised = false;
};

WindowPlacement RestorePlacement(SettingsStore& store, int screenWidth, int screenHeight);
bool RestoreComponent(SettingsStore& store, int component);
// The Tour Manager's width: as the author left it, else fitted to
// `contentWidth` (the width its names take; 0 before there are any).
int RestoreTreeWidth(SettingsStore& store, int innerWidth, int contentWidth = 0);
int RestoreZoom(SettingsStore& store);
void StorePlacement(SettingsStore& store, const WindowPlacement& placement, bool normalState);
std::string ComponentKey(int component);

// What the layout depends on.
struct FrameInput {
    int InnerWidth = 0;
    int InnerHeight = 0;
    int TreeWidth = DefaultTreeWidth;
    bool Shown[4] = {true, true, true, true};   // by ViewComponent (visible now)
    int ToolBarHeight = 0;
    int StatusHeight = 0;
    int LabelLeft = OuterMargin;
    int LabelWidth = 0;
    int LevelListHeight = 0;
    int PanelHeight = 0;
};

struct FrameLayout {
    TwipRect ToolBar, Label, LevelList, Map, Splitter, Tree, Panel, Status;
};

// The room a window's frame takes around its inner area: the title bar
// above, the borders on the other sides.
struct FrameMargins {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The inner area of a window moved, and made smaller where it must, so
// that the whole window, frame and title bar included, lies inside `area`
// (a screen's room for windows). Any one unit will do.
TwipRect FitFrameInArea(const TwipRect& inner, const FrameMargins& frame, const TwipRect& area);

// The splitter's left edge held between its two limits (the right-hand
// limit wins on a narrow window).
int ClampSplitter(int splitterLeft, int innerWidth);
FrameLayout ComputeFrameLayout(const FrameInput& in);
// The tree width that a splitter released at `splitterLeft` gives.
int TreeWidthForSplitter(int splitterLeft, int innerWidth);

}  // namespace roamlet
