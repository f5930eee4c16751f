/*
 * Draws the editor's pictures from SVG resources, looking up each drawing's name by key in one
 * table for tree and file-list nodes and another for item icons. RenderIcon paints one square
 * size, IconOf puts four sizes into a QIcon, and Remembered keeps each finished QIcon so every key
 * is drawn only once. A node key ending in "_" gives a faded form of the same drawing. Tool bar
 * images and four small map marker sprites are drawn from the same resources.
 */
#include "ui/main/icons.h"

#include <QPainter>
#include <QSvgRenderer>
#include <map>

// The pictures are compiled into the library; a static library needs them
// registered by name.
static void RegisterIconResources() { Q_INIT_RESOURCE(icons); }

namespace roamlet {

namespace {

// Image keys of the tree and the file list and the drawing each one uses.
const std::map<std::string, const char*>& NodeDrawings() {
    // Built once, on the first call.
    static const std::map<std::string, const char*> table = {
        {"*", "tour"},          {"'starfish", "starfish"}, {"d", "details"},      {"D0", "basic"},
        {"D1", "description"},  {"D2", "author"},          {"D3", "geography"},   {"D4", "smallprint"},
        {"D5", "cdrom"},        {"a", "appearance"},       {"A0", "layout"},      {"A1", "colours"},
        {"A2", "buttons"},      {"A3", "font"},            {"A4", "autolinks"},   {"x", "features"},
        {"X0", "feature"},      {"v", "levels"},           {"V0", "level"},       {"M0", "map"},
        {"R0", "distance"},     {"c0", "location"},        {"S", "scene"},        {"&", "infopages"},
        {"i0", "infopage"},     {"l", "links"},            {"L0", "link"},        {"z", "businesses"},
        {"Z00", "stay"},        {"Z01", "eat"},            {"Z02", "todo"},       {"Z03", "shopping"},
        {"Z04", "entertainment"}, {"Z05", "transport"},    {"Z06", "services"},   {"b0", "business"},
        {"B3", "contact"},      {"I2", "illustration"},    {"'webfile", "webfile"}, {"p", "pictures"},
        {"#", "sounds"},        {"'folder", "folder"},     {"'blank", "blank"},
    };
    return table;
}

const std::map<std::string, const char*>& IconDrawings() {
    static const std::map<std::string, const char*> table = {
        {"L", "link"},           {"i", "infopage"},     {"b", "business"},     {"'info", "info"},
        {"Z00", "stay"},         {"Z01", "eat"},        {"Z02", "todo"},       {"Z03", "shopping"},
        {"Z04", "entertainment"}, {"Z05", "transport"}, {"Z06", "services"},   {"'faves", "faves"},
        {"'drag", "drag"},       {"'nodrop", "nodrop"}, {"'move", "move"},     {"p", "pictures"},
        {"#", "sounds"},         {"S", "scene"},        {"'webfile", "webfile"}, {"'properties", "properties"},
        {"d", "details"},        {"a", "appearance"},   {"x", "features"},     {"c", "location"},
        {"D5", "cdrom"},
    };
    return table;
}

// Empty forms share the drawing of their key without "_".
const std::map<std::string, const char*>::const_iterator FindDrawing(const std::string& key, bool& faded) {
    const auto& table = NodeDrawings();
    // "V0_" looks up "V0" and is drawn faded; an empty key is not faded.
    faded = !key.empty() && key.back() == '_';
    return table.find(faded ? key.substr(0, key.size() - 1) : key);
}

QIcon IconOf(const QString& name, bool faded) {
    QIcon icon;
    // QIcon picks the nearest of these sizes when it is shown.
    for (int size : {14, 16, 24, 32}) icon.addPixmap(RenderIcon(name, size, faded));
    return icon;
}

// An icon drawn once per key: drawing renders its pictures at four sizes.
template <typename Draw>
QIcon Remembered(int set, const std::string& key, Draw draw) {
    // The set number keeps the two tables apart, since keys such as "Z00" or "p" appear in both.
    // An unknown key is kept too, as an empty QIcon.
    static std::map<std::pair<int, std::string>, QIcon> drawn;
    // try_emplace adds an entry only for a key not seen before, so draw runs once per set and key.
    auto [it, added] = drawn.try_emplace({set, key});
    if (added) it->second = draw(key);
    return it->second;
}

}  // namespace

QPixmap RenderIcon(const QString& name, int size, bool faded) {
    // The resources are registered once, before the first picture is read.
    static const bool registered = (RegisterIconResources(), true);
    (void)registered;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // A missing or unreadable drawing leaves a fully transparent picture of the asked size.
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(name));
    if (renderer.isValid()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Faded forms are painted at 38% opacity.
        if (faded) painter.setOpacity(0.38);
        renderer.render(&painter, QRectF(0, 0, size, size));
    }
    return QPixmap::fromImage(image);
}

QIcon NodeImage(const std::string& imageKey) {
    return Remembered(0, imageKey, [](const std::string& key) {
        bool faded = false;
        auto it = FindDrawing(key, faded);
        return it == NodeDrawings().end() ? QIcon() : IconOf(QString::fromLatin1(it->second), faded);
    });
}

QIcon ItemIcon(const std::string& iconKey) {
    return Remembered(1, iconKey, [](const std::string& key) {
        const auto& table = IconDrawings();
        auto it = table.find(key);
        return it == table.end() ? QIcon() : IconOf(QString::fromLatin1(it->second), false);
    });
}

QIcon ToolBarImage(int index) {
    static const char* const names[] = {"details", "appearance", "addlocation", "map", "infopages",
                                        "businesses", "links", "compile", "help"};
    // Indexes run from 1 to 9; anything else gives an empty icon.
    if (index < 1 || index > 9) return {};
    return IconOf(QString::fromLatin1(names[index - 1]), false);
}

const QImage& MarkerSprite(int sprite) {
    // Each sprite is rendered once, at 9 pixels, on the first call.
    static const QImage sprites[4] = {
        RenderIcon(QStringLiteral("sprite_page"), 9).toImage(),
        RenderIcon(QStringLiteral("sprite_business"), 9).toImage(),
        RenderIcon(QStringLiteral("sprite_link"), 9).toImage(),
        RenderIcon(QStringLiteral("sprite_feature"), 9).toImage(),
    };
    // An out-of-range sprite number falls back to sprite 0.
    return sprites[sprite >= 0 && sprite < 4 ? sprite : 0];
}

}  // namespace roamlet
