"""The page's speed in Debian's Chromium against a korval-server on the
loopback: from opening a seat's link to the board on screen, and from the
room's answer to a click to the changed controls on screen (in display
frames), and the size of the page's files. Prints figures; asserts nothing.

    python3 bench/page_speed.py build/korval-server build/web [--opens 10] [--clicks 40]
"""

import argparse
import os
import socket
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "browser"))
from pages import Page, wait_until  # noqa: E402
from play_test import create, play_here  # noqa: E402

FRAME_MS = 1000 / 60


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def folder_size(root, skip=()):
    total = 0
    for here, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if os.path.join(here, d) not in skip]
        total += sum(os.path.getsize(os.path.join(here, f)) for f in files)
    return total


def figures(name, values, unit="ms"):
    values = sorted(values)
    p95 = values[min(len(values) - 1, int(len(values) * 0.95))]
    print(f"{name}: median {statistics.median(values):.1f} {unit}, p95 {p95:.1f} {unit}, "
          f"max {values[-1]:.1f} {unit} ({len(values)} samples)")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("server")
    ap.add_argument("web")
    ap.add_argument("--opens", type=int, default=10)
    ap.add_argument("--clicks", type=int, default=40)
    args = ap.parse_args()

    music = os.path.join(args.web, "music")
    print(f"page files without music: {folder_size(args.web, {music}) / 1e6:.2f} MB; "
          f"music: {folder_size(music) / 1e6:.2f} MB")

    port = free_port()
    with tempfile.TemporaryDirectory() as data:
        server = subprocess.Popen([args.server, "--port", str(port), "--bind", "127.0.0.1", "--web", args.web,
                                  "--data", data], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        base = f"http://127.0.0.1:{port}"
        page = Page("speed")
        try:
            wait_until("the server", lambda: socket.create_connection(("127.0.0.1", port), 1).close() or True)
            links, _ = create(page, base, [("convidado", "Ana", ""), ("convidado", "Bruna", ""), ("vazio", "", "")])
            opens = []
            for _ in range(args.opens):
                page.driver.get("about:blank")
                page.driver.get(links[1])
                opens.append(wait_until("the board painted", lambda: page.js("return window.korvalPage &&"
                                                                             " window.korvalPage.firstPaint")))
            figures("link opened to board on screen", opens)

            # Each hover of a company marks it on the board: a change every time.
            frames = []
            for i in range(args.clicks):
                before = page.js("return window.korvalPage.lastPaint")
                page.hover("Form1", f"Label12({1 + i % 7})")
                page.settle()
                paint = wait_until("the change painted", lambda: (lambda p: p if p != before else None)(
                    page.js("return window.korvalPage.lastPaint")))
                frames.append((paint["painted"] - paint["arrived"]) / FRAME_MS)
            figures("answer arrived to changes on screen", frames, "frames")
        finally:
            page.close()
            server.terminate()
            server.wait(10)


if __name__ == "__main__":
    main()
