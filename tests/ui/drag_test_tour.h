// The tour of the drag tests, made in a new tour of the window: level
// "Ground" with a 200 x 150 map picture (smaller than the view, so that
// there is room beyond its right edge) and the locations Centre (50, 50;
// scenes north and east) and East (70, 50); level "Upper"; the link Web,
// on no page yet. The tree is built afresh and Ground is selected.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <utility>

#include "app/document/item_commands.h"
#include "ui/main/main_window.h"
#include "support/node_keys.h"

namespace roamlet::test {

inline void BuildDragTour(MainWindow& window, const std::string& mapFile) {
    Tour& tour = window.session().document.UnrecordedTour();
    QImage picture(200, 150, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(QString::fromStdString(mapFile)));
    tour.Level(1).Name = "Ground";
    tour.Level(1).Map = mapFile;
    for (const auto& [name, x] : {std::pair{"Centre", 50.f}, std::pair{"East", 70.f}}) {
        int level = 1;
        ASSERT_TRUE(AddItem(window.session(), "c"_node, name, AddProgrammatic, level));
        tour.Locations.back().X = x;
        tour.Locations.back().Y = 50;
    }
    tour.Location(1).Scenes[North].ScenePhoto = "n.jpg";
    tour.Location(1).Scenes[East].ScenePhoto = "e.jpg";
    int upper = 2;
    ASSERT_TRUE(AddItem(window.session(), "V"_node, "Upper", AddProgrammatic, upper));
    ASSERT_TRUE(AddItem(window.session(), "L"_node, "Web", AddProgrammatic));
    tour.Links.back().Target = "http://example.org/";
    tour.Links.back().LinkType = 1;
    tour.Links.back().Pages.clear();
    tour.Links.back().AllPages = false;
    window.BuildTree();
    window.ForgetSelection();
    window.SelectItem("V01", true);
}

}  // namespace roamlet::test
