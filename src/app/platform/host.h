// The one way the libraries reach the user: message boxes, questions, input
// boxes, file choosers, the busy pointer and the status line.
//
// The Qt program implements it with real dialogs, the command-line tool
// non-interactively and the tests with scripted answers. Texts are
// Windows-1252 bytes, like every text of the model.
#pragma once

#include <optional>
#include <string>

namespace roamlet {

// Message box styles: one button set + one icon + one default button.
enum MessageStyle : int {
    MbOk = 0,
    MbOkCancel = 1,
    MbAbortRetryIgnore = 2,
    MbYesNoCancel = 3,
    MbYesNo = 4,
    MbRetryCancel = 5,
    MbButtonsMask = 0x0F,

    MbCritical = 16,
    MbQuestion = 32,
    MbExclamation = 48,
    MbInformation = 64,
    MbIconMask = 0x70,

    MbDefaultButton1 = 0,
    MbDefaultButton2 = 256,
    MbDefaultButton3 = 512,
    MbDefaultMask = 0x300,
};

// Answer codes of a message box.
enum MessageAnswer : int {
    AnswerNone = 0,
    AnswerOk = 1,
    AnswerCancel = 2,
    AnswerAbort = 3,
    AnswerRetry = 4,
    AnswerIgnore = 5,
    AnswerYes = 6,
    AnswerNo = 7,
};

// Busy states of SetBusy.
enum BusyState : int { NotBusy = 0, Busy = 1, BusyInBackground = 2 };

class Host {
public:
    virtual ~Host() = default;

    // Shows a modal message box and returns the answer code. The title has
    // already been resolved (never empty).
    virtual int MessageBox(const std::string& prompt, int style, const std::string& title) = 0;

    // Asks for a line of text; nullopt when the user cancelled.
    virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;

    // Shows the open or save file dialog for one of the file kinds
    // (0 tour, 1 text, 2 picture, 3 sound). Returns "" when cancelled.
    // The caller runs the checks of picked files; the host only asks.
    virtual std::string ChooseFile(bool save, int kind, const std::string& title,
                                   const std::string& proposedPath, bool fallBack) = 0;

    // Pointer shape for a busy state.
    virtual void SetPointer(int busyState) = 0;

    // First panel of the status line (the second panel is emptied).
    virtual void SetStatusText(const std::string& text) = 0;
    virtual std::string StatusText() const = 0;

    // Lets pending window events run, so that pointer and status show.
    virtual void ProcessEvents() = 0;
};

}  // namespace roamlet
