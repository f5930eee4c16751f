// The Host of the command-line tool: there is nobody to answer, so message
// boxes are written to a stream and every question takes its quiet answer.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/platform/host.h"

namespace roamlet::cli {

class ConsoleHost : public Host {
public:
    explicit ConsoleHost(std::ostream& messages) : messages_(messages) {}

    // Writes the box's text (as UTF-8, otherwise exactly as shown) as one
    // block, blocks separated by an empty line, and answers: Cancel where
    // the box offers it, Abort for Abort/Retry/Ignore, the default button
    // of a Yes/No question, OK otherwise.
    int MessageBox(const std::string& prompt, int style, const std::string& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::string ChooseFile(bool save, int kind, const std::string& title, const std::string& proposedPath,
                           bool fallBack) override;
    void SetPointer(int) override {}
    void SetStatusText(const std::string& text) override { status_ = text; }
    std::string StatusText() const override { return status_; }
    void ProcessEvents() override {}

    // The texts of the boxes shown so far.
    const std::vector<std::string>& Messages() const { return shown_; }

private:
    std::ostream& messages_;
    std::vector<std::string> shown_;
    std::string status_;
};

// The answer a box gets when nobody is there to answer it.
int QuietAnswer(int style);

}  // namespace roamlet::cli
