#!/usr/bin/env python3
"""Kills the game at random moments. It must start again, having lost two seconds at most."""

import base64
import contextlib
import hashlib
import json
import os
import random
import signal
import socket
import sqlite3
import subprocess
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from programs import PATIENCE_SECONDS, Driver, command_line, new_player, require

MOST_LOST_SECONDS = 2
# Faster than a person plays, which leaves the disk less time than it would really have.
SPEED = 2
SETTINGS = json.loads((Path(__file__).parents[2] / "content/settings.json").read_text())


def start_window(programs, data, *arguments):
    unseen = {"SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy", "SNUGGERY_LOG": "1"}
    return subprocess.Popen(
        [programs / "snuggery", "--data", data, "--size", "320x200", *arguments],
        env=os.environ | unseen, stderr=subprocess.PIPE, text=True, errors="replace")


def lost_seconds(history, player):
    """For how long the oldest change that `player` lacks had been made, and what it was."""
    losses = [(-1, None)]
    for field, value in player.items():
        # A value that was never seen comes from the last, unwatched moment.
        seen = [index for index, (_, past) in enumerate(history) if past[field] == value]
        if seen and seen[-1] + 1 < len(history):
            losses.append((history[-1][0] - history[seen[-1] + 1][0], field))
    return max(losses, key=lambda loss: loss[0])


class Player:
    """One data folder, whose game is killed over and over."""

    def __init__(self, programs, data, seed):
        self.programs, self.data, self.random = programs, data, random.Random(seed)
        # The record at each look since the last start, with the game's time.
        self.history = []
        self.losses = []
        new_player(programs, data, coin=10**6, diamond=10**4)

    def start_and_check(self):
        game = Driver(self.programs, self.data, self.random.getrandbits(32))
        player = game.loaded_state()["player"]
        require(not game.errors(), game.errors())
        # A player who deletes their account is meant to lose everything, also when the deletion
        # falls in the last, unwatched moment before the kill.
        if self.history and has_account(self.data, self.history[-1][1]["userId"]):
            require(player["startGameTime"] == self.history[-1][1]["startGameTime"],
                    "the player is gone")
            seconds, field = lost_seconds(self.history, player)
            if field:
                self.losses.append(seconds)
            if seconds > MOST_LOST_SECONDS:
                print(f"The player's {field} is {seconds:.1f} s behind", flush=True)
        self.history = [(0, player)]
        return game

    def kill_in_play(self):
        with self.start_and_check() as game:
            now, end = 0, self.random.uniform(0, 15)
            while now < end:
                seconds = game.do("monkey 0.01")["seconds"]
                now += seconds
                state = game.do("state")
                # A player who deletes their account is meant to lose everything.
                is_deleted = state["userId"] == "0"
                self.history = [] if is_deleted else [*self.history, (now, state["player"])]
                time.sleep(seconds / SPEED)
            game.send("monkey 1")
            time.sleep(self.random.uniform(0, 0.03))
            game.process.kill()

    def kill_window(self):
        """While it starts, logs in or makes its first saves."""
        with start_window(self.programs, self.data) as game:
            for _ in range(self.random.randrange(100)):
                game.stderr.readline()
            time.sleep(self.random.uniform(0, 0.01))
            require(game.poll() is None, "the game ended by itself")
            game.kill()

    def endure(self, kills):
        for count in range(kills):
            self.kill_window() if count % 5 == 4 else self.kill_in_play()
        with self.start_and_check():
            return self.losses


def xor(data, key):
    return bytes(byte ^ key[index % len(key)] for index, byte in enumerate(data))


def has_account(data, user_id):
    """Whether the game's own backend still knows the user, read without the game's help."""
    with contextlib.closing(sqlite3.connect(data / "server.db")) as server:
        return server.execute("SELECT 1 FROM users WHERE id = ?", (user_id,)).fetchone() is not None


def screens_opened(data):
    """A count that the saved user holds, read without the game's help."""
    device = (data / "device-id").read_bytes().strip()
    identity = base64.b64encode(xor(device, SETTINGS["ApplicationSecretKey"].encode()))
    key = hashlib.md5(identity + SETTINGS["ApiVersion"].encode()).hexdigest()[:8]
    with contextlib.closing(sqlite3.connect(data / "save.db")) as save:
        saved, = save.execute("SELECT bytes FROM entries WHERE key = 'GameEngineUser'").fetchone()
    user = json.loads(xor(base64.b64decode(saved), (key + SETTINGS["EncryptKey"]).encode()))
    rows = {row["attr_type"]: row["attr_value"] for row in user["user_datas"]}
    return json.loads(rows["TarnEventCounterCache"])["eventCounter_OpenScreen"]


def end_by_signal(programs, folder, ending):
    """Ends the game between a change and the next tick, while its backend hangs."""
    data = folder / ending.name
    new_player(programs, data)
    before = screens_opened(data)
    with socket.create_server(("127.0.0.1", 0)) as deaf:
        settings = folder / "settings.json"
        settings.write_text(json.dumps({"ApiUrl": f"http://127.0.0.1:{deaf.getsockname()[1]}/api"}))
        with start_window(programs, data, "--settings", settings) as game:
            require(any("OnEvent: OpenScreen" in line for line in game.stderr), "no screen opened")
            game.send_signal(ending)
            game.communicate(timeout=PATIENCE_SECONDS)
    require(game.returncode == 0, f"{ending.name} ended the game with status {game.returncode}")
    require(screens_opened(data) > before, f"{ending.name} lost the last change")
    print(f"{ending.name}: saved, and ended with status 0")


def main():
    parser = command_line(__doc__)
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--players", type=int, default=4, help="how many play side by side")
    parser.add_argument("--seed", type=int, default=1)
    options = parser.parse_args()
    with tempfile.TemporaryDirectory() as name, ThreadPoolExecutor(options.players) as pool:
        def endure(index):
            player = Player(options.bin, Path(name, str(index)), f"{options.seed}/{index}")
            return player.endure(len(range(index, options.kills, options.players)))

        for ending in signal.SIGTERM, signal.SIGINT:
            end_by_signal(options.bin, Path(name), ending)
        losses = [loss for each in pool.map(endure, range(options.players)) for loss in each]
    oldest = max(losses, default=0)
    print(f"{options.kills} kills: {len(losses)} lost a change, the oldest {oldest:.2f} s old")
    require(oldest <= MOST_LOST_SECONDS, "too much was lost")


if __name__ == "__main__":
    main()
