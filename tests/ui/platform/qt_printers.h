// Readable GoogleTest output for Qt values.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <ostream>

// Prints QStrings quoted as UTF-8 in GoogleTest failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
// Prints every entry quoted, inside braces.
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << "{";
    for (const QString& text : list) *out << " \"" << text.toStdString() << '"';
    *out << " }";
}
// FullyEncoded prints spaces and non-ASCII characters percent-encoded.
inline void PrintTo(const QUrl& url, std::ostream* out) { *out << url.toString(QUrl::FullyEncoded).toStdString(); }
