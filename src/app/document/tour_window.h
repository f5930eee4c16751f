// What the model asks of the main window: the Tour Manager nodes, the
// selection, the visible map and the caption. The main window implements it;
// the command-line tool and the tests use this do-nothing base or a double.
#pragma once

#include <string>

#include "model/tour_node.h"

namespace roamlet {

struct MapPercent {
    double X = 50;
    double Y = 50;
};

class TourWindow {
public:
    virtual ~TourWindow() = default;

    // ---- Tour Manager
    virtual void BuildTree() {}
    virtual void AddItemNode(const TourNode& node) { (void)node; }
    // Forget the selected node, so that selecting a node takes full effect.
    virtual void ForgetSelection() {}
    virtual void SelectItem(const TourNode& node) { (void)node; }
    // Opens the item's editor.
    virtual void EditItem(const TourNode& node) { (void)node; }

    // ---- map view
    // The level shown in the level list (1-based; 0 when none).
    virtual int ShownLevel() const { return 1; }
    // The point for a new location in map percentages, snapped to the grid
    // when snapping is on: the last clicked map point when atLastClick,
    // otherwise the centre of the visible part of the map.
    virtual MapPercent NewLocationPoint(bool atLastClick) {
        (void)atLastClick;
        return {};
    }

    // ---- whole window
    // ResetTour's part: empty level list, hidden and empty tree, hidden
    // property panel.
    virtual void ResetTourState() {}
    // SetUpTourWindow's part: build the tree, select the shown level's node,
    // show the tour menus and the map, lay out, select the last level.
    virtual void SetUpTour() {}
    virtual void SetCaption(const std::string& caption) { (void)caption; }
    virtual void RecentFilesChanged() {}
    // StartNewTour's last step: the tour details dialog.
    virtual void ShowTourDetails() {}
    // Gives the active window the background colour 0x00BBGGRR (a text box
    // holding the word "quibbling" asks for a light blue).
    virtual void SetActiveWindowBackground(unsigned colour) { (void)colour; }
};

}  // namespace roamlet
