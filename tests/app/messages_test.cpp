/*
 * Tests Messenger, which drives a ScriptedHost to set the pointer and status text and to show
 * message boxes. Messenger keeps its own busy state, and the tests check it against what the host
 * shows. ShowMessage shows each box with the normal pointer. After the answer, it either restores
 * the earlier busy state or ends it, depending on whether the answer is the one that finishes the
 * caller's operation. The last test covers how ScriptedHost answers a box when no answer has been
 * scripted.
 */
#include "app/platform/messages.h"

#include <gtest/gtest.h>

#include "support/scripted_host.h"

namespace roamlet {
namespace {

using test::ScriptedHost;

TEST(SetBusy, SetsPointerStatusAndLetsEventsRun) {
    ScriptedHost host;
    Messenger ui(host);
    ui.SetBusy(Busy, "Loading tour...");
    EXPECT_EQ(host.pointer, Busy);
    EXPECT_EQ(host.status, "Loading tour...");
    // SetBusy lets pending events run once, so the new pointer and status actually appear.
    EXPECT_EQ(host.eventsProcessed, 1);
    // With NotBusy the given text is dropped, and the status returns to its default.
    ui.SetBusy(NotBusy, "ignored when not busy");
    EXPECT_EQ(host.pointer, NotBusy);
    EXPECT_EQ(host.status, "");   // the default status text
    EXPECT_EQ(ui.BusyState(), NotBusy);
}

TEST(ShowMessage, UsesTheApplicationTitleWhenNoneIsGiven) {
    ScriptedHost host;
    Messenger ui(host);
    ui.ShowMessage("Hello", MbOk);
    ui.ShowMessage("Hello", MbOk, "Load Tour");
    EXPECT_EQ(host.boxes[0].title, "Roamlet Virtual Tour Creator");
    EXPECT_EQ(host.boxes[1].title, "Load Tour");
}

// One scenario: the state before the box, whether the box is suppressed, the answer, the answer
// that ends the operation, and the expected state and status afterwards.
struct BusyCase {
    int busyBefore;
    bool quiet;
    int answer;      // the box's answer, or the quiet result
    int finishing;
    int busyAfter;
    const char* statusAfter;
};

// A box is shown with the normal pointer; afterwards the busy state comes
// back unless the answer finishes the caller's operation.
TEST(ShowMessage, BusyStateRules) {
    // For example, Busy answered Ok with Ok as the finishing answer ends up NotBusy with the
    // status cleared. Busy answered Retry with Cancel as the finishing answer goes back to Busy
    // and keeps "Compiling...".
    const BusyCase cases[] = {
        {Busy, false, AnswerOk, AnswerOk, NotBusy, ""},
        {Busy, false, AnswerRetry, AnswerCancel, Busy, "Compiling..."},
        {BusyInBackground, false, AnswerNo, AnswerCancel, BusyInBackground, "Compiling..."},
        {BusyInBackground, false, AnswerCancel, AnswerCancel, NotBusy, ""},
        {NotBusy, false, AnswerOk, 0, NotBusy, "Compiling..."},   // nothing to restore
        {Busy, true, AnswerNo, AnswerCancel, Busy, "Compiling..."},   // quiet: no box, state untouched
        {Busy, true, AnswerCancel, AnswerCancel, NotBusy, ""},        // quiet finishing answer still ends it
    };
    for (const auto& c : cases) {
        ScriptedHost host;
        Messenger ui(host);
        ui.SetBusy(c.busyBefore, "Compiling...");
        // SetBusy(NotBusy) resets the status, so the text is set on the host directly. This shows
        // that ShowMessage leaves it alone.
        if (c.busyBefore == NotBusy) host.SetStatusText("Compiling...");
        host.answers.push_back(c.answer);
        int result = ui.ShowMessage("Question", MbYesNoCancel, {}, c.quiet, c.answer, c.finishing);
        EXPECT_EQ(result, c.answer);
        EXPECT_EQ(ui.BusyState(), c.busyAfter) << c.busyBefore << " " << c.answer;
        EXPECT_EQ(host.pointer, c.busyAfter) << c.busyBefore << " " << c.answer;
        EXPECT_EQ(host.status, c.statusAfter) << c.busyBefore << " " << c.answer;
        EXPECT_EQ(host.boxes.size(), c.quiet ? 0u : 1u);
        if (!c.quiet) {
            EXPECT_EQ(host.boxes[0].pointer, NotBusy);
        }
    }
}

TEST(ScriptedHost, AnswersWithTheDefaultButtonWhenNotScripted) {
    ScriptedHost host;
    // With no scripted answer the host returns the default button: button 2 of Yes/No is No, no
    // flag means the first button, and button 3 is Ignore. Setting defaultAnswer overrides this.
    EXPECT_EQ(host.MessageBox("q", MbYesNo | MbDefaultButton2, "t"), AnswerNo);
    EXPECT_EQ(host.MessageBox("q", MbYesNoCancel, "t"), AnswerYes);
    EXPECT_EQ(host.MessageBox("q", MbAbortRetryIgnore | MbDefaultButton3, "t"), AnswerIgnore);
    host.defaultAnswer = AnswerCancel;
    EXPECT_EQ(host.MessageBox("q", MbOkCancel, "t"), AnswerCancel);
}

}  // namespace
}  // namespace roamlet
