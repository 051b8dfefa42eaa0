#!/usr/bin/env python3
"""End to end: the real vyrentafm binary against the demo peers (scripts/demo.sh --headless).

A new data folder walks through the welcome screen and the genre wizard to a library of
starter categories with pictures; a station opened by address on the command line plays, its titles arrive and are cleaned, the
song history lands in User.sdb with years, a second start hands a playlist file to the running
player, SIGTERM closes the app with exit code 0, and a restart keeps the library.

Usage: e2e_demo.py --app PATH --fake-services PATH --source-dir DIR
Runs under an X server (xvfb-run) when DISPLAY is set, else on the offscreen platform (then the
station-name dialog cannot be answered and the named-station checks are left out).
"""

import argparse
import glob
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

START_TIMEOUT = 60
TITLE_TIMEOUT = 60


class Failure(Exception):
    pass


class Run:
    def __init__(self, args):
        self.args = args
        self.log_mark = set()
        self.work = tempfile.mkdtemp(prefix="vyrenta-e2e.")
        os.chmod(self.work, 0o711)  # icecast2 runs as nobody and must reach its logs
        self.demo = None
        self.app = None
        self.env = {}
        self.data = None

    # --- peers -----------------------------------------------------------------------------
    def start_peers(self):
        env = dict(os.environ)
        env.update(VYRENTA_FAKE_SERVICES=self.args.fake_services,
                   VYRENTA_DEMO_DIR=os.path.join(self.work, "demo"),
                   VYRENTA_DEMO_TITLE_SECS="4")
        self.demo_out = open(os.path.join(self.work, "demo.out"), "w+")
        self.demo = subprocess.Popen(
            ["bash", os.path.join(self.args.source_dir, "scripts", "demo.sh"), "--headless"],
            stdout=self.demo_out, stderr=subprocess.STDOUT, env=env, start_new_session=True)
        deadline = time.time() + 120
        while time.time() < deadline:
            text = open(self.demo_out.name).read()
            if "demo: ready" in text:
                for line in text.splitlines():
                    if line.startswith("VYRENTA_") and "=" in line:
                        key, value = line.split("=", 1)
                        self.env[key] = value
                self.data = self.env["VYRENTA_DEMO_DATA"]
                return
            if self.demo.poll() is not None:
                raise Failure("scripts/demo.sh --headless ended early:\n" + text)
            time.sleep(0.2)
        raise Failure("scripts/demo.sh --headless was not ready after 120 s:\n" +
                      open(self.demo_out.name).read())

    def stop_peers(self):
        if self.demo and self.demo.poll() is None:
            os.killpg(self.demo.pid, signal.SIGTERM)
            try:
                self.demo.wait(15)
            except subprocess.TimeoutExpired:
                os.killpg(self.demo.pid, signal.SIGKILL)
                self.demo.wait()

    # --- the app ---------------------------------------------------------------------------
    def app_env(self):
        env = dict(os.environ)
        env.update(VYRENTA_CA_FILE=self.env["VYRENTA_CA_FILE"], VYRENTA_AUDIO_OUTPUT="null",
                   VYRENTA_LOG_FILE="1", ASAN_OPTIONS="detect_leaks=0",
                   HOME=os.path.join(self.work, "home"))
        os.makedirs(env["HOME"], exist_ok=True)
        if not env.get("DISPLAY"):
            env["QT_QPA_PLATFORM"] = "offscreen"
        return env

    def start_app(self, *extra):
        self.log_mark = set(self.log_files())
        out = open(os.path.join(self.work, "app-%d.out" % time.time_ns()), "w+")
        self.app_out = out
        self.app = subprocess.Popen([self.args.app, "--data-dir", self.data, *extra],
                                    stdout=out, stderr=subprocess.STDOUT, env=self.app_env())

    def second_start(self, *extra):
        return subprocess.run([self.args.app, "--data-dir", self.data, *extra],
                              env=self.app_env(), capture_output=True, text=True, timeout=30)

    def stop_app(self):
        """SIGTERM, as a desktop session ends a program; the app must close and exit with 0."""
        self.app.send_signal(signal.SIGTERM)
        try:
            code = self.app.wait(30)
        except subprocess.TimeoutExpired:
            self.app.kill()
            self.app.wait()
            raise Failure("the app did not end within 30 s of SIGTERM")
        if code != 0:
            raise Failure("the app ended with exit code %d after SIGTERM" % code)

    def log_files(self):
        return sorted(glob.glob(os.path.join(self.data, "**", "*.log"), recursive=True),
                      key=os.path.getmtime)

    def log_text(self):
        """The log file of the current run."""
        fresh = [f for f in self.log_files() if f not in self.log_mark]
        return open(fresh[-1], encoding="utf-8", errors="replace").read() if fresh else ""

    def wait_log(self, text, timeout, what, count=1):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.log_text().count(text) >= count:
                return
            if self.app.poll() is not None:
                raise Failure("the app ended (exit code %d) while waiting for %s"
                              % (self.app.returncode, what))
            time.sleep(0.25)
        raise Failure("no log line %r after %d s (%s)" % (text, timeout, what))

    def tail(self, lines=40):
        log = self.log_text().splitlines()[-lines:]
        out = open(self.app_out.name).read().splitlines()[-15:] if self.app else []
        return "\n".join(["--- app log (last %d lines) ---" % lines] + log +
                         ["--- app stdout/stderr ---"] + out)

    # --- pointer and keys on the main window (X only) ------------------------------------------
    # The window is 420 x 720 at its own position; points are relative to it.
    SEARCH_EDIT = (159, 88)
    FIRST_RESULT = (190, 225)
    ADD_TO_CATEGORY = (343, 179)
    SEARCH_BUTTON = (390, 694)
    COUNTRIES_TAB = (117, 94)
    LANGUAGES_TAB = (202, 94)
    FIRST_GENRE = (100, 178)
    FIRST_LIST_BUTTON = (70, 204)  # below the "by stations" switch
    PROCEED = (210, 640)  # "Proceed to explore!" on the welcome screen
    GENRE_DEMO = (62, 107)  # the wizard's genre buttons, four to a row
    GENRE_JAZZ = (160, 107)
    GENRE_POP = (62, 147)
    WIZARD_START = (380, 690)

    def main_window(self):
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                str(self.app.pid)], capture_output=True, text=True, timeout=20)
        for wid in found.stdout.split():
            geometry = subprocess.run(["xdotool", "getwindowgeometry", wid],
                                      capture_output=True, text=True, timeout=10).stdout
            if "420x720" in geometry:
                return wid
        raise Failure("the main window was not found among %r" % found.stdout.split())

    def click(self, wid, point, double=False):
        clicks = ["--repeat", "2"] if double else []
        subprocess.run(["xdotool", "mousemove", "--window", wid, str(point[0]), str(point[1]),
                        "click", *clicks, "1"], timeout=10)

    def keys(self, *keys):
        subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], timeout=10)

    def type_text(self, text):
        subprocess.run(["xdotool", "type", "--delay", "30", text], timeout=20)

    def click_for_page(self, wid, point, log_line, what):
        """Clicks, then waits for the log line of the click and a further listed page."""
        pages = self.log_text().count(" added, list now")
        clicks = self.log_text().count(log_line)
        self.click(wid, point)
        self.wait_log(log_line, 15, what, count=clicks + 1)
        self.wait_log(" added, list now", 30, "the stations of " + what, count=pages + 1)

    # --- the station-name dialog -------------------------------------------------------------
    def answer_name_dialog(self, name):
        """Types a name into the "Add Station" prompt (Escape for Cancel). X only."""
        if not os.environ.get("DISPLAY") or not shutil.which("xdotool"):
            return False
        # Polled rather than --sync: a loaded machine may take its time to map the prompt, and
        # a missing prompt must end as a failure with the log, not as a stuck search.
        ids = []
        deadline = time.time() + 60
        while not ids and time.time() < deadline:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                    "^Add Station$"], capture_output=True, text=True, timeout=20)
            ids = found.stdout.split()
            if not ids:
                time.sleep(0.3)
        if not ids:
            raise Failure("the station-name prompt did not appear")
        wid = ids[-1]
        subprocess.run(["xdotool", "windowfocus", "--sync", wid], timeout=10)
        if name is None:
            subprocess.run(["xdotool", "key", "--clearmodifiers", "Escape"], timeout=10)
        else:
            subprocess.run(["xdotool", "type", "--delay", "20", name], timeout=20)
            subprocess.run(["xdotool", "key", "--clearmodifiers", "Return"], timeout=10)
        return True

    def close_message_box(self, what):
        """Waits for a message box over the main window, presses its default button and waits
        until it is gone, so that the next click reaches the window."""
        def boxes():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                    str(self.app.pid), "--name", "^Vyrenta FM$"],
                                   capture_output=True, text=True, timeout=20)
            return [wid for wid in found.stdout.split()
                    if "420x720" not in subprocess.run(["xdotool", "getwindowgeometry", wid],
                                                       capture_output=True, text=True,
                                                       timeout=10).stdout]
        deadline = time.time() + 15
        shown = []
        while time.time() < deadline and not shown:
            shown = boxes()
            if not shown:
                time.sleep(0.3)
        if not shown:
            raise Failure("%s did not show" % what)
        while time.time() < deadline and shown:
            subprocess.run(["xdotool", "windowfocus", "--sync", shown[-1]], timeout=10)
            subprocess.run(["xdotool", "key", "--clearmodifiers", "Return"], timeout=10)
            time.sleep(0.5)
            shown = boxes()
        if shown:
            raise Failure("%s did not close" % what)

    # --- the database --------------------------------------------------------------------------
    def query(self, sql):
        """Read through the sqlite3 command-line tool, as a listener would look at the file."""
        db = os.path.join(self.data, "User.sdb")
        if not os.path.exists(db):
            found = glob.glob(os.path.join(self.data, "**", "User.sdb"), recursive=True)
            if not found:
                raise Failure("no User.sdb in " + self.data)
            db = found[0]
        # The app may be writing at this moment (the wizard stores while we look); wait for its
        # lock as any second reader of the file would, instead of failing on the first refusal.
        out = subprocess.run(["sqlite3", "-readonly", "-cmd", ".timeout 10000", "-separator", "\t",
                              db, sql],
                             capture_output=True, text=True, timeout=20)
        if out.returncode != 0:
            raise Failure("sqlite3 failed on %s: %s" % (sql, out.stderr))
        return [line.split("\t") for line in out.stdout.splitlines()]


def check(condition, message):
    if not condition:
        raise Failure(message)


def first_run(run):
    """A new data folder: welcome, three genres picked, a library of starter categories whose
    demo stations show their pictures. Leaves the app closed with the library stored."""
    run.start_app()
    run.wait_log("InitialStart", START_TIMEOUT, "the first start")
    wid = run.main_window()
    time.sleep(2)
    run.click(wid, Run.PROCEED)
    run.wait_log("BtnProceedClick", 15, "the welcome screen's button")
    time.sleep(1)
    for genre in (Run.GENRE_DEMO, Run.GENRE_JAZZ, Run.GENRE_POP):
        run.click(wid, genre)
        time.sleep(0.3)
    run.click(wid, Run.WIZARD_START)
    # The store, not the log, tells when the categories are there: a burst of log lines may
    # pass the log's per-second limit.
    run.wait_log("BtnStartClick", 15, "the wizard's start button")
    deadline = time.time() + 120
    cats = []
    while time.time() < deadline and len(cats) < 3:
        cats = [r[0] for r in run.query("select CATNAME from CATEGORIES order by LIST_POS")]
        time.sleep(0.5)
    check(cats == ["Demo", "Jazz", "Pop"], "the starter categories are %r" % cats)
    demo = run.query("select s.STATIONNAME, s.UUID from STATIONS s join CATEGORIES c "
                     "on s.ID_CATEGORY = c.ID_CAT where c.CATNAME = 'Demo' order by s.LIST_POS")
    check(sorted(r[0] for r in demo) == ["Vyrenta Demo Classic", "Vyrenta Demo Jazz",
                                         "Vyrenta Demo Lounge", "Vyrenta Demo Playlist"],
          "the Demo category holds %r" % demo)
    for cat in cats:
        count = run.query("select count(*) from STATIONS s join CATEGORIES c on "
                          "s.ID_CATEGORY = c.ID_CAT where c.CATNAME = '%s'" % cat)[0][0]
        check(int(count) > 0, "the starter category %s is empty" % cat)
    # The Demo category is shown first; its stations' pictures come from the picture peer.
    cache = glob.glob(os.path.join(run.data, "**", "ImgCache"), recursive=True)
    check(cache, "no picture cache folder under " + run.data)
    deadline = time.time() + 60
    missing = demo
    while time.time() < deadline and missing:
        missing = [r for r in demo if not glob.glob(os.path.join(cache[0], r[1] + ".*"))]
        time.sleep(0.5)
    check(not missing, "no cached picture for %r" % missing)
    run.stop_app()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--fake-services", required=True)
    parser.add_argument("--source-dir", required=True)
    args = parser.parse_args()
    for tool in ("icecast2", "ffmpeg", "sqlite3", "curl"):
        if not shutil.which(tool):
            print("e2e: %s is missing: run scripts/install-deps.sh" % tool)
            return 1

    run = Run(args)
    step = "start the demo peers"
    try:
        run.start_peers()
        ice = run.env["VYRENTA_DEMO_ICECAST"]
        if os.environ.get("DISPLAY") and shutil.which("xdotool"):
            step = "walk a new installation through the welcome screen and the wizard"
            first_run(run)
        else:
            print("e2e: no X display or xdotool: the first run is skipped")
            # Straight to the radio screen: the welcome screen and the wizard have been seen.
            with open(os.path.join(run.env["VYRENTA_DEMO_CONFIG"], "app.ini"), "w") as ini:
                ini.write("[User]\nInitialStart=0\nWizardShown=1\n")

        step = "start the app with a stream address"
        run.start_app(ice + "mp3")
        run.wait_log("All systems ready", START_TIMEOUT, "the start sequence")

        step = "play the station opened by address"
        run.wait_log("FCurStation = New Station", 20, "the command-line address to start")
        run.wait_log("Radio started", 30, "the stream to play")
        run.wait_log("Broadcast SongTitle", TITLE_TIMEOUT, "a title from the stream")
        named = run.answer_name_dialog("E2E Jazz")

        step = "titles arrive and are cleaned"
        deadline = time.time() + TITLE_TIMEOUT
        rows = []
        while time.time() < deadline:
            rows = run.query("select SONGTITLE, SONGYEAR, STATIONNAME from RADIO_HISTORY")
            if len(rows) >= 2:
                break
            time.sleep(1)
        check(len(rows) >= 2, "fewer than two songs in RADIO_HISTORY after %d s: %r"
              % (TITLE_TIMEOUT, rows))
        titles = [r[0] for r in rows]
        check(all(len(r) > 1 and r[1].isdigit() and len(r[1]) == 4 for r in rows),
              "history rows without a four-digit year: %r" % rows)
        check(not any("Ã" in t or "\ufffd" in t for t in titles),
              "a title was decoded wrongly (Latin-1 bytes read as UTF-8): %r" % titles)
        check(not any("listening to" in t for t in titles),
              "the station's announcement was stored as a song: %r" % titles)
        amp = [t for t in titles if "&" in t]
        check(all("&&" in t for t in amp),
              "a title with '&' is not stored in display form ('&&'): %r" % amp)

        run.wait_log("Songtitle ignored : You are listening to Vyrenta Demo Radio",
                     TITLE_TIMEOUT, "the announcement recognised as no song")

        step = "a second start hands a playlist file to the running player"
        pls = os.path.join(run.env["VYRENTA_DEMO_FILES"], "demo.pls")
        second = run.second_start(pls)
        check(second.returncode == 0, "the second start ended with %d: %s%s"
              % (second.returncode, second.stdout, second.stderr))
        run.wait_log("Second instance: open file://", 15, "the hand-over")
        run.wait_log("Playlist with 1 entries: file://", 30, "the playlist file to open")
        run.wait_log("Radio started", 30, "the playlist's stream to play", count=2)
        if named:
            run.answer_name_dialog(None)  # Cancel: the station stays, unnamed

        searched = bool(os.environ.get("DISPLAY")) and bool(shutil.which("xdotool"))
        if searched:
            step = "search the directory for the demo stations"
            wid = run.main_window()
            run.click(wid, Run.SEARCH_EDIT)
            run.type_text("Vyrenta Demo")
            run.keys("Return")
            run.wait_log("Listed: ", 30, "the search results")
            listed = [line for line in run.log_text().splitlines() if "Listed: " in line][-1]
            for name in ("Vyrenta Demo Jazz", "Vyrenta Demo Lounge", "Vyrenta Demo Classic",
                         "Vyrenta Demo Playlist"):
                check(name in listed, "%s is not among the results: %s" % (name, listed))

            step = "play a station from the results"
            started = run.log_text().count("Radio started")
            run.click(wid, Run.FIRST_RESULT, double=True)
            run.wait_log("Radio started", 30, "the result to play", count=started + 1)

            step = "add the station to a new category"
            run.click(wid, Run.FIRST_RESULT)
            time.sleep(0.5)
            run.click(wid, Run.ADD_TO_CATEGORY)
            time.sleep(1)
            run.keys("Tab")  # from the category list to the new-category edit
            run.type_text("e2e finds")
            run.keys("Return")
            deadline = time.time() + 15
            added = []
            while time.time() < deadline and not added:
                added = run.query("select s.STATIONNAME from STATIONS s join CATEGORIES c "
                                  "on s.ID_CATEGORY = c.ID_CAT where c.CATNAME = 'E2e finds'")
                time.sleep(0.5)
            check(added == [["Vyrenta Demo Jazz"]],
                  "the new category does not hold the station: %r" % added)
            run.close_message_box("the confirmation naming the new category")

            step = "browse by genre, country and language"
            run.click(wid, Run.SEARCH_BUTTON)
            run.wait_log(" valid Tags detected", 30, "the genre buttons")
            time.sleep(1)
            run.click_for_page(wid, Run.FIRST_GENRE, "TagBtnClick", "a genre")
            run.click(wid, Run.COUNTRIES_TAB)
            time.sleep(2)
            run.click_for_page(wid, Run.FIRST_LIST_BUTTON, "BtnCountriesClick", "a country")
            run.click(wid, Run.LANGUAGES_TAB)
            time.sleep(2)
            run.click_for_page(wid, Run.FIRST_LIST_BUTTON, "BtnLanguagesClick", "a language")
        else:
            print("e2e: no X display or xdotool: the search steps are skipped")

        step = "close with SIGTERM"
        time.sleep(2)
        run.stop_app()
        last = run.log_text().splitlines()[-10:]
        check(any("FormDestroy" in line for line in last),
              "the log does not end with the shutdown (FormDestroy):\n" + "\n".join(last))
        stations = run.query("select STATIONNAME, URL_STREAM from STATIONS order by ID_STATION")
        if named:
            check(["E2E Jazz", ice + "mp3"] in stations,
                  "the named station is not in the library: %r" % stations)
        history = len(run.query("select 1 from RADIO_HISTORY"))

        step = "a restart keeps the library"
        run.start_app()
        run.wait_log("All systems ready", START_TIMEOUT, "the start sequence after a restart")
        check(run.query("select STATIONNAME, URL_STREAM from STATIONS order by ID_STATION")
              == stations, "the stations changed across a restart")
        check(len(run.query("select 1 from RADIO_HISTORY")) == history,
              "the song history changed across a restart")
        run.stop_app()
        print("e2e: passed (%d songs in the history, %d stations)" % (history, len(stations)))
        return 0
    except Failure as failure:
        print("e2e FAILED while trying to %s: %s" % (step, failure))
        if run.data:
            print(run.tail())
        return 1
    finally:
        if run.app and run.app.poll() is None:
            run.app.kill()
            run.app.wait()
        run.stop_peers()
        if os.environ.get("VYRENTA_E2E_KEEP"):
            print("e2e: kept " + run.work)
        else:
            shutil.rmtree(run.work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
