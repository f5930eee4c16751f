/*
 * Reads and writes the main window's placement, shown components, tree width and zoom through
 * SettingsStore under fixed section and key names. Stored numbers pass through ParseNumber with a
 * default and a range, then RoundHalfEven. The pure layout functions work on integer rectangles:
 * FitFrameInArea keeps a framed window inside an area, and ComputeFrameLayout turns the tree width
 * and the shown components into rectangles for each part of the window.
 */
#include "ui/main/window_layout.h"

#include <algorithm>

#include "app/platform/settings_store.h"
#include "model/values.h"

namespace roamlet {

namespace {

const char* const MainForm = "Main Form";

int ReadTwips(SettingsStore& store, const char* key, double def, double minimum, double maximum) {
    // The upper bound is raised to the minimum when it is smaller, so a screen narrower than
    // MinimumInnerWidth still gives ParseNumber a valid range.
    return RoundHalfEven(ParseNumber(store.ReadSetting(MainForm, key), def, minimum, std::max(minimum, maximum)));
}

}  // namespace

std::string ComponentKey(int component) { return "Component " + std::to_string(component); }

WindowPlacement RestorePlacement(SettingsStore& store, int screenWidth, int screenHeight) {
    WindowPlacement p;
    // The first window takes most of the screen.
    p.Width = ReadTwips(store, "Width", screenWidth * FirstWindowShare, MinimumInnerWidth, screenWidth);
    p.Height = ReadTwips(store, "Height", screenHeight * FirstWindowShare, MinimumInnerHeight, screenHeight);
    // Left and Top use the width and height just read, so the default centres the window and the
    // range keeps it on screen. For example, a screen 15000 wide with a window 12000 wide gives a
    // default of 1500 and a range of 0 to 3000.
    p.Left = ReadTwips(store, "Left", (screenWidth - p.Width) / 2.0, 0, screenWidth - p.Width);
    p.Top = ReadTwips(store, "Top", (screenHeight - p.Height) / 2.0, 0, screenHeight - p.Height);
    // A missing Max value means not maximised, while a missing component value means shown.
    p.Maximised = ParseYesNo(store.ReadSetting(MainForm, "Max"), false);
    return p;
}

bool RestoreComponent(SettingsStore& store, int component) {
    return ParseYesNo(store.ReadSetting(MainForm, ComponentKey(component)), true);
}

int RestoreTreeWidth(SettingsStore& store, int innerWidth, int contentWidth) {
    // Until the author sets it, the tree is as wide as its names, within
    // a share of the window.
    const int fitted = std::clamp(contentWidth, DefaultTreeWidth,
                                  std::max(DefaultTreeWidth, static_cast<int>(innerWidth * TreeShareLimit)));
    // A stored width is kept between 2700 and innerWidth - 3200. When the window is narrower than
    // 5900, ReadTwips raises that upper bound to 2700.
    return ReadTwips(store, "Tour Manager Width", fitted, 2700, innerWidth - 3200);
}

int RestoreZoom(SettingsStore& store) {
    // Zoom defaults to 1 and stays within -4 to 4.
    return RoundHalfEven(ParseNumber(store.ReadSetting("Preferences", "Zoom"), 1, -4, 4));
}

void StorePlacement(SettingsStore& store, const WindowPlacement& p, bool normalState) {
    store.WriteSetting(MainForm, "Max", p.Maximised ? "True" : "False");
    // Max is always written, but position and size only when normalState is set, so the last
    // normal placement survives for the next restore.
    if (!normalState) return;
    store.WriteSetting(MainForm, "Left", std::to_string(p.Left));
    store.WriteSetting(MainForm, "Top", std::to_string(p.Top));
    store.WriteSetting(MainForm, "Width", std::to_string(p.Width));
    store.WriteSetting(MainForm, "Height", std::to_string(p.Height));
}

// First shrinks the rectangle so that, with its frame, it fits the area. It then moves it left or
// up so the frame's far edge is inside, and finally right or down so the near edge is; the near
// edge wins. For example, with area left 0 and width 10000, frames of 100, and a rectangle at left
// 9000 and 3000 wide, left becomes min(9000, 6900) = 6900.
TwipRect FitFrameInArea(const TwipRect& inner, const FrameMargins& frame, const TwipRect& area) {
    TwipRect r = inner;
    r.Width = std::min(r.Width, area.Width - frame.Left - frame.Right);
    r.Height = std::min(r.Height, area.Height - frame.Top - frame.Bottom);
    const int lowestLeft = area.Left + frame.Left;
    const int lowestTop = area.Top + frame.Top;
    r.Left = std::max(std::min(r.Left, area.Left + area.Width - frame.Right - r.Width), lowestLeft);
    r.Top = std::max(std::min(r.Top, area.Top + area.Height - frame.Bottom - r.Height), lowestTop);
    return r;
}

int ClampSplitter(int splitterLeft, int innerWidth) {
    if (splitterLeft < SplitterLeftLimit) splitterLeft = SplitterLeftLimit;
    // The right limit is applied last, so on a very narrow window the result is innerWidth -
    // SplitterRightLimit, even when that is below SplitterLeftLimit.
    if (splitterLeft > innerWidth - SplitterRightLimit) splitterLeft = innerWidth - SplitterRightLimit;
    return splitterLeft;
}

int TreeWidthForSplitter(int splitterLeft, int innerWidth) {
    // Gives the same tree width that ComputeFrameLayout lays out to the right of a splitter.
    return innerWidth - (splitterLeft + TreeGap) - OuterMargin;
}

FrameLayout ComputeFrameLayout(const FrameInput& in) {
    FrameLayout f;
    const bool bar = in.Shown[ComponentButtonBar];
    const bool levels = in.Shown[ComponentLevelList];
    const int status = in.Shown[ComponentStatusLine] ? in.StatusHeight : 0;
    const bool manager = in.Shown[ComponentTourManager];

    f.ToolBar = {0, 0, in.InnerWidth, bar ? in.ToolBarHeight : 0};
    f.Status = {0, in.InnerHeight - status, in.InnerWidth, status};

    // The splitter is placed from the requested tree width and then clamped. The tree takes
    // whatever lies right of the clamped splitter, so a clamp changes the tree width actually laid
    // out.
    const int splitter = ClampSplitter(in.InnerWidth - in.TreeWidth - 300, in.InnerWidth);
    const int treeLeft = splitter + TreeGap;
    const int treeWidth = in.InnerWidth - treeLeft - OuterMargin;

    // Without the Tour Manager, the map spans the window less a margin on each side; with it, the
    // map ends one gap before the splitter.
    const int mapWidth = manager ? splitter - TreeGap : in.InnerWidth - 2 * OuterMargin;
    // With the tool bar shown, the level list starts 60 below its bottom plus a margin.
    const int listTop = OuterMargin + (bar ? f.ToolBar.Top + f.ToolBar.Height + 60 : 0);
    const int listLeft = 2 * in.LabelLeft + in.LabelWidth;
    // The list is capped at LevelListMaxWidth less the label, and a negative width is stored as 0.
    const int listWidth = std::min(mapWidth, LevelListMaxWidth) - in.LabelWidth - in.LabelLeft;
    f.Label = {in.LabelLeft, listTop, in.LabelWidth, in.LevelListHeight};
    f.LevelList = {listLeft, listTop, std::max(listWidth, 0), in.LevelListHeight};

    // The map moves down only when the level list is shown; the label and list rectangles are
    // computed either way.
    const int mapTop = listTop + (levels ? in.LevelListHeight + OuterMargin : 0);
    f.Map = {OuterMargin, mapTop, std::max(mapWidth, 0), std::max(in.InnerHeight - status - mapTop - OuterMargin, 0)};

    // The splitter runs from under the tool bar down to the status line: on
    // a narrow window it lies where the tool bar's buttons are.
    const int splitterTop = f.ToolBar.Top + f.ToolBar.Height;
    f.Splitter = {splitter, splitterTop, SplitterWidth, std::max(in.InnerHeight - status - splitterTop, 0)};
    // The tree takes the height under listTop less the status line, the panel and two margins. The
    // panel sits one margin below the tree's unclamped bottom.
    const int treeHeight = in.InnerHeight - status - in.PanelHeight - listTop - 2 * OuterMargin;
    f.Tree = {treeLeft, listTop, std::max(treeWidth, 0), std::max(treeHeight, 0)};
    f.Panel = {treeLeft, listTop + treeHeight + OuterMargin, std::max(treeWidth, 0), in.PanelHeight};
    return f;
}

}  // namespace roamlet
