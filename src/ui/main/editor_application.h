// The editor's application object: it delivers every event as Qt does, and
// an allocation failure in what an event started (an action, a dialog, a
// drop) ends that action with the program's "not enough memory" message
// instead of ending the program.
#pragma once

#include <QApplication>
#include <functional>

namespace roamlet {

class EditorApplication : public QApplication {
public:
    EditorApplication(int& argc, char** argv);

    // Tells the user that memory ran out; until set, the message goes to
    // the standard error.
    void SetOutOfMemoryHandler(std::function<void()> tell) { tell_ = std::move(tell); }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::function<void()> tell_;
    bool telling_ = false;
};

}  // namespace roamlet
