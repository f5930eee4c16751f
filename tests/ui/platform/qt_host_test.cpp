/*
 * Tests QtHost, the Qt side of the program's host calls: message boxes built from style codes,
 * input boxes, the busy pointer and status text. MessageBoxLayoutOf and AnswerOf are plain
 * mappings and are checked by tables. The dialog tests answer real modal dialogs through
 * WhenModalShows. It must be armed before the blocking call, because that call only returns once
 * the dialog is closed. Texts enter as Windows single-byte strings and come out as QString, with
 * CR LF turned into LF.
 */
#include "ui/main/platform/qt_host.h"

#include <gtest/gtest.h>

#include "ui/platform/qt_printers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "model/app_info.h"
#include "app/platform/messages.h"
#include "ui/platform/modal_answer.h"

namespace roamlet {
namespace {

using test::WhenModalShows;
using B = QMessageBox::StandardButton;

TEST(MessageBoxLayout, StyleCodesGiveIconButtonsAndDefault) {
    struct Case {
        int style;
        QMessageBox::Icon icon;
        std::vector<B> buttons;
        B defaultButton;
    };
    // A style ORs a button set, an icon flag and an optional default-button flag. MbDefaultButton2
    // picks the second button in the list, so AbortRetryIgnore with it gives Retry.
    const Case cases[] = {
        {MbOk, QMessageBox::NoIcon, {B::Ok}, B::Ok},
        {MbOkCancel | MbExclamation, QMessageBox::Warning, {B::Ok, B::Cancel}, B::Ok},
        {MbAbortRetryIgnore | MbCritical | MbDefaultButton2, QMessageBox::Critical, {B::Abort, B::Retry, B::Ignore},
         B::Retry},
        {MbYesNoCancel | MbQuestion | MbDefaultButton3, QMessageBox::Question, {B::Yes, B::No, B::Cancel},
         B::Cancel},
        {MbYesNo | MbInformation | MbDefaultButton2, QMessageBox::Information, {B::Yes, B::No}, B::No},
        {MbRetryCancel | MbCritical, QMessageBox::Critical, {B::Retry, B::Cancel}, B::Retry},
        {MbOk | MbDefaultButton3, QMessageBox::NoIcon, {B::Ok}, B::Ok},   // no third button: the first
    };
    for (const Case& c : cases) {
        const MessageBoxLayout layout = MessageBoxLayoutOf(c.style);
        EXPECT_EQ(layout.Icon, c.icon) << c.style;
        EXPECT_EQ(layout.Buttons, c.buttons) << c.style;
        EXPECT_EQ(layout.DefaultButton, c.defaultButton) << c.style;
    }
}

TEST(MessageBoxLayout, ButtonsAnswerWithTheirCodes) {
    // Help has no answer code of its own and maps to AnswerNone.
    const std::pair<B, int> cases[] = {{B::Ok, AnswerOk},         {B::Cancel, AnswerCancel}, {B::Abort, AnswerAbort},
                                       {B::Retry, AnswerRetry},   {B::Ignore, AnswerIgnore}, {B::Yes, AnswerYes},
                                       {B::No, AnswerNo},         {B::Help, AnswerNone}};
    for (const auto& [button, answer] : cases) EXPECT_EQ(AnswerOf(button), answer);
}

TEST(QtHostTest, MessageBoxShowsTheTextAndReturnsTheAnswer) {
    QtHost host;
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    B defaultButton = B::NoButton;
    // Armed before MessageBox is called. The timer then fires inside the box's own modal loop.
    WhenModalShows([&](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        // standardButton turns the default QPushButton back into its enum value, so it can be
        // compared with B::No.
        defaultButton = box->standardButton(box->defaultButton());
        box->button(B::Cancel)->click();
    });
    // The CR LF pair and the single byte \xE9 are expected to arrive as "\n" and é, as checked
    // below.
    const int answer = host.MessageBox("Do you want to save changes to your tour?\r\nCaf\xE9",
                                       MbYesNoCancel | MbQuestion | MbDefaultButton2, "Save Tour");
    EXPECT_EQ(answer, AnswerCancel);
    EXPECT_EQ(text, QString::fromUtf8("Do you want to save changes to your tour?\nCafé"));
    EXPECT_EQ(title, QStringLiteral("Save Tour"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(defaultButton, B::No);
}

TEST(QtHostTest, MessengerBoxesGoThroughTheHost) {
    QtHost host;
    // Messenger sends its boxes through the host. A box shown without a title gets AppTitle.
    Messenger ui(host);
    QString title;
    WhenModalShows([&](QWidget* widget) {
        title = widget->windowTitle();
        qobject_cast<QMessageBox*>(widget)->button(B::Yes)->click();
    });
    EXPECT_EQ(ui.ShowMessage("Go on?", MbYesNo), AnswerYes);
    EXPECT_EQ(title, QString::fromLatin1(AppTitle));
}

TEST(QtHostTest, InputBoxReturnsTheTextOrNothing) {
    QtHost host;
    QString label, shownDefault;
    WhenModalShows([&](QWidget* widget) {
        auto* dialog = qobject_cast<QInputDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        label = dialog->labelText();
        shownDefault = dialog->textValue();
        dialog->setTextValue(QString::fromUtf8("Première"));
        dialog->accept();
    });
    // The typed Unicode text comes back converted to the single-byte string.
    EXPECT_EQ(host.InputBox("Please enter a new name:", "Rename level", "Ground"), "Premi\xE8re");
    EXPECT_EQ(label, QStringLiteral("Please enter a new name:"));
    EXPECT_EQ(shownDefault, QStringLiteral("Ground"));

    // A rejected input box gives nullopt, which stays distinct from an empty answer.
    WhenModalShows([](QWidget* widget) { qobject_cast<QDialog*>(widget)->reject(); });
    EXPECT_EQ(host.InputBox("Enter file name:", "Open", ""), std::nullopt);
}

TEST(QtHostTest, BusyStatesSetTheApplicationPointer) {
    {
        QtHost host;
        // State 1 gives the wait cursor and state 2 the busy cursor. After switching 1, 2, 1, a
        // single SetPointer(0) must leave no override cursor at all.
        for (const auto& [state, shape] : {std::pair{1, Qt::WaitCursor}, std::pair{2, Qt::BusyCursor},
                                           std::pair{1, Qt::WaitCursor}}) {
            host.SetPointer(state);
            ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), shape);
        }
        host.SetPointer(0);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        host.SetPointer(0);   // restoring twice does no harm
        // Leaves a busy pointer set just before the host goes out of scope.
        host.SetPointer(2);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);   // a host going away restores the pointer
}

TEST(QtHostTest, StatusTextGoesToTheWindowsSink) {
    QtHost host;
    QStringList shown;
    // The sink receives every status text. SetBusy(0) sends an empty QString, which clears the
    // shown text, and StatusText reads back empty.
    host.SetStatusSink([&](const QString& text) { shown << text; });
    Messenger ui(host);
    ui.SetBusy(1, "Loading Caf\xE9...");
    ui.SetBusy(0);
    EXPECT_EQ(shown, (QStringList{QString::fromUtf8("Loading Café..."), QString()}));
    EXPECT_EQ(host.StatusText(), "");
}

}  // namespace
}  // namespace roamlet
