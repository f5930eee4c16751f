/*
 * Checks the drag-and-drop rules of the tree, map and level list. PlanDrop judges a hover without
 * changing the tour: whether the drop is allowed, its status text, its icon, and whether to mark
 * the landing point or draw a connection line. DropItem carries the drop out through the session,
 * asks its questions through the host, whose scripted answers and recorded message boxes the test
 * session holds, and records at most one undoable step named after what it did. Every case starts
 * from the tour built in SetUp.
 */
#include "app/document/drag_drop.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "support/node_keys.h"
#include "support/pages_text.h"
#include "support/test_session.h"

namespace roamlet {
namespace {

using test::Pages;
using test::TestSession;

// Everything an edit can change, for comparing a tour before and after.
bool SameItems(const Tour& a, const Tour& b) {
    // History, path and the modified flag are left out, so a tour compares equal to its earlier
    // self once a drop has been undone.
    return a.Levels == b.Levels && a.Locations == b.Locations && a.Links == b.Links && a.InfoPages == b.InfoPages &&
           a.Businesses == b.Businesses && a.Settings == b.Settings;
}

DropPlace OnTree(const char* key) { return {DropControl::Tree, Node(key), {}}; }
DropPlace OnMap(const char* key, double x, double y) { return {DropControl::Map, Node(key), {x, y}}; }

// Levels P, Q, R. Harbour (level 1, at 10, 20) with scenes north and east,
// Mill (level 2) with none, Church (level 1) with a scene east. The
// business Shop (Shopping, nowhere); the links Web (a web site) and Local
// (a file of the site); the information page History; a banner and a
// counter with code, extra feature 1 without.
class DragDrop : public ::testing::Test {
protected:
    TestSession t;
    // tour refers into t, so it must stay declared after t to be bound once t exists.
    Tour& tour = t.tour();

    void SetUp() override {
        for (const char* name : {"P", "Q", "R"}) {
            tour.Levels.emplace_back();
            tour.Levels.back().Name = name;
        }
        const std::pair<const char*, int> places[] = {{"Harbour", 1}, {"Mill", 2}, {"Church", 1}};
        for (const auto& [name, level] : places) {
            tour.Locations.emplace_back();
            tour.Locations.back().Name = name;
            tour.Locations.back().Level = level;
        }
        tour.Location(1).X = 10;
        tour.Location(1).Y = 20;
        // Harbour's north scene gets every field set, so the scene move below can check that each
        // one travels.
        TourScene& north = Scene(1, North);
        north.ScenePhoto = "harbour-n.jpg";
        north.ScenePhotoAuthor = "Ann";
        north.SceneInfo = "Boats";
        north.SceneFacing = "out to sea";
        north.SceneConnection = {30, -1, 0, -1};
        Scene(1, East).ScenePhoto = "harbour-e.jpg";
        Scene(3, East).ScenePhoto = "church-e.jpg";
        // BusinessType 3 puts Shop in the category the node Z03 stands for, the one the Shopping
        // listing page covers.
        tour.Businesses.emplace_back();
        tour.Business(1).Name = "Shop";
        tour.Business(1).BusinessType = 3;
        const std::tuple<const char*, const char*, int> links[] = {{"Web", "http://example.org/", 1},
                                                                    {"Local", "a.htm", 0}};
        for (const auto& [name, target, type] : links) {
            tour.Links.emplace_back();
            tour.Links.back().Name = name;
            tour.Links.back().Target = target;
            tour.Links.back().LinkType = type;
        }
        tour.InfoPages.emplace_back();
        tour.InfoPage(1).Name = "History";
        tour.InfoPage(1).Pages = "Home Page";
        // Feature 2 has no code, which makes it refused as a drag; FeatureAllPages is cleared only
        // for features 0 to 2.
        const char* codes[] = {"<b>banner</b>", "<i>counter</i>", ""};
        for (size_t i = 0; i < 3; ++i) {
            tour.Settings.Features[i].FeatureCode = codes[i];
            tour.Settings.Features[i].FeatureAllPages = false;
        }
        // The window shows level 1, where Harbour and Church stand.
        t.window.shownLevel = 1;
    }

    TourScene& Scene(int location, int facing) { return tour.Location(location).Scenes[static_cast<size_t>(facing)]; }
};

// status is the expected text of both the hover and the drop; answers go to the drop's questions
// in order, and their count is also the number of message boxes expected; icon stays Drag unless
// the drop moves a location on the map.
struct Rule {
    const char* what;
    DragSource source;
    DropPlace target;
    std::string status;                       // "" when refused
    std::function<void(const Tour&)> after;   // the tour after the drop
    std::vector<int> answers{};               // to the drop's questions
    DragIcon icon = DragIcon::Drag;
};

// Every rule is checked as a hover and then as a drop, and both must give the same text. The
// landing mark goes with the Move icon, and the connection line appears only when a scene button,
// a Slot of 0 or more, is dropped on the map.
TEST_F(DragDrop, EachRuleShowsItsTextAndDropsAsOneUndoableStep) {
    const Rule rules[] = {
        {"link onto a location's node", {"L01"_node}, OnTree("c01"), "Include the link on this location.",
         [](const Tour& t) { EXPECT_EQ(t.Link(1).Pages, "Harbour"); }},
        {"location onto a link: the link goes on the location", {"c02"_node}, OnTree("L01"),
         "Include the link on this location.", [](const Tour& t) { EXPECT_EQ(t.Link(1).Pages, "Mill"); }},
        {"information page onto a category", {"i01"_node}, OnTree("Z03"),
         "Include a link to the information page on this business listing page.",
         [](const Tour& t) { EXPECT_EQ(t.InfoPage(1).Pages, Pages({"Home Page", "Shopping"})); }},
        {"location onto a part of an information page", {"c01"_node}, OnTree("I11"),
         "Include a link to the information page on this location.",
         [](const Tour& t) { EXPECT_EQ(t.InfoPage(1).Pages, Pages({"Home Page", "Harbour"})); }},
        {"banner onto a business's contact node", {"X00"_node}, OnTree("B31"), "Include the banner on this business.",
         [](const Tour& t) { EXPECT_EQ(t.Settings.Features[0].FeaturePages, "Shop"); }},
        {"link onto a scene on the map", {"L01"_node}, OnMap("S13", 50, 50), "Include the link on this location.",
         [](const Tour& t) { EXPECT_EQ(t.Link(1).Pages, "Church"); }},
        {"web link onto a business: taken as its home page", {"L01"_node}, OnTree("b01"), "Use this link for Shop.",
         [](const Tour& t) {
             // Two questions are asked; with Yes then No the home page is set and both links
             // remain.
             EXPECT_EQ(t.Business(1).HomePage, "http://example.org/");
             EXPECT_EQ(t.LinkCount(), 2);
         },
         {AnswerYes, AnswerNo}},
        {"business onto a location", {"b01"_node}, OnTree("C13"), "Put Shop at this location.",
         [](const Tour& t) { EXPECT_EQ(t.Business(1).Location, 3); }},
        {"business into another category", {"b01"_node}, OnTree("Z05"), "Put Shop in the category Getting around.",
         [](const Tour& t) { EXPECT_EQ(t.Business(1).BusinessType, 5); }},
        {"location to a point of the map", {"c01"_node}, OnMap("V01", 33.333, 66.6666), "Moving (10.0, 20.0) to (33.3, 66.7)",
         [](const Tour& t) {
             // The status rounds to one decimal, 66.6666 showing as 66.7, while the stored Y is
             // rounded to three, 66.667.
             EXPECT_FLOAT_EQ(t.Location(1).X, 33.333f);
             EXPECT_FLOAT_EQ(t.Location(1).Y, 66.667f);
         },
         {}, DragIcon::Move},
        {"location onto its own marker", {"c01"_node}, OnMap("c01", 12, 20), "Moving (10.0, 20.0) to (12.0, 20.0)",
         [](const Tour& t) { EXPECT_FLOAT_EQ(t.Location(1).X, 12.0f); }, {}, DragIcon::Move},
        {"location onto another location's marker", {"c01"_node}, OnMap("c03", 0, 100),
         "Moving (10.0, 20.0) to (0.0, 100.0)", [](const Tour& t) { EXPECT_FLOAT_EQ(t.Location(1).Y, 100.0f); }, {},
         DragIcon::Move},
        {"location onto another level's node", {"c01"_node}, OnTree("V02"), "Move Harbour to this level.",
         [](const Tour& t) { EXPECT_EQ(t.Location(1).Level, 2); }},
        {"location onto the level list", {"c01"_node}, {DropControl::LevelList, "V03"_node, {}}, "Move Harbour to this level.",
         [](const Tour& t) { EXPECT_EQ(t.Location(1).Level, 3); }},
        {"location onto a location of another level", {"c01"_node}, OnTree("c02"), "Move Harbour to this level.",
         [](const Tour& t) { EXPECT_EQ(t.Location(1).Level, 2); }},
        {"level onto a later level: above it", {"V01"_node}, OnTree("V03"), "Move P to above R.",
         [](const Tour& t) {
             // Dropped on R, P goes above it, giving Q, P, R; Harbour and Church follow P to level
             // 2 and Mill follows Q to level 1. Dropped on the next level, P goes below it, which
             // gives the same order.
             EXPECT_EQ(t.Level(1).Name, "Q");
             EXPECT_EQ(t.Level(2).Name, "P");
             EXPECT_EQ(t.Location(1).Level, 2);
             EXPECT_EQ(t.Location(2).Level, 1);
         }},
        {"level onto the next level: below it", {"V01"_node}, OnTree("V02"), "Move P to below Q.",
         [](const Tour& t) {
             EXPECT_EQ(t.Level(1).Name, "Q");
             EXPECT_EQ(t.Level(2).Name, "P");
             EXPECT_EQ(t.Level(3).Name, "R");
         }},
        {"level onto an earlier level", {"V03"_node}, OnTree("V01"), "Move R to above P.",
         [](const Tour& t) { EXPECT_EQ(t.Level(1).Name, "R"); }},
        {"scene onto a location without that scene", {"S01"_node}, OnTree("c02"), "Move this scene.",
         [](const Tour& t) {
             // The whole scene moves, photo, author, text, facing and connections, Harbour's north
             // scene is left empty, and Harbour's main scene is then East.
             const TourScene& moved = t.Location(2).Scenes[North];
             EXPECT_EQ(moved.ScenePhoto, "harbour-n.jpg");
             EXPECT_EQ(moved.ScenePhotoAuthor, "Ann");
             EXPECT_EQ(moved.SceneInfo, "Boats");
             EXPECT_EQ(moved.SceneFacing, "out to sea");
             EXPECT_EQ(moved.SceneConnection, (std::array<int, 4>{30, -1, 0, -1}));
             EXPECT_EQ(t.Location(1).Scenes[North], TourScene{});
             EXPECT_EQ(t.Location(1).MainScene, East);
         }},
        {"scene onto a scene with a photograph: replaced after asking", {"S01"_node}, OnTree("S23"), "Move this scene.",
         [](const Tour& t) {
             // Church already has an east photograph, so the drop asks first, and the answer is
             // Yes.
             EXPECT_EQ(t.Location(3).Scenes[East].ScenePhoto, "harbour-n.jpg");
             EXPECT_TRUE(t.Location(1).Scenes[North].ScenePhoto.empty());
         },
         {AnswerYes}},
        {"scene button onto a location on the map", {"S01"_node, SlotRight}, OnMap("c02", 40, 40),
         "Move connection to Mill (decide scene automatically)",
         [](const Tour& t) {
             EXPECT_EQ(t.Location(1).Scenes[North].SceneConnection[SlotRight], 29);
             EXPECT_EQ(t.Location(1).Scenes[North].SceneConnectionName[SlotRight], "Mill");
         }},
        {"scene button onto a scene", {"S01"_node, SlotLeft}, OnTree("S23"), "Move connection to Church, facing east",
         [](const Tour& t) {
             EXPECT_EQ(t.Location(1).Scenes[North].SceneConnection[SlotLeft], 32);
             EXPECT_EQ(t.Location(1).Scenes[North].SceneConnectionName[SlotLeft], "Church|E");
         }},
        {"scene button onto the map background", {"S01"_node, SlotBack}, OnMap("V01", 80, 80),
         "Disconnect this location.",
         [](const Tour& t) { EXPECT_EQ(t.Location(1).Scenes[North].SceneConnection[SlotBack], 0); }},
    };
    // Each rule starts from the tour as SetUp built it, because the previous rule's step was
    // undone and the comparison below holds it to that.
    for (const Rule& rule : rules) {
        SCOPED_TRACE(rule.what);
        const Tour before = tour;
        const DropPlan hover = PlanDrop(tour, rule.source, rule.target);
        EXPECT_TRUE(hover.Allowed);
        EXPECT_EQ(hover.Status, rule.status);
        EXPECT_EQ(hover.Icon, rule.icon);
        EXPECT_EQ(hover.LandingMark, rule.icon == DragIcon::Move);
        EXPECT_EQ(hover.ConnectionLine, rule.source.Slot >= 0 && rule.target.Control == DropControl::Map);

        // Answers are set for each rule and the boxes cleared at its end, so each rule's box count
        // stands alone.
        t.host.answers.assign(rule.answers.begin(), rule.answers.end());
        EXPECT_EQ(DropItem(t.session, rule.source, rule.target).Status, rule.status);
        EXPECT_EQ(t.host.boxes.size(), rule.answers.size());
        rule.after(tour);

        // Earlier rules' steps were all undone: this drop is the one step.
        ASSERT_TRUE(t.session.document.CanUndo());
        t.session.document.Undo();
        EXPECT_FALSE(t.session.document.CanUndo());
        EXPECT_TRUE(SameItems(tour, before));
        t.host.boxes.clear();
    }
}

// A refusal shows no text and the NoDrop icon, and the drop is refused without asking, changing
// the tour or recording a step. Z03 is Shop's own category, V01 is Harbour's own level, and the
// map points fall just outside 0 to 100.
TEST_F(DragDrop, RefusedCombinationsShowNoTextAndChangeNothing) {
    const std::pair<const char*, std::pair<DragSource, DropPlace>> refusals[] = {
        {"nothing dragged", {{}, OnTree("c01")}},
        {"onto a control that takes nothing", {{"c01"_node}, {DropControl::Other, "V02"_node, {}}}},
        {"onto itself", {{"L01"_node}, OnTree("L01")}},
        {"the counter onto a location", {{"X01"_node}, OnTree("c01")}},
        {"a feature without code", {{"X02"_node}, OnTree("c01")}},
        {"a page item onto what is no page", {{"L01"_node}, OnTree("D1")}},
        {"a link to a file of the site onto a business", {{"L02"_node}, OnTree("b01")}},
        {"a business onto its own category", {{"b01"_node}, OnTree("Z03")}},
        {"a business onto a level", {{"b01"_node}, OnTree("V01")}},
        {"a location beyond the map's right edge", {{"c01"_node}, OnMap("V01", 100.5, 50)}},
        {"a location above the map", {{"c01"_node}, OnMap("V01", 50, -0.1)}},
        {"a location onto its own level", {{"c01"_node}, OnTree("V01")}},
        {"a location onto a node of no level", {{"c01"_node}, OnTree("b01")}},
        {"a level onto a location", {{"V01"_node}, OnTree("c02")}},
        {"a scene onto a business", {{"S01"_node}, OnTree("b01")}},
        {"a scene onto a level", {{"S01"_node}, OnTree("V02")}},
        {"a scene onto itself", {{"S01"_node}, OnTree("S01")}},
        {"a section node", {{"d"_node}, OnTree("c01")}},
        {"a location's description", {{"C11"_node}, OnTree("V02")}},
    };
    // StepCount 0 on every pass shows that no earlier refusal left a step either.
    for (const auto& [what, drag] : refusals) {
        SCOPED_TRACE(what);
        const Tour before = tour;
        const DropPlan hover = PlanDrop(tour, drag.first, drag.second);
        EXPECT_FALSE(hover.Allowed);
        EXPECT_EQ(hover.Status, "");
        EXPECT_EQ(hover.Icon, DragIcon::NoDrop);
        EXPECT_FALSE(hover.LandingMark);
        EXPECT_FALSE(DropItem(t.session, drag.first, drag.second).Allowed);
        EXPECT_TRUE(SameItems(tour, before));
        EXPECT_EQ(t.session.document.StepCount(), 0u);
        EXPECT_TRUE(t.host.boxes.empty());
    }
}

// These drops are allowed but find the page already covered: one box says so and nothing changes.
// Harbour is listed as harbour, so the match ignores case, and feature 3 needs only code here
// because SetUp limited just features 0 to 2 to chosen pages. The cases share one tour, each
// adding to what the earlier ones set.
TEST_F(DragDrop, APageAlreadyListedIsToldAndAddsNothing) {
    const struct {
        DragSource source;
        const char* target;
        std::function<void(Tour&)> prepare;
        const char* message;
    } cases[] = {
        {{"L01"_node}, "c01", [](Tour& t) { t.Link(1).Pages = Pages({"Mill", "harbour"}); },
         "This link is already included on this page."},
        {{"i01"_node}, "c01", [](Tour& t) { t.InfoPage(1).AllPages = true; },
         "A link to the information page is already included on all pages in the tour."},
        {{"X03"_node}, "c01",
         [](Tour& t) { t.Settings.Features[3].FeatureCode = "x"; },
         "This extra feature is already included on all pages in the tour."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        c.prepare(tour);
        const Tour before = tour;
        t.host.boxes.clear();
        EXPECT_TRUE(DropItem(t.session, c.source, OnTree(c.target)).Allowed);
        ASSERT_EQ(t.host.boxes.size(), 1u);
        EXPECT_EQ(t.host.lastBox().prompt, c.message);
        EXPECT_TRUE(SameItems(tour, before));
        EXPECT_EQ(t.session.document.StepCount(), 0u);
    }
}

// With No to each question the drop stops after asking: the replace question uses Yes and No
// buttons, and neither drop leaves a change or a step.
TEST_F(DragDrop, QuestionsAnsweredNoLeaveTheTourAlone) {
    const Tour before = tour;
    t.host.answers = {AnswerNo};
    DropItem(t.session, {"S01"_node}, OnTree("S23"));
    EXPECT_EQ(t.host.lastBox().prompt, "Are you sure you want to replace the existing scene at Church facing east?");
    EXPECT_EQ(t.host.lastBox().buttons(), MbYesNo);

    t.host.answers = {AnswerNo};
    DropItem(t.session, {"L01"_node}, OnTree("b01"));
    EXPECT_EQ(t.host.lastBox().prompt, "Do you want to set the home page of this business to http://example.org/?");

    EXPECT_TRUE(SameItems(tour, before));
    EXPECT_EQ(t.session.document.StepCount(), 0u);
}

TEST_F(DragDrop, DropsThatLeaveEverythingAsItWasRecordNoStep) {
    // The Forward button onto another scene of its own location, or onto
    // the location itself: the text still names the move, the drop changes
    // nothing.
    const std::pair<DragSource, DropPlace> drops[] = {
        {{"S01"_node, SlotForward}, OnTree("S21")},
        {{"S01"_node, SlotForward}, OnMap("c01", 10, 20)},
    };
    // A drop that leaves every item as it was records no step, just as an unchanged edit records
    // none in the document, so the count stays 0 after both.
    const Tour before = tour;
    EXPECT_EQ(PlanDrop(tour, drops[0].first, drops[0].second).Status, "Move connection to Harbour, facing east");
    for (const auto& [source, target] : drops) {
        EXPECT_TRUE(DropItem(t.session, source, target).Allowed);
        EXPECT_TRUE(SameItems(tour, before));
    }
    EXPECT_EQ(t.session.document.StepCount(), 0u);
}

// After a location moves off the shown level, the window is told to select that level again; when
// the level itself moves, the selection follows it to its new number.
TEST_F(DragDrop, MovingALocationToAnotherLevelShowsTheCurrentLevelAgain) {
    t.window.shownLevel = 1;
    DropItem(t.session, {"c01"_node}, OnTree("V02"));
    EXPECT_TRUE(t.window.called("SelectItem V01"));

    DropItem(t.session, {"V01"_node}, OnTree("V03"));
    EXPECT_TRUE(t.window.called("SelectItem V02"));   // P's new number
}

// The drops are not undone, so each runs on the tour the previous ones left, and UndoName is read
// right after each to name the newest step.
TEST_F(DragDrop, StepsAreNamedAfterWhatTheDropDid) {
    const std::pair<std::pair<DragSource, DropPlace>, const char*> drops[] = {
        {{{"L01"_node}, OnTree("c01")}, "Include link on page"},
        {{{"i01"_node}, OnTree("c01")}, "Include information page on page"},
        {{{"b01"_node}, OnTree("c01")}, "Move business"},
        {{{"c01"_node}, OnMap("V01", 5, 5)}, "Move location"},
        {{{"S01"_node}, OnTree("c02")}, "Move scene"},
        {{{"S11"_node, SlotLeft}, OnTree("c02")}, "Change connection"},
        {{{"V01"_node}, OnTree("V03")}, "Move level"},
    };
    for (const auto& [drag, name] : drops) {
        DropItem(t.session, drag.first, drag.second);
        EXPECT_EQ(t.session.document.UndoName(), name);
    }
}

}  // namespace
}  // namespace roamlet
