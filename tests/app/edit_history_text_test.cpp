// Random sequences of the commands' edits on the rich fixture and the
// sample tour: undoing all of them saves the very bytes the tour was read
// from saved as, redoing all saves the edited tour's bytes again, and the
// modified state follows the saved point.
#include <gtest/gtest.h>

#include <random>

#include "app/document/item_commands.h"
#include "support/node_keys.h"
#include "tourfile/tour_writer.h"
#include "app/document/tour_session.h"
#include "support/tour_file_session.h"

namespace roamlet::test {
namespace {

std::string Text(const Session& session) { return BuildTourText(session.tour()); }

// One command drawn at random; false when it could not apply.
bool RandomCommand(Session& session, std::mt19937& random) {
    const Tour& t = session.tour();
    auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)) + 1; };
    std::string name = "Renamed " + std::to_string(random() % 1000);
    switch (random() % 6) {
        case 0:
            return t.LocationCount() > 0 &&
                   RemoveItem(session, TourNode{NodeKind::Location, 0, pick(t.LocationCount())}, RemoveQuietly).Removed;
        case 1:
            return t.LevelCount() > 1 && RemoveItem(session, TourNode{NodeKind::Level, 0, pick(t.LevelCount())}, RemoveQuietly).Removed;
        case 2:
            return t.LocationCount() > 0 &&
                   RenameItem(session, TourNode{NodeKind::Location, 0, pick(t.LocationCount())}, name, RenameApply);
        case 3:
            return MoveLevel(session, pick(t.LevelCount()), pick(t.LevelCount())).Moved;
        case 4: {
            int level = pick(t.LevelCount());
            return AddItem(session, "c"_node, name, AddProgrammatic, level);
        }
        default:
            return t.BusinessCount() > 0 &&
                   RemoveItem(session, TourNode{NodeKind::Business, 0, pick(t.BusinessCount())}, RemoveQuietly).Removed;
    }
}

TEST(EditHistoryText, UndoingEverythingSavesTheSameBytes) {
    const std::string sample = ReadBytes(std::string(ROAMLET_EXAMPLES_DIR) + "/Harbour Town/Harbour Town.vtr");
    std::mt19937 random(20261213);
    for (const std::string& fixture : {Fixture("rich_tour.vtr"), sample}) {
        for (int round = 0; round < 5; ++round) {
            TourFileSession s;
            ASSERT_TRUE(s.Read(fixture));
            s.session.document.MarkSaved();
            const std::string original = Text(s.session);
            int steps = 0;
            for (int i = 0; i < 30; ++i)
                if (RandomCommand(s.session, random)) ++steps;
            ASSERT_GT(steps, 0);
            const std::string edited = Text(s.session);
            EXPECT_TRUE(s.tour().TourModified);

            while (s.session.document.Undo()) {
            }
            EXPECT_EQ(Text(s.session), original) << "round " << round;
            EXPECT_FALSE(s.tour().TourModified);
            while (s.session.document.Redo()) {
            }
            EXPECT_EQ(Text(s.session), edited) << "round " << round;

            // Saved here, then an undo and a redo: modified, then not.
            s.session.document.MarkSaved();
            s.session.document.Undo();
            EXPECT_TRUE(s.tour().TourModified);
            s.session.document.Redo();
            EXPECT_FALSE(s.tour().TourModified);
        }
    }
}

}  // namespace
}  // namespace roamlet::test
