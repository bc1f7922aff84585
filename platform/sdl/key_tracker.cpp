#include "key_tracker.h"

#include "key_map.h"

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
    // a pump costs far more than the rest of a read; so a read may be up to a
    // millisecond behind the keyboard.
    if (m_pumpedAt != now) {
        SDL_PumpEvents();
        m_pumpedAt = now;
        ++m_pumps;
    }
    return m_held[key];
}

void KeyTracker::Pumped() { m_pumpedAt = SDL_GetTicks64(); }

int KeyTracker::Watch(void* self, SDL_Event* event)
{
    if (event->type != SDL_KEYDOWN && event->type != SDL_KEYUP) return 0;
    const int key = event->key.keysym.scancode;
    if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return 0;
    static_cast<KeyTracker*>(self)->m_held[key] = event->type == SDL_KEYDOWN;
    return 0;
}

void KeyTracker::Forget()
{
    m_held.fill(false);
    m_pumpedAt.reset();
}
