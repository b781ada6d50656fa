#!/usr/bin/env python3
"""What the idle house costs in a real window, on each way to the screen: the game's processor
time, in hundredths of a core, over a fixed number of seconds in the house with nothing touched.

For each size it starts the game on a display of its own, enters the house by the title's Play
button, lets it settle, and measures the copying way and the swapping way (SNUGGERY_SHOWING=swap,
or =draw to draw the kept frame rather than copy it) one after the other, round after round, so
that a load on the machine falls on each alike."""

import os
import tempfile
import time

from programs import command_line, require
from window import Game, add_display_base, await_title, display, displays_ready

SKIPPED = 77
TICKS = os.sysconf("SC_CLK_TCK")
# A window of its own on a screen larger than it, and a whole screen taken by F11.
SIZES = {"720p": ((1920, 1080), (1280, 720), False),
         "4k": ((3840, 2160), None, True)}
WAYS = {"copy": None, "swap": "swap", "draw": "draw"}


def processor_seconds(pid):
    with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
        fields = stat.read().rpartition(")")[2].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def measure(programs, work, screen_size, size, full_screen, way, settle, seconds):
    environment = dict(os.environ)
    os.environ.pop("SNUGGERY_SHOWING", None)
    if WAYS[way]:
        os.environ["SNUGGERY_SHOWING"] = WAYS[way]
    data = os.path.join(work, f"{way}-{screen_size[0]}-{time.monotonic_ns()}")
    os.makedirs(data)
    try:
        with display(False, screen_size) as screen, Game(programs, screen, data, size) as game:
            await_title(game)
            if full_screen:
                game.key("F11")
                for _ in range(240):
                    if game.size() == screen_size:
                        break
                    time.sleep(0.25)
                require(game.size() == screen_size, "full screen never came")
            game.enter_house(True)
            time.sleep(settle)
            game.require_alive("settling in the house")
            start = processor_seconds(game.process.pid)
            began = time.monotonic()
            time.sleep(seconds)
            used = processor_seconds(game.process.pid) - start
            return 100 * used / (time.monotonic() - began)
    finally:
        os.environ.clear()
        os.environ.update(environment)


def main():
    parser = command_line(__doc__)
    parser.add_argument("--seconds", type=float, default=10, help="measured, each time")
    parser.add_argument("--settle", type=float, default=5,
                        help="in the house before the measuring starts")
    parser.add_argument("--rounds", type=int, default=2, help="of each way at each size")
    parser.add_argument("--sizes", default=",".join(SIZES), help=f"of {', '.join(SIZES)}")
    parser.add_argument("--ways", default="copy,swap", help=f"of {', '.join(WAYS)}")
    add_display_base(parser)
    options = parser.parse_args()
    if not displays_ready(options):
        return SKIPPED
    with tempfile.TemporaryDirectory() as work:
        report(options, work)
    return 0


def report(options, work):
    for name in options.sizes.split(","):
        screen_size, size, full_screen = SIZES[name]
        costs = {way: [] for way in options.ways.split(",")}
        for _ in range(options.rounds):
            for way, cost in costs.items():
                cost.append(measure(options.bin, work, screen_size, size, full_screen, way,
                                    options.settle, options.seconds))
        for way, cost in costs.items():
            rounded = " ".join(f"{each:.0f}" for each in cost)
            print(f"{name} {way}: {min(cost):.0f}% of a core at least ({rounded})", flush=True)
        if "copy" in costs:
            copy = min(costs["copy"])
            for way, cost in costs.items():
                if way != "copy":
                    print(f"{name}: the {way} way costs {min(cost) / max(copy, 0.1):.1f} times the "
                          f"copying way", flush=True)


if __name__ == "__main__":
    raise SystemExit(main())
