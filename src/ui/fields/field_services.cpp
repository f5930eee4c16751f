/*
 * Resolves tour-relative references against the open tour's path, and reports a field's failure
 * through the session's message call with an exclamation style.
 */
#include "ui/fields/field_services.h"

#include "app/platform/file_io.h"
#include "app/document/session.h"
#include "model/values.h"

namespace roamlet {

std::string TourFolder(const Session& session) { return FolderOf(session.tour().TourPath); }

std::string ReferenceOnDisk(const Session& session, const std::string& reference) {
    return ResolveReference(session.tour().TourPath, reference);
}

void ReportFieldFailure(Session& session, const std::string& description) {
    session.ui.ShowMessage("The following error occurred:\r\n\r\n" + description, MbExclamation);
}

}  // namespace roamlet
