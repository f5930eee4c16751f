#include "ui/main/editor_application.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QTimer>
#include <new>
#include <string>
#include <vector>

namespace roamlet {
namespace {

// An object whose events run out of memory while `failing` is set.
class Receiver : public QObject {
public:
    bool failing = true;
    int handled = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) return QObject::event(event);
        if (failing) throw std::bad_alloc();
        ++handled;
        return true;
    }
};

TEST(EditorApplication, AnActionThatRunsOutOfMemoryEndsWithTheMessageAndTheProgramGoesOn) {
    int argc = 1;
    char name[] = "roamlet";
    char* argv[] = {name, nullptr};
    EditorApplication app(argc, argv);
    int told = 0;
    app.SetOutOfMemoryHandler([&] { ++told; });

    Receiver receiver;
    QEvent sent(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&receiver, &sent));
    EXPECT_EQ(told, 1);

    // An event from the queue, and a timer's action, the way a menu
    // command or a dialog's button runs.
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QTimer::singleShot(0, &receiver, [] { throw std::bad_alloc(); });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(told, 3);

    receiver.failing = false;
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    EXPECT_EQ(receiver.handled, 1);
    EXPECT_EQ(told, 3);
}

}  // namespace
}  // namespace roamlet
