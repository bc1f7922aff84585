#!/usr/bin/env python3
"""The built game under a file-size limit of zero, and of 100 bytes that would
let part of the table through, on SDL's dummy drivers (its message boxes go
to standard error), in a fresh folder with the game's files: the first-run
"ranking.dat" can't be written, which must end as a failed write ("Save File
Error", then "LOAD FILE ERROR" and a normal exit) that leaves nothing behind,
not as the limit's signal killing the game.

    run_file_size_limit.py --game BINARY --run-dir RUN_FOLDER
"""

import argparse
import os
import resource
import shutil
import subprocess
import sys
import tempfile

EXPECTED = [
    "MESSAGE: Load File Error : ranking.dat",
    "MESSAGE: Save File Error : ranking.dat",
    "MESSAGE: LOAD FILE ERROR",
]


def file_size_limit(limit):
    def apply():
        _, hard = resource.getrlimit(resource.RLIMIT_FSIZE)
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, hard))
    return apply


def run_game(game, run_dir, limit):
    """The failures of one run at this file-size limit."""
    workdir = tempfile.mkdtemp(prefix="kabloomix-fsize-")
    try:
        for name in os.listdir(run_dir):
            if name.endswith((".png", ".mp3", ".txt")):
                shutil.copy(os.path.join(run_dir, name), workdir)
        files = set(os.listdir(workdir))
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        result = subprocess.run([os.path.abspath(game)], cwd=workdir, env=env, stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, timeout=60, preexec_fn=file_size_limit(limit))
        said = [line for line in result.stderr.splitlines() if line.startswith("MESSAGE: ")]
        left = sorted(set(os.listdir(workdir)) - files)
        failures = []
        if result.returncode != 0:
            failures.append("the game ended with status %d" % result.returncode)
        if said != EXPECTED:
            failures.append("boxes %r, expected %r (is another copy of the game running?)" % (said, EXPECTED))
        if left:
            failures.append("left behind: %s" % ", ".join(left))
        if failures:
            print("limit %d bytes, stderr:\n%s" % (limit, result.stderr))
        return ["limit %d bytes: %s" % (limit, failure) for failure in failures]
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--run-dir", required=True)
    args = parser.parse_args()

    failures = run_game(args.game, args.run_dir, 0) + run_game(args.game, args.run_dir, 100)
    for failure in failures:
        print("FAILED: " + failure)
    if failures:
        return 1
    print("the write failed as a write at both limits: three boxes, exit status 0, nothing left behind")
    return 0


if __name__ == "__main__":
    sys.exit(main())
