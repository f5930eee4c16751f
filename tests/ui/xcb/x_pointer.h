// The X server's own pointer, moved and pressed through the XTEST
// extension as a user's mouse would: events reach the program, and any drag
// it runs, as they come from the server.
#pragma once

#include <QPoint>

namespace roamlet::test {

class XPointer {
public:
    XPointer();   // on the display of $DISPLAY
    ~XPointer();
    XPointer(const XPointer&) = delete;
    XPointer& operator=(const XPointer&) = delete;

    // False when there is no display or it has no XTEST extension.
    bool usable() const { return usable_; }
    void MoveTo(QPoint screen);
    void Button(bool down);   // the left button

private:
    void* display_ = nullptr;
    bool usable_ = false;
};

}  // namespace roamlet::test
