#!/usr/bin/env python3
"""The game for real, end to end: in an Xvfb X server, with SDL's X11 video
driver and its dummy audio driver, in a fresh working directory, driven by
real key events. Fails loudly when anything it needs is missing.

    run_e2e.py --game BINARY --run-dir RUN_FOLDER --out SCREENSHOT_DIR
"""

import argparse
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pixels  # noqa: E402

CAPTION = "KABLOOMIX VELTO"
WIDTH, HEIGHT = 1120, 704
STAGE_START_WAIT = 3.7


class Failure(Exception):
    pass


def log(text):
    print("[e2e %6.2fs] %s" % (time.monotonic() - STARTED, text), flush=True)


def wait_for(what, probe, timeout, interval=0.05):
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(interval)


def comes_true(probe, seconds, interval=0.05):
    deadline = time.monotonic() + seconds
    while not probe():
        if time.monotonic() > deadline:
            return False
        time.sleep(interval)
    return True


class XServer:
    def __init__(self):
        for tool in ("Xvfb", "xdotool", "xwininfo", "import"):
            if not shutil.which(tool):
                raise Failure("%s is not installed (scripts/install-deps.sh test installs it)" % tool)
        read_fd, write_fd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        os.close(write_fd)
        number = b""
        deadline = time.monotonic() + 10
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or self.proc.poll() is not None:
                raise Failure("Xvfb did not start: %s" % self.proc.stderr.read().decode(errors="replace")[-500:])
            chunk = os.read(read_fd, 16)
            if not chunk:
                raise Failure("Xvfb closed its display pipe")
            number += chunk
        os.close(read_fd)
        self.display = ":" + number.decode().strip()
        # The display number comes a moment before a loaded machine's server
        # takes clients; a game started then finds no X at all.
        wait_for("the X server to take clients",
                 lambda: self.run("xdotool", "getdisplaygeometry", check=False).returncode == 0, 10)

    def run(self, *args, check=True, timeout=10):
        env = dict(os.environ, DISPLAY=self.display)
        result = subprocess.run(list(args), env=env, capture_output=True, timeout=timeout)
        if check and result.returncode != 0:
            raise Failure("%s failed: %s" % (" ".join(args), result.stderr.decode(errors="replace")))
        return result

    def press(self, key, seconds):
        """Holds a key down as a person does: a key counts only while held."""
        self.run("xdotool", "keydown", key)
        time.sleep(seconds)
        self.run("xdotool", "keyup", key)

    def windows_named(self, name):
        result = self.run("xdotool", "search", "--name", "^%s$" % name, check=False)
        return result.stdout.decode().split()

    def window_by_xwininfo(self, name):
        result = self.run("xwininfo", "-name", name, check=False)
        for line in result.stdout.decode().splitlines():
            if "Window id:" in line:
                return line.split()[3]
        return None

    def screenshot(self, window):
        data = self.run("import", "-silent", "-window", window, "-depth", "8", "ppm:-", timeout=20).stdout
        return pixels.read_ppm(data)

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()


class Game:
    def __init__(self, binary, workdir, env, log_path):
        self.log = open(log_path, "wb")
        self.proc = subprocess.Popen([binary], cwd=workdir, env=env, stdout=self.log, stderr=subprocess.STDOUT,
                                     start_new_session=True)
        self.pgid = self.proc.pid

    def group_alive(self):
        try:
            os.killpg(self.pgid, 0)
            return True
        except ProcessLookupError:
            return False

    def kill(self):
        if self.group_alive():
            os.killpg(self.pgid, signal.SIGKILL)
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            pass
        self.log.close()


class Sheets:
    def __init__(self, run_dir):
        self.chara = pixels.read_png(os.path.join(run_dir, "ptn_chara.png"))
        self.font = pixels.read_png(os.path.join(run_dir, "ptn_font.png"))

    def glyph(self, char, glyph_set):
        index = ord(char) - 32
        return pixels.cell(self.font, 16 * (index % 16), 224 * glyph_set + 32 * (index // 16), 16, 32)

    def sprite(self, number):
        if number < 112:
            return pixels.cell(self.chara, 32 * (number % 8), 32 * (number // 8), 32, 32)
        if number < 117:
            return pixels.cell(self.chara, 32 * (number - 112), 448, 32, 32)
        return pixels.cell(self.chara, 16 * (number - 117), 480, 16, 16)

    def text(self, text, glyph_set):
        """A line of glyphs at native size over black."""
        expected = pixels.Expected(16 * len(text), 32)
        for i, char in enumerate(text):
            expected.draw(self.glyph(char, glyph_set), 16 * i, 0)
        return expected


def expect(score, least, what):
    log("%s: %.3f (at least %.2f)" % (what, score, least))
    if score < least:
        raise Failure("%s matches only %.1f%% (wanted %.0f%%)" % (what, 100 * score, 100 * least))


def stage_one_cells(run_dir):
    """The codes of stage 1's map characters, as {(column, row): char}."""
    with open(os.path.join(run_dir, "map_data.txt"), "rb") as f:
        text = f.read()
    start = text.index(b"Z") + 3
    cells = {}
    x = y = 0
    for byte in text[start:]:
        char = chr(byte)
        if char == "Z":
            break
        if char == "\n":
            x, y = 0, y + 1
        elif char in " +#0123@PpMBbSsRDL":
            cells[(x, y)] = char
            x += 1
    return cells


def check_title(screen, sheets):
    for i, char in enumerate("KABLOOMIX"):
        box = pixels.Expected(100, 100).draw(pixels.stretched(sheets.glyph(char, 1), 100, 100))
        expect(pixels.match(screen, 110 + 100 * i, 100, box), 0.9, "title letter %s" % char)
    for i, char in enumerate("  VELTO"):
        box = pixels.Expected(90, 90).draw(pixels.stretched(sheets.glyph(char, 1), 90, 90))
        expect(pixels.match(screen, 110 + 100 * i, 210, box), 0.9, "title letter %r" % char)
    check_cells(screen, glyph_cells(sheets, 464, 572, "PUSH [S] KEY", 0), 0.97, "prompt PUSH [S] KEY")
    figure = pixels.Expected(100, 100).draw(pixels.stretched(sheets.sprite(8), 100, 100))
    expect(pixels.match(screen, 510, 400, figure), 0.9, "title figure")
    expect(pixels.lit_share(screen, 620, 330, 16 * 21, 32), 0.05, "notice line drawn (share lit)")
    expect(1.0 - pixels.lit_share(screen, 0, 640, WIDTH, 64), 0.99, "nothing below the prompt (share black)")


def check_cells(screen, cells, least, what):
    """Each (x, y, expected) on its own, so one wrong glyph or icon fails."""
    worst = min((pixels.match(screen, x, y, expected), x, y) for x, y, expected in cells)
    expect(worst[0], least, "%s, worst cell at (%d, %d)" % (what, worst[1], worst[2]))


def glyph_cells(sheets, x, y, text, glyph_set):
    return [(x + 16 * i, y, pixels.Expected(16, 32).draw(sheets.glyph(char, glyph_set))) for i, char in enumerate(text)]


def check_status_bar(screen, sheets):
    # First run: lives 3, one red bomb, blast length 3, hi-score from the table.
    cells = glyph_cells(sheets, 16, 0, "STAGE 01", 0)
    cells += glyph_cells(sheets, 176, 0, "HI-SCORE 0003000", 0)
    cells += glyph_cells(sheets, 464, 0, "SCORE 0000000", 0)
    icons = [(688, 16, 117), (704, 16, 117)]
    icons += [(816 + 16 * k, 16, 118 if k < 1 else 120) for k in range(5)]
    icons += [(816 + 16 * k, 0, 120) for k in range(5)]
    icons += [(912 + 16 * k, 16, 121 if k < 3 else 120) for k in range(8)]
    cells += [(x, y, pixels.Expected(16, 16).draw(sheets.sprite(n))) for x, y, n in icons]
    check_cells(screen, cells, 0.97, "status bar glyphs and icons")
    # No life icon beyond the second, no detonator or invincibility icon.
    expect(1.0 - pixels.lit_share(screen, 688, 0, 32, 16), 0.99, "no detonator or invincibility icon (share black)")
    expect(1.0 - pixels.lit_share(screen, 720, 16, 48, 16), 0.99, "no third life icon (share black)")


def check_player_at(screen, sheets, x, y, sprites, under=0):
    best = 0.0
    for number in sprites:
        expected = pixels.Expected(32, 32).draw(sheets.sprite(under)).draw(sheets.sprite(number))
        best = max(best, pixels.match(screen, x, y, expected))
    return best


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--run-dir", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    args.game = os.path.abspath(args.game)
    os.makedirs(args.out, exist_ok=True)
    for name in os.listdir(args.out):
        os.remove(os.path.join(args.out, name))

    sheets = Sheets(args.run_dir)
    cells = stage_one_cells(args.run_dir)
    workdir = tempfile.mkdtemp(prefix="kabloomix-e2e-")
    runtime = tempfile.mkdtemp(prefix="kabloomix-e2e-run-")
    for name in os.listdir(args.run_dir):
        if name.endswith((".png", ".mp3", ".txt")):
            shutil.copy(os.path.join(args.run_dir, name), workdir)

    xserver = XServer()
    log("Xvfb on display %s" % xserver.display)
    # In a sanitized build, system libraries that SDL loads on X11 (D-Bus among
    # them) keep buffers to the end and are unloaded before the leak report,
    # so their stacks can't be told apart from ours. The game's own leaks are
    # checked by the headless suites, which run all of its code.
    asan = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    env = dict(os.environ, DISPLAY=xserver.display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy",
               XDG_RUNTIME_DIR=runtime, ASAN_OPTIONS=asan)
    games = []
    try:
        # On a heavily loaded machine a fresh Xvfb has now and then refused the
        # game's first connection ("x11 not available"); that says nothing
        # about the game, so such a start is tried again.
        for attempt in range(3):
            game = Game(args.game, workdir, env, os.path.join(args.out, "game.log"))
            games.append(game)
            if not comes_true(lambda: game.proc.poll() is not None, 2.0):
                break
            with open(os.path.join(args.out, "game.log"), "rb") as f:
                if b"cannot start video" not in f.read():
                    break
            log("the game found no X server on start %d; starting it again" % (attempt + 1))

        # First run: the box about ranking.dat, closed with a real key.
        box = wait_for("the message box", lambda: xserver.window_by_xwininfo("MESSAGE"), 15)
        log("message box %s" % box)
        if os.path.exists(os.path.join(workdir, "ranking.dat")):
            raise Failure("ranking.dat was written before the box was closed")
        # The box may be mapped a moment before it listens for keys: press
        # Return until it goes.
        def box_closed():
            xserver.run("xdotool", "key", "--window", box, "Return", check=False)
            return comes_true(lambda: xserver.window_by_xwininfo("MESSAGE") is None, 1.0)

        wait_for("the box to close on Return", box_closed, 10, 0)

        ranking = os.path.join(workdir, "ranking.dat")
        wait_for("ranking.dat", lambda: os.path.exists(ranking) and os.path.getsize(ranking) == 476, 5)
        record = struct.pack("<5i", 10, 3000, 65, 66, 67) + bytes(48)
        with open(ranking, "rb") as f:
            if f.read() != record * 7:
                raise Failure("ranking.dat does not hold the seven default records")
        log("ranking.dat holds the default 476 bytes")

        window = wait_for("the game window", lambda: (xserver.windows_named(CAPTION) or [None])[0], 10)
        log("game window %s" % window)
        xserver.run("xdotool", "windowfocus", "--sync", window, check=False)

        def title_shown():
            shot = xserver.screenshot(window)
            return shot if pixels.lit_share(shot, 464, 572, 192, 32) > 0.05 else None

        title = wait_for("the title screen", title_shown, 15, 0.2)
        if (title.width, title.height) != (WIDTH, HEIGHT):
            raise Failure("the window is %dx%d, not %dx%d" % (title.width, title.height, WIDTH, HEIGHT))
        pixels.write_png(os.path.join(args.out, "title.png"), title)
        check_title(title, sheets)

        # S starts stage 1 after the start-up wait; Escape struck during the
        # wait, when no key is read, must not end the game afterwards.
        pressed = time.monotonic()
        xserver.press("s", 0.15)
        xserver.press("Escape", 0.08)

        def play_shown():
            if game.proc.poll() is not None:
                raise Failure("the game ended with status %d before the play screen" % game.proc.returncode)
            shot = xserver.screenshot(window)
            return shot if pixels.match(shot, 16, 0, sheets.text("STAGE 01", 0)) > 0.9 else None

        play = wait_for("the play screen", play_shown, STAGE_START_WAIT + 10, 0.2)
        waited = time.monotonic() - pressed
        log("play screen %.2f s after S" % waited)
        if waited < STAGE_START_WAIT - 0.3:
            raise Failure("the play screen came %.2f s after S, before the start-up wait" % waited)
        pixels.write_png(os.path.join(args.out, "play.png"), play)
        check_status_bar(play, sheets)
        walls = pixels.Expected(WIDTH, 32)
        for column in range(35):
            walls.draw(sheets.sprite(1), 32 * column, 0)
        expect(pixels.match(play, 0, 32, walls), 0.97, "top wall row of stage 1")
        expect(check_player_at(play, sheets, 32, 64, [8]), 0.9, "player facing down in cell (1, 1)")

        # Hold an arrow key towards open floor: the player walks.
        if cells.get((2, 1)) == " ":
            key, facing, step = "Right", [20, 21, 22, 23], (1, 0)
        elif cells.get((1, 2)) == " ":
            key, facing, step = "Down", [8, 9, 10, 11], (0, 1)
        else:
            raise Failure("stage 1 leaves no open floor next to the start cell")
        xserver.press(key, 0.6)
        time.sleep(0.3)
        moved = xserver.screenshot(window)
        pixels.write_png(os.path.join(args.out, "moved.png"), moved)
        found = None
        for d in range(1, 160):
            x, y = 32 + step[0] * d, 64 + step[1] * d
            if pixels.match(moved, x, y, pixels.Expected(32, 32).draw(sheets.sprite(facing[0])),
                            covered_only=True) < 0.6:
                continue
            score = max(pixels.match(moved, x, y, pixels.Expected(32, 32).draw(sheets.sprite(n)), covered_only=True)
                        for n in facing)
            if score > 0.95:
                found = d
                break
        if found is None:
            raise Failure("after holding %s the player is nowhere along its way" % key)
        log("player walked %d pixels %s" % (found, key.lower()))
        expect(check_player_at(moved, sheets, 32, 64, [0], under=0), 0.97, "start cell shows bare floor again")

        # A second copy ends at once, without a window of its own.
        second = Game(args.game, workdir, env, os.path.join(args.out, "second.log"))
        games.append(second)
        started = time.monotonic()
        most = 0
        while second.proc.poll() is None and time.monotonic() - started < 5:
            most = max(most, len(xserver.windows_named(CAPTION)))
            time.sleep(0.05)
        if second.proc.poll() is None:
            raise Failure("the second copy is still running after 5 s")
        log("second copy ended after %.2f s with status %d" % (time.monotonic() - started, second.proc.returncode))
        if max(most, len(xserver.windows_named(CAPTION))) > 1:
            raise Failure("the second copy opened a window")
        if xserver.window_by_xwininfo("MESSAGE"):
            raise Failure("the second copy showed a message box")

        with open("/proc/%d/status" % game.proc.pid) as f:
            peak = [line.split()[1] for line in f if line.startswith("VmHWM:")]
        log("game's peak resident memory so far: %s KiB" % (peak[0] if peak else "?"))

        # Escape, struck as a person strikes it, ends the game cleanly.
        xserver.press("Escape", 0.08)
        try:
            status = game.proc.wait(10)
        except subprocess.TimeoutExpired:
            raise Failure("the game did not end within 10 s of Escape")
        if status != 0:
            raise Failure("the game ended with status %d" % status)
        wait_for("the game's processes to be gone", lambda: not game.group_alive(), 5)
        if xserver.windows_named(CAPTION):
            raise Failure("the game window is still there")
        log("Escape: exit status 0, no process left")
    except Exception:
        for name in ("game.log", "second.log"):
            path = os.path.join(args.out, name)
            if os.path.exists(path):
                with open(path, errors="replace") as f:
                    sys.stderr.write("--- %s ---\n%s\n" % (name, f.read()[-3000:]))
        raise
    finally:
        for g in games:
            g.kill()
        xserver.close()
        shutil.rmtree(workdir, ignore_errors=True)
        shutil.rmtree(runtime, ignore_errors=True)
    log("passed; screenshots in %s" % args.out)


STARTED = time.monotonic()
if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("E2E FAILED: %s" % failure, file=sys.stderr)
        sys.exit(1)
