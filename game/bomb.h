// Red (timed) and blue (remote) bombs and their blasts.
#pragma once

#include <cstdint>

namespace BombState {
enum : int32_t { Done = 0, Armed = 1, Fuse = 2, Detonate = 3, Blast = 4 };
}

namespace BombKind {
enum : int32_t { Red = 0, Blue = 1 };
}

struct BlastCell {
    int32_t sprite = 96;
    int32_t x = 0;  // field pixels, multiples of 32
    int32_t y = 0;
    bool reveal = false;  // the cell was covered; its cover comes off at the end
};

// The cells of one blast: the centre and four arms of at most seven cells.
class BlastList {
public:
    static constexpr int kCapacity = 29;
    void Clear() { m_count = 0; }
    void Append(const BlastCell& cell)
    {
        if (m_count < kCapacity) m_cells[m_count++] = cell;
    }
    int size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const BlastCell& operator[](int i) const { return m_cells[i]; }
    const BlastCell* begin() const { return m_cells; }
    const BlastCell* end() const { return m_cells + m_count; }

private:
    BlastCell m_cells[kCapacity];
    int m_count = 0;
};

// Set while a blast's sound is playing; shared by all bombs.
extern bool BlastSoundOn;

class CBomb {
public:
    virtual ~CBomb() = default;

    void Update();
    virtual void UpdateArmed() {}
    void StartBlast();
    void SpreadBlast();
    void UpdateBlast();
    // Draws picture m_sprite + m_frame on the bomb's cell.
    void Draw() const;
    // Whether a cell of the running blast is near the pixel position (x, y).
    bool BlastNear(int x, int y) const;

    int32_t m_state = BombState::Armed;
    int32_t m_kind = BombKind::Red;
    int32_t m_sprite = 88;
    int32_t m_frame = 0;
    int32_t m_x = 32;
    int32_t m_y = 32;
    int32_t m_power = 1;
    bool m_detonate = false;
    int32_t m_time = 0;
    BlastList m_blast;
};

class CBombRed : public CBomb {
public:
    CBombRed(int x, int y, int power);
    void UpdateArmed() override;
};

class CBombBlue : public CBomb {
public:
    CBombBlue(int x, int y, int power);
    void UpdateArmed() override;
};
