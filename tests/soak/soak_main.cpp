// The long soak: a million frames (or as many as asked) of the whole game on
// the fake kit with random play, every frame checked.
//   kabloomix-soak [--frames N] [--seed S] [--max-run FRAMES] [--map FILE]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "soak_driver.h"

int main(int argc, char** argv)
{
    SoakOptions options;
    options.frames = 1000000;
    std::string mapFile = KABLOOMIX_ASSET_DIR "/map_data.txt";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--frames")) {
            options.frames = std::atoll(argv[i + 1]);
        } else if (!std::strcmp(argv[i], "--seed")) {
            options.seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        } else if (!std::strcmp(argv[i], "--max-run")) {
            options.maxRunFrames = std::atoi(argv[i + 1]);
        } else if (!std::strcmp(argv[i], "--map")) {
            mapFile = argv[i + 1];
        } else {
            std::fprintf(stderr, "usage: %s [--frames N] [--seed S] [--max-run FRAMES] [--map FILE]\n", argv[0]);
            return 2;
        }
    }
    std::ifstream in(mapFile, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", mapFile.c_str());
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    options.mapText = text.str();

    const SoakReport report = RunSoak(options);
    std::printf("seed %u: %s\n", options.seed, Describe(report).c_str());
    for (const std::string& v : report.violations) std::printf("BROKEN %s\n", v.c_str());
    const std::string missing = MissingEvents(report);
    if (!missing.empty()) std::printf("never happened: %s\n", missing.c_str());
    return report.violations.empty() && missing.empty() ? 0 : 1;
}
