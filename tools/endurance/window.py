#!/usr/bin/env python3
"""Plays with the game's window as a player would, on a display of its own: makes it a pixel larger
and higher, maximises it, goes full screen and back, shrinks it, and starts again in the state that
was left. The game must stay alive, and show what a fresh start at the same size shows."""

import contextlib
import os
import shutil
import struct
import subprocess
import tempfile
import time
from pathlib import Path

from programs import command_line, require

SKIPPED = 77
SCREEN = (2560, 1440)
PATIENCE_SECONDS = 60
# A picture is looked at in horizontal bands, each of which may differ from the fresh start's by
# this much on average, of 255. The pets on the title walk about in two of them, while a stale or
# shifted band differs by far more.
BANDS = 8
MOVING_BANDS = 2
STILL_BAND_DIFFERENCE = 3
MOST_BAND_DIFFERENCE = 30


def x_tools_missing():
    tools = ("Xvfb", "xdotool", "xwd", "openbox", "wmctrl")
    return [tool for tool in tools if not shutil.which(tool)]


@contextlib.contextmanager
def display(with_window_manager):
    """A display of its own, with or without a window manager."""
    read, write = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
         "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as answer:
        name = ":" + answer.readline().strip()
    manager = None
    try:
        if with_window_manager:
            manager = subprocess.Popen(["openbox"], env=os.environ | {"DISPLAY": name},
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # A game whose window came while the manager was still starting would race it.
            for _ in range(PATIENCE_SECONDS * 4):
                if subprocess.run(["wmctrl", "-m"], env=os.environ | {"DISPLAY": name},
                                  capture_output=True, check=False).returncode == 0:
                    break
                time.sleep(0.25)
            else:
                require(False, "the window manager did not start")
        yield name
    finally:
        for process in (manager, server):
            if process:
                process.terminate()
                process.wait()


class Game:
    """The game in a real window. Leaving the `with` block ends it as the desktop does when the
    player logs out."""

    def __init__(self, programs, screen, data, size=None):
        self._screen = screen
        self._log = tempfile.TemporaryFile("w+")
        environment = os.environ | {"DISPLAY": screen, "SDL_AUDIODRIVER": "dummy",
                                    "LIBGL_ALWAYS_SOFTWARE": "1"}
        size_option = ["--size", f"{size[0]}x{size[1]}"] if size else []
        self.process = subprocess.Popen([programs / "snuggery", "--data", data, *size_option],
                                        env=environment, stdout=self._log, stderr=self._log)
        self.window = self._await_window()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        if self.alive():
            self.process.terminate()
        code = self.process.wait(timeout=PATIENCE_SECONDS)
        require(code == 0, f"the game ended with {code}: {self.log()}")

    def log(self):
        self._log.seek(0)
        return self._log.read()[-2000:]

    def alive(self):
        return self.process.poll() is None

    def require_alive(self, after):
        time.sleep(0.5)
        require(self.alive(), f"the game ended after {after}: {self.log()}")

    def x(self, *command):
        return subprocess.run(["xdotool", *command], env=os.environ | {"DISPLAY": self._screen},
                              capture_output=True, text=True, check=False).stdout

    def _await_window(self):
        for _ in range(PATIENCE_SECONDS * 4):
            # By its process, since a fresh start's window stands beside the one that is played.
            found = self.x("search", "--all", "--pid", str(self.process.pid), "--name",
                            "^Snuggery$").split()
            if found:
                return found[0]
            require(self.alive(), f"the game ended before its window opened: {self.log()}")
            time.sleep(0.25)
        require(False, f"no window opened: {self.log()}")
        return None

    def size(self):
        geometry = self.x("getwindowgeometry", self.window)
        width, height = geometry.split("Geometry:")[1].split()[0].split("x")
        return int(width), int(height)

    def resize(self, width, height):
        self.x("windowsize", self.window, str(width), str(height))
        self.require_alive(f"resizing to {width}x{height}")

    def maximise(self, wanted):
        """As the title bar's button asks the window manager."""
        change = f"{'add' if wanted else 'remove'},maximized_vert,maximized_horz"
        subprocess.run(["wmctrl", "-ir", self.window, "-b", change], check=True,
                       env=os.environ | {"DISPLAY": self._screen})
        self.require_alive("maximising" if wanted else "restoring")

    def key(self, name):
        self.x("key", "--window", self.window, name)
        self.require_alive(f"pressing {name}")

    def picture(self):
        """The window's pixels as the display shows them: width, height, and rows of (r, g, b)."""
        dump = subprocess.run(["xwd", "-silent", "-id", self.window],
                              env=os.environ | {"DISPLAY": self._screen},
                              capture_output=True, check=True).stdout
        return read_xwd(dump)


def read_xwd(dump):
    fields = struct.unpack(">25I", dump[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel = fields[7], fields[11]
    bytes_per_line, colours = fields[12], fields[19]
    require(bits_per_pixel == 32, f"a display of {bits_per_pixel} bits a pixel")
    start = header_size + colours * 12
    red, green = (2, 1) if byte_order == 0 else (1, 2)
    blue = 0 if byte_order == 0 else 3
    rows = []
    for y in range(height):
        line = dump[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        rows.append((line[red::4], line[green::4], line[blue::4]))
    return width, height, rows


def write_ppm(picture, path):
    width, height, rows = picture
    with open(path, "wb") as file:
        file.write(f"P6 {width} {height} 255\n".encode())
        for red, green, blue in rows:
            line = bytearray(width * 3)
            line[0::3], line[1::3], line[2::3] = red, green, blue
            file.write(line)


def band_differences(one, other):
    """How far each horizontal band of two pictures of one size differs, on average."""
    width, height, rows = one
    require((width, height) == other[:2], f"{width}x{height} beside {other[0]}x{other[1]}")
    step = 3
    differences = []
    for band in range(BANDS):
        total = 0
        count = 0
        for y in range(band * height // BANDS, (band + 1) * height // BANDS, step):
            for channel, theirs in zip(rows[y], other[2][y]):
                total += sum(abs(a - b) for a, b in zip(channel[::step], theirs[::step]))
                count += len(channel[::step])
        differences.append(total / max(count, 1))
    return differences


def is_like(picture, reference):
    """Alike in all but the bands where the pets have moved on."""
    differences = sorted(band_differences(picture, reference))
    return differences[-MOVING_BANDS - 1] <= STILL_BAND_DIFFERENCE and differences[-1] <= \
        MOST_BAND_DIFFERENCE


def await_picture_like(game, reference, after):
    """Frames keep coming, so a picture that is briefly between two states is looked at again."""
    differences = None
    for _ in range(40):
        picture = game.picture()
        if picture[:2] == reference[:2]:
            if is_like(picture, reference):
                return
            differences = [round(one, 1) for one in band_differences(picture, reference)]
        time.sleep(0.25)
    kept = Path(tempfile.gettempdir())
    for name, shown in (("played", picture), ("fresh", reference)):
        write_ppm(shown, kept / f"window-{name}.ppm")
    require(False, f"after {after} the window shows another picture than a fresh start "
                   f"(both are kept in {kept} as window-*.ppm): "
                   f"{picture[:2]} against {reference[:2]}, bands {differences}")


def shows_play(picture):
    """The title's green Play button crosses the middle of the lower half."""
    width, height, rows = picture
    greens = 0
    for y in range(height // 2, height):
        red, green, blue = (channel[width // 2] for channel in rows[y])
        greens += green > red + 50 and green > blue + 50
    return greens > height // 30


def fresh_picture(programs, with_window_manager, size, work, full_screen=False):
    """On a display of its own, where no other window can cover it. A window manager keeps a window
    a little smaller than the screen, so a fresh start in full screen goes there as a player
    would, by F11."""
    data = Path(tempfile.mkdtemp(dir=work))
    with display(with_window_manager) as screen, Game(programs, screen, data, size) as game:
        await_title(game)
        if full_screen:
            game.key("F11")
            for _ in range(PATIENCE_SECONDS * 4):
                if game.size() == SCREEN:
                    break
                time.sleep(0.25)
        return game.picture()


def await_title(game):
    for _ in range(PATIENCE_SECONDS * 4):
        if shows_play(game.picture()):
            return
        time.sleep(0.25)
    require(False, "the title never came")


def play(programs, screen, with_window_manager, work):
    data = Path(tempfile.mkdtemp(dir=work))
    with Game(programs, screen, data, (1280, 720)) as game:
        await_title(game)
        for width, height in ((1281, 720), (1281, 721), (2560, 1080), (1280, 720)):
            game.resize(width, height)
        if with_window_manager:
            game.maximise(True)
            game.maximise(False)
        game.key("F11")
        require(game.size() == SCREEN, f"full screen is {game.size()}")
        game.key("F11")
        game.resize(2560, 1080)
        game.resize(1280, 720)
        shrunk = game.size()
        await_picture_like(game, fresh_picture(programs, with_window_manager, shrunk, work),
                           f"the sizes {shrunk} ended at")
        game.key("F11")
    print(f"{'With' if with_window_manager else 'Without'} a window manager: the window grew, "
          "shrank and went full screen, and showed a fresh start's picture")

    with Game(programs, screen, data, (1280, 720)) as game:
        await_title(game)
        require(game.size() == SCREEN, f"the full screen that was left starts as {game.size()}")
        fresh = fresh_picture(programs, with_window_manager, (1280, 720), work, True)
        await_picture_like(game, fresh, "starting in full screen")
        game.key("F11")
        fresh = fresh_picture(programs, with_window_manager, game.size(), work)
        await_picture_like(game, fresh, "leaving the full screen that it started in")
    print("Starting again in the full screen that was left, and leaving it, works")


def main():
    options = command_line(__doc__).parse_args()
    if missing := x_tools_missing():
        print(f"Missing: {' '.join(missing)}")
        return SKIPPED
    with tempfile.TemporaryDirectory() as work:
        for with_window_manager in (False, True):
            with display(with_window_manager) as screen:
                play(options.bin, screen, with_window_manager, work)
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
