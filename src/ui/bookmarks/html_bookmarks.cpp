// Browsers export bookmarks as an HTML page in one shared layout: a folder
// is "<DT><H3>name</H3>" followed by its "<DL>" list, a bookmark
// "<DT><A HREF="address">name</A>". The reader looks only at these tags
// and lets everything else pass, so a file from any browser, or a damaged
// one, is read as far as it makes sense.
#include <QDir>
#include <QRegularExpression>

#include "ui/bookmarks/bookmark_readers.h"

namespace roamlet {

namespace {

QString DecodeEntities(const QString& text) {
    if (!text.contains(QLatin1Char('&'))) return text;
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[a-zA-Z]{2,6});"));
    QString out;
    qsizetype last = 0;
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        QString decoded = m.captured();
        if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                                        : name.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF) decoded = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        } else {
            // Exports escape only the markup characters and use numbers for
            // the rest; a few common names from hand-made files besides.
            static const QHash<QString, char16_t> named{
                {QStringLiteral("amp"), u'&'},      {QStringLiteral("lt"), u'<'},
                {QStringLiteral("gt"), u'>'},       {QStringLiteral("quot"), u'"'},
                {QStringLiteral("apos"), u'\''},    {QStringLiteral("nbsp"), u' '},
                {QStringLiteral("copy"), u'\u00a9'}, {QStringLiteral("reg"), u'\u00ae'},
                {QStringLiteral("eacute"), u'\u00e9'}, {QStringLiteral("egrave"), u'\u00e8'},
                {QStringLiteral("agrave"), u'\u00e0'}, {QStringLiteral("ccedil"), u'\u00e7'},
                {QStringLiteral("auml"), u'\u00e4'}, {QStringLiteral("ouml"), u'\u00f6'},
                {QStringLiteral("uuml"), u'\u00fc'}, {QStringLiteral("szlig"), u'\u00df'},
                {QStringLiteral("ndash"), u'\u2013'}, {QStringLiteral("mdash"), u'\u2014'},
                {QStringLiteral("rsquo"), u'\u2019'}, {QStringLiteral("hellip"), u'\u2026'},
                {QStringLiteral("euro"), u'\u20ac'}};
            if (const auto found = named.constFind(name); found != named.constEnd()) decoded = QChar(*found);
        }
        out += decoded;
        last = m.capturedEnd();
    }
    return out + text.mid(last);
}

// The text of an element up to its closing tag (or the next tag, for a
// file that never closes it).
QString ElementText(const QString& html, qsizetype from) {
    qsizetype end = html.indexOf(QLatin1Char('<'), from);
    if (end < 0) end = html.size();
    return DecodeEntities(html.mid(from, std::min<qsizetype>(end - from, 4 * MaxBookmarkText)));
}

class HtmlReader {
public:
    HtmlReader(const QString& html, BookmarkSource& source) : html_(html), budget_(source) {
        stack_.push_back(&source.Root);
    }

    // True when the file had anything of a bookmarks file.
    bool Read() {
        static const QRegularExpression tag(QStringLiteral("<\\s*(/?)\\s*(h3|dl|a)\\b([^>]*)>"),
                                            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression href(QStringLiteral("\\bhref\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
                                             QRegularExpression::CaseInsensitiveOption);
        bool pendingFolder = false;
        QString folderName;
        bool full = false;
        for (auto it = tag.globalMatch(html_); it.hasNext() && !full;) {
            const QRegularExpressionMatch m = it.next();
            const bool closing = !m.captured(1).isEmpty();
            const QString name = m.captured(2).toLower();
            if (closing) {
                if (name == QLatin1String("dl") && stack_.size() > 1) stack_.pop_back();
                continue;
            }
            if (name == QLatin1String("h3")) {
                pendingFolder = true;
                folderName = ElementText(html_, m.capturedEnd());
            } else if (name == QLatin1String("dl")) {
                ++lists_;
                if (!pendingFolder) continue;   // the page's own list
                pendingFolder = false;
                if (budget_.TooDeep(static_cast<int>(stack_.size()))) {
                    stack_.push_back(stack_.back());   // deeper folders join this one
                    continue;
                }
                if (!budget_.Take()) {
                    full = true;
                    continue;
                }
                BookmarkFolder& parent = *stack_.back();
                parent.Folders.push_back({BookmarkBudget::Tidy(folderName), {}, {}});
                stack_.push_back(&parent.Folders.back());
            } else {
                const QRegularExpressionMatch address = href.match(m.captured(3));
                if (!address.hasMatch()) continue;
                ++anchors_;
                const QString url = DecodeEntities(address.captured(2) + address.captured(3) + address.captured(4));
                const QString title = ElementText(html_, m.capturedEnd());
                full = !budget_.Add(*stack_.back(), title.trimmed().isEmpty() ? url : title, url);
            }
        }
        return anchors_ > 0 || lists_ > 0;
    }

private:
    const QString& html_;
    BookmarkBudget budget_;
    // Folders are kept in vectors that grow only at the back of the
    // innermost open folder, so the pointers to open folders stay valid.
    std::vector<BookmarkFolder*> stack_;
    int anchors_ = 0;
    int lists_ = 0;
};

}  // namespace

bool ReadHtmlBookmarks(const QString& htmlFile, BookmarkSource& source, QString& error) {
    const QString shown = QDir::toNativeSeparators(htmlFile);
    const std::optional<QByteArray> bytes = ReadBookmarkFile(htmlFile, error);
    if (!bytes) return false;
    const QString html = QString::fromUtf8(*bytes);
    HtmlReader reader(html, source);
    if (!reader.Read()) {
        error = QStringLiteral("The file %1 does not appear to be a bookmarks file.").arg(shown);
        return false;
    }
    return true;
}

}  // namespace roamlet
