// A file as this program last read or wrote it, and the one check made
// before saving over a file: may this user write it, and is it still the
// file that was read?
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace roamlet {

struct FileStamp {
    // The path (as the tour keeps it) the stamp describes; "" for none.
    std::string Path;
    std::uint64_t Size = 0;
    std::int64_t ModifiedNanoseconds = 0;
    // A hash of the bytes: a change that keeps the size and the time shows.
    std::size_t Hash = 0;
};

// A quick hash of bytes (XXH3), the one the stamps keep.
std::size_t HashOf(std::string_view bytes);

// The stamp of a file whose status is `status` and whose bytes are `bytes`.
FileStamp StampOf(std::string path, const struct stat& status, std::string_view bytes);

// The hash of a stamp taken piece by piece, while a file is read: the same
// as that of all the pieces at once.
class StampHash {
public:
    StampHash();
    ~StampHash();
    StampHash(const StampHash&) = delete;
    StampHash& operator=(const StampHash&) = delete;

    void Add(std::string_view bytes);
    std::size_t Value() const;
    // The stamp of a file whose status is `status` and whose bytes were
    // added.
    FileStamp Stamp(std::string path, const struct stat& status) const;

private:
    struct State;
    State* state_;
};

// The status of a file whose bytes a check found to be those read: which
// file it is, its size and its modification and change times, and the
// system's clock just after. Trusted only where any later change of the
// file is certain to give it a later change time (see CheckSaveOver).
struct CheckedFile {
    bool Trusted = false;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::uint64_t Size = 0;
    std::int64_t ModifiedNanoseconds = 0;
    std::int64_t ChangedNanoseconds = 0;
    std::int64_t CheckedNanoseconds = 0;
};

// Whether this user may change the file, decided by its permission bits
// rather than by access(): the owner's bits for its owner, the group's for
// a member of its group, the others' otherwise; for the superuser, who may
// write anything, any write bit. So a file made read-only with chmod a-w
// is read-only for everybody, root included. A file that access() or the
// file system refuses (ACLs, a read-only mount) is read-only too, and so is
// a file whose folder may not be written, since a save replaces the file
// in its folder. A file that does not exist is not read-only.
bool IsReadOnlyFile(const std::string& systemPath);

enum class SaveOver {
    Allowed,
    // The user may not write the file (see IsReadOnlyFile).
    ReadOnly,
    // The file is no longer the one `read` describes: another program
    // changed (or replaced) it since.
    Changed,
};

// May the file at `systemPath` be saved over? With `read`, the file must
// still be that one (same size, modification time and bytes); a file that
// is gone may be saved again.
//
// A save checks twice: before it builds the text, and again under the
// folder's lock. With `checked`, a check that read the bytes and found them
// the same records the file's status there, trusted when the file lies on a
// local file system with sub-second times stamped by the kernel's clock,
// did not change while it was read, and was last changed before the
// clock's present tick: a later change then gives it a later change time.
// With `unchanged` (such a record from the first check of the same save),
// a file whose status is still the same, by a clock that has not gone
// back, is not read again.
SaveOver CheckSaveOver(const std::string& systemPath, const FileStamp* read, CheckedFile* checked = nullptr,
                       const CheckedFile* unchanged = nullptr);

}  // namespace roamlet
