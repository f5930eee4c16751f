// The tour of the Tour Manager's tests, made in a new tour of the window:
// levels P, Q and R with two locations each (P1 and P2 on P, ...), at 20
// and 60 per cent across and halfway down; and a window test starting
// with it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/document/item_commands.h"
#include "ui/main/main_window.h"
#include "ui_test_support.h"
#include "support/node_keys.h"

namespace roamlet::test {

inline void BuildThreeLevelsTour(MainWindow& window) {
    Tour& tour = window.session().document.UnrecordedTour();
    std::string name = "P";
    ASSERT_TRUE(window.RenameItem("V01", name, 0));
    for (const char* level : {"Q", "R"}) {
        int number = tour.LevelCount() + 1;
        ASSERT_TRUE(AddItem(window.session(), "V"_node, level, AddProgrammatic, number));
    }
    for (int level = 1; level <= 3; ++level) {
        for (int i = 0; i < 2; ++i) {
            int number = level;
            const std::string locationName = std::string(1, char('P' + level - 1)) + std::to_string(i + 1);
            ASSERT_TRUE(AddItem(window.session(), "c"_node, locationName, AddProgrammatic, number));
            tour.Locations.back().X = 20.0f + 40 * i;
            tour.Locations.back().Y = 50;
        }
    }
}

class ThreeLevelsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Start();
        NewTour();
        BuildThreeLevelsTour(*window);
        host.boxes.clear();
    }
};

}  // namespace roamlet::test
