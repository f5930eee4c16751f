// A Host for tests: records every message box, input box, file chooser,
// pointer change and status text, and answers from queues.
//
//   ScriptedHost host;
//   host.answers.push_back(AnswerYes);        // the next box answers Yes
//   host.inputAnswers.push_back("First floor");
//   host.fileAnswers.push_back("/tmp/a.vtr");
//   ... run the code ...
//   EXPECT_EQ(host.boxes.at(0).prompt, "...");
//
// With the queue empty a box answers `defaultAnswer`, or its default button
// (as pressing Enter would) when that is unset; an input box returns its
// default text (or cancels when cancelInputs is set); a file chooser
// returns "".
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/host.h"

namespace roamlet::test {

struct RecordedBox {
    std::string prompt;
    int style = 0;
    std::string title;
    int answer = 0;
    int pointer = 0;   // the pointer shown while the box was up
    int buttons() const { return style & MbButtonsMask; }
    int icon() const { return style & MbIconMask; }
    int defaultButton() const { return (style & MbDefaultMask) >> 8; }
};

struct RecordedInput {
    std::string prompt;
    std::string title;
    std::string defaultText;
};

struct RecordedChooser {
    bool save = false;
    int kind = 0;
    std::string title;
    std::string proposedPath;
    bool fallBack = false;
};

// The answers of a box's buttons, left to right.
inline std::vector<int> ButtonAnswers(int style) {
    switch (style & MbButtonsMask) {
        case MbOkCancel: return {AnswerOk, AnswerCancel};
        case MbAbortRetryIgnore: return {AnswerAbort, AnswerRetry, AnswerIgnore};
        case MbYesNoCancel: return {AnswerYes, AnswerNo, AnswerCancel};
        case MbYesNo: return {AnswerYes, AnswerNo};
        case MbRetryCancel: return {AnswerRetry, AnswerCancel};
        default: return {AnswerOk};
    }
}

class ScriptedHost : public Host {
public:
    // ---- scripted answers
    std::deque<int> answers;
    std::optional<int> defaultAnswer;
    std::deque<std::optional<std::string>> inputAnswers;
    bool cancelInputs = false;
    std::deque<std::string> fileAnswers;

    // ---- records
    std::vector<RecordedBox> boxes;
    std::vector<RecordedInput> inputs;
    std::vector<RecordedChooser> choosers;
    std::vector<int> pointers;            // every SetPointer call
    std::vector<std::string> statusTexts; // every SetStatusText call
    int pointer = 0;
    std::string status;
    int eventsProcessed = 0;

    int MessageBox(const std::string& prompt, int style, const std::string& title) override {
        int answer = 0;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        } else if (defaultAnswer) {
            answer = *defaultAnswer;
        } else {
            std::vector<int> buttons = ButtonAnswers(style);
            size_t index = static_cast<size_t>((style & MbDefaultMask) >> 8);
            answer = buttons[index < buttons.size() ? index : 0];
        }
        boxes.push_back({prompt, style, title, answer, pointer});
        return answer;
    }

    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override {
        inputs.push_back({prompt, title, defaultText});
        if (!inputAnswers.empty()) {
            auto answer = inputAnswers.front();
            inputAnswers.pop_front();
            return answer;
        }
        if (cancelInputs) return std::nullopt;
        return defaultText;
    }

    std::string ChooseFile(bool save, int kind, const std::string& title, const std::string& proposedPath,
                           bool fallBack) override {
        choosers.push_back({save, kind, title, proposedPath, fallBack});
        if (fileAnswers.empty()) return {};
        std::string answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }

    void SetPointer(int busyState) override {
        pointer = busyState;
        pointers.push_back(busyState);
    }

    void SetStatusText(const std::string& text) override {
        status = text;
        statusTexts.push_back(text);
    }
    std::string StatusText() const override { return status; }

    void ProcessEvents() override { ++eventsProcessed; }

    // ---- conveniences
    const RecordedBox& lastBox() const { return boxes.back(); }
    std::vector<std::string> prompts() const {
        std::vector<std::string> result;
        for (const auto& box : boxes) result.push_back(box.prompt);
        return result;
    }
};

}  // namespace roamlet::test
