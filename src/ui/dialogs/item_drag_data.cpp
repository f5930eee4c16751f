/*
 * Turns a dragged tour item into private MIME data and back, and holds small helpers for drops
 * from the file manager and for drag pointers. An item travels as the text "key|slot" in a format
 * only this program reads. DraggedItem splits that text at the last bar to recover the key and the
 * slot, and ItemDragData must write the same layout for a drop to be recognised.
 */
#include "ui/dialogs/item_drag_data.h"

#include <QMimeData>
#include <QUrl>

namespace roamlet {

namespace {

const QString ItemFormat = QStringLiteral("application/x-roamlet-item");

}  // namespace

QMimeData* ItemDragData(const DragSource& source) {
    auto* data = new QMimeData;
    // With no node the key part is empty. For example, slot 3 gives "|3".
    data->setData(ItemFormat, QByteArray::fromStdString((source.Node ? NodeKey(*source.Node) : std::string()) + "|" +
                                                        std::to_string(source.Slot)));
    return data;
}

std::optional<DragSource> DraggedItem(const QMimeData* data) {
    if (!data || !data->hasFormat(ItemFormat)) return std::nullopt;
    const QString text = QString::fromUtf8(data->data(ItemFormat));
    // The last bar is the separator, so a key that itself contains '|' still splits correctly
    // before the slot.
    const qsizetype bar = text.lastIndexOf(QLatin1Char('|'));
    if (bar < 0) return std::nullopt;
    // A slot that is not a number becomes 0 through toInt.
    return DragSource{NodeOfKey(text.left(bar).toStdString()), text.mid(bar + 1).toInt()};
}

QString DraggedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    // Two or more URLs, or a single non-local one, give an empty string.
    return urls.size() == 1 && urls.front().isLocalFile() ? urls.front().toLocalFile() : QString();
}

bool HasExtension(const QString& path, std::initializer_list<const char*> extensions) {
    for (const char* extension : extensions)
        if (path.endsWith(QLatin1Char('.') + QLatin1String(extension), Qt::CaseInsensitive)) return true;
    return false;
}

Qt::DropAction DropActionOf(DragIcon icon) {
    switch (icon) {
    case DragIcon::Drag: return Qt::CopyAction;
    case DragIcon::Move: return Qt::MoveAction;
    // Any other icon means the drop is refused.
    default: return Qt::IgnoreAction;
    }
}

}  // namespace roamlet
