// A compile in the background: the tour is compiled on a worker thread
// while the window stays responsive. What the run reports reaches the
// dialog's monitor on the window's thread, in order; the questions it asks
// (compile errors with Retry, Ignore and Abort) are shown on the window's
// thread through the window's host while the worker waits for the answer.
#pragma once

#include <QObject>
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "compiler/compiler.h"
#include "model/tour.h"

namespace roamlet {

class Host;

class CompileRunner : public QObject {
    Q_OBJECT
public:
    // `host` and `monitor` are used on this object's thread only.
    CompileRunner(Host& host, CompileMonitor& monitor, QObject* parent = nullptr);
    // Cancels a run still under way and waits for it.
    ~CompileRunner() override;

    // Compiles a copy of `tour` into folders.Output. `defaultStatus` is the
    // status text shown when the run is no longer busy.
    void Start(const Tour& tour, const CompilerFolders& folders, const std::string& defaultStatus);
    // The run stops at its next file.
    void Cancel() { cancel_ = true; }
    bool Running() const { return running_; }
    bool Started() const { return started_; }
    // After the run: how it ended and the home page written.
    CompileOutcome Outcome() const { return outcome_; }
    const std::string& MainPagePath() const { return mainPagePath_; }

signals:
    void Finished();

private:
    class WorkerHost;
    class WorkerMonitor;
    void Work(std::string defaultStatus);
    void Join();

    Host& host_;
    CompileMonitor& monitor_;
    std::unique_ptr<Tour> tour_;
    CompilerFolders folders_;
    std::thread thread_;
    std::atomic<bool> cancel_ = false;
    std::atomic<bool> closing_ = false;   // the runner is going: nothing more reaches the window
    std::atomic<bool> workDone_ = false;
    bool running_ = false;
    bool started_ = false;
    CompileOutcome outcome_ = CompileOutcome::Cancelled;
    std::string mainPagePath_;
};

}  // namespace roamlet
