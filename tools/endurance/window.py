#!/usr/bin/env python3
"""Plays with the game's window as a player would, on a display of its own: makes it a pixel larger
and higher, maximises it, goes full screen and back, shrinks it, and starts again in the state that
was left. The game must stay alive, and show what a fresh start at the same size shows.

Then, from a seed, it plays in the house through random sizes, places, maximises and full screens,
ends the game by a quit, a signal or another program destroying its window, and starts it again,
now and then on a smaller screen. Each start must open on the screen as the window was left, and
the saved view of the house must be the one that a fresh start saves."""

import contextlib
import os
import random
import re
import shutil
import sqlite3
import struct
import subprocess
import tempfile
import time
from pathlib import Path

from programs import command_line, require

SKIPPED = 77
SCREEN = (2560, 1440)
SMALL_SCREEN = (1024, 768)
PATIENCE_SECONDS = 60
# Enough for the house to load, and to save its view.
HOUSE_SECONDS = 5
# A picture is looked at in horizontal bands, each of which may differ from the fresh start's by
# this much on average, of 255. The pets on the title walk about in two of them, while a stale or
# shifted band differs by far more.
BANDS = 8
MOVING_BANDS = 2
STILL_BAND_DIFFERENCE = 3
MOST_BAND_DIFFERENCE = 30


# Where they are not free to be picked by the server, the displays' numbers start here.
DISPLAY_NUMBERS = {"first": None, "next": 0}


def x_tools_missing():
    tools = ("Xvfb", "xdotool", "xwd", "openbox", "wmctrl", "xwininfo", "xprop")
    return [tool for tool in tools if not shutil.which(tool)]


def add_display_base(parser):
    parser.add_argument("--display-base", type=int,
                        help="take display numbers from this one on, ten at most, rather than the "
                             "first that the server finds free")


def displays_ready(options):
    """Whether the X tools are here, and if so the display numbers are those the options ask."""
    if missing := x_tools_missing():
        print(f"Missing: {' '.join(missing)}")
        return False
    DISPLAY_NUMBERS["first"] = options.display_base
    return True


def start_server(size):
    """An X server and its display's name. It must not reset when its last client leaves, as it
    would after each look with the X tools: a game that connects meanwhile is dropped, finds no
    display and shows its start-up failure instead of its window."""
    screen = ["-screen", "0", f"{size[0]}x{size[1]}x24", "-nolisten", "tcp", "-noreset"]
    if DISPLAY_NUMBERS["first"] is None:
        read, write = os.pipe()
        server = subprocess.Popen(["Xvfb", "-displayfd", str(write), *screen], pass_fds=[write],
                                  stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as answer:
            return server, ":" + answer.readline().strip()
    for _ in range(10):
        number = DISPLAY_NUMBERS["first"] + DISPLAY_NUMBERS["next"] % 10
        DISPLAY_NUMBERS["next"] += 1
        if not Path(f"/tmp/.X{number}-lock").exists():
            server = subprocess.Popen(["Xvfb", f":{number}", *screen],
                                      stderr=subprocess.DEVNULL)
            for _ in range(PATIENCE_SECONDS * 4):
                if Path(f"/tmp/.X11-unix/X{number}").exists():
                    return server, f":{number}"
                time.sleep(0.25)
    require(False, "no display of the numbers given is free")
    return None, None


@contextlib.contextmanager
def display(with_window_manager, size=SCREEN):
    """A display of its own, with or without a window manager."""
    server, name = start_server(size)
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
        self.data = Path(data)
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
        # Often, so that a window shown before it is in its place is seen there.
        for _ in range(PATIENCE_SECONDS * 50):
            # By its process, since a fresh start's window stands beside the one that is played;
            # and once shown, since it opens when the player sees it.
            found = self.x("search", "--all", "--onlyvisible", "--pid", str(self.process.pid),
                           "--name", "^Snuggery$").split()
            if found:
                return found[0]
            require(self.alive(), f"the game ended before its window opened: {self.log()}")
            time.sleep(0.02)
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

    def move(self, x, y):
        self.x("windowmove", self.window, str(x), str(y))
        self.require_alive(f"moving to {x},{y}")

    def _ask(self, *command):
        return subprocess.run(command, env=os.environ | {"DISPLAY": self._screen},
                              capture_output=True, text=True, check=False).stdout

    def place(self):
        """Where the window's own pixels are on the screen, and their size."""
        told = self._ask("xwininfo", "-id", self.window)
        fields = ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")
        return tuple(int(re.search(rf"{field}:\s+(-?\d+)", told).group(1)) for field in fields)

    def frame(self):
        """The window manager's frame about the window: left, right, top, bottom."""
        told = self._ask("xprop", "-id", self.window, "_NET_FRAME_EXTENTS")
        sides = re.findall(r"\d+", told.partition("=")[2])
        return tuple(int(side) for side in sides) if len(sides) == 4 else (0, 0, 0, 0)

    def states(self):
        told = self._ask("xprop", "-id", self.window, "_NET_WM_STATE")
        return {name for name in ("MAXIMIZED_VERT", "MAXIMIZED_HORZ", "FULLSCREEN")
                if f"_NET_WM_STATE_{name}" in told}

    def is_maximised(self):
        return {"MAXIMIZED_VERT", "MAXIMIZED_HORZ"} <= self.states()

    def destroy(self):
        """As another program may, with no word to the game first."""
        self.x("windowclose", self.window)
        code = self.process.wait(timeout=PATIENCE_SECONDS)
        require(code == 0, f"the game ended with {code} when its window was destroyed: "
                           f"{self.log()}")

    def enter_house(self, is_first):
        """By the title's Play button the first time; a player who has played starts there."""
        if not is_first:
            time.sleep(HOUSE_SECONDS)
            self.require_alive("starting in the house")
            return
        await_title(self)
        picture = self.picture()
        greens = play_rows(picture)
        self.x("mousemove", "--window", self.window, str(picture[0] // 2),
               str((greens[0] + greens[-1]) // 2))
        self.x("click", "--window", self.window, "1")
        for _ in range(PATIENCE_SECONDS * 4):
            if not shows_play(self.picture()):
                time.sleep(HOUSE_SECONDS)
                self.require_alive("entering the house")
                return
            time.sleep(0.25)
        require(False, f"the house never came: {self.log()}")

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
    """Frames keep coming, so a picture that is briefly between two states is looked at again, for
    as long as a loaded machine takes to draw the new one."""
    differences = None
    for _ in range(PATIENCE_SECONDS * 4):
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


def is_green(red, green, blue):
    return green > red + 50 and green > blue + 50


def play_rows(picture):
    """The rows of the title's green Play button, on a line down through it beside its text: the
    interface is laid out for 16:9, and shrinks with a narrower window."""
    width, height, rows = picture
    scale = min(width, height * 16 // 9)
    column = width // 2 + scale // 20
    greens = [y for y in range(height // 2, height)
              if is_green(*(channel[column] for channel in rows[y]))]
    return greens if len(greens) > scale * 9 // 16 // 30 else []


def shows_play(picture):
    return bool(play_rows(picture))


def saved_view(save):
    """The house's view as the game saved it, or None."""
    if not save.exists():
        return None
    with contextlib.closing(sqlite3.connect(f"file:{save}?mode=ro", uri=True)) as store:
        found = store.execute("SELECT bytes FROM entries WHERE key = 'CameraPosition'").fetchone()
    # Three floats, each after its type's letter.
    return None if found is None else struct.unpack("<xfxfxf", found[0])


def fresh_picture(programs, with_window_manager, size, work, full_screen=False):
    """On a display of its own, where no other window can cover it. A window manager keeps a window
    a little smaller than the screen, so a fresh start in full screen goes there as a player
    would, by F11."""
    data = Path(tempfile.mkdtemp(dir=work))
    with display(with_window_manager) as screen, Game(programs, screen, data, size) as game:
        await_title(game)
        if full_screen:
            game.key("F11")
            if not is_full_screen_within(game, PATIENCE_SECONDS // 3):
                # Only the picture is wanted of this game; the key's own path is what play tries.
                print("A fresh start did not take its first F11; it was pressed again")
                game.key("F11")
            await_full_screen(game, True)
            # The window has its new size before the game has drawn at it.
            await_title(game)
        return game.picture()


def is_full_screen_within(game, seconds, wanted=True):
    for _ in range(seconds * 4):
        if (game.size() == SCREEN) == wanted:
            return True
        time.sleep(0.25)
    return False


def await_full_screen(game, wanted):
    """The game takes a key in its own time."""
    require(is_full_screen_within(game, PATIENCE_SECONDS, wanted),
            f"the window is {game.size()}, not {'in' if wanted else 'out of'} full screen")


def await_title(game):
    for _ in range(PATIENCE_SECONDS * 4):
        if shows_play(game.picture()):
            return
        time.sleep(0.25)
    kept = Path(tempfile.gettempdir()) / "window-title.ppm"
    write_ppm(game.picture(), kept)
    require(False, f"the title never came (the last picture is kept as {kept}): {game.log()}")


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
        await_full_screen(game, True)
        game.key("F11")
        await_full_screen(game, False)
        game.resize(2560, 1080)
        game.resize(1280, 720)
        shrunk = game.size()
        await_picture_like(game, fresh_picture(programs, with_window_manager, shrunk, work),
                           f"the sizes {shrunk} ended at")
        game.key("F11")
        await_full_screen(game, True)
    print(f"{'With' if with_window_manager else 'Without'} a window manager: the window grew, "
          "shrank and went full screen, and showed a fresh start's picture")

    with Game(programs, screen, data, (1280, 720)) as game:
        await_title(game)
        require(game.size() == SCREEN, f"the full screen that was left starts as {game.size()}")
        fresh = fresh_picture(programs, with_window_manager, (1280, 720), work, True)
        await_picture_like(game, fresh, "starting in full screen")
        game.key("F11")
        await_full_screen(game, False)
        fresh = fresh_picture(programs, with_window_manager, game.size(), work)
        await_picture_like(game, fresh, "leaving the full screen that it started in")
    print("Starting again in the full screen that was left, and leaving it, works")


class Left:
    """How the player left the window: its own place, whether it was maximised, and whether it was
    in full screen."""

    def __init__(self, place):
        self.place = place
        self.maximised = False
        self.full = False

    def __repr__(self):
        return f"place {self.place}, maximised {self.maximised}, full screen {self.full}"


def await_state(game, left, after):
    """The window manager answers in its own time."""
    for _ in range(PATIENCE_SECONDS * 4):
        # Where no window manager runs, full screen is a window as large as the screen.
        if left.full and ("FULLSCREEN" in game.states() or (
                not game.frame()[2] and game.size() in (SCREEN, SMALL_SCREEN))):
            return
        if not left.full and "FULLSCREEN" not in game.states() and \
                game.is_maximised() == left.maximised:
            return
        time.sleep(0.25)
    require(False, f"after {after} the window is not {left}: {game.states()}, {game.size()}")


def require_on_screen(game, screen_size, after):
    x, y, width, height = game.place()
    left, right, top, bottom = game.frame()
    require(x - left >= 0 and y - top >= 0 and x + width + right <= screen_size[0] and
            y + height + bottom <= screen_size[1],
            f"after {after} the window at {x},{y} {width}x{height} in a frame of "
            f"{left, right, top, bottom} is not inside the screen of {screen_size}")


def require_as_left(game, left, screen_size, after):
    """A start on a screen that the window fits keeps its place; else it is moved in."""
    await_state(game, left, after)
    if left.full:
        require(game.size() == screen_size,
                f"after {after} the full screen opened at {game.size()}")
        return
    require_on_screen(game, screen_size, after)
    if not left.maximised:
        x, y, width, height = left.place
        frame_left, frame_right, top, bottom = game.frame()
        fits = x - frame_left >= 0 and y - top >= 0 and \
            x + width + frame_right <= screen_size[0] and y + height + bottom <= screen_size[1]
        require(not fits or game.place() == left.place,
                f"after {after} the window left at {left.place} opened at {game.place()}")


def explore(programs, with_window_manager, work, seed, rounds):
    """Random steps from a seed, and a start again after each round."""
    chance = random.Random(seed)
    data = Path(tempfile.mkdtemp(dir=work))
    with display(with_window_manager) as large, \
            display(with_window_manager, SMALL_SCREEN) as small:
        screens = {large: SCREEN, small: SMALL_SCREEN}
        fresh = None
        left = None
        for round_number in range(rounds):
            # The second start is always on the smaller screen.
            screen = small if round_number == 1 or (round_number > 1 and chance.random() < 0.4) \
                else large
            screen_size = screens[screen]
            game = Game(programs, screen, data)
            after = f"round {round_number} of seed {seed} on {screen_size}"
            if left:
                require_as_left(game, left, screen_size, after)
            game.enter_house(round_number == 0)
            if fresh is None:
                fresh = saved_view(data / "save.db")
                left = Left(game.place())
            for step in range(chance.randint(2, 6)):
                kinds = ["size", "size", "move", "full"]
                if with_window_manager and not left.full:
                    kinds.append("maximise")
                kind = chance.choice(kinds)
                print(f"{after}: {kind}, from {left}", flush=True)
                if kind == "full":
                    game.key("F11")
                    left.full = not left.full
                    await_state(game, left, f"F11 in {after}")
                elif kind == "maximise":
                    left.maximised = not left.maximised
                    game.maximise(left.maximised)
                    await_state(game, left, f"a maximise in {after}")
                elif left.full or left.maximised:
                    continue
                elif kind == "size":
                    # Tall windows most of all, whose view of the house is wider than its bounds.
                    width = chance.randint(480, screen_size[0])
                    height = chance.choice([chance.randint(320, screen_size[1]), screen_size[1]])
                    game.resize(width, height)
                else:
                    game.move(chance.randint(-200, screen_size[0] - 200),
                              chance.randint(0, screen_size[1] - 200))
                if not left.full and not left.maximised:
                    left.place = game.place()
            # The last change is kept however the game ends.
            ending = chance.choice(["quit", "signal", "destroy"])
            print(f"{after}: {ending}, as {left}", flush=True)
            if ending == "destroy":
                game.destroy()
            elif ending == "quit":
                subprocess.run(["wmctrl", "-ic", game.window], check=False,
                               env=os.environ | {"DISPLAY": screen})
                if not with_window_manager:
                    game.process.terminate()
                require(game.process.wait(timeout=PATIENCE_SECONDS) == 0, game.log())
            else:
                game.process.terminate()
                require(game.process.wait(timeout=PATIENCE_SECONDS) == 0, game.log())
            view = saved_view(data / "save.db")
            require(view == fresh, f"after {after} and a {ending} the house's view was saved "
                                   f"as {view}, where a fresh start saves {fresh}")
        game = Game(programs, large, data)
        with game:
            require_as_left(game, left, SCREEN, f"the last round of seed {seed}")
    print(f"{'With' if with_window_manager else 'Without'} a window manager, {rounds} rounds of "
          f"seed {seed}: each start opened on the screen as the window was left, and the house's "
          "view was saved as a fresh start's")


def main():
    parser = command_line(__doc__)
    parser.add_argument("--seed", type=int, default=1, help="of the random rounds")
    parser.add_argument("--rounds", type=int, default=4, help="of random steps and a new start")
    add_display_base(parser)
    options = parser.parse_args()
    if not displays_ready(options):
        return SKIPPED
    with tempfile.TemporaryDirectory() as work:
        for with_window_manager in (False, True):
            explore(options.bin, with_window_manager, work, options.seed, options.rounds)
            with display(with_window_manager) as screen:
                play(options.bin, screen, with_window_manager, work)
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
