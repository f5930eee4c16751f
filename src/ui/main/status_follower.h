// A status line text that speaks of the tour ("Town Square is selected",
// "Title: 22 characters long") is said again after every change of the
// tour, an undo and a redo included, and whenever the window asks (a box
// being typed in), so that it never names what is no longer there. Any
// other text put on the line ends the following.
//
//   follower.Follow([&] { return Name() + " is selected"; }, show);
//   follower.Forget();    // another text took the line
#pragma once

#include <functional>
#include <string>

#include "app/document/document.h"

namespace roamlet {

class StatusFollower : private DocumentObserver {
public:
    using Describe = std::function<std::string()>;
    using Show = std::function<void(const std::string&)>;

    explicit StatusFollower(TourDocument& document);
    ~StatusFollower() override;
    StatusFollower(const StatusFollower&) = delete;
    StatusFollower& operator=(const StatusFollower&) = delete;

    // Shows what `describe` says now through `show`, and again on every
    // change until Forget.
    void Follow(Describe describe, Show show);
    // Another text took the line (ignored while the follower shows its own).
    void Forget();
    // Says it again, when the text described has changed.
    void Refresh();
    bool following() const { return static_cast<bool>(describe_); }

private:
    void TourChanged(const TourNotice& notice) override;

    TourDocument& document_;
    Describe describe_;
    Show show_;
    std::string shown_;
    bool showing_ = false;
};

}  // namespace roamlet
