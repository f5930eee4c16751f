// A TourWindow for tests: records every call as a line ("AddItemNode c01",
// "SetCaption Roamlet ...") and answers the map questions from fields.
#pragma once

#include <string>
#include <vector>

#include "app/document/tour_window.h"

namespace roamlet::test {

// Stands in for the document's window so a session can run without a screen. Each override except
// ShownLevel appends one line to `calls`, naming a passed node by its key. The query methods
// answer from the public fields a test sets beforehand, and SetCaption also keeps its last text in
// `caption`. Tests then check the lines of `calls` in order, or one by one through `called`.
class RecordingWindow : public TourWindow {
public:
    std::vector<std::string> calls;
    int shownLevel = 1;
    MapPercent newLocationPoint{50, 50};
    MapPercent lastClickPoint{50, 50};
    std::string caption;

    void BuildTree() override { calls.push_back("BuildTree"); }
    void AddItemNode(const TourNode& node) override { calls.push_back("AddItemNode " + NodeKey(node)); }
    void ForgetSelection() override { calls.push_back("ForgetSelection"); }
    void SelectItem(const TourNode& node) override { calls.push_back("SelectItem " + NodeKey(node)); }
    void EditItem(const TourNode& node) override { calls.push_back("EditItem " + NodeKey(node)); }
    // The only override that records nothing; it just returns `shownLevel`.
    int ShownLevel() const override { return shownLevel; }
    // Logs which point was asked for; both answers start at {50, 50}.
    MapPercent NewLocationPoint(bool atLastClick) override {
        calls.push_back(atLastClick ? "NewLocationPoint last click" : "NewLocationPoint centre");
        return atLastClick ? lastClickPoint : newLocationPoint;
    }
    void ResetTourState() override { calls.push_back("ResetTourState"); }
    void SetUpTour() override { calls.push_back("SetUpTour"); }
    void SetCaption(const std::string& text) override {
        caption = text;
        calls.push_back("SetCaption " + text);
    }
    void RecentFilesChanged() override { calls.push_back("RecentFilesChanged"); }
    void ShowTourDetails() override { calls.push_back("ShowTourDetails"); }
    void SetActiveWindowBackground(unsigned colour) override {
        calls.push_back("SetActiveWindowBackground " + std::to_string(colour));
    }

    // Matches whole lines only, so "AddItemNode" alone never matches "AddItemNode c01".
    bool called(const std::string& line) const {
        for (const auto& call : calls)
            if (call == line) return true;
        return false;
    }
};

}  // namespace roamlet::test
