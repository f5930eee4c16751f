// A small Compiler over a small Tour in a temporary folder, for the tests
// of the compiler and its page writers.
//
//   class MyTest : public CompilerFixture {};
//   TEST_F(MyTest, Something) {
//       tour.Settings.TourName = "Harbour";
//       Compiler& c = MakeCompiler();   // after the tour is set up
//       ...
//       EXPECT_EQ(ReadOutput("index.htm"), "...");
//   }
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/platform/host.h"
#include "support/scripted_host.h"
#include "app/platform/messages.h"
#include "compiler/compiler.h"
#include "compiler/font_catalogue.h"
#include "model/tour.h"

namespace roamlet::testing {

// Knows a few typefaces by name.
class FakeFontCatalogue : public FontCatalogue {
public:
    std::map<std::string, int> families{
        {"arial", FamilySansSerif},  {"times new roman", FamilySerif}, {"courier new", FamilyMonospace},
        {"comic sans ms", FamilyCursive}, {"impact", FamilyFantasy},  {"verdana", FamilySansSerif}};
    int FamilyOf(const std::string& typeface) const override {
        std::string lower;
        for (char ch : typeface) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        auto it = families.find(lower);
        return it == families.end() ? FamilyUnknown : it->second;
    }
};

// Records what a run shows.
class RecordingMonitor : public CompileMonitor {
public:
    std::vector<std::string> log;
    std::string information;
    int maximum = 0;
    int value = 0;
    bool succeeded = false;
    int incomplete = 0;   // abandoned files of a run that went to its end
    bool ended = false;
    void LogLine(const std::string& text) override { log.push_back(text); }
    void SetProgressMaximum(int m) override { maximum = m; }
    void SetProgressValue(int v) override { value = v; }
    void SetInformation(const std::string& text) override { information = text; }
    void RunSucceeded() override { succeeded = true; }
    void RunIncomplete(int abandonedFiles) override { incomplete = abandonedFiles; }
    void RunEnded() override { ended = true; }
    bool Logged(const std::string& line) const {
        for (const auto& l : log)
            if (l == line) return true;
        return false;
    }
};

class CompilerFixture : public ::testing::Test {
protected:
    CompilerFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "roamlet-compiler-XXXXXX").string();
        root = mkdtemp(pattern.data()) ? pattern : std::string();
        outputFolder = root + "/out";
        programFolder = root + "/program";
        tourFolder = root + "/tour";
        for (const auto& f : {outputFolder, programFolder, tourFolder}) std::filesystem::create_directories(f);
        WriteBytes(programFolder + "/Roamlet.ico", "icon");
        WriteBytes(programFolder + "/Roamlet Icon.gif", GifBytes(32, 32));
        // Boxes nobody scripted answer Cancel: the file is abandoned, or
        // the run ends.
        host.defaultAnswer = AnswerCancel;
        SetPlainTour(tour);
    }
    ~CompilerFixture() override {
        compiler.reset();
        std::error_code ec;
        if (!root.empty()) std::filesystem::remove_all(root, ec);
    }

    // Known colours and fonts, so that expected texts are short and fixed:
    // colour i is i ("#0i0000", red first), the background white; every
    // font "Arial" 10 pt, centred, plain; no small print.
    static void SetPlainTour(Tour& t) {
        t = Tour{};
        t.Settings.TourName = "Harbour Tour";
        for (int i = 0; i < 9; ++i) t.Settings.Colours[static_cast<size_t>(i)] = static_cast<Colour>(i);
        t.Settings.Colours[0] = 0xFFFFFF;
        for (auto& f : t.Settings.Fonts) f = FontSpec{"Arial", 10, 0, 1};
        t.Settings.SmallPrintItems = 0;
        t.Settings.Compile.AutoLinks = 0;
    }

    // A Compiler over `tour` (replacing any earlier one), not yet initialised.
    Compiler& MakeCompiler() {
        compiler.reset();
        compiler = std::make_unique<Compiler>(tour, ui, CompilerFolders{outputFolder, programFolder, tourFolder},
                                              fonts, &monitor);
        return *compiler;
    }
    // MakeCompiler followed by a full InitialiseCompiler.
    Compiler& MakeInitialisedCompiler() {
        Compiler& c = MakeCompiler();
        InitialiseCompiler(c);
        return c;
    }

    static void WriteBytes(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string ReadOutput(const std::string& name) const { return ReadBytes(outputFolder + "/" + name); }
    bool OutputExists(const std::string& name) const { return std::filesystem::exists(outputFolder + "/" + name); }

    // A GIF header of the given size (enough for ImageSize).
    static std::string GifBytes(int width, int height) {
        std::string b = "GIF89a";
        b += static_cast<char>(width & 0xFF);
        b += static_cast<char>(width >> 8);
        b += static_cast<char>(height & 0xFF);
        b += static_cast<char>(height >> 8);
        b += std::string("\x00\x00\x00", 3);
        b += std::string(";");
        return b;
    }
    // Writes a GIF of that size into the tour folder; returns its path.
    std::string AddPicture(const std::string& name, int width, int height) {
        std::string path = tourFolder + "/" + name;
        WriteBytes(path, GifBytes(width, height));
        return path;
    }

    std::string root, outputFolder, programFolder, tourFolder;
    Tour tour;
    test::ScriptedHost host;
    Messenger ui{host};
    FakeFontCatalogue fonts;
    RecordingMonitor monitor;
    std::unique_ptr<Compiler> compiler;
};

}  // namespace roamlet::testing
