// Stages 13 to 50: a random arena with hidden exit, items and enemies.
#pragma once

#include <cstdint>

// The shuffle's own generator; its state lives for the whole run.
class ShuffleGenerator {
public:
    int Next();  // 0..32767
    uint32_t state = 1;
};
extern ShuffleGenerator StageShuffle;

void GenerateRandomStage(int stage);
