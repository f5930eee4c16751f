/*
 * Drives the X server's core pointer through the XTEST extension on its own display connection,
 * flushing after each fake event so that the event leaves at once instead of staying in Xlib's
 * buffer.
 */
#include "x_pointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace roamlet::test {

namespace {

Display* Of(void* display) { return static_cast<Display*>(display); }

}  // namespace

XPointer::XPointer() {
    Display* display = XOpenDisplay(nullptr);
    display_ = display;
    int event = 0, error = 0, major = 0, minor = 0;
    // Usable only with an open display that answers the XTEST query.
    usable_ = display && XTestQueryExtension(display, &event, &error, &major, &minor);
}

XPointer::~XPointer() {
    if (display_) XCloseDisplay(Of(display_));
}

void XPointer::MoveTo(QPoint screen) {
    // Screen -1 is the pointer's current screen. CurrentTime sends the event with no delay.
    XTestFakeMotionEvent(Of(display_), -1, screen.x(), screen.y(), CurrentTime);
    XFlush(Of(display_));
}

void XPointer::Button(bool down) {
    // Button 1 is the left button.
    XTestFakeButtonEvent(Of(display_), 1, down ? True : False, CurrentTime);
    XFlush(Of(display_));
}

}  // namespace roamlet::test
