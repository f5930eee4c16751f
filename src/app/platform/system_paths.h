// File names between the tour and the system. The tour keeps every text,
// file names included, as Windows-1252 bytes; the system names files in
// UTF-8. Every path handed to a file-system call goes through SystemPath,
// and every name coming from the system (the command line, file dialogs,
// folder listings) through TourPathFromSystem.
#pragma once

#include <string>
#include <string_view>

namespace roamlet {

// `path` (Windows-1252) as the system names it (UTF-8). When the UTF-8 form
// names nothing but the bytes as they stand name an existing file or folder
// (a name written on a system of another code page), the bytes are used.
std::string SystemPath(std::string_view path);

// A name from the system (UTF-8) as the tour keeps it: in Windows-1252 when
// every character has a Windows-1252 form, otherwise the bytes unchanged
// (so that SystemPath finds the same file again).
std::string TourPathFromSystem(std::string_view systemName);

// The full path of a tour path: a relative one is taken from the working
// folder, and "..", "." and symbolic links are resolved as far as the path
// exists. "" stays "".
std::string FullTourPath(std::string_view path);

// True when the path names a regular file (links followed). Reading a FIFO,
// a device or a socket could block or never end, so only regular files are
// read as tours, pictures, sounds and texts. `path` is a system path.
bool IsRegularFile(const std::string& systemPath);

}  // namespace roamlet
