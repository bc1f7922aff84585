// Long headless runs of the whole game on the fake kit: the program started
// again and again, played by SoakPlayer, with every frame checked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SoakOptions {
    int64_t frames = 30000;
    uint32_t seed = 1;
    std::string mapText;  // the contents of "map_data.txt"
    // Each start of the program runs for a random number of frames in this range.
    int minRunFrames = 4000;
    int maxRunFrames = 40000;
};

struct SoakReport {
    int64_t frames = 0;
    int runs = 0;
    int stageStarts = 0;
    int stageClears = 0;
    int misses = 0;
    int timeOuts = 0;
    int gameOvers = 0;
    int rankingEntries = 0;  // game overs that reached the table
    int namesEntered = 0;    // name entries finished and written
    int generatedStages = 0;
    int highestStage = 0;    // 1-based, as the status bar shows it
    double seconds = 0;
    std::vector<std::string> violations;
};

SoakReport RunSoak(const SoakOptions& options);

// The events that did not happen at least once, comma-separated.
std::string MissingEvents(const SoakReport& report);
std::string Describe(const SoakReport& report);
