#include "ui/main/editor_application.h"

#include <iostream>
#include <new>

#include "app/platform/out_of_memory.h"

namespace roamlet {

EditorApplication::EditorApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool EditorApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        // The message box runs events of its own: a failure among them is
        // not told twice.
        if (telling_) return false;
        telling_ = true;
        try {
            if (tell_) tell_();
            else std::cerr << "roamlet: " << NotEnoughMemoryText << '\n';
        } catch (const std::bad_alloc&) {
            std::cerr << "roamlet: " << NotEnoughMemoryText << '\n';
        }
        telling_ = false;
        return false;
    }
}

}  // namespace roamlet
