// Pixel sizes read from GIF and JPEG headers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "compiler/compiler_fixture.h"
#include "compiler/output.h"

namespace roamlet::testing {
namespace {

class ImageSizeTest : public CompilerFixture {
protected:
    // Writes the bytes to tourFolder/name and returns the full path, so one expression can both
    // create a case's file and hand its path to the reader.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = tourFolder + "/" + name;
        WriteBytes(path, bytes);
        return path;
    }
};

// Encodes v as two bytes, high byte first, and keeps only its low 16 bits; for example 640 gives
// 0x02 then 0x80, and 12000 gives 0x2E then 0xE0.
std::string Be16(int v) { return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; }

// SOI, an APP0 segment, an optional comment, a frame header of the given
// kind, then the start of scan.
std::string Jpeg(int width, int height, int frameMarker = 0xC0, bool comment = false) {
    std::string b = "\xFF\xD8";
    // The APP0 length of 16 counts its own two length bytes plus the 14 payload bytes, so a reader
    // that skips segments by their length lands exactly on the next marker.
    b += "\xFF\xE0" + Be16(16) + std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);
    // The length 5 covers the two length bytes plus "abc".
    if (comment) b += "\xFF\xFF\xFE" + Be16(5) + "abc";   // with a fill byte before the marker
    b += "\xFF";
    b += static_cast<char>(frameMarker);
    // Frame header: length 11 is 2 length bytes, 1 precision byte, 2 height bytes, 2 width bytes
    // and 4 component bytes; height comes before width, so a reader that swapped them would fail
    // the 640 by 480 case.
    b += Be16(11) + std::string("\x08", 1) + Be16(height) + Be16(width) + std::string("\x01\x01\x11\x00", 4);
    b += "\xFF\xDA" + Be16(8) + std::string(6, '\0');
    return b;
}

TEST_F(ImageSizeTest, ReadsGifAndJpegHeaders) {
    struct Case {
        std::string name;
        std::string bytes;
        int width, height;
    };
    // b.gif shows that the GIF fields are little-endian: bytes 01 02 give width 0x201 (513) and
    // bytes 03 04 give height 0x403 (1027). e.jpeg and f.gif show that a width above 9999 comes
    // back as 9999, whether it is 12000 or 65535, while the other side is left unchanged. d.jpg
    // needs frame marker 0xC2 to be accepted and the comment to be stepped over.
    const Case cases[] = {
        {"a.gif", GifBytes(320, 200), 320, 200},
        {"b.gif", "GIF87a" + std::string("\x01\x02\x03\x04", 4), 0x201, 0x403},
        {"c.jpg", Jpeg(640, 480), 640, 480},
        {"d.jpg", Jpeg(1024, 768, 0xC2, true), 1024, 768},
        {"e.jpeg", Jpeg(12000, 30), 9999, 30},
        {"f.gif", GifBytes(65535, 1), 9999, 1},
    };
    // ASSERT stops at the first case that cannot be read, because its size fields would not be
    // meaningful.
    for (const Case& k : cases) {
        PictureSize size;
        FileError error;
        ASSERT_TRUE(ReadImageSize(Write(k.name, k.bytes), size, error)) << k.name;
        EXPECT_EQ(size.Width, k.width) << k.name;
        EXPECT_EQ(size.Height, k.height) << k.name;
    }
}

TEST_F(ImageSizeTest, OtherFilesAreInvalidPictures) {
    // cut.jpg keeps 26 bytes: SOI (2) plus APP0 (18) make 20, and the frame marker, length and
    // precision make 25, so the file ends inside the height field. noframe.jpg reaches start of
    // scan with no frame header, and short.gif has its signature but no room for a width and a
    // height.
    const std::pair<std::string, std::string> cases[] = {
        {"p.png", "\x89PNG\r\n\x1A\n0000000000"},
        {"short.gif", "GIF89a\x01"},
        {"cut.jpg", Jpeg(10, 10).substr(0, 26)},
        {"noframe.jpg", "\xFF\xD8\xFF\xDA" + Be16(8) + std::string(6, '\0')},
        {"empty.jpg", ""},
    };
    for (const auto& [name, bytes] : cases) {
        PictureSize size;
        FileError error;
        EXPECT_FALSE(ReadImageSize(Write(name, bytes), size, error)) << name;
        EXPECT_EQ(error.Kind, FileErrorKind::InvalidPicture) << name;
    }
    // Only regular files are read: a pipe would never end.
    const std::pair<std::string, FileErrorKind> others[] = {
        {"missing.gif", FileErrorKind::FileNotFound},
        {"pipe.gif", FileErrorKind::InvalidPicture},
        {"folder.gif", FileErrorKind::IsFolder},
    };
    // Opening a FIFO for reading blocks until a writer appears, so if ReadImageSize opened
    // pipe.gif the test would hang; passing shows the file is refused by its type.
    ASSERT_EQ(mkfifo((tourFolder + "/pipe.gif").c_str(), 0600), 0);
    std::filesystem::create_directories(tourFolder + "/folder.gif");
    // A missing path, a pipe and a folder each get their own error kind, unlike the bad contents
    // above, which all give InvalidPicture.
    for (const auto& [name, kind] : others) {
        PictureSize size;
        FileError error;
        EXPECT_FALSE(ReadImageSize(tourFolder + "/" + name, size, error)) << name;
        EXPECT_EQ(error.Kind, kind) << name;
    }
}

TEST_F(ImageSizeTest, AnInvalidPictureIsReportedWithItsName) {
    const std::string path = Write("p.gif", "not a picture");
    Compiler& c = MakeInitialisedCompiler();
    host.answers = {AnswerIgnore};
    // ImageSize reports a failure in a message box instead of returning an error; the relative
    // name is resolved against the tour folder, as the full path in the prompt shows.
    const PictureSize size = ImageSize(c, "p.gif");
    EXPECT_EQ(size.Width, 0);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].prompt,
              "Sorry, the tour cannot continue compiling, because the picture file " + path +
                  " is not a valid GIF or JPEG image.");
    EXPECT_EQ(host.boxes[0].style, MbAbortRetryIgnore | MbExclamation);
    EXPECT_EQ(host.boxes[0].title, "Compiler Error");
    // The queued Ignore answer lets the run go on and is counted in IgnoredErrors.
    EXPECT_EQ(c.IgnoredErrors, 1);
    // A web address has no size and raises nothing.
    EXPECT_EQ(ImageSize(c, "http://example.org/a.gif").Width, 0);
    EXPECT_EQ(host.boxes.size(), 1u);
}

}  // namespace
}  // namespace roamlet::testing
