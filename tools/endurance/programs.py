"""The game's programs as processes, for the endurance scripts."""

import argparse
import json
import subprocess
import tempfile
from pathlib import Path

PATIENCE_SECONDS = 300


class Ended(Exception):
    """The program ended in the middle of a command."""


def require(holds, problem):
    if not holds:
        raise SystemExit(f"FAILED: {problem}")


def command_line(description):
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--bin", type=Path, default=Path(__file__).parents[2] / "build/bin",
                        help="the folder of the built programs")
    return parser


class Driver:
    """One run of snuggery-drive. Leaving its `with` block quits the game in the ordinary way."""

    def __init__(self, programs, data, seed=1):
        self._log = tempfile.TemporaryFile("w+")
        self.process = subprocess.Popen(
            [programs / "snuggery-drive", "--data", data, "--seed", str(seed)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self._log, text=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.process.communicate(timeout=PATIENCE_SECONDS)

    def send(self, command):
        try:
            self.process.stdin.write(command + "\n")
            self.process.stdin.flush()
        except BrokenPipeError:
            raise Ended(self.errors()) from None

    def do(self, *commands):
        """Gives the last command's answer."""
        for command in commands:
            self.send(command)
            line = self.process.stdout.readline()
            if not line:
                raise Ended(self.errors())
            answer = json.loads(line)
            require(answer["ok"], answer)
        return answer

    def errors(self):
        self._log.seek(0)
        return self._log.read()

    def loaded_state(self):
        """The state as it comes from the disk, before a login can change it: the player is read
        a few frames into the start, after the game's tables, and has an id from then on."""
        for _ in range(600):
            state = self.do("wait 0.01", "state")
            if state["player"]["userId"]:
                return state
        require(False, "the saved player was not loaded")

    def set_player(self, **fields):
        with tempfile.NamedTemporaryFile("w") as file:
            json.dump(self.do("state")["player"] | fields, file)
            file.flush()
            self.do(f"player {file.name}")


def new_player(programs, data, **fields):
    """Leaves the saves of a player who has logged in, and whose backend has their record."""
    with Driver(programs, data) as game:
        game.do("until OnQuickLogin", "tap OnQuickLogin", "wait 10")
        game.set_player(**fields)
        game.do("wait 10")
