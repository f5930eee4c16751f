// One instance of the editor at a time: a lock file in the user's runtime
// folder. A lock left by a crashed instance is taken over.
#pragma once

#include <QLockFile>
#include <QString>

namespace roamlet {

class SingleInstance {
public:
    // The lock "<name>.lock" in the runtime folder (or in `folder` when given).
    explicit SingleInstance(const QString& name = QStringLiteral("roamlet"), const QString& folder = {});
    // True when this is the only instance (the lock is then held until the
    // object is destroyed); false when another instance holds it.
    bool TryAcquire();
    QString lockPath() const { return path_; }

private:
    QString path_;
    QLockFile lock_;
};

}  // namespace roamlet
