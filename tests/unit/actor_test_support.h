// A fixture for bomb and enemy tests: loaded fake sheets and sounds, a field
// closed by hard walls, and ways to read back what a step drew and played.
#pragma once

#include <vector>

#include "game/sounds.h"
#include "game/sprites.h"
#include "game/stage_grid.h"
#include "test_support.h"

class ActorTest : public GameTest {
protected:
    void SetUp() override
    {
        WriteFakeAssets(dir);
        LoadFakeSheets();
        LoadFakeSounds();
        FillGridWithWalls();
        fake.ClearRecords();
    }

    // The CharaSprites numbers of the blits recorded since the last clear.
    std::vector<int> DrawnSprites() const
    {
        std::vector<int> drawn;
        for (const BlitRecord& blit : fake.blits) {
            int number = -1;
            for (int i = 0; i < kCharaSpriteCount; ++i) {
                if (CharaSprites[i] == blit.image) number = i;
            }
            drawn.push_back(number);
        }
        return drawn;
    }

    int SoundPlays(int soundId) const
    {
        int plays = 0;
        for (const SoundRecord& r : fake.sounds) {
            if (r.op == SoundRecord::Play && r.sound == SoundList.at(soundId)) ++plays;
        }
        return plays;
    }

    // Sets the clock and clears the records, ready for one more step.
    void At(int milliseconds)
    {
        fake.SetClock(milliseconds);
        fake.ClearRecords();
    }
};
