// A picture or sound of the tour held open from its check to its copy: one
// opening of the file serves to see that it is a regular file, to read its
// header and to copy it. Paths here are the system's.
#pragma once

#include <sys/types.h>

#include <string>

namespace roamlet {

class SourceFile {
public:
    SourceFile() = default;
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;
    ~SourceFile() { Close(); }

    // Opens the file without waiting (a pipe put in its place would block
    // an ordinary open) and looks at what it is; false, with errno set,
    // when it cannot be opened or looked at.
    bool Open(const std::string& systemPath);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    bool IsRegular() const;
    bool IsFolder() const;

    // The first bytes of the file (all of a small file), read once; false,
    // with errno set, on a read error.
    bool ReadHead();
    const std::string& Head() const { return head_; }
    // Bytes from `offset` on, beyond the head; how many were read (0 at the
    // end), or -1 with errno set.
    ssize_t ReadAt(off_t offset, char* into, size_t size) const;

    // Copies the whole file into a new file at `target` (which must not be
    // there yet), with the permissions of the source. newFileMask: the bits
    // that creating a file there takes away, or -1 when that is not known
    // (NewFileMask). False, with errno set, when it cannot; a file it
    // created is left.
    bool CopyTo(const std::string& target, int newFileMask) const;

private:
    bool WholeInHead() const;

    int fd_ = -1;
    mode_t mode_ = 0;
    off_t size_ = 0;
    bool headRead_ = false;
    std::string head_;
};

// The permission bits that creating a file in the folder takes away from
// the mode asked for (the process's umask), or -1 when the folder's file
// system or a default access list may give a new file other permissions.
int NewFileMask(const std::string& systemFolder);

}  // namespace roamlet
