/*
 * The field catalogue is checked here against the tour, the panels, the undo steps and the file
 * limits. AddOneOfEach makes one default item of each kind, and EveryField lists every catalogue
 * field of those items. ValueOf and WriteOther read a field and change it, whatever its kind. The
 * tests check that each row reaches its own storage and has its own merge key, and that rows are
 * sorted and scoped by area. They also check that panel commits refuse bad text, store good text
 * and undo under the row's step name, and that quick commits to one box merge. The last tests
 * check that panel, find-and-replace and file limits agree, and when sections count as empty.
 */
#include "app/document/field_catalogue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "app/document/item_commands.h"
#include "app/rules/panel_commit.h"
#include "app/rules/panel_rules.h"
#include "app/rules/text_fields.h"
#include "model/item_keys.h"
#include "support/node_keys.h"
#include "support/test_session.h"
#include "tourfile/tour_fields.h"

namespace roamlet {
namespace {

using test::TestSession;

// Every area in catalogue order; EveryField and the sorting test walk through them all.
constexpr FieldArea kAreas[] = {FieldArea::Settings, FieldArea::Level,    FieldArea::Location, FieldArea::Scene,
                                FieldArea::InfoPage, FieldArea::Business, FieldArea::Link};

// One item of each kind, every field at its default.
void AddOneOfEach(Tour& tour) {
    // One level, one location on it, an information page, a business and a link of type 1; every
    // other field keeps its default.
    tour.Levels.emplace_back().Name = "Ground";
    TourLocation& location = tour.Locations.emplace_back();
    location.Name = "Quay";
    location.Level = 1;
    tour.InfoPages.emplace_back().Name = "History";
    tour.Businesses.emplace_back().Name = "Fish Bar";
    TourLink& link = tour.Links.emplace_back();
    link.Name = "Ferries";
    link.Target = "http://ferry.example/";
    link.LinkType = 1;
}

// Every field of the first item of each kind, each entry of a repeated one.
std::vector<FieldId> EveryField() {
    // Each FieldId is {area, row, number, index}: number 0 for settings and 1 for the first item
    // of other areas.
    std::vector<FieldId> fields;
    for (const FieldArea area : kAreas) {
        const std::span<const FieldRow> rows = FieldRows(area);
        for (size_t r = 0; r < rows.size(); ++r) {
            // Scene rows repeat per scene, so eight entries are taken, one per scene index. Other
            // rows use their own Count; a row with Count 3 gives indices 0, 1 and 2.
            const int entries = area == FieldArea::Scene ? 8 : rows[r].Count;
            for (int i = 0; i < entries; ++i)
                fields.push_back({area, static_cast<int>(r), area == FieldArea::Settings ? 0 : 1, i});
        }
    }
    return fields;
}

// Area number, row and index, then the section key, panel place and label; used only in failure
// messages.
std::string Describe(const FieldId& f) {
    const FieldRow& row = RowOf(f);
    return std::to_string(static_cast<int>(f.Area)) + "." + std::to_string(f.Row) + "." + std::to_string(f.Index) +
           " " + NodeKey(row.Section) + " " + row.Place + row.Panel.Label;
}

// A field's value as one comparable text.
std::string ValueOf(const Tour& tour, const FieldId& f) {
    // FieldAt takes a non-const tour, so the const is cast away; the slot is only read here.
    const FieldSlot slot = FieldAt(const_cast<Tour&>(tour), f);
    // Integer and bool fields compare as their FieldChoice number, and all others as their shown
    // text.
    return std::holds_alternative<int*>(slot) || std::holds_alternative<bool*>(slot)
               ? std::to_string(FieldChoice(tour, f))
               : FieldShownText(tour, f);
}

// Writes a value no field holds by default.
void WriteOther(Tour& tour, const FieldId& f) {
    // Changes every kind away from what it holds: text becomes "written", a bool flips, and an int
    // with a Bit toggles only that bit. Other ints gain 1 and other numbers gain 7.25. For example
    // an int of 0 with Bit 4 becomes 4, and without a Bit it becomes 1.
    FieldSlot slot = FieldAt(tour, f);
    const FieldRow& row = RowOf(f);
    std::visit(
        [&](auto* value) {
            using T = std::remove_pointer_t<decltype(value)>;
            if constexpr (std::is_same_v<T, Text>) *value = "written";
            else if constexpr (std::is_same_v<T, bool>) *value = !*value;
            else if constexpr (std::is_same_v<T, int>) *value = row.Bit ? (*value ^ row.Bit) : *value + 1;
            else *value = static_cast<T>(*value + 7.25);
        },
        slot);
}

TEST(FieldCatalogue, EveryRowReachesAFieldOfItsOwn) {
    Tour before;
    AddOneOfEach(before);
    const std::vector<FieldId> fields = EveryField();
    // Each field is changed on its own copy. Its value must differ, and every other field must
    // read the same, so two rows sharing storage or bits would fail here.
    for (const FieldId& field : fields) {
        SCOPED_TRACE(Describe(field));
        Tour after = before;
        WriteOther(after, field);
        EXPECT_NE(ValueOf(after, field), ValueOf(before, field));
        // No other row reaches what this one changed.
        for (const FieldId& other : fields) {
            if (!(other == field)) {
                EXPECT_EQ(ValueOf(after, other), ValueOf(before, other)) << Describe(other);
            }
        }
    }
}

TEST(FieldCatalogue, EachFieldOfEachItemJoinsItsOwnChanges) {
    std::set<std::string> keys;
    for (FieldId field : EveryField()) {
        // Merge keys must be unique across all fields and across items 1 and 2; settings have no
        // item number, so they are only checked once.
        EXPECT_TRUE(keys.insert(FieldMergeKey(field)).second) << FieldMergeKey(field);
        if (field.Area == FieldArea::Settings) continue;
        field.Number = 2;
        EXPECT_TRUE(keys.insert(FieldMergeKey(field)).second) << FieldMergeKey(field);
    }
    // Row 3 of the c01 panel is the location keywords box, as the quick-run test below shows, and
    // its key must be exactly this text.
    EXPECT_EQ(FieldMergeKey(*PanelField("c01"_node, PanelBox::Row, 3)), "c01/2.1.0");
}

TEST(FieldCatalogue, RowsAreSortedByAreaAndScopedByIt) {
    for (const FieldArea area : kAreas) {
        for (const FieldRow& row : FieldRows(area)) {
            // The row index is found from the row's position in its area's span.
            SCOPED_TRACE(Describe({area, static_cast<int>(&row - FieldRows(area).data()), 0, 0}));
            EXPECT_EQ(row.Area, area);
            EXPECT_EQ(row.Scope == FieldScope::Settings, area == FieldArea::Settings);
            // A field shown in the panel other than a name or a picture is stored by a named step.
            const bool stored = row.Panel.Box != PanelBox::None && row.Panel.Box != PanelBox::Picture && !row.Renames;
            // A row has a Step exactly when it is a panel field other than a name or a picture.
            EXPECT_EQ(row.Step != nullptr, stored);
            // List must point to a string, and that string is non-empty exactly for choice, units
            // and target-type rows.
            EXPECT_EQ(row.Kind == FieldKind::Choice || row.Kind == FieldKind::Units || row.Kind == FieldKind::TargetType,
                      *row.List != '\0');
        }
    }
}

// The key of the editor that shows a panel place, for the first item.
std::string PanelKey(const FieldRow& row, const PanelPlace& place) {
    // KeyIndexed rows use item number 2. Other rows use number 1 when item 1 of that kind and part
    // exists, and otherwise keep the section's own number.
    TourNode node = *place.Section;
    if (row.KeyIndexed) node.Number = 2;
    else if (ItemOfNode({node.Kind, node.Part, 1})) node.Number = 1;
    return NodeKey(node);
}

// Typing into a field of a kind: a text the kind refuses beside the
// characters the field forbids ("" for none), and one it stores.
struct KindCase {
    // refused is "" when the kind takes any text, and then only the field's forbidden characters
    // are tried.
    FieldKind kind;
    const char* refused;
    const char* stored;
};
// The commit test asserts that every text box's kind appears in this table.
constexpr KindCase kKindCases[] = {
    {FieldKind::Name, "", "Old Quay"},
    {FieldKind::Text, "", "Some words"},
    {FieldKind::Html, "", "<b>hi</b>"},
    {FieldKind::Keywords, "", "fish, chips"},
    {FieldKind::Address, "", "http://www.example.com/"},
    {FieldKind::Email, "", "me@example.com"},
    {FieldKind::Target, "", "http://www.example.com/"},
    {FieldKind::Language, "Swiss German", "de-CH"},
    {FieldKind::Coordinate, "east", "25"},
    {FieldKind::Distance, "wide", "3"},
};

// Name commits go through the Rename hook to RenameItem, so their steps are named "Rename ...".
class CatalogueCommits : public ::testing::Test {
protected:
    TestSession t;
    PanelCommitHooks hooks;

    void SetUp() override {
        AddOneOfEach(t.tour());
        hooks.Rename = [this](const TourNode& node, std::string& name) {
            return RenameItem(t.session, node, name, RenameApply);
        };
    }
    TourDocument& document() { return t.session.document; }
};

TEST_F(CatalogueCommits, EveryPanelTextIsCheckedByItsKindAndStoredAsItsStep) {
    int committed = 0;
    for (const FieldId& field : EveryField()) {
        const FieldRow& row = RowOf(field);
        // A field may show in a second panel place, and both are tried. Only text rows and large
        // text count, and only where PanelField maps the place back to this same field.
        for (const PanelPlace* place : {&row.Panel, &row.AlsoPanel}) {
            if (place->Box != PanelBox::Row && place->Box != PanelBox::Large) continue;
            const std::string key = PanelKey(row, *place);
            const std::optional<FieldId> shown = PanelField(Node(key), place->Box, place->Index);
            if (!shown || !(*shown == field)) continue;
            SCOPED_TRACE(key + " " + Describe(field));
            // The large text box is passed as box 4; rows pass their index, which also indexes
            // layout.Rows.
            const int box = place->Box == PanelBox::Large ? 4 : place->Index;
            const PanelLayout layout = PanelLayoutFor(document().tour(), Node(key));
            EXPECT_EQ(box == 4 ? layout.LargeTip : layout.Rows[static_cast<size_t>(box)].Label, place->Label);
            const KindCase* kind = nullptr;
            for (const KindCase& c : kKindCases)
                if (c.kind == row.Kind) kind = &c;
            ASSERT_NE(kind, nullptr);

            const std::string old = ValueOf(document().tour(), field);
            const size_t steps = document().StepCount();
            int linkType = 1;
            std::vector<std::string> refused;
            if (*kind->refused) refused.emplace_back(kind->refused);
            // Each forbidden character goes into the middle of a name; '/' would give "Old /Quay".
            for (const char c : FieldForbiddenCharacters(row)) refused.push_back(std::string("Old ") + c + "Quay");
            for (std::string typed : refused) {
                EXPECT_FALSE(CommitPanelText(t.session, Node(key), box, typed, linkType, hooks)) << typed;
                // A refused commit must not add a step.
                EXPECT_EQ(document().StepCount(), steps);
            }
            std::string typed = kind->stored;
            ASSERT_TRUE(CommitPanelText(t.session, Node(key), box, typed, linkType, hooks));
            EXPECT_EQ(ValueOf(document().tour(), field), typed);
            EXPECT_FALSE(document().CanRedo());   // a new step, not the one undone before
            // Rename steps may carry more text, so only the prefix is compared.
            const std::string step = row.Renames ? "Rename " : row.Step;
            EXPECT_EQ(document().UndoName().substr(0, step.size()), step);
            ASSERT_TRUE(document().Undo());
            EXPECT_EQ(ValueOf(document().tour(), field), old);
            ++committed;
        }
    }
    // At least 21 boxes must be committed, so that skipped places cannot make the test pass with
    // nothing checked.
    EXPECT_GT(committed, 20);
}

TEST_F(CatalogueCommits, EveryPanelChoiceAndCheckIsStoredAsItsStep) {
    for (const FieldId& field : EveryField()) {
        const FieldRow& row = RowOf(field);
        const PanelPlace& place = row.Panel;
        if (place.Box != PanelBox::List && place.Box != PanelBox::Check) continue;
        const std::string key = PanelKey(row, place);
        const std::optional<FieldId> shown = PanelField(Node(key), place.Box, place.Index);
        if (!shown || !(*shown == field)) continue;
        SCOPED_TRACE(key + " " + Describe(field));
        const int old = FieldChoice(document().tour(), field);
        // A check flips between 0 and 1, and a list picks 2 if it holds 1, otherwise 1.
        const int chosen = place.Box == PanelBox::Check ? 1 - old : old == 1 ? 2 : 1;   // a link: e-mail
        // A link's new kind of address is checked against its address.
        const bool stored = place.Box == PanelBox::Check
                                ? CommitPanelCheck(t.session, Node(key), place.Index, chosen != 0)
                                : CommitPanelList(t.session, Node(key), place.Index, chosen, "me@example.com");
        ASSERT_TRUE(stored);
        EXPECT_EQ(FieldChoice(document().tour(), field), chosen);
        EXPECT_EQ(document().UndoName(), row.Step);
        ASSERT_TRUE(document().Undo());
        EXPECT_EQ(FieldChoice(document().tour(), field), old);
    }
}

// The names of the steps of a key's panel boxes: its rows, large text,
// lists and check boxes in that order.
std::string PanelStepNames(std::string_view key) {
    // Up to 4 rows, 1 large text, 4 lists and 5 checks are probed in that order. Boxes with no
    // field or no step add nothing, which is why V01 expects "".
    std::string names;
    const std::pair<PanelBox, int> boxes[] = {{PanelBox::Row, 4}, {PanelBox::Large, 1}, {PanelBox::List, 4},
                                              {PanelBox::Check, 5}};
    for (const auto& [box, count] : boxes) {
        for (int i = 0; i < count; ++i) {
            const std::optional<FieldId> field = PanelField(Node(key), box, i);
            if (field && RowOf(*field).Step) names += std::string(names.empty() ? "" : "|") + RowOf(*field).Step;
        }
    }
    return names;
}

// Each box adds its own name, so D4's four small-print boxes repeat the same step name.
TEST(FieldCatalogue, PanelStepsKeepTheirNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"*", "Edit language of the pages"},
        {"D0", "Edit place name|Edit catchphrase|Edit keywords"},
        {"D1", "Edit description for home page"},
        {"D2", "Edit author name|Edit home page|Edit e-mail"},
        {"D4", "Edit small print|Edit small print|Edit small print|Edit small print"},
        {"A0", "Edit picture position|Edit caption position|Edit page spacing|Edit navigation buttons|"
               "Edit pages for phones"},
        {"A4", "Edit automatic links|Edit automatic links"},
        {"b01", "Edit info|Edit keywords|Edit business type"},
        {"B11", "Edit description"},
        {"B31", "Edit tel|Edit fax|Edit home page|Edit e-mail"},
        {"i01", "Edit keywords"},
        {"I11", "Edit text of page"},
        {"X02", "Edit HTML code|Edit feature position"},
        {"c01", "Edit location X|Edit location Y|Edit keywords"},
        {"C11", "Edit description"},
        {"L01", "Edit address|Edit link type|Edit link window"},
        {"R01", "Edit map width|Edit map height|Edit map orientation|Edit map width units|Edit map height units|"
                "Edit use of distances"},
        {"V01", ""},
    };
    for (const auto& [key, names] : cases) EXPECT_EQ(PanelStepNames(key), names) << key;
}

TEST_F(CatalogueCommits, CommitsOfOneBoxInAQuickRunAreOneStep) {
    // The document clock is replaced, and each commit moves it 500 ms on; the merging below relies
    // on 500 ms being less than MergeTime.
    std::chrono::steady_clock::time_point now{};
    document().SetClock([&] { return now; });
    int linkType = 0;
    auto commit = [&](const char* key, int row, std::string text) {
        now += std::chrono::milliseconds(500);
        return CommitPanelText(t.session, Node(key), row, text, linkType, hooks);
    };
    ASSERT_TRUE(commit("c01", 3, "boats"));
    ASSERT_TRUE(commit("C01", 3, "boats, fish"));   // the same box, under the section's key
    ASSERT_TRUE(commit("c01", 3, "boats, fish, nets"));
    // Three keyword commits within the merge time, one of them under C01, make a single step.
    EXPECT_EQ(document().StepCount(), 1u);
    EXPECT_EQ(document().UndoName(), "Edit keywords");
    ASSERT_TRUE(commit("c01", 1, "40"));   // another box: a step of its own
    EXPECT_EQ(document().StepCount(), 2u);
    // After a pause of the full MergeTime, the next commit to row 1 no longer merges and starts
    // step 3.
    now += TourDocument::MergeTime;
    ASSERT_TRUE(commit("c01", 1, "45"));   // after a pause
    EXPECT_EQ(document().StepCount(), 3u);

    document().Undo();
    document().Undo();
    EXPECT_EQ(document().tour().Location(1).Keywords, "boats, fish, nets");
    document().Undo();
    // The third undo removes the merged keyword run, so the keywords go straight back to empty.
    EXPECT_EQ(document().tour().Location(1).Keywords, "");   // the run at once
}

TEST(FieldCatalogue, PanelAndFindAndReplaceKeepToTheSameLimits) {
    Tour tour;
    AddOneOfEach(tour);
    std::vector<std::string> differ;
    // Each text field's panel MaxLength is compared with FieldLengthLimit, and only the link's
    // Title may differ.
    ForEachTextField(tour, {true, true, true, true, true}, [&](const FieldId& field) {
        const FieldRow& row = RowOf(field);
        if (row.Panel.Box != PanelBox::Row && row.Panel.Box != PanelBox::Large) return true;
        const std::string key = PanelKey(row, row.Panel);
        const PanelLayout layout = PanelLayoutFor(tour, Node(key));
        const int shown = row.Panel.Box == PanelBox::Large ? layout.LargeMaxLength
                                                           : layout.Rows[static_cast<size_t>(row.Panel.Index)].MaxLength;
        if (shown != FieldLengthLimit(field)) differ.push_back(key + " " + row.Panel.Label);
        return true;
    });
    // Only the panel's box for a link's title is shorter: as long as other names.
    EXPECT_EQ(differ, std::vector<std::string>{"L01 Title"});
    // The link Title box is held to the general name limit.
    EXPECT_EQ(PanelLayoutFor(tour, "L01"_node).Rows[0].MaxLength, FieldKindLimit(FieldKind::Name));
}

// The longest value the tour file keeps of a field of the first items.
int FileKeeps(Tour& tour, const FieldId& f) {
    // Only text fields reach this function; std::get would throw bad_variant_access for any other
    // slot.
    const Text& text = *std::get<Text*>(FieldAt(tour, f));
    switch (f.Area) {
        // FileRuleOf finds the file rule for the item and member; the caller treats a Limit of 0
        // as nothing to compare.
        case FieldArea::Settings: return FileRuleOf(tour.Settings, text).Limit;
        case FieldArea::Level: return FileRuleOf(tour.Level(1), text).Limit;
        case FieldArea::Location: return FileRuleOf(tour.Location(1), text).Limit;
        case FieldArea::Scene: return FileRuleOf(tour.Location(1).Scenes[static_cast<size_t>(f.Index)], text).Limit;
        case FieldArea::InfoPage: return FileRuleOf(tour.InfoPage(1), text).Limit;
        case FieldArea::Business: return FileRuleOf(tour.Business(1), text).Limit;
        // A link falls through to the return after the switch.
        case FieldArea::Link: break;
    }
    return FileRuleOf(tour.Link(1), text).Limit;
}

TEST(FieldCatalogue, NoFieldTakesMoreThanTheTourFileKeeps) {
    Tour tour;
    AddOneOfEach(tour);
    std::vector<std::string> longer;
    int held = 0;
    ForEachTextField(tour, {true, true, true, true, true}, [&](const FieldId& field) {
        const int keeps = FileKeeps(tour, field);
        if (keeps == 0) return true;
        ++held;
        if (FieldLengthLimit(field) != keeps) longer.push_back(Describe(field));
        return true;
    });
    // More than 40 fields must have a file limit, and exactly one, the link's title, may allow
    // more than the file keeps.
    EXPECT_GT(held, 40);
    // A link's title may be typed longer than a tour file reads it back.
    ASSERT_EQ(longer.size(), 1u);
    EXPECT_EQ(RowOf(FieldId{FieldArea::Link, 0, 1, 0}).Kind, FieldKind::Name);
    EXPECT_NE(longer[0].find("6.0.0 L0"), std::string::npos) << longer[0];
    // Authors of photographs and illustrations: as long as the file keeps.
    EXPECT_EQ(FieldLimitOf(&TourScene::ScenePhotoAuthor), 100);
    EXPECT_EQ(FieldLimitOf(&TourBusiness::IllustrationAuthor), 100);
}

TEST(FieldCatalogue, EditorsFindTheLimitOfTheFieldTheyEdit) {
    EXPECT_EQ(FieldLimitOf(&TourSettings::TourKeywords), 2000);
    EXPECT_EQ(FieldLimitOf(&TourSettings::Catchphrase), 200);
    EXPECT_EQ(FieldLimitOf(&TourBusiness::Telephone), 50);
    EXPECT_EQ(FieldLimitOf(&TourBusiness::Address), 400);
    EXPECT_EQ(FieldLimitOf(&TourScene::SceneFacing), 200);
    EXPECT_EQ(FieldLimitOf(&TourLink::Name), 1000);
    EXPECT_EQ(FieldLimitOf(&TourLocation::Description), 32000);
    // Pages has no catalogue row, so its limit is 0.
    EXPECT_EQ(FieldLimitOf(&TourLink::Pages), 0);   // no field of the catalogue
}

TEST(FieldCatalogue, ASectionIsEmptyUntilOneOfItsFieldsIsFilled) {
    Tour empty;
    AddOneOfEach(empty);
    // Fields that fill sections are empty at first, small print included.
    empty.Settings.SmallPrintItems = 0;
    int sections = 0;
    for (const FieldId& field : EveryField()) {
        const FieldRow& row = RowOf(field);
        if (!row.FillsSection) continue;
        // Settings fields keep their section's number, and item fields use item 1.
        TourNode section = row.Section;
        if (field.Area != FieldArea::Settings) section.Number = 1;
        const std::string key = NodeKey(section);
        SCOPED_TRACE(key + " " + Describe(field));
        // Every field that fills a section must start it empty, and writing a different value must
        // make the section non-empty.
        EXPECT_EQ(SectionIsEmpty(empty, section), std::optional<bool>(true));
        Tour filled = empty;
        WriteOther(filled, field);
        EXPECT_EQ(SectionIsEmpty(filled, section), std::optional<bool>(false));
        ++sections;
    }
    EXPECT_GT(sections, 10);
    // Other nodes, and sections of items that do not exist, are not decided here.
    for (const char* key : {"D0", "C01", "c01", "B32", "x", "*"}) EXPECT_EQ(SectionIsEmpty(empty, Node(key)), std::nullopt) << key;
}

}  // namespace
}  // namespace roamlet
