/*
 * Keeps one describe and show pair and, on every tour change reported by the document or a Refresh
 * call, asks describe_ again and passes the text to show_ only when it differs from the last
 * shown. showing_ marks the call into show_, so a Forget or Refresh made from inside it is
 * ignored.
 */
#include "ui/main/status_follower.h"

#include <utility>

namespace roamlet {

StatusFollower::StatusFollower(TourDocument& document) : document_(document) { document_.AddObserver(*this); }

StatusFollower::~StatusFollower() { document_.RemoveObserver(*this); }

void StatusFollower::Follow(Describe describe, Show show) {
    describe_ = std::move(describe);
    show_ = std::move(show);
    showing_ = true;
    shown_ = describe_();
    show_(shown_);
    showing_ = false;
}

void StatusFollower::Forget() {
    if (showing_) return;
    describe_ = nullptr;
    show_ = nullptr;
}

void StatusFollower::Refresh() {
    if (!describe_ || showing_) return;
    std::string text = describe_();
    if (text == shown_) return;
    shown_ = std::move(text);
    showing_ = true;
    show_(shown_);
    showing_ = false;
}

void StatusFollower::TourChanged(const TourNotice&) { Refresh(); }

}  // namespace roamlet
