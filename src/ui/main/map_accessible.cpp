// The map for assistive technologies: the level's locations, each with its
// scenes, are the map's accessible children, with their names and where
// they are drawn; their actions select them in the window, so that a
// screen reader can read the map and the keyboard alone can use it.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QPolygon>
#include <algorithm>
#include <map>

#include "app/document/session.h"
#include "model/item_keys.h"
#include "ui/main/map_view.h"
#include "ui/main/platform/qt_text.h"
#include "ui/main/tree_nodes.h"

namespace roamlet {

namespace {

// Finds the location whose number the key carries, or null when that number is outside
// 1..LocationCount. Scene keys carry their location's number too, so a scene key yields the
// location it belongs to.
const TourLocation* LocationOfKey(const Tour& tour, const std::string& key) {
    const int n = KeyLocation(key);
    return n >= 1 && n <= tour.LocationCount() ? &tour.Location(n) : nullptr;
}

bool IsSceneKey(const std::string& key) { return IsKeyOf(key, NodeKind::Scene); }

// ItemInterface needs MapAccessible::item, which is defined below; MapItemAccessible::parent and
// child call it, so they are defined after both classes.
class MapItemAccessible;
// The interface of an item of the map, made on first use.
MapItemAccessible* ItemInterface(MapView* map, const std::string& key);

// A location or a scene on the map. It asks the map for everything, so
// that it stays right while the map changes; it is invalid once its item
// is no longer shown.
class MapItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // map_ is a QPointer, so it becomes null once the MapView is destroyed; each method checks it
    // before asking the map anything.
    MapItemAccessible(MapView* map, std::string key) : map_(map), key_(std::move(key)) {}

    // Valid only while the map still lists this key under its parent: a location on the shown
    // level, or a scene with a photo. Switching levels makes the old level's locations invalid.
    bool isValid() const override {
        if (!map_) return false;
        const std::vector<std::string> keys = map_->AccessibleKeys(parentKey());
        return std::find(keys.begin(), keys.end(), key_) != keys.end();
    }
    // A null object marks these interfaces as map items. Both indexOfChild methods rely on this to
    // tell them from the widget's own children before casting.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return map_ ? map_->window()->windowHandle() : nullptr; }

    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    // Scenes are leaves. A location's children are its scenes that have photos, fetched afresh on
    // each call.
    int childCount() const override { return map_ && !IsSceneKey(key_) ? static_cast<int>(map_->AccessibleKeys(key_).size()) : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override;
    // Tests points in screen coordinates, because rect() returns screen coordinates.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* c = child(i);
            if (c && c->rect().contains(x, y)) return c;
        }
        return nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (!map_) return {};
        switch (t) {
            case QAccessible::Name: return map_->AccessibleName(key_);
            case QAccessible::Description:
                return IsSceneKey(key_) ? QStringLiteral("Scene of %1").arg(map_->AccessibleName(parentKey()))
                                        : QStringLiteral("Location on the map");
            default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    // AccessibleRect is in the map's widget coordinates; accessibility expects screen coordinates,
    // so the top left corner is mapped to global.
    QRect rect() const override {
        if (!map_) return {};
        const QRect r = map_->AccessibleRect(key_);
        return QRect(map_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!map_) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = map_->IsSelectedItem(key_);
        s.focused = s.selected && map_->hasFocus();
        // An item lying outside the widget's visible rect counts as offscreen. So does an empty
        // rect, because an empty QRect intersects nothing.
        if (!map_->rect().intersects(map_->AccessibleRect(key_))) s.offscreen = true;
        return s;
    }
    // Only the action interface is offered; every other interface type gets null.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    // Press (and focus) select the item as a click does.
    QStringList actionNames() const override {
        return {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::setFocusAction()};
    }
    // Both actions do the same thing: focus the map, then press the item as a left click would.
    // Unknown action names are ignored.
    void doAction(const QString& name) override {
        if (!map_ || !actionNames().contains(name)) return;
        map_->setFocus(Qt::OtherFocusReason);
        map_->PressItem(key_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    const std::string& key() const { return key_; }

private:
    // The location of a scene; "" for a location (the map's own items).
    std::string parentKey() const {
        // Rebuilds the location key from the scene's location number with part 0. For example, the
        // scene facing 3 of location 5 gives NodeKey({Location, 0, 5}).
        return IsSceneKey(key_) ? NodeKey({NodeKind::Location, 0, KeyLocation(key_)}) : std::string();
    }

    QPointer<MapView> map_;
    std::string key_;
};

// The map itself; it keeps the interfaces of the items it handed out, so
// that each item has one identity for as long as the map lives.
class MapAccessible : public QAccessibleWidget {
public:
    explicit MapAccessible(MapView* map) : QAccessibleWidget(map, QAccessible::List) {}
    // Deletes the item interfaces it registered that Qt still holds. Ids whose interfaces Qt has
    // already dropped are skipped.
    ~MapAccessible() override {
        for (const auto& [key, id] : items_)
            if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
    }

    MapView* map() const { return static_cast<MapView*>(widget()); }

    // The interface of an item, made on first use.
    MapItemAccessible* item(const std::string& key) {
        // Reuses the registered interface while Qt still knows its id. Otherwise it makes a new
        // one and stores the new id over the stale one, so each key has one live interface at a
        // time.
        auto it = items_.find(key);
        if (it != items_.end()) {
            if (auto* known = static_cast<MapItemAccessible*>(QAccessible::accessibleInterface(it->second)))
                return known;
        }
        auto* made = new MapItemAccessible(map(), key);
        items_[key] = QAccessible::registerAccessibleInterface(made);
        return made;
    }

    // The locations, then the scroll bars.
    int childCount() const override {
        // Indexes 0..n-1 are the shown level's locations, and the widget's own children follow,
        // shifted by n. For example, with 3 locations and 2 scroll bars, childCount is 5 and
        // child(3) is QAccessibleWidget::child(0).
        return static_cast<int>(map()->AccessibleKeys({}).size()) + QAccessibleWidget::childCount();
    }
    QAccessibleInterface* child(int index) const override {
        const std::vector<std::string> keys = map()->AccessibleKeys({});
        if (index < 0) return nullptr;
        if (index < static_cast<int>(keys.size()))
            return const_cast<MapAccessible*>(this)->item(keys[static_cast<size_t>(index)]);
        return QAccessibleWidget::child(index - static_cast<int>(keys.size()));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<std::string> keys = map()->AccessibleKeys({});
        // An object-less child is a map item, found by its key among the locations; a scene is not
        // in that list, so it gets -1. A widget child's own index is shifted past the locations.
        if (child && child->object() == nullptr) {
            const auto* mapItem = static_cast<const MapItemAccessible*>(child);
            const auto it = std::find(keys.begin(), keys.end(), mapItem->key());
            return it == keys.end() ? -1 : static_cast<int>(it - keys.begin());
        }
        const int index = QAccessibleWidget::indexOfChild(child);
        return index < 0 ? -1 : index + static_cast<int>(keys.size());
    }
    // Each location's scenes are tried before the location itself, so a point inside a scene's
    // wedge returns the scene, not the location whose box it overlaps.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* c = child(i);
            if (!c) continue;
            if (QAccessibleInterface* scene = c->childAt(x, y)) return scene;
            if (c->rect().contains(x, y)) return c;
        }
        return nullptr;
    }
    // Checks each top-level child, then that child's own children, and returns the first one whose
    // state reports focus.
    QAccessibleInterface* focusChild() const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* c = child(i);
            if (c && c->state().focused) return c;
            for (int j = 0; c && j < c->childCount(); ++j)
                if (c->child(j)->state().focused) return c->child(j);
        }
        return nullptr;
    }

    // The fixed name and description apply only when the widget has none set; otherwise the
    // widget's own text is used.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && map()->accessibleName().isEmpty()) return QStringLiteral("Map");
        if (t == QAccessible::Description && map()->accessibleDescription().isEmpty())
            return QStringLiteral("The locations of the level; choose one to select it");
        return QAccessibleWidget::text(t);
    }

private:
    // Maps each item key to the Id of its registered interface. Entries stay after their items
    // leave the map; item() replaces them when needed.
    std::map<std::string, QAccessible::Id> items_;
};

// Qt builds the map's interface through the installed factory on first query. The item is then
// taken from that interface; the result is null if the map has none.
MapItemAccessible* ItemInterface(MapView* map, const std::string& key) {
    auto* mapInterface = static_cast<MapAccessible*>(QAccessible::queryAccessibleInterface(map));
    return mapInterface ? mapInterface->item(key) : nullptr;
}

QAccessibleInterface* MapItemAccessible::parent() const {
    if (!map_) return nullptr;
    // A scene's parent is its location's interface; a location's parent is the map's own
    // interface.
    if (IsSceneKey(key_)) return ItemInterface(map_, parentKey());
    return QAccessible::queryAccessibleInterface(map_);
}

QAccessibleInterface* MapItemAccessible::child(int index) const {
    if (!map_ || IsSceneKey(key_)) return nullptr;
    const std::vector<std::string> keys = map_->AccessibleKeys(key_);
    return index >= 0 && index < static_cast<int>(keys.size()) ? ItemInterface(map_, keys[static_cast<size_t>(index)])
                                                                : nullptr;
}

int MapItemAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // Object-backed interfaces are rejected before the cast to MapItemAccessible.
    if (!map_ || !child || child->object() != nullptr) return -1;
    const std::vector<std::string> keys = map_->AccessibleKeys(key_);
    const auto it = std::find(keys.begin(), keys.end(), static_cast<const MapItemAccessible*>(child)->key());
    return it == keys.end() ? -1 : static_cast<int>(it - keys.begin());
}

// Matches MapView by its qualified class name and returns null for any other class, so Qt falls
// back to its other factories.
QAccessibleInterface* MapFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("roamlet::MapView") && object && object->isWidgetType())
        return new MapAccessible(static_cast<MapView*>(object));
    return nullptr;
}

}  // namespace

void InstallMapAccessibility() {
    // The static local runs its initializer only once, so the factory is installed a single time
    // however often this is called.
    static const bool installed = [] {
        QAccessible::installFactory(MapFactory);
        return true;
    }();
    (void)installed;
}

// An empty parent yields the location keys of the shown level. A location parent yields one key
// per facing that has a scene photo. The list is empty when level_ is out of range, the parent is
// a scene, or the parent is on another level.
std::vector<std::string> MapView::AccessibleKeys(const std::string& parent) const {
    const Tour& tour = session_.tour();
    std::vector<std::string> keys;
    if (level_ < 1 || level_ > tour.LevelCount()) return keys;
    if (parent.empty()) {
        for (int n = 1; n <= tour.LocationCount(); ++n)
            if (tour.Location(n).Level == level_) keys.push_back(NodeKey({NodeKind::Location, 0, n}));
        return keys;
    }
    const TourLocation* location = LocationOfKey(tour, parent);
    if (!location || location->Level != level_ || IsSceneKey(parent)) return keys;
    // The facing 0..7 becomes the scene key's first part. For example, location 5 with photos at
    // facings 0 and 4 gives two scene keys.
    for (int facing = 0; facing < 8; ++facing)
        if (!location->Scenes[static_cast<size_t>(facing)].ScenePhoto.empty())
            keys.push_back(NodeKey({NodeKind::Scene, facing, KeyLocation(parent)}));
    return keys;
}

QString MapView::AccessibleName(const std::string& key) const {
    return ToQString(NodeText(session_.tour(), key));
}

// A location gets a 13x13 square centred on its point; a centre of (100,40) gives a square from
// (94,34) to (106,46). A scene gets the bounding box of its wedge, turned by its facing and the
// level's map orientation.
QRect MapView::AccessibleRect(const std::string& key) const {
    const Tour& tour = session_.tour();
    const TourLocation* location = LocationOfKey(tour, key);
    if (!location || level_ < 1 || level_ > tour.LevelCount()) return {};
    const MapPoint centre = PercentToMap(layout_, location->X, location->Y);
    if (!IsSceneKey(key)) return QRect(centre.X - 6, centre.Y - 6, 13, 13);
    const int direction = ScreenDirection(KeyPartDigit(key), tour.Level(level_).MapOrientation);
    QPolygon wedge;
    for (const MapPoint& p : WedgePolygon(centre, direction)) wedge << QPoint(p.X, p.Y);
    return wedge.boundingRect();
}

void MapView::PressItem(const std::string& key) {
    const TourLocation* location = LocationOfKey(session_.tour(), key);
    // Ignored while the session is Busy. Otherwise it passes on the location's percent point and
    // the screen position of the centre of the item's rect.
    if (!location || session_.ui.BusyState() == Busy) return;
    MapHit hit;
    hit.Key = key;
    hit.Point = MapPercent{location->X, location->Y};
    owner_.MapPressed(hit, Qt::LeftButton, mapToGlobal(AccessibleRect(key).center()));
}

void MapView::AnnounceChanges() {
    // Nothing is sent while no assistive technology is active.
    if (!QAccessible::isActive()) return;
    // A level change replaces the whole set of children, so it is announced as a reorder rather
    // than per item.
    if (announcedLevel_ != level_) {
        announcedLevel_ = level_;
        QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
    if (announcedKey_ == selectedKey_) return;
    // announcedKey_ is updated before the check below, so a selection that is not on the map is
    // not checked again until the selection changes.
    announcedKey_ = selectedKey_;
    // The scenes of the selected item's location are gathered too, so a selected scene is also
    // found on the map.
    const std::vector<std::string> scenes = AccessibleKeys(NodeKey({NodeKind::Location, 0, KeyLocation(selectedKey_)}));
    const std::vector<std::string> locations = AccessibleKeys({});
    if (std::find(locations.begin(), locations.end(), selectedKey_) == locations.end() &&
        std::find(scenes.begin(), scenes.end(), selectedKey_) == scenes.end())
        return;
    if (MapItemAccessible* item = ItemInterface(this, selectedKey_)) {
        QAccessibleEvent selection(item, QAccessible::Selection);
        QAccessible::updateAccessibility(&selection);
        // Focus is announced only while the map has keyboard focus, matching what state() reports
        // as focused.
        if (hasFocus()) {
            QAccessibleEvent focus(item, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }
}

}  // namespace roamlet
