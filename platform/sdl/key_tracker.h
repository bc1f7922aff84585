// Which keys are held, kept from SDL's key events as they arrive. A key acts
// only while it is held: one struck and let go while nothing reads keys (the
// stage start's wait, say) must do nothing afterwards. The events are watched
// because keys pushed with SDL_PushEvent, as the tests push them, never reach
// SDL_GetKeyboardState.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>

class KeyTracker {
public:
    KeyTracker() = default;
    KeyTracker(const KeyTracker&) = delete;
    KeyTracker& operator=(const KeyTracker&) = delete;
    ~KeyTracker() { Detach(); }

    // Starts and stops watching SDL's events; both forget every key.
    void Attach();
    void Detach();

    // Held once SDL's events are pumped; they are pumped first unless that
    // was done within this millisecond. The key events must come from the
    // thread that reads.
    bool IsDown(int scanCode);
    // SDL's events have just been pumped elsewhere (the message pump).
    void Pumped();
    // How many times IsDown has pumped SDL's events.
    uint64_t Pumps() const { return m_pumps; }

private:
    static int Watch(void* self, SDL_Event* event);
    void Forget();

    std::array<bool, SDL_NUM_SCANCODES> m_held{};
    std::optional<uint64_t> m_pumpedAt;  // SDL_GetTicks64 of the last pump
    uint64_t m_pumps = 0;
    bool m_attached = false;
};
