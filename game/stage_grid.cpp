#include "stage_grid.h"

int32_t StageGrid[kGridColumns][kGridRows];
MapTextBuffer MapText;
int FindStageText(int) { return 0; }
void ParseStageText(int) {}
