// The pictures and sounds a generated tour refers to, written as small
// files with valid headers, and the folder of a run, for the compiler's
// benchmarks.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/tour.h"

namespace roamlet::bench {

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string Gif(int width, int height, size_t size) {
    std::string b = "GIF89a";
    for (int v : {width, height}) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>(v >> 8);
    }
    b.resize(size, '\0');
    return b;
}

inline std::string Jpeg(int width, int height, size_t size) {
    // Start of image; a frame header (length 11, precision 8, height,
    // width, one component); start of scan.
    std::string b("\xFF\xD8\xFF\xC0\x00\x0B\x08", 7);
    for (int v : {height, width}) {
        b += static_cast<char>(v >> 8);
        b += static_cast<char>(v & 0xFF);
    }
    b += std::string("\x01\x01\x11\x00\xFF\xDA", 6);
    b.resize(size, '\0');
    return b;
}

// Every file the generated tour refers to, in a tour folder and a program folder.
inline void CreateMedia(const Tour& tour, const fs::path& tourFolder, const fs::path& programFolder) {
    auto place = [&](const std::string& reference, const std::string& bytes) {
        const fs::path path = fs::path(reference).is_absolute() ? fs::path(reference) : tourFolder / reference;
        if (!fs::exists(path)) WriteFile(path, bytes);
    };
    for (const auto& level : tour.Levels) place(level.Map, Gif(800, 600, 20000));
    for (const auto& location : tour.Locations) {
        place(location.SoundName, "RIFF....WAVE");
        for (const auto& scene : location.Scenes) place(scene.ScenePhoto, Jpeg(640, 480, 4000));
    }
    for (const auto& page : tour.InfoPages) place(page.Illustration, Jpeg(400, 300, 3000));
    for (const auto& button : tour.Settings.ButtonPicture) place(button, Gif(60, 40, 600));
    WriteFile(programFolder / "Roamlet.ico", std::string(1078, '\1'));
    WriteFile(programFolder / "Roamlet Icon.gif", Gif(32, 32, 300));
}

// A new folder below base for a benchmark's files ("" when it cannot be
// made); notes a build without optimisation first.
inline fs::path NewBenchFolder(const fs::path& base, const std::string& name) {
#ifndef __OPTIMIZE__
    std::printf("note: built without optimisation; configure with -DCMAKE_BUILD_TYPE=Release\n");
#endif
    // A folder given on the command line is made when it is not there yet.
    std::error_code error;
    fs::create_directories(base, error);
    std::string pattern = (base / (name + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "%s: cannot make a folder in %s: %s\n", name.c_str(), base.c_str(), std::strerror(errno));
        return {};
    }
    return pattern;
}

}  // namespace roamlet::bench
