#include "stage_generator.h"

ShuffleGenerator StageShuffle;
int ShuffleGenerator::Next() { return 0; }
void GenerateRandomStage(int) {}
