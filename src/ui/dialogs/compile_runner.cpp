#include "ui/dialogs/compile_runner.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <algorithm>
#include <exception>

#include "app/platform/host.h"
#include "app/platform/messages.h"
#include "fonts/fontconfig_catalogue.h"

namespace roamlet {

namespace {

// The answer of a box that can no longer be shown: the run gives up.
int GiveUpAnswer(int style) { return (style & MbButtonsMask) == MbAbortRetryIgnore ? AnswerAbort : AnswerCancel; }

}  // namespace

// The host of the worker thread: every question is asked on the window's
// thread and waited for; the pointer and the status line follow without
// waiting. Pending input is the window's business: here the only thing to
// take in is a Cancel.
class CompileRunner::WorkerHost : public Host {
public:
    explicit WorkerHost(CompileRunner& runner) : r_(runner) {}
    Compiler* compiler = nullptr;

    int MessageBox(const std::string& prompt, int style, const std::string& title) override {
        int answer = GiveUpAnswer(style);
        Ask([&] { answer = r_.host_.MessageBox(prompt, style, title); });
        ProcessEvents();
        return answer;
    }
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override {
        std::optional<std::string> answer;
        Ask([&] { answer = r_.host_.InputBox(prompt, title, defaultText); });
        return answer;
    }
    std::string ChooseFile(bool save, int kind, const std::string& title, const std::string& proposedPath,
                           bool fallBack) override {
        std::string answer;
        Ask([&] { answer = r_.host_.ChooseFile(save, kind, title, proposedPath, fallBack); });
        return answer;
    }
    // The window stays usable during the run: busy in the background.
    void SetPointer(int busyState) override {
        const int shown = busyState == Busy ? BusyInBackground : busyState;
        Tell([&r = r_, shown] { r.host_.SetPointer(shown); });
    }
    void SetStatusText(const std::string& text) override {
        status_ = text;
        Tell([&r = r_, text] { r.host_.SetStatusText(text); });
    }
    std::string StatusText() const override { return status_; }
    void ProcessEvents() override {
        if (r_.cancel_ && compiler) compiler->CancelRequested = true;
    }

private:
    template <typename F>
    void Ask(F&& ask) {
        if (r_.closing_) return;
        QMetaObject::invokeMethod(
            &r_, [&] { if (!r_.closing_) ask(); }, Qt::BlockingQueuedConnection);
    }
    template <typename F>
    void Tell(F tell) {
        if (r_.closing_) return;
        QMetaObject::invokeMethod(
            &r_, [&r = r_, tell = std::move(tell)] { if (!r.closing_) tell(); }, Qt::QueuedConnection);
    }

    CompileRunner& r_;
    std::string status_;
};

// Hands every report of the run to the dialog's monitor on the window's
// thread, in the order the run made them.
class CompileRunner::WorkerMonitor : public CompileMonitor {
public:
    explicit WorkerMonitor(CompileRunner& runner) : r_(runner) {}
    void LogLine(const std::string& text) override {
        Post([text](CompileMonitor& m) { m.LogLine(text); });
    }
    void SetProgressMaximum(int maximum) override {
        Post([maximum](CompileMonitor& m) { m.SetProgressMaximum(maximum); });
    }
    void SetProgressValue(int value) override {
        Post([value](CompileMonitor& m) { m.SetProgressValue(value); });
    }
    void SetProgressVisible(bool visible) override {
        Post([visible](CompileMonitor& m) { m.SetProgressVisible(visible); });
    }
    void SetInformation(const std::string& text) override {
        Post([text](CompileMonitor& m) { m.SetInformation(text); });
    }
    void RunSucceeded() override {
        Post([](CompileMonitor& m) { m.RunSucceeded(); });
    }
    void RunIncomplete(int abandonedFiles) override {
        Post([abandonedFiles](CompileMonitor& m) { m.RunIncomplete(abandonedFiles); });
    }
    void RunEnded() override {
        Post([](CompileMonitor& m) { m.RunEnded(); });
    }

private:
    template <typename F>
    void Post(F report) {
        if (r_.closing_) return;
        QMetaObject::invokeMethod(
            &r_, [&r = r_, report = std::move(report)] { if (!r.closing_) report(r.monitor_); },
            Qt::QueuedConnection);
    }
    CompileRunner& r_;
};

CompileRunner::CompileRunner(Host& host, CompileMonitor& monitor, QObject* parent)
    : QObject(parent), host_(host), monitor_(monitor) {}

CompileRunner::~CompileRunner() {
    closing_ = true;
    cancel_ = true;
    // The worker may be waiting for an answer from this thread: let its
    // questions through (they are no longer shown) until it has ended.
    while (thread_.joinable() && !workDone_)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    Join();
}

void CompileRunner::Start(const Tour& tour, const CompilerFolders& folders, const std::string& defaultStatus) {
    if (running_) return;
    Join();
    tour_ = std::make_unique<Tour>(tour);
    folders_ = folders;
    cancel_ = false;
    workDone_ = false;
    running_ = true;
    started_ = true;
    thread_ = std::thread([this, defaultStatus] { Work(defaultStatus); });
}

void CompileRunner::Work(std::string defaultStatus) {
    CompileOutcome outcome = CompileOutcome::Aborted;
    std::string mainPage;
    {
        WorkerHost host(*this);
        Messenger ui(host);
        ui.SetDefaultStatusText(defaultStatus);
        WorkerMonitor monitor(*this);
        try {
            const FontconfigCatalogue fonts;
            Compiler compiler(*tour_, ui, folders_, fonts, &monitor);
            compiler.Jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
            host.compiler = &compiler;
            outcome = CompileTour(compiler);
            mainPage = compiler.MainPagePath;
        } catch (const std::exception&) {
            // The driver reports every error of its steps; whatever escapes
            // them leaves the run as aborted.
            monitor.RunEnded();
            ui.SetBusy(NotBusy);
        }
    }
    if (!closing_)
        QMetaObject::invokeMethod(
            this,
            [this, outcome, mainPage] {
                if (closing_) return;
                Join();
                outcome_ = outcome;
                mainPagePath_ = mainPage;
                running_ = false;
                emit Finished();
            },
            Qt::QueuedConnection);
    workDone_ = true;
}

void CompileRunner::Join() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace roamlet
