#include "ui/main/platform/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace roamlet {

namespace {

QString LockFolder(const QString& folder) {
    if (!folder.isEmpty()) return folder;
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) runtime = QDir::tempPath();
    return runtime;
}

}  // namespace

SingleInstance::SingleInstance(const QString& name, const QString& folder)
    : path_(QDir(LockFolder(folder)).filePath(name + QStringLiteral(".lock"))), lock_(path_) {
    // The lock lasts as long as the program runs: it never goes stale by
    // age, only when the process that holds it is gone.
    lock_.setStaleLockTime(0);
}

bool SingleInstance::TryAcquire() {
    if (lock_.isLocked()) return true;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    return lock_.tryLock(0);
}

}  // namespace roamlet
