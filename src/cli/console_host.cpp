/*
 * Implements the console Host. MessageBox converts each prompt from CP1252 to UTF-8, writes it to
 * the messages stream, records the unconverted text in shown_ and returns QuietAnswer's choice.
 * InputBox and ChooseFile answer with nothing.
 */
#include "cli/console_host.h"

#include "model/cp1252.h"

namespace roamlet::cli {

int QuietAnswer(int style) {
    // Only a Yes/No box looks at the default button: with button 2 as default it answers No,
    // otherwise Yes.
    const bool second = (style & MbDefaultMask) == MbDefaultButton2;
    switch (style & MbButtonsMask) {
        case MbOkCancel:
        case MbYesNoCancel:
        case MbRetryCancel: return AnswerCancel;
        case MbAbortRetryIgnore: return AnswerAbort;
        case MbYesNo: return second ? AnswerNo : AnswerYes;
        default: return AnswerOk;
    }
}

int ConsoleHost::MessageBox(const std::string& prompt, int style, const std::string&) {
    if (!shown_.empty()) messages_ << '\n';
    messages_ << Cp1252ToUtf8(prompt) << '\n';
    messages_.flush();
    shown_.push_back(prompt);
    return QuietAnswer(style);
}

std::optional<std::string> ConsoleHost::InputBox(const std::string&, const std::string&, const std::string&) {
    return std::nullopt;
}

std::string ConsoleHost::ChooseFile(bool, int, const std::string&, const std::string&, bool) {
    return {};
}

}  // namespace roamlet::cli
