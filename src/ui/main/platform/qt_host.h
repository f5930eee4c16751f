// The Host of the editor: real message boxes, input boxes, the file dialog,
// the application's pointer and the main window's status line.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "app/platform/host.h"
#include "ui/main/platform/file_chooser.h"

class QWidget;

namespace roamlet {


// How a message style code looks: icon, buttons (left to right) and the
// default button.
struct MessageBoxLayout {
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    std::vector<QMessageBox::StandardButton> Buttons;
    QMessageBox::StandardButton DefaultButton = QMessageBox::NoButton;
};
MessageBoxLayout MessageBoxLayoutOf(int style);
// The answer code of a pressed button (AnswerNone for anything else).
int AnswerOf(QMessageBox::StandardButton button);
// The pointer shape of a busy state: 0 none (the override is removed),
// 1 Qt::WaitCursor, 2 Qt::BusyCursor.
Qt::CursorShape PointerOfBusyState(int busyState);

class QtHost : public Host {
public:
    // The chooser is owned by the host; null gives a default FileChooser.
    explicit QtHost(QWidget* parentWindow = nullptr, std::unique_ptr<FileChooser> chooser = nullptr);
    ~QtHost() override;

    // The owner of the boxes and dialogs (the main window once it exists).
    void SetParentWindow(QWidget* parent);
    QWidget* parentWindow() const { return parent_; }
    // Receives every status text (the main window puts it into the first
    // panel of its status bar and empties the second).
    void SetStatusSink(std::function<void(const QString&)> sink) { statusSink_ = std::move(sink); }

    FileChooser& fileChooser() { return *chooser_; }

    int MessageBox(const std::string& prompt, int style, const std::string& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::string ChooseFile(bool save, int kind, const std::string& title, const std::string& proposedPath,
                           bool fallBack) override;
    void SetPointer(int busyState) override;
    void SetStatusText(const std::string& text) override;
    std::string StatusText() const override { return status_; }
    void ProcessEvents() override;

private:
    QWidget* parent_;
    std::unique_ptr<FileChooser> chooser_;
    std::function<void(const QString&)> statusSink_;
    std::string status_;
    bool pointerOverridden_ = false;
};

}  // namespace roamlet
