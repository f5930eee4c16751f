// The Alt+letter keys of a window, for the tests of its mnemonics.
#pragma once

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <map>

namespace roamlet::test {

// The Alt+letter keys of a window's buttons and labels: each letter with
// the texts that carry it (more than one text: a letter given twice).
inline std::map<QString, QStringList> Mnemonics(const QWidget& window) {
    std::map<QString, QStringList> letters;
    auto add = [&letters](const QString& text) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty()) letters[key.toString()] << text;
    };
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) add(button->text());
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy()) add(label->text());
    return letters;
}

}  // namespace roamlet::test
