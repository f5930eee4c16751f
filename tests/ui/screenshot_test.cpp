// Saves a picture of the window with the sample tour when
// ROAMLET_SCREENSHOT names a file (for looking at the window by eye).
#include <QImage>

#include "app/document/item_commands.h"
#include "model/item_keys.h"
#include "ui_test_support.h"

namespace roamlet::test {
namespace {

TEST_F(WindowTest, SampleTourWindowShowsTreeLevelsAndMap) {
    StartWithSample();
    window->resize(1100, 760);
    QApplication::processEvents();
    EXPECT_TRUE(window->tree()->isVisible());
    EXPECT_EQ(window->levelList()->count(), tour().LevelCount());
    EXPECT_TRUE(window->mapView()->hasMap());
    // A scene of the first location, so that its buttons are drawn too.
    const TourLocation& first = tour().Location(1);
    int facing = 0;
    while (facing < 8 && first.Scenes[static_cast<size_t>(facing)].ScenePhoto.empty()) ++facing;
    ASSERT_LT(facing, 8);
    window->SelectItem(NodeKey({NodeKind::Scene, facing, 1}), false);
    EXPECT_EQ(window->CurrentLevel(), first.Level);
    EXPECT_TRUE(window->mapView()->buttons().Drawn);
    const QByteArray path = qgetenv("ROAMLET_SCREENSHOT");
    if (!path.isEmpty()) window->grab().save(QString::fromLocal8Bit(path));
}

}  // namespace
}  // namespace roamlet::test
