// ShowMessage, SetBusy and SetStatusText.
#include "app/platform/messages.h"

#include "model/app_info.h"

namespace roamlet {

int Messenger::ShowMessage(const std::string& prompt, int buttons, const std::string& title, bool quiet,
                           int quietResult, int finishingAnswer) {
    int result = quietResult;
    int savedBusy = NotBusy;
    std::string savedStatus;
    if (!quiet) {
        // A box is never shown under the hourglass.
        savedBusy = busy_;
        if (savedBusy != NotBusy) {
            savedStatus = host_.StatusText();
            SetBusy(NotBusy);
        }
        result = host_.MessageBox(prompt, buttons, title.empty() ? std::string(AppTitle) : title);
    }
    if (result == finishingAnswer) {
        // The caller's operation ends here: leave the pointer normal.
        if (busy_ != NotBusy) SetBusy(NotBusy);
    } else if (savedBusy != NotBusy) {
        SetBusy(savedBusy, savedStatus);
    }
    return result;
}

void Messenger::SetBusy(int state, const std::string& statusText) {
    busy_ = state;
    host_.SetPointer(state);
    SetStatusText(state != NotBusy ? statusText : defaultStatus_);
    host_.ProcessEvents();
}

void Messenger::SetStatusText(const std::string& text) { host_.SetStatusText(text); }

}  // namespace roamlet
