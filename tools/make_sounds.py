#!/usr/bin/env python3
"""Synthesises the game's music and effects and encodes them to MP3 with lame.

Everything is made from plain waveforms (pulse, triangle, sine, noise) shaped
by envelopes; nothing is sampled. Output: 44.1 kHz mono MP3 files in assets/.
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

RATE = 44100
BITRATE = '80'
rng = np.random.default_rng(7)


# ---------------------------------------------------------------- building blocks

def seconds(n):
    return int(round(n * RATE))


def timeline(duration):
    return np.arange(seconds(duration)) / RATE


def freq(note):
    """'A4', 'C#5', 'Bb3' -> Hz; None or 'r' is a rest."""
    names = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}
    semis = names[note[0]]
    rest = note[1:]
    while rest and rest[0] in '#b':
        semis += 1 if rest[0] == '#' else -1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + semis
    return 440.0 * 2 ** ((midi - 69) / 12)


def phase(f, t):
    """Running phase for a constant or swept frequency (array or scalar)."""
    f = np.broadcast_to(np.asarray(f, dtype=float), t.shape)
    return np.cumsum(f) / RATE


def pulse(f, t, duty=0.5):
    # A soft-edged pulse: a clipped sine-like ramp keeps the upper harmonics
    # tame, so no harsh aliasing at high notes.
    p = phase(f, t) % 1.0
    raw = np.where(p < duty, 1.0, -1.0)
    return np.tanh(3.0 * np.sin(2 * np.pi * p)) * 0.6 + raw * 0.4


def triangle(f, t):
    p = phase(f, t) % 1.0
    return 4 * np.abs(p - 0.5) - 1


def sine(f, t):
    return np.sin(2 * np.pi * phase(f, t))


def noise(n):
    return rng.uniform(-1, 1, n)


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff may sweep (array)."""
    cutoff = np.broadcast_to(np.asarray(cutoff, dtype=float), x.shape)
    a = 1 - np.exp(-2 * np.pi * cutoff / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += a[i] * (x[i] - acc)
        y[i] = acc
    return y


def envelope(n, attack=0.005, decay=0.08, sustain=0.6, release=0.05):
    """ADSR over n samples, the release inside the note."""
    env = np.full(n, sustain)
    a, d, r = seconds(attack), seconds(decay), seconds(release)
    a = min(a, n)
    env[:a] = np.linspace(0, 1, a, endpoint=False)
    d_end = min(a + d, n)
    env[a:d_end] = np.linspace(1, sustain, d_end - a, endpoint=False)
    r = min(r, n)
    if r:
        env[n - r:] *= np.linspace(1, 0, r)
    return env


def place(buf, start, sound):
    start = seconds(start) if isinstance(start, float) else start
    end = min(len(buf), start + len(sound))
    buf[start:end] += sound[:end - start]


def fade_edges(x, ms=4):
    n = seconds(ms / 1000)
    x[:n] *= np.linspace(0, 1, n)
    x[-n:] *= np.linspace(1, 0, n)
    return x


def normalise(x, peak):
    return x * (peak / np.max(np.abs(x)))


# ---------------------------------------------------------------- instruments

def lead(note, length, volume=0.30, duty=0.25, vibrato=True):
    t = timeline(length)
    f = freq(note)
    if vibrato:
        f = f * (1 + 0.004 * np.sin(2 * np.pi * 5.5 * t) * np.clip((t - 0.12) * 8, 0, 1))
    return pulse(f, t, duty) * envelope(len(t), 0.004, 0.10, 0.55, 0.03) * volume


def bass(note, length, volume=0.40):
    t = timeline(length)
    return triangle(freq(note), t) * envelope(len(t), 0.003, 0.05, 0.8, 0.02) * volume


def chord_stab(notes, length, volume=0.07):
    t = timeline(length)
    tone = sum(pulse(freq(n), t, 0.5) for n in notes)
    return lowpass(tone, 2500) * envelope(len(t), 0.003, 0.06, 0.35, 0.02) * volume


def kick(volume=0.55):
    t = timeline(0.16)
    f = 140 * np.exp(-t * 28) + 42
    return sine(f, t) * np.exp(-t * 22) * volume


def snare(volume=0.22):
    t = timeline(0.14)
    body = sine(190, t) * np.exp(-t * 35) * 0.5
    hiss = lowpass(noise(len(t)), 6000) * np.exp(-t * 26)
    return (body + hiss) * volume


def hat(volume=0.07):
    t = timeline(0.04)
    hiss = noise(len(t))
    hiss = hiss - lowpass(hiss, 5000)
    return hiss * np.exp(-t * 90) * volume


# ---------------------------------------------------------------- the stage tune

TEMPO = 132
BEAT = 60.0 / TEMPO

# Melody: (note or 'r', beats). Eight-bar phrases in A minor.
PHRASE_A = [
    ('A4', 1), ('C5', 0.5), ('E5', 0.5), ('D5', 1), ('C5', 0.5), ('B4', 0.5),
    ('C5', 1), ('A4', 0.5), ('E4', 0.5), ('A4', 2),
    ('F4', 0.5), ('A4', 0.5), ('C5', 1), ('B4', 0.5), ('A4', 0.5), ('G4', 1),
    ('E4', 1), ('G4', 1), ('B4', 1), ('r', 1),
    ('A4', 1), ('C5', 0.5), ('E5', 0.5), ('F5', 1), ('E5', 0.5), ('D5', 0.5),
    ('E5', 1), ('C5', 0.5), ('A4', 0.5), ('D5', 2),
    ('C5', 0.5), ('B4', 0.5), ('A4', 0.5), ('G4', 0.5), ('F4', 1), ('G4', 1),
    ('A4', 3), ('r', 1),
]
PHRASE_B = [
    ('F5', 0.5), ('E5', 0.5), ('D5', 0.5), ('C5', 0.5), ('D5', 1), ('A4', 1),
    ('C5', 0.5), ('B4', 0.5), ('A4', 0.5), ('G4', 0.5), ('A4', 2),
    ('G4', 0.5), ('A4', 0.5), ('B4', 0.5), ('C5', 0.5), ('D5', 1), ('G5', 1),
    ('E5', 2), ('r', 1), ('E5', 0.5), ('G#5', 0.5),
    ('A5', 1), ('G5', 0.5), ('F5', 0.5), ('E5', 1), ('D5', 0.5), ('C5', 0.5),
    ('D5', 1), ('F5', 1), ('E5', 1), ('C5', 1),
    ('B4', 0.5), ('C5', 0.5), ('D5', 0.5), ('E5', 0.5), ('B4', 1), ('G#4', 1),
    ('A4', 2), ('E4', 1), ('r', 1),
]
# One chord per bar: (bass root, chord tones).
CHORDS_A = [('A2', 'A3 C4 E4'), ('A2', 'A3 C4 E4'), ('F2', 'F3 A3 C4'), ('E2', 'E3 G#3 B3'),
            ('A2', 'A3 C4 E4'), ('D2', 'D3 F3 A3'), ('F2', 'F3 A3 C4'), ('A2', 'A3 C4 E4')]
CHORDS_B = [('D2', 'D3 F3 A3'), ('A2', 'A3 C4 E4'), ('G2', 'G3 B3 D4'), ('C3', 'C4 E4 G4'),
            ('F2', 'F3 A3 C4'), ('D2', 'D3 F3 A3'), ('E2', 'E3 G#3 B3'), ('A2', 'A3 C4 E4')]


def render_melody(buf, start, phrase, octave_up=False, volume=0.30):
    pos = start
    for note, beats in phrase:
        length = beats * BEAT
        if note != 'r':
            if octave_up:
                note = note[:-1] + str(int(note[-1]) + 1)
            place(buf, seconds(pos), lead(note, length * 0.92, volume))
        pos += length
    return pos


def render_backing(buf, start, chords, busy):
    for bar, (root, tones) in enumerate(chords):
        bar_start = start + bar * 4 * BEAT
        low = root
        high = root[:-1] + str(int(root[-1]) + 1)
        for eighth in range(8):
            note = low if eighth % 2 == 0 else high
            place(buf, seconds(bar_start + eighth * BEAT / 2), bass(note, BEAT / 2 * 0.9))
        for beat in (1, 3) if busy else (1,):
            place(buf, seconds(bar_start + beat * BEAT + BEAT / 2),
                  chord_stab(tones.split(), BEAT * 0.4))
        for beat in range(4):
            t0 = bar_start + beat * BEAT
            place(buf, seconds(t0), kick() if beat % 2 == 0 else snare())
            place(buf, seconds(t0 + BEAT / 2), hat())
            if busy:
                place(buf, seconds(t0 + BEAT / 4), hat(0.04))
                place(buf, seconds(t0 + 3 * BEAT / 4), hat(0.04))


def stage_tune():
    # A A' B A'': 32 bars at 132 BPM, about 58 s.
    bars = 32
    total = bars * 4 * BEAT
    buf = np.zeros(seconds(total))
    sections = [(PHRASE_A, CHORDS_A, False, False),
                (PHRASE_A, CHORDS_A, True, True),
                (PHRASE_B, CHORDS_B, False, True),
                (PHRASE_A, CHORDS_A, True, True)]
    for k, (phrase, chords, up, busy) in enumerate(sections):
        start = k * 8 * 4 * BEAT
        render_melody(buf, start, phrase, octave_up=up, volume=0.22 if up else 0.30)
        render_backing(buf, start, chords, busy)
    # Every note has died away before the end; short fades make the loop
    # seam silent even if a decoder pads a few samples.
    return fade_edges(normalise(buf, 0.5), ms=6)


# ---------------------------------------------------------------- jingles

def arpeggio(notes, step, hold, volume=0.35, duty=0.25):
    buf = np.zeros(seconds(step * len(notes) + hold + 0.1))
    for i, note in enumerate(notes):
        length = hold if i == len(notes) - 1 else step * 1.6
        place(buf, seconds(i * step), lead(note, length, volume, duty, vibrato=i == len(notes) - 1))
    return buf


def stage_jingle():
    # Shorter than the stage-start wait; the lead-in silence hides the
    # restart when the wait loops it.
    total = 3.45
    buf = np.zeros(seconds(total))
    start = 0.15
    notes = [('C5', 0.25), ('E5', 0.25), ('G5', 0.25), ('C6', 0.5),
             ('A5', 0.25), ('B5', 0.25), ('C6', 1.2)]
    pos = start
    for note, length in notes:
        place(buf, seconds(pos), lead(note, length * 0.95 + 0.05, 0.32, 0.25))
        place(buf, seconds(pos), lead(note[:-1] + str(int(note[-1]) - 1), length * 0.95, 0.12, 0.5, False))
        pos += length
    for k, (root, when) in enumerate([('C3', 0.0), ('G2', 0.5), ('A2', 1.0), ('F2', 1.5), ('C3', 1.75)]):
        place(buf, seconds(start + when), bass(root, 0.45 if k < 4 else 1.4))
    for when in (0.0, 0.5, 1.0, 1.5, 1.75):
        place(buf, seconds(start + when), kick(0.35))
    place(buf, seconds(start + 1.75), snare(0.2))
    return fade_edges(normalise(buf, 0.8))


def clear_fanfare():
    buf = np.zeros(seconds(2.6))
    melody = [('G4', 0.15), ('C5', 0.15), ('E5', 0.15), ('G5', 0.3), ('E5', 0.15), ('G5', 1.4)]
    pos = 0.0
    for note, length in melody:
        place(buf, seconds(pos), lead(note, length + 0.05, 0.35, 0.25))
        place(buf, seconds(pos), lead(note[:-1] + str(int(note[-1]) - 1), length, 0.12, 0.5, False))
        pos += length
    for tone in ('C4', 'E4', 'G4'):
        place(buf, seconds(0.9), lead(tone, 1.5, 0.10, 0.5, False))
    place(buf, seconds(0.0), bass('C3', 0.6))
    place(buf, seconds(0.9), bass('C3', 1.5))
    place(buf, seconds(0.9), kick(0.4))
    return fade_edges(normalise(buf, 0.85))


# ---------------------------------------------------------------- effects

def put_bomb():
    t = timeline(0.18)
    thump = sine(220 * np.exp(-t * 14) + 60, t) * np.exp(-t * 20)
    tap = lowpass(noise(len(t)), 3000) * np.exp(-t * 90) * 0.5
    return fade_edges(normalise(thump + tap, 0.9))


def blast():
    t = timeline(1.0)
    rumble = lowpass(noise(len(t)), 300 + 3500 * np.exp(-t * 5)) * np.exp(-t * 4.5)
    boom = sine(90 * np.exp(-t * 3) + 30, t) * np.exp(-t * 5) * 0.8
    crack = noise(len(t)) * np.exp(-t * 60) * 0.4
    # Soft saturation keeps the crack from setting the level: the body of
    # the blast must carry over the music.
    mix = np.tanh(2.5 * normalise(rumble * 2.2 + boom + crack, 1.0))
    # Band-limited below the encoder's cut-off so it cannot overshoot.
    return fade_edges(normalise(lowpass(mix, 7000), 0.75))


def get_item():
    buf = arpeggio(['E5', 'G#5', 'B5', 'E6'], 0.05, 0.2, volume=0.5, duty=0.5)
    return fade_edges(normalise(buf, 0.9))


def out_enemy():
    t = timeline(0.45)
    f = 900 * np.exp(-t * 5) + 120
    tone = pulse(f, t, 0.5) * np.exp(-t * 6)
    puff = lowpass(noise(len(t)), 2000) * np.exp(-t * 12) * 0.5
    return fade_edges(normalise(tone * 0.7 + puff, 0.9))


def out_girl():
    buf = np.zeros(seconds(1.9))
    notes = [('E5', 0.18), ('D#5', 0.18), ('D5', 0.18), ('C#5', 0.9)]
    pos = 0.0
    for note, length in notes:
        t = timeline(length)
        bend = np.linspace(1, 0.94 if length > 0.5 else 1, len(t))
        tone = pulse(freq(note) * bend, t, 0.5) * envelope(len(t), 0.005, 0.05, 0.7, 0.1)
        place(buf, seconds(pos), tone * 0.5)
        pos += length
    place(buf, seconds(pos - 0.9), bass('C#3', 0.9, 0.5))
    return fade_edges(normalise(buf, 0.9))


def alarm():
    buf = np.zeros(seconds(1.0))
    for k in range(6):
        t = timeline(0.12)
        f = 1320 if k % 2 == 0 else 990
        place(buf, seconds(k * 0.16), pulse(f, t, 0.5) * envelope(len(t), 0.002, 0.02, 0.8, 0.02))
    return fade_edges(normalise(buf, 0.6))


def click():
    t = timeline(0.05)
    tone = pulse(1800, t, 0.5) * np.exp(-t * 120)
    return fade_edges(normalise(tone, 0.8), ms=1)


SOUNDS = {
    'sound_play.mp3': stage_tune,
    'sound_stage.mp3': stage_jingle,
    'sound_clear.mp3': clear_fanfare,
    'sound_put_bomb.mp3': put_bomb,
    'sound_blast.mp3': blast,
    'sound_get_item.mp3': get_item,
    'sound_out_enemy.mp3': out_enemy,
    'sound_out_girl.mp3': out_girl,
    'sound_alarm.mp3': alarm,
    'sound_click.mp3': click,
}


def write_wav(path, samples):
    pcm = np.clip(samples, -1, 1)
    pcm = (pcm * 32767).astype('<i2')
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'assets')
    with tempfile.TemporaryDirectory() as tmp:
        for name, make in SOUNDS.items():
            wav = os.path.join(tmp, name.replace('.mp3', '.wav'))
            write_wav(wav, make())
            subprocess.run(['lame', '--quiet', '-m', 'm', '-b', BITRATE, '-q', '2',
                            '--resample', '44.1', '--noreplaygain', wav,
                            os.path.join(out_dir, name)], check=True)


if __name__ == '__main__':
    main()
