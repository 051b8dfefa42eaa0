#!/usr/bin/env python3
"""What a screen reader finds in the real vyrentafm window, read over the AT-SPI bus.

A returning listener's data folder; the program starts with the address of a local ICY stream
on its command line and plays it. A real accessibility client (pyatspi) then reads the
application's accessible tree: every push button, slider and list on screen has a name, and the
song title label's name follows the titles the stream sends. It listens as a screen reader does:
each new title and each change of the playback state arrives as an accessible-name change
event, with no polling. The server drops the stream once (reconnecting, then playing again) and
the listener presses Stop itself (stopped).

Usage: a11y_atspi.py --app PATH   (run inside dbus-run-session under an X server, see run_a11y.sh)
"""

import argparse
import os
import socket
import subprocess
import sys
import tempfile
import threading
import time

import pyatspi
from gi.repository import GLib

START_TIMEOUT = 60
TITLE_TIMEOUT = 60
EVENT_TIMEOUT = 60
OUTAGE_SECONDS = 5  # long enough that "Reconnecting" is still the name when the event is read
NAME_CHANGE = "object:property-change:accessible-name"
META_INTERVAL = 8000
TITLES = ["Alpha Artist - First Song", "Beta Artist - Second Song"]
NAMED_ROLES = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_SLIDER,
               pyatspi.ROLE_LIST, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TEXT,
               pyatspi.ROLE_PAGE_TAB}


class Failure(Exception):
    pass


def make_mp3(folder):
    path = os.path.join(folder, "tone.mp3")
    subprocess.run(["ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i",
                    "sine=frequency=440:duration=20", "-ar", "44100", "-b:a", "64k", path],
                   check=True)
    return open(path, "rb").read()


class IcyServer:
    """One ICY stream: the tone in a loop at about its bit rate, the title changing every
    few seconds."""

    def __init__(self, audio):
        self.audio = audio
        self.sock = socket.socket()
        self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(4)
        self.port = self.sock.getsockname()[1]
        self.stopped = False
        self.conns = []
        self.down_until = 0.0
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while not self.stopped:
            try:
                conn, _ = self.sock.accept()
            except OSError:
                return
            self.conns.append(conn)
            threading.Thread(target=self.serve, args=(conn,), daemon=True).start()

    def serve(self, conn):
        try:
            request = conn.recv(4096)
            if time.time() < self.down_until:
                return
            icy = b"icy-metadata: 1" in request.lower()
            head = ("HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\nicy-name: A11y FM\r\n" +
                    ("icy-metaint: %d\r\n" % META_INTERVAL if icy else "") + "\r\n")
            conn.sendall(head.encode())
            offset, blocks, start = 0, 0, time.time()
            while not self.stopped:
                chunk = self.audio[offset:offset + META_INTERVAL]
                if len(chunk) < META_INTERVAL:
                    offset = META_INTERVAL - len(chunk)
                    chunk += self.audio[:offset]
                else:
                    offset += META_INTERVAL
                conn.sendall(chunk)
                if icy:
                    title = TITLES[int((time.time() - start) / 6) % len(TITLES)]
                    meta = ("StreamTitle='%s';" % title).encode()
                    meta += b"\0" * (-len(meta) % 16)
                    conn.sendall(bytes([len(meta) // 16]) + meta)
                blocks += 1
                # 64 kbit/s is 8,000 bytes a second: one block a second, a little ahead.
                time.sleep(max(0.0, start + blocks * 0.9 - time.time()))
        except OSError:
            pass
        finally:
            conn.close()

    def cut(self, seconds):
        """Drops the streams being sent and turns new listeners away for `seconds`, as a
        station's server that restarts does."""
        self.down_until = time.time() + seconds
        conns, self.conns = self.conns, []
        for conn in conns:
            try:
                conn.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def stop(self):
        self.stopped = True
        self.sock.close()


def find_app(pid, deadline):
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                continue
        time.sleep(0.5)
    raise Failure("the program never appeared on the accessibility bus")


def walk(node, depth=0):
    if node is None or depth > 60:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    # Long lists expose every row; the rows are read as the list's, not one by one.
    if node.getRole() in (pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE):
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def unnamed_controls(app):
    bad = []
    for node in walk(app):
        try:
            role = node.getRole()
            if role in NAMED_ROLES and showing(node) and not (node.name or "").strip():
                parent = node.parent
                bad.append("%s (%s) in %s %r" % (node.getRoleName(),
                                                 node.description or "no description",
                                                 parent.getRoleName(), parent.name))
        except Exception:
            continue
    return bad


def label_names(app):
    names = set()
    for node in walk(app):
        try:
            if node.getRole() == pyatspi.ROLE_LABEL and showing(node):
                names.add(node.name)
        except Exception:
            continue
    return names


def wait_for_title(app, title, deadline):
    while time.time() < deadline:
        if any(title in name for name in label_names(app)):
            return
        time.sleep(0.5)
    raise Failure("no label on screen reads %r; labels: %r" % (title, sorted(label_names(app))))


class NameChanges:
    """The accessible-name changes the program sends, as (role, name) in order of arrival. The
    name is read when the event is handled, as a screen reader reads it to speak it."""

    def __init__(self, pid):
        self.pid = pid
        self.heard = []
        pyatspi.Registry.registerEventListener(self.on_event, NAME_CHANGE)

    def on_event(self, event):
        try:
            source = event.source
            if source.get_process_id() != self.pid:
                return
            self.heard.append((source.getRole(), source.name or ""))
        except Exception:
            pass

    def stop(self):
        pyatspi.Registry.deregisterEventListener(self.on_event, NAME_CHANGE)

    def wait_for(self, what, matches, deadline, since=0):
        """Dispatches events until one heard after position `since` matches; returns the
        position after it."""
        context = GLib.MainContext.default()
        while True:
            for at in range(since, len(self.heard)):
                if matches(*self.heard[at]):
                    return at + 1
            if time.time() >= deadline:
                raise Failure("no name-change event for %s; heard: %r" % (what, self.heard[-20:]))
            if not context.iteration(False):
                time.sleep(0.05)


def showing_named(app, role, name):
    for node in walk(app):
        try:
            if node.getRole() == role and showing(node) and node.name == name:
                return node
        except Exception:
            continue
    return None


def press(app, name, deadline):
    """Presses the showing push button `name` through its accessible action."""
    while time.time() < deadline:
        button = showing_named(app, pyatspi.ROLE_PUSH_BUTTON, name)
        if button is not None:
            button.queryAction().doAction(0)
            return
        time.sleep(0.5)
    raise Failure("no %r button on screen" % name)


def play_panel(app):
    """The panel whose name says that a station plays."""
    for node in walk(app):
        try:
            if showing(node) and (node.name or "").startswith("Playing "):
                return node
        except Exception:
            continue
    return None


def check_play_panel_named(app, deadline):
    panel = None
    while panel is None and time.time() < deadline:
        panel = play_panel(app)
        if panel is None:
            time.sleep(0.5)
    if panel is None:
        raise Failure("no panel on screen is named for the playing station")
    buttons = [node for node in walk(panel) if showing(node) and node.getRole() in NAMED_ROLES]
    # Stop, the heart, Spotify, YouTube, share, record and the volume at the least.
    if len(buttons) < 7:
        raise Failure("the play panel %r shows only %r" % (
            panel.name, [(node.getRoleName(), node.name) for node in buttons]))
    unnamed = [node.getRoleName() for node in buttons if not (node.name or "").strip()]
    if unnamed:
        raise Failure("controls of the play panel without a name: %s" % ", ".join(unnamed))


def check_announcements(app, server, changes, deadline):
    """Each title and each playback state is heard as a name change, as it happens."""
    def is_title(song):
        return lambda role, name: role == pyatspi.ROLE_LABEL and song in name
    songs = [title.split(" - ")[1] for title in TITLES]
    at = changes.wait_for("the title %r" % songs[0], is_title(songs[0]), deadline)
    changes.wait_for("the title %r after %r" % (songs[1], songs[0]), is_title(songs[1]),
                     deadline, at)
    check_play_panel_named(app, deadline)
    at = len(changes.heard)
    server.cut(OUTAGE_SECONDS)
    at = changes.wait_for("reconnecting", lambda role, name: name.startswith("Reconnecting"),
                          deadline, at)
    at = changes.wait_for("playing again", lambda role, name: name.startswith("Playing "),
                          deadline, at)
    press(app, "Stop", deadline)
    changes.wait_for("the stopped state", lambda role, name: name == "Stopped", deadline, at)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="vyrenta-a11y.")
    config = os.path.join(work, "data", "VyrentaFM", "LocalFiles")
    os.makedirs(config)
    with open(os.path.join(config, "app.ini"), "w") as ini:
        ini.write("[User]\nInitialStart=0\nWizardShown=1\n")
    server = IcyServer(make_mp3(work))
    env = dict(os.environ, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               VYRENTA_AUDIO_OUTPUT="null", ASAN_OPTIONS="detect_leaks=0",
               VYRENTA_RADIO_SERVER="127.0.0.1:9", HOME=os.path.join(work, "home"))
    os.makedirs(env["HOME"])
    out = open(os.path.join(work, "app.out"), "w+")
    app_proc = subprocess.Popen(
        [args.app, "--data-dir", os.path.join(work, "data"),
         "http://127.0.0.1:%d/stream" % server.port],
        stdout=out, stderr=subprocess.STDOUT, env=env)
    try:
        app = find_app(app_proc.pid, time.time() + START_TIMEOUT)
        changes = NameChanges(app_proc.pid)
        deadline = time.time() + TITLE_TIMEOUT
        wait_for_title(app, TITLES[0].split(" - ")[1], deadline)
        wait_for_title(app, TITLES[1].split(" - ")[1], deadline)
        bad = unnamed_controls(app)
        if bad:
            raise Failure("controls without a name: %s" % ", ".join(bad))
        check_announcements(app, server, changes, time.time() + EVENT_TIMEOUT)
        changes.stop()
        print("a11y: the title label followed both titles; every control on screen is named;"
              " titles and playback states were announced as name changes")
        return 0
    except Failure as failure:
        out.seek(0)
        print("a11y: FAILED: %s\n--- program output ---\n%s" % (failure, out.read()[-4000:]),
              file=sys.stderr)
        return 1
    finally:
        app_proc.terminate()
        try:
            app_proc.wait(20)
        except subprocess.TimeoutExpired:
            app_proc.kill()
            app_proc.wait()
        server.stop()


if __name__ == "__main__":
    sys.exit(main())
