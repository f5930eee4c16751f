// The main window's view of the Host: every call goes to the Host handed
// in (real dialogs, or a script in the tests), and status texts also land
// in the first panel of the window's status line.
#pragma once

#include <functional>
#include <string>

#include "app/platform/host.h"

namespace roamlet {

class WindowHost : public Host {
public:
    WindowHost(Host& inner, std::function<void(const std::string&)> statusPanel)
        : inner_(inner), statusPanel_(std::move(statusPanel)) {}

    Host& inner() { return inner_; }

    int MessageBox(const std::string& prompt, int style, const std::string& title) override {
        return inner_.MessageBox(prompt, style, title);
    }
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override {
        return inner_.InputBox(prompt, title, defaultText);
    }
    std::string ChooseFile(bool save, int kind, const std::string& title, const std::string& proposedPath,
                           bool fallBack) override {
        return inner_.ChooseFile(save, kind, title, proposedPath, fallBack);
    }
    void SetPointer(int busyState) override { inner_.SetPointer(busyState); }
    void SetStatusText(const std::string& text) override {
        inner_.SetStatusText(text);
        if (statusPanel_) statusPanel_(text);
    }
    std::string StatusText() const override { return inner_.StatusText(); }
    void ProcessEvents() override { inner_.ProcessEvents(); }

private:
    Host& inner_;
    std::function<void(const std::string&)> statusPanel_;
};

}  // namespace roamlet
