// The program's pictures: the tool bar, the Tour Manager's node images, the
// item icons and the map's marker sprites, all drawn from the SVG files of
// icons/ and looked up by the keys the rest of the window uses.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <string>

namespace roamlet {

// A node image by its key ("V0", "c0_", "'starfish" ...); a key ending in
// "_" gives the faded "empty" form. An unknown key gives a null icon.
QIcon NodeImage(const std::string& imageKey);
// An item icon (imlIcons) by its key ("L", "Z03", "'drag" ...).
QIcon ItemIcon(const std::string& iconKey);
// Tool bar pictures 1..9.
QIcon ToolBarImage(int index);
// Map marker sprite 0 information page, 1 business, 2 link, 3 page feature
// (9 x 9 pixels, transparent outside the drawing).
const QImage& MarkerSprite(int sprite);
// Renders one of the SVG files of icons/ at a size; faded for empty forms.
QPixmap RenderIcon(const QString& name, int size, bool faded = false);

}  // namespace roamlet
