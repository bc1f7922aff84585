#include "key_tracker.h"

#include "key_map.h"

namespace {
// A tap is still reported when its key is polled within this time after the
// release; a few frames, so a key that no screen polls (R during play, say)
// does not act out of the blue on a later screen.
constexpr uint64_t kTapMemoryMs = 100;
}  // namespace

void KeyTracker::Attach()
{
    if (m_attached) return;
    Forget();
    SDL_AddEventWatch(&KeyTracker::Watch, this);
    m_attached = true;
}

void KeyTracker::Detach()
{
    if (!m_attached) return;
    SDL_DelEventWatch(&KeyTracker::Watch, this);
    Forget();
    m_attached = false;
}

bool KeyTracker::IsDown(int scanCode)
{
    const SDL_Scancode key = SdlScancodeFor(scanCode);
    if (!m_attached || key == SDL_SCANCODE_UNKNOWN) return false;
    const uint64_t now = SDL_GetTicks64();
    // The field asks for a key once per cell, hundreds of times a frame, and
    // a pump costs far more than the rest of a read; so "now" may be up to a
    // millisecond old. A tap is not lost meanwhile: it waits for the pump.
    if (m_pumpedAt != now) {
        SDL_PumpEvents();
        m_pumpedAt = now;
        ++m_pumps;
    }
    const bool tapped = m_pressedSincePoll[key] && now <= m_releasedAt[key] + kTapMemoryMs;
    m_pressedSincePoll[key] = false;
    return m_held[key] || tapped;
}

void KeyTracker::Pumped() { m_pumpedAt = SDL_GetTicks64(); }

int KeyTracker::Watch(void* self, SDL_Event* event)
{
    if (event->type != SDL_KEYDOWN && event->type != SDL_KEYUP) return 0;
    const int key = event->key.keysym.scancode;
    if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return 0;
    KeyTracker& tracker = *static_cast<KeyTracker*>(self);
    if (event->type == SDL_KEYDOWN) {
        tracker.m_held[key] = true;
        if (!event->key.repeat) tracker.m_pressedSincePoll[key] = true;
    } else {
        tracker.m_held[key] = false;
        tracker.m_releasedAt[key] = SDL_GetTicks64();
    }
    return 0;
}

void KeyTracker::Forget()
{
    m_held.fill(false);
    m_pressedSincePoll.fill(false);
    m_releasedAt.fill(0);
    m_pumpedAt.reset();
}
