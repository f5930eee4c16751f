// The pixel size of GIF and JPEG pictures, read from their headers.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "app/platform/system_paths.h"
#include "compiler/output.h"
#include "model/values.h"

namespace roamlet {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

int ReadByte(std::FILE* f) { return std::fgetc(f); }

// Big-endian 16-bit value, or -1 at the end of the file.
int ReadWord(std::FILE* f) {
    const int hi = ReadByte(f);
    const int lo = ReadByte(f);
    return hi < 0 || lo < 0 ? -1 : hi << 8 | lo;
}

bool IsStartOfFrame(int marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments after the start-of-image marker up to the first frame
// header, which holds the height and the width.
bool ReadJpegSize(std::FILE* f, PictureSize& size) {
    for (;;) {
        int b = ReadByte(f);
        if (b != 0xFF) return false;
        int marker;
        do marker = ReadByte(f);
        while (marker == 0xFF);
        if (marker < 0 || marker == 0xD9 || marker == 0xDA) return false;   // end of image, or scan data first
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // markers without a length
        const int length = ReadWord(f);
        if (length < 2) return false;
        if (IsStartOfFrame(marker)) {
            if (ReadByte(f) < 0) return false;   // sample precision
            const int height = ReadWord(f);
            const int width = ReadWord(f);
            if (height < 0 || width < 0) return false;
            size = {width, height};
            return true;
        }
        if (std::fseek(f, length - 2, SEEK_CUR) != 0) return false;
    }
}

// Opens a regular file for reading. The file is opened without waiting
// (a pipe put in its place would block an ordinary open) and checked once
// open, so that nothing else can take its place in between.
File OpenRegularFile(const std::string& path, FileError& error) {
    const int fd = ::open(SystemPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = FileErrorFromErrno(errno);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? FileErrorFromErrno(EISDIR) : InvalidPictureError(path);
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        error = FileErrorFromErrno(errno);
        ::close(fd);
    }
    return File(file);
}

}  // namespace

bool ReadImageSize(const std::string& path, PictureSize& size, FileError& error) {
    File file = OpenRegularFile(path, error);
    if (!file) return false;
    // The first two bytes tell a JPEG, whose segments follow at once; a GIF
    // has its size in the next eight.
    unsigned char head[10] = {};
    size_t got = std::fread(head, 1, 2, file.get());
    const bool jpeg = got == 2 && head[0] == 0xFF && head[1] == 0xD8;
    if (!jpeg && got == 2) got += std::fread(head + 2, 1, sizeof head - 2, file.get());
    if (std::ferror(file.get())) {
        error = FileErrorFromErrno(errno ? errno : EIO);
        return false;
    }
    bool ok = false;
    if (jpeg) {
        ok = ReadJpegSize(file.get(), size);
    } else if (got == 10 && head[0] == 'G' && head[1] == 'I' && head[2] == 'F' && head[3] == '8' &&
               (head[4] == '7' || head[4] == '9') && head[5] == 'a') {
        size = {head[6] | head[7] << 8, head[8] | head[9] << 8};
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

bool MeasurePicture(Compiler& c, const std::string& path, PictureSize& size) {
    const std::string stage = c.StageCode;
    c.StageCode = "GID";
    size = {};
    bool kept = true;
    for (;;) {
        FileError error;
        if (ReadImageSize(path, size, error)) break;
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
