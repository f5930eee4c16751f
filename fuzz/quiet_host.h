// The Host of the fuzz targets: nobody is there, nothing is shown. Every
// box takes the answer that goes on quietly: Ignore for a compile error (so
// that the rest of the run is tried too, where Retry could try for ever),
// Cancel where the box offers it, the default button of a question, OK
// otherwise. Input boxes and file choosers are cancelled.
#pragma once

#include <optional>
#include <string>

#include "app/platform/host.h"

namespace roamlet::fuzz {

class QuietHost : public Host {
public:
    int MessageBox(const std::string&, int style, const std::string&) override {
        switch (style & MbButtonsMask) {
            case MbAbortRetryIgnore: return AnswerIgnore;
            case MbOkCancel:
            case MbYesNoCancel:
            case MbRetryCancel: return AnswerCancel;
            case MbYesNo: return (style & MbDefaultMask) == MbDefaultButton2 ? AnswerNo : AnswerYes;
            default: return AnswerOk;
        }
    }
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::string ChooseFile(bool, int, const std::string&, const std::string&, bool) override { return {}; }
    void SetPointer(int) override {}
    void SetStatusText(const std::string& text) override { status_ = text; }
    std::string StatusText() const override { return status_; }
    void ProcessEvents() override {}

private:
    std::string status_;
};

}  // namespace roamlet::fuzz
