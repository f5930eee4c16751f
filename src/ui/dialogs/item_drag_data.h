// What a drag of a tour item carries between the window's controls and the
// editors it opens: the item's key and, for a scene button, its slot. Also
// the one file a drag from the file manager brings.
#pragma once

#include <QString>
#include <initializer_list>
#include <optional>

#include "app/document/drag_drop.h"

class QMimeData;

namespace roamlet {

// The data of a drag of an item (the caller's QDrag takes it over).
QMimeData* ItemDragData(const DragSource& source);
// The item a drag's data carries, if any.
std::optional<DragSource> DraggedItem(const QMimeData* data);

// The one local file a drag from the file manager brings, or "".
QString DraggedFile(const QMimeData* data);
// Whether the path ends in one of the extensions (without dots, any case).
bool HasExtension(const QString& path, std::initializer_list<const char*> extensions);

// The drop action that shows a drag icon as the drag's pointer.
Qt::DropAction DropActionOf(DragIcon icon);

}  // namespace roamlet
