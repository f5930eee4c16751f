/*
 * Both text conversions pass through UTF-8: model text is turned into UTF-8 before Qt reads it,
 * and Qt's UTF-8 is turned back. File names cross in the system's file-name encoding through
 * QFile's decodeName and encodeName.
 */
#include "ui/main/platform/qt_text.h"

#include <QFile>

#include "app/platform/system_paths.h"
#include "model/cp1252.h"

namespace roamlet {

QString ToQString(std::string_view text) {
    const std::string utf8 = Cp1252ToUtf8(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string FromQString(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

QString SystemQPath(std::string_view tourPath) { return QFile::decodeName(QByteArray::fromStdString(SystemPath(tourPath))); }

std::string TourPathFromQt(const QString& systemName) {
    return TourPathFromSystem(QFile::encodeName(systemName).toStdString());
}

}  // namespace roamlet
