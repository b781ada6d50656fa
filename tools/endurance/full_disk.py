#!/usr/bin/env python3
"""Plays on a disk that is full. The game must say so, and destroy nothing."""

import contextlib
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from programs import Driver, Ended, command_line, new_player, require

SKIPPED = 77
# The disk is a small one in memory, which only these processes see.
OWN_MOUNTS = ["unshare", "--user", "--map-root-user", "--mount"]


@contextlib.contextmanager
def filled(disk):
    with contextlib.suppress(OSError), open(disk / "ballast", "wb", buffering=0) as ballast:
        while ballast.write(bytes(4096)):
            pass
    yield
    (disk / "ballast").unlink()


def await_warning(game):
    """The disk is written by a thread of its own, so this takes real time."""
    for _ in range(200):
        objects = game.do("wait 0.5", "tree")["objects"]
        if any("cannot save" in one.get("text", "") for one in objects):
            return
        time.sleep(0.05)
    require(False, "the player was not told")


def start_on_full_disk(programs, disk, data):
    with filled(disk), Driver(programs, data) as game:
        with contextlib.suppress(Ended):
            game.do("wait 1")
    errors = game.errors()
    require("No space left" in errors or "disk is full" in errors, f"it said: {errors}")
    print(f"Starting on a full disk: {errors.strip()}")


def endure(programs, disk):
    data = disk / "data"

    def saved_coins():
        with Driver(programs, data) as game:
            coins = game.loaded_state()["player"]["coin"]
        require(not game.errors(), game.errors())
        return coins

    start_on_full_disk(programs, disk, data)
    new_player(programs, data, coin=1000)
    start_on_full_disk(programs, disk, data)
    require(saved_coins() == 1000, "starting on a full disk changed the saves")

    with Driver(programs, data) as game:
        game.do("wait 5")
        with filled(disk):
            game.set_player(coin=2000)
            await_warning(game)
    require(saved_coins() == 2000, "what was played on a full disk was not saved once there was room")

    with contextlib.ExitStack() as stays_full, Driver(programs, data) as game:
        game.do("wait 5")
        stays_full.enter_context(filled(disk))
        game.set_player(coin=3000)
        await_warning(game)
    require(saved_coins() in (2000, 3000), "quitting on a full disk damaged the saves")
    print("Playing on a full disk: the player was told, and nothing was destroyed")


def main():
    parser = command_line(__doc__)
    parser.add_argument("--disk", type=Path, help="where to mount; for the script's own use")
    options = parser.parse_args()
    if options.disk:
        if subprocess.call(["mount", "-t", "tmpfs", "-o", "size=24m", "tmpfs", options.disk]) != 0:
            return SKIPPED
        return endure(options.bin, options.disk)
    if subprocess.call([*OWN_MOUNTS, "true"]) != 0:
        print("This system does not let a user mount a disk of their own")
        return SKIPPED
    with tempfile.TemporaryDirectory() as disk:
        return subprocess.call([*OWN_MOUNTS, sys.executable, *sys.argv, "--disk", disk])


if __name__ == "__main__":
    sys.exit(main())
