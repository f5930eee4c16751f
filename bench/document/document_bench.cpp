// Edits, undo and redo on a tour at every limit: 1,000 small edits (move a
// location, rename an item, change one scene's connection), then undo all,
// then redo all; the time of each (median and worst) and the memory the
// history holds beside the tour's own.
//
//   document_bench [EDITS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/document/document.h"
#include "app/document/item_commands.h"
#include "bench/tourfile/generate_tour.h"
#include "model/editing.h"

namespace {

using namespace roamlet;
using Clock = std::chrono::steady_clock;

// Each sample is in milliseconds; Print sorts the samples in place, so it belongs after the last
// Add, and with an even count the median is the upper middle one (of 4 samples, the third
// smallest).
struct Times {
    std::vector<double> ms;
    void Add(Clock::time_point start) {
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    void Print(const char* what) {
        std::sort(ms.begin(), ms.end());
        std::printf("%-8s %5zu   median %7.3f ms   worst %7.3f ms\n", what, ms.size(), ms[ms.size() / 2], ms.back());
    }
};

// Cycles through four kinds of edit by i % 4, on a 1-based location in range: with 1000 locations,
// i = 30 gives 1110 % 1000 + 1 = 111. It returns what the document's Edit returns, which main
// reports when false.
bool SmallEdit(TourDocument& doc, int i) {
    const int location = (i * 37) % doc.tour().LocationCount() + 1;
    switch (i % 4) {
        case 0:
            // The new coordinates stay between 0 and 99.9, since (i * 13) % 1000 is at most 999
            // before the division by 10.
            return doc.Edit("Move location", EditScope::Item(Collection::Locations, location), [&](Tour& t, ItemMoves&) {
                t.Location(location).X = static_cast<float>((i * 13) % 1000) / 10.0f;
                t.Location(location).Y = static_cast<float>((i * 7) % 1000) / 10.0f;
            });
        case 1: {
            // A location's new name, also in every connection text naming it.
            const std::string name = "Renamed " + std::to_string(i);
            // Connection texts in other locations change too, so the scope is the whole collection
            // rather than one item.
            return doc.Edit("Rename location", EditScope().AddCollection(Collection::Locations), [&](Tour& t, ItemMoves&) {
                // This must run before the name is replaced, since it looks for the old name.
                RenameConnectionTargets(t, t.Location(location).Name, name);
                t.Location(location).Name = name;
            });
        }
        case 2: {
            const int business = (i * 11) % doc.tour().BusinessCount() + 1;
            return doc.Edit("Rename business", EditScope::Item(Collection::Businesses, business),
                            [&](Tour& t, ItemMoves&) { t.Business(business).Name = "Shop " + std::to_string(i); });
        }
        default:
            return doc.Edit("Change connection", EditScope::Item(Collection::Locations, location), [&](Tour& t, ItemMoves&) {
                // Scene i % 8 has to exist, so every location needs at least eight scenes.
                TourScene& scene = t.Location(location).Scenes[static_cast<size_t>(i % 8)];
                // For i = 5, with MaxLocations above 15: 10 * (15 + 1) + 5 = 165.
                scene.SceneConnection[static_cast<size_t>(i % 4)] = 10 * ((i * 3) % MaxLocations + 1) + i % 8;
                scene.SceneConnectionName[static_cast<size_t>(i % 4)] = "Location " + std::to_string(i);
            });
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int edits = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    TourDocument doc;
    doc.Reset(bench::GenerateLimitTour());
    // Measured before any edit, so the history's share is compared against the unedited tour.
    const size_t tourBytes = TourMemoryUse(doc.tour());
    std::printf("Tour at every limit: %d locations, %d businesses, model %.1f MB\n", doc.tour().LocationCount(),
                doc.tour().BusinessCount(), static_cast<double>(tourBytes) / 1e6);

    Times edit, undo, redo;
    for (int i = 0; i < edits; ++i) {
        const auto start = Clock::now();
        if (!SmallEdit(doc, i)) std::printf("edit %d changed nothing\n", i);
        edit.Add(start);
    }
    // Read after every edit and before any undo, when the history holds all the steps.
    const size_t history = doc.HistoryMemory();
    while (doc.CanUndo()) {
        const auto start = Clock::now();
        doc.Undo();
        undo.Add(start);
    }
    while (doc.CanRedo()) {
        const auto start = Clock::now();
        doc.Redo();
        redo.Add(start);
    }
    edit.Print("edit");
    undo.Print("undo");
    redo.Print("redo");
    std::printf("history of %zu steps: %.2f MB (%.1f%% of the model; goal: below 100%%)\n", doc.StepCount(),
                static_cast<double>(history) / 1e6, 100.0 * static_cast<double>(history) / static_cast<double>(tourBytes));
    return 0;
}
