// ShowMessage, SetBusy and SetStatusText: the user-message services that
// every operation reports through. They keep the busy state and talk to the
// user only through the Host.
#pragma once

#include <string>

#include "app/platform/host.h"

namespace roamlet {

class Messenger {
public:
    explicit Messenger(Host& host) : host_(host) {}

    // Shows a message box (unless quiet) and returns the answer; an empty
    // title means the application title. An answer equal to the finishing
    // answer ends the caller's operation, so the busy state is not restored.
    int ShowMessage(const std::string& prompt, int buttons, const std::string& title = {},
                    bool quiet = false, int quietResult = 0, int finishingAnswer = 0);

    // Busy state 0 normal, 1 busy, 2 busy in the background; the text goes
    // to the status line when busy, the default status text otherwise.
    void SetBusy(int state, const std::string& statusText = {});
    void SetStatusText(const std::string& text);
    int BusyState() const { return busy_; }

    // The main window's default status text (always empty).
    const std::string& DefaultStatusText() const { return defaultStatus_; }
    void SetDefaultStatusText(const std::string& text) { defaultStatus_ = text; }

    Host& host() { return host_; }

private:
    Host& host_;
    int busy_ = 0;
    std::string defaultStatus_;
};

}  // namespace roamlet
