// File > Export as zip... and the opening of a zip archive of a tour: the
// window's side of the archives (choosing the file or folder, telling the
// outcome).
#pragma once

#include <string>

class QWidget;

namespace roamlet {

struct Session;

// Asks where to write the archive and writes it.
void ExportTourAsZip(Session& session, QWidget* parent);

// Whether the path names a zip archive (by its extension).
bool IsTourArchive(const std::string& path);

// Asks for the folder to unpack the archive into and unpacks it; the path
// of the tour file unpacked, or "" (after telling why) when nothing was.
std::string UnpackForOpening(Session& session, const std::string& zipPath, QWidget* parent);

}  // namespace roamlet
