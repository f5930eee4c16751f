// The pixel size of GIF and JPEG pictures, read from their headers.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "app/platform/system_paths.h"
#include "compiler/output.h"
#include "compiler/source_file.h"
#include "model/values.h"

namespace roamlet {

namespace {

// The bytes of a picture file from its start: its head, then more as they
// are needed. -1 past the end (or where the file cannot be read).
class PictureBytes {
public:
    explicit PictureBytes(const SourceFile& file) : file_(file), data_(file.Head()) {}
    int Byte() {
        if (static_cast<size_t>(pos_ - start_) >= data_.size() && !More()) return -1;
        return static_cast<unsigned char>(data_[static_cast<size_t>(pos_++ - start_)]);
    }
    void Skip(int count) { pos_ += count; }

private:
    bool More() {
        more_.resize(4096);
        const ssize_t n = file_.ReadAt(pos_, more_.data(), more_.size());
        if (n <= 0) return false;
        more_.resize(static_cast<size_t>(n));
        data_ = more_;
        start_ = pos_;
        return true;
    }
    const SourceFile& file_;
    std::string_view data_;
    std::string more_;
    off_t start_ = 0;
    off_t pos_ = 0;
};

// Big-endian 16-bit value, or -1 at the end of the file.
int ReadWord(PictureBytes& f) {
    const int hi = f.Byte();
    const int lo = f.Byte();
    return hi < 0 || lo < 0 ? -1 : hi << 8 | lo;
}

bool IsStartOfFrame(int marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments after the start-of-image marker up to the first frame
// header, which holds the height and the width.
bool ReadJpegSize(PictureBytes& f, PictureSize& size) {
    for (;;) {
        int b = f.Byte();
        if (b != 0xFF) return false;
        int marker;
        do marker = f.Byte();
        while (marker == 0xFF);
        if (marker < 0 || marker == 0xD9 || marker == 0xDA) return false;   // end of image, or scan data first
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // markers without a length
        const int length = ReadWord(f);
        if (length < 2) return false;
        if (IsStartOfFrame(marker)) {
            if (f.Byte() < 0) return false;   // sample precision
            const int height = ReadWord(f);
            const int width = ReadWord(f);
            if (height < 0 || width < 0) return false;
            size = {width, height};
            return true;
        }
        f.Skip(length - 2);
    }
}

bool OpenPicture(const std::string& path, SourceFile& file, FileError& error) {
    if (!file.Open(SystemPath(path))) {
        error = FileErrorFromErrno(errno);
        return false;
    }
    if (file.IsRegular()) return true;
    error = file.IsFolder() ? FileErrorFromErrno(EISDIR) : InvalidPictureError(path);
    file.Close();
    return false;
}

bool ReadImageSize(SourceFile& file, const std::string& path, PictureSize& size, FileError& error) {
    if (!file.ReadHead()) {
        error = FileErrorFromErrno(errno ? errno : EIO);
        return false;
    }
    // The first two bytes tell a JPEG, whose segments follow at once; a GIF
    // has its size in the next eight.
    const std::string& head = file.Head();
    const auto at = [&](size_t i) { return static_cast<unsigned char>(head[i]); };
    bool ok = false;
    if (head.size() >= 2 && at(0) == 0xFF && at(1) == 0xD8) {
        PictureBytes bytes(file);
        bytes.Skip(2);
        ok = ReadJpegSize(bytes, size);
    } else if (head.size() >= 10 && head.compare(0, 4, "GIF8") == 0 && (head[4] == '7' || head[4] == '9') &&
               head[5] == 'a') {
        size = {at(6) | at(7) << 8, at(8) | at(9) << 8};
        ok = true;
    }
    if (!ok) {
        error = InvalidPictureError(path);
        return false;
    }
    size.Width = std::min(size.Width, 9999);
    size.Height = std::min(size.Height, 9999);
    return true;
}

}  // namespace

bool ReadImageSize(const std::string& path, PictureSize& size, FileError& error) {
    SourceFile file;
    return OpenPicture(path, file, error) && ReadImageSize(file, path, size, error);
}

bool MeasurePicture(Compiler& c, const std::string& path, PictureSize& size, SourceFile* open) {
    const std::string stage = c.StageCode;
    c.StageCode = "GID";
    size = {};
    bool kept = true;
    for (;;) {
        FileError error;
        // The file checked already is read first; a retry opens it again.
        const bool read = open && open->IsOpen() ? ReadImageSize(*open, path, size, error)
                                                 : ReadImageSize(path, size, error);
        open = nullptr;
        if (read) break;
        size = {};
        const int answer = ReportFileError(c, error, path, false);
        if (answer == AnswerRetry && !c.CancelRequested) continue;
        CountAbandonedFile(c, answer);
        // An ignored error leaves the size unknown; a file that is not there
        // has nothing to copy.
        kept = answer == AnswerIgnore && !c.CancelRequested && error.Kind != FileErrorKind::FileNotFound;
        break;
    }
    c.StageCode = stage;
    return kept;
}

PictureSize ImageSize(Compiler& c, const std::string& reference) {
    PictureSize size;
    if (reference.empty() || IsWebReference(reference)) return size;
    MeasurePicture(c, LocalPath(c, reference), size);
    return size;
}

}  // namespace roamlet
