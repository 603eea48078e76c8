#!/usr/bin/python3
# Listens to the program through a real screen reader: Orca on a virtual display of its own (Xvfb), in the
# private D-Bus session this script is started in, speaking into no audio device (the silent speech server
# beside this file) while its debug log keeps every utterance ("SPEECH OUTPUT" lines). Keys are pressed
# through XTest (xdotool), as a person's would be, and each step waits until what a listener must hear has
# been said: the question or title of a screen on arrival, the label of a box on focus, a typed value read
# back, a refusal, the net capital gain. The phrases expected are the screens' own texts.
#
#   dbus-run-session -- /usr/bin/python3 orca_transcript_test.py VARLO_HOST VARLO_CGT
#
# The transcript of each run is left in $VARLO_ORCA_TRANSCRIPT_DIR (or printed on failure): one utterance
# a line, in the order Orca said them, each part headed by the step that caused it.
# Exit status 0 when every step was heard, 1 when one was not, 2 when the test could not run.
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from xvfb_display import start_display

HERE = os.path.dirname(os.path.abspath(__file__))
KEY = "77"
STEP_SECONDS = 30


class Failure(Exception):
    pass


def words(text):
    """Text as compared: one case, runs of blanks as one, no quotes or trailing stops."""
    return re.sub(r"\s+", " ", text.replace("’", "'")).strip().lower()


class Orca:
    """Orca started in a home of its own, with the silent speech server and its debug log as transcript."""

    def __init__(self, home, env):
        self.log = os.path.join(home, "orca-debug.log")
        prefs = os.path.join(home, "orca-prefs")
        os.makedirs(prefs)
        general = {"speechServerFactory": "varlo_silent_speech", "speechFactoryModules": ["varlo_silent_speech"],
                   "enableSpeech": True, "enableBraille": False, "enableSound": False, "firstStart": False,
                   "enableTutorialMessages": False, "enableEchoByWord": False, "enableKeyEcho": True,
                   "presentToolTips": False, "speakDescription": True, "activeProfile": ["Default", "default"],
                   "startingProfile": ["Default", "default"]}
        with open(os.path.join(prefs, "user-settings.conf"), "w") as conf:
            json.dump({"general": general, "pronunciations": {}, "keybindings": {},
                       "profiles": {"default": {"profile": ["Default", "default"]}}}, conf)
        env = dict(env, PYTHONPATH=HERE + os.pathsep + env.get("PYTHONPATH", ""))
        self.process = subprocess.Popen([sys.executable, os.path.join(HERE, "orca_alone.py"), "-u", prefs, "--debug",
                                         "--debug-file", self.log],
                                        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.heard = 0  # utterances already matched against
        self.steps = []  # (step, utterances said during it)

    def utterances(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                text = log.read()
        except FileNotFoundError:
            return []
        # Each entry: SPEECH OUTPUT: 'utterance' followed by the voice it was given, if any: one voice in
        # braces, or a list of them (flat review's lines), or a word after a blank. An utterance may run over
        # lines (a line of a text that holds a line break, as Where am I reads it).
        return [" ".join(said.split()) for said in
                re.findall(r"SPEECH OUTPUT: '(.*?)'(?:\{[^\n]*\}|\[[^\n]*\]| \S[^\n]*)?$", text, re.M | re.S)]

    def wait_for(self, step, phrases, seconds=STEP_SECONDS, since=None):
        """Waits until every phrase has been said since since (the start of this step by default)."""
        start = self.heard if since is None else since
        deadline = time.time() + seconds
        missing = list(phrases)
        said = []
        while time.time() < deadline:
            said = self.utterances()[start:]
            spoken = words(" ".join(said))
            missing = [p for p in phrases if words(p) not in spoken]
            if not missing:
                break
            if self.process.poll() is not None:
                raise Failure(f"{step}: Orca ended (status {self.process.returncode})")
            time.sleep(0.05)
        self.steps.append((step, said))
        self.heard = start + len(said)
        if missing:
            raise Failure(f"{step}: never heard {missing}; heard {said}")

    def heard_since_step(self, phrase, since=None):
        """Whether the phrase was said in the last step or since."""
        start = self.steps_start()
        return words(phrase) in words(" ".join(self.utterances()[start:]))

    def steps_start(self):
        """Where the last step's utterances began."""
        if not self.steps:
            return 0
        return self.heard - len(self.steps[-1][1])

    def transcript(self):
        lines = []
        for step, said in self.steps:
            lines.append(f"## {step}")
            lines += [f"   {s}" for s in said]
        return "\n".join(lines) + "\n"

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def press(*keys):
    """Keys as xdotool names them (Tab, alt+n, ctrl+Insert), each pressed and released through XTest."""
    subprocess.run(["xdotool", "key", "--delay", "40", *keys], check=True)


def tab_to(orca, phrase, most, key="Tab"):
    """Presses Tab until the phrase is said, at most most times (each Tab waits for its words: the key's
    echo and what took the focus, on a busy machine a few seconds)."""
    for _ in range(most):
        start = len(orca.utterances())
        press(key)
        deadline = time.time() + 6
        while time.time() < deadline:
            said = orca.utterances()[start:]
            if words(phrase) in words(" ".join(said)):
                return
            if len(said) > 1:
                time.sleep(0.2)
                break
            time.sleep(0.05)
        if words(phrase) in words(" ".join(orca.utterances()[start:])):
            return


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


def focus_window(pid, seconds=90, name="Varlo"):
    """Gives the program's window named name the keyboard: there is no window manager on the display. A
    cold first start under the sanitizers has taken 30 s; the wait ends as soon as the window is there and
    keeps the focus (on a busy machine the host's own window behind the module's can map later and take
    it back)."""
    deadline = time.time() + seconds
    held = 0
    while time.time() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", name],
                               capture_output=True, text=True)
        windows = found.stdout.split()
        if windows:
            focused = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True).stdout.strip()
            if focused == windows[-1]:
                held += 1
                if held >= 3:
                    return
            else:
                held = 0
                subprocess.run(["xdotool", "windowfocus", "--sync", windows[-1]], capture_output=True)
        time.sleep(0.2)
    raise Failure(f"the program's window '{name}' never appeared or never kept the focus")


def host_env(display, home):
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               XDG_CONFIG_HOME=os.path.join(home, "config"))
    env.pop("WAYLAND_DISPLAY", None)
    if "ASAN_OPTIONS" in env:
        env["ASAN_OPTIONS"] = env["ASAN_OPTIONS"].replace("strict_string_checks=1", "strict_string_checks=0")
    return env


# The share sale, screen by screen, as a person at the keyboard answers it: one parcel bought on 15/03/2001
# for $8,000 with $50 of incidentals, sold on 10/10/2004 for $15,000 with $50 of selling costs, nothing
# else; a net capital gain of $3,450. Each step: (what it is, keys, phrases a listener must hear after
# them). Keys are ("keys", [xdotool key names]) or ("type", text). The phrases are the screens' own texts.
def keys(*names):
    return ("keys", list(names))


def typed(text):
    return ("type", text)


def back_to(phrase, most=12):
    """Shift+Tab until the phrase is heard."""
    return ("back-to", (phrase, most))


def to(phrase, most=12):
    """Tab until the phrase is heard (a label of accessibility mode, or a box, is a stop of its own)."""
    return ("tab-to", (phrase, most))


YES, NO, NEXT = keys("alt+y"), keys("alt+n"), keys("alt+n")
WINDOW = ("window", None)


def share_sale_road(mode):
    return [
        ("2004 on arrival", None, ["Before you begin, you should read the following information"]),
        ("2125", NEXT, ["Do you have any unapplied net capital losses from previous years?"]),
        ("2126", NO, ["Did you cease to be an Australian resident during the year"]),
        ("2006", NO, ["Did you own or have an interest in shares"]),
        ("2007", YES, ["Did any of the CGT events listed below happen to any shares"]),
        ("2009", YES, ["Registered asset type"]),
        ("2009 description", to("description of asset text"), ["description of asset text"]),
        ("2009 typed", typed("XYZ Ltd shares"), []),
        ("2009 type", to("asset type : combo box"), ["asset type : combo box"]),
        ("2009 date", to("date of acquisition text"), ["date of acquisition text"]),
        ("2009 typed date", typed("15032001"), []),
        ("2010", NEXT, ["Registered asset name: XYZ Ltd Shares", "Section 2 - Calculated/adjusted cost base"]),
        ("2010 date", to("date of the cost base calculation text"), ["date of the cost base calculation"]),
    ] + cost_elements_road(mode) + sale_road(mode) + questions_road(mode) + choices_road(mode) + schedule_road(mode)


def cost_element(row, choice, downs, date, shown_date, description, amount, shown_amount):
    """One row of the cost elements table at the keys: the element picked from its list (Alt+Down, Down,
    Enter), then the date, the description and the amount, each read back as the table keeps it."""
    return [
        (f"2011 row {row} element", keys("alt+Down", *["Down"] * downs, "Return"),
         [f"Cost Element: {choice}", "Date expense incurred"]),
        (f"2011 row {row} date", typed(date), []),
        (f"2011 row {row} to description", keys("Tab"),
         [f"Date expense incurred: {shown_date}", "Description of expense"]),
        (f"2011 row {row} description", typed(description), []),
        (f"2011 row {row} to amount", keys("Tab"), [f"Description of expense: {description}", "Amount"]),
        (f"2011 row {row} amount", typed(amount), []),
        (f"2011 row {row} typed", keys("Tab"), [f"Amount: {shown_amount}", "Amount to be excluded from cost base"]),
    ]


def cost_elements_road(mode):
    """2011: the table is read as drawn (its name, the columns shown, the first cell with its column and row);
    the purchase, its brokerage and the brokerage on the sale are entered by keys, a new row by Down and
    Home, each value read back."""
    return [
        ("2011", NEXT, ["Section 3 - Costs incurred in respect of this asset (cost elements)"]),
        # (In accessibility mode the screen's labels come first.)
        ("2011 table", to("table with 1 row 7 columns"), ["Cost elements", "table with 1 row 7 columns", "Cost Element",
                                                          "Row 1"]),
    ] + cost_element(1, "1 - Purchase/Acquisition cost", 0, "15032001", "15/03/2001", "Purchase price", "8000",
                     "8000.00") + [
        ("2011 new row", keys("Down"), []),
        ("2011 row 2", keys("Home"), ["Cost Element"]),
    ] + cost_element(2, "2A - Incidentals re holding & acquisition", 2, "15032001", "15/03/2001", "Brokerage", "50",
                     "50.00") + [
        ("2011 new row", keys("Down"), []),
        ("2011 row 3", keys("Home"), ["Cost Element"]),
    ] + cost_element(3, "2B - Incidentals re specific CGT event", 3, "10102004", "10/10/2004", "Brokerage on sale",
                     "50", "50.00")


def sale_road(mode):
    """2012 to 2016: no non-assessable payment, the sale's date and proceeds, no roll-over."""
    return [
        ("2012", NEXT, ["Section 4 - Non-assessable payments"]),
        ("2013", NEXT, ["Section 5 - Date of CGT event and capital proceeds"]),
        ("2013 date", to("date of CGT event text"), ["date of CGT event"]),
        ("2013 typed date", typed("10102004"), []),
        ("2013 proceeds", to("capital proceeds text"), ["capital proceeds text"]),
        ("2013 typed proceeds", typed("15000"), []),
        ("2014", NEXT, ["Section 6 - Deferral or disregarding of capital gain",
                        "Is the gain or loss resulting from this CGT event eligible for roll-over"]),
        ("2014 no roll-over", to("No check box"), ["No check box"]),
        ("2014 answered", keys("space"), ["checked"]),
        ("2016", NEXT, ["Section - 7 - Summary of calculations"]),
        # The figures are stops, read with their row and column captions.
        ("2016 discount gain", to("Capital gain/loss, Discount gain", 16), ["Capital gain/loss, Discount gain", "6900"]),
        ("2016 preview", to("Print CGT worksheet", 40), ["Print CGT worksheet"]),
        ("2016 preview open", keys("space"), ["Preview"]),
        ("2016 preview closed", keys("Escape"), []),
        ("2016 back", WINDOW, ["Print CGT worksheet"]),
    ]


# The categories after the shares, each question heard as its screen arrives after No.
OTHER_CATEGORIES = [
    (2018, "Were you a beneficiary of a trust during the income year?"),
    (2031, "Did you own or have an interest in real estate (including your home) during the income year?"),
    (2042, "Did you own a depreciating asset at any time during the year of income?"),
    (2052, "Did you own or have an interest in a personal use asset or collectable that is not a depreciating asset?"),
    (2062, "Did you own or have an interest in any of the following CGT assets during the income year"),
    (2072, "Did you create any rights in another entity during the year"),
    (2096, "Did you receive money or property as a result of an act, transaction or event relating to a CGT asset"),
]


def questions_road(mode):
    """2017 to 2096: no other parcel, no other category, each question heard on arrival."""
    return [
        ("2017", NEXT, ["Did you have another CGT event happen to any other parcels of shares"]),
    ] + [(str(screen), NO, [question]) for screen, question in OTHER_CATEGORIES]


def choices_road(mode):
    """2101 to 2103: the empty manual table, the choice table with its net capital gain, help on it, and the
    lowest net capital gain found, its result line heard."""
    return [
        ("2101", NO, ["Manual calculation table"]),
        ("2101 table", to("table with 15 rows 8 columns"), ["table with 15 rows 8 columns", "Asset Description"]),
        ("2102", NEXT, ["Your capital gains, capital losses and choices"]),
        ("2103", NEXT, ["Deferment, method and loss application choice table"]),
        ("2103 net capital gain", to("Your net capital gain is $3,450"), ["Your net capital gain is $3,450"]),
        ("2103 table", to("table with 1 row 14 columns"),
         ["Choice table", "table with 1 row 14 columns", "XYZ Ltd Shares - Disposal"]),
        ("2103 help", keys("F1"), ["Varlo Help"]),
        ("2103 help closed", keys("Escape"), []),
        ("2103 back", WINDOW, ["Choice table"]),
        ("2103 lowest", to("Find my lowest net capital gain push button", 40), ["Find my lowest net capital gain"]),
        ("2103 asked", keys("space"), ["This step will now allow Varlo to find the method choices",
                                       "Do you wish to continue?"]),
        ("2103 found", keys("Return"), ["Lowest net capital gain on the schedule: $3,450"]),
        ("2103 after", WINDOW, []),
    ]


def schedule_road(mode):
    """2104 to 2107: the concession, exemption and roll-over tables by their titles, the schedule previewed and
    read back to its net capital gain, and Next, which ends the interview."""
    return [
        ("2104", NEXT, ["Small business concession elections"]),
        ("2105", NEXT, ["Small business 15 year exemption"]),
        ("2106", NEXT, ["Scrip for scrip roll-over relief"]),
        ("2107", NEXT, ["CGT schedule"]),
        ("2107 preview", to("Print schedule push button", 10), ["Print schedule"]),
        ("2107 preview open", keys("space"), ["Preview"]),
        ("2107 preview closed", keys("Escape"), []),
        ("2107 back", WINDOW, ["Print schedule"]),
        ("2107 net capital gain", back_to("Net capital gain, Total", 40), ["Net capital gain, Total", "3450"]),
        ("the end", NEXT, []),
    ]


def run_return(host, cgt, display, home, orca, mode, road):
    folder = os.path.join(home, "return" + ("-v" if mode else ""))
    os.makedirs(folder)
    made = subprocess.run([cgt, "new", "RETURN.TAX", "--key", KEY], cwd=folder, capture_output=True)
    if made.returncode != 0:
        raise Failure(f"varlo-cgt new failed: {made.stderr.decode(errors='replace')}")
    args = [host, "--key", KEY] + (["--args", mode] if mode else []) + ["RETURN.TAX"]
    process = subprocess.Popen(args, cwd=folder, env=host_env(display, home), stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    try:
        focus_window(process.pid, name="Varlo 2005")
        for step, action, phrases in road:
            since = None
            if action is not None:
                kind, what = action
                if kind == "keys":
                    press(*what)
                elif kind == "type":
                    type_text(what)
                elif kind == "window":
                    # There is no window manager to give the window the keyboard back after a message box.
                    focus_window(process.pid)
                else:
                    phrase, most = what
                    # Already said as the screen arrived: the focus is there.
                    if orca.heard_since_step(phrase):
                        since = orca.steps_start()
                    else:
                        tab_to(orca, phrase, most, "shift+Tab" if kind == "back-to" else "Tab")
            orca.wait_for(f"{mode or 'normal'} {step}", phrases, since=since)
        # The interview's end closes the program, which has kept the return as it was answered.
        process.wait(timeout=STEP_SECONDS)
        dumped = subprocess.run([cgt, "dump", "RETURN.TAX", "--key", KEY, "--json"], cwd=folder, capture_output=True)
        gain = json.loads(dumped.stdout or b"{}").get("fields", {}).get("174", {}).get("value")
        if gain != "3450":
            raise Failure(f"{mode or 'normal'}: the return's net capital gain is {gain}, not 3450")
    except subprocess.TimeoutExpired:
        raise Failure(f"{mode or 'normal'}: the program did not end after the schedule's Next")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def run_start_window(host, cgt, display, home, orca):
    """The start window as the desktop menu starts it, with one recent return: the list read with the
    return's name, and a wrong tax file number's refusal said as it shows."""
    folder = os.path.join(home, "recent")
    os.makedirs(folder)
    made = subprocess.run([cgt, "new", "RETURN.TAX", "--key", KEY], cwd=folder, capture_output=True)
    if made.returncode != 0:
        raise Failure(f"varlo-cgt new failed: {made.stderr.decode(errors='replace')}")
    config = os.path.join(home, "config", "varlo")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "varlo-host.ini"), "w") as ini:
        ini.write(f"[recent]\nreturns={os.path.join(folder, 'RETURN.TAX')}\n")
    process = subprocess.Popen([host], cwd=folder, env=host_env(display, home), stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    road = [
        ("start window on arrival", None, ["Varlo tax return"]),
        ("the recent list", to("Recent returns", 8), ["RETURN.TAX"]),
        ("open it", keys("Return"), ["Taxpayer's tax file number"]),
        ("a wrong number", typed("123456789"), []),
        ("refused", keys("Return"), ["Invalid Tax File Number (TFN)"]),
    ]
    try:
        focus_window(process.pid)
        for step, action, phrases in road:
            since = None
            if action is not None:
                kind, what = action
                if kind == "keys":
                    press(*what)
                elif kind == "type":
                    type_text(what)
                else:
                    phrase, most = what
                    if orca.heard_since_step(phrase):
                        since = orca.steps_start()
                    else:
                        tab_to(orca, phrase, most)
            orca.wait_for(f"start window: {step}", phrases, since=since)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()

# A share bought on 15/03/2001 and sold on 10/10/2004, as the road above enters it: no indexed gain, a
# discount gain of 6900.
SHARE_SALE_2001 = {"section": 20, "subScreen": 16, "history": [], "fields": {"1202": {"type": "dtWorksheet", "records": [
    {"number": 1, "field": 710, "type": "dtString", "value": "XYZ Ltd shares"},
    {"number": 1, "field": 714, "type": "dtSmallStr", "value": "SN"},
    {"number": 1, "field": 726, "type": "dtString", "value": "15/03/2001"},
    {"number": 1, "field": 739, "type": "dtString", "value": "10/10/2004"},
    {"number": 1, "field": 742, "type": "dtCurrency", "value": "15000"},
    {"number": 1, "field": 737, "type": "dtList", "lines": [
        "1 - Purchase/Acquisition cost", "15/03/2001", "15/03/2001", "shares", "8000.00", "", "", "",
        "2 - Incidental costs", "15/03/2001", "15/03/2001", "brokerage", "50.00", "", "", "",
        "2 - Incidental costs", "10/10/2004", "10/10/2004", "brokerage on sale", "50.00", "", "", ""]}]}}}


def start_on_screen(host, cgt, display, home, name, screen, fixture, mode=""):
    """The host on a return made from fixture (a return's JSON), opened at screen, its window given the keys."""
    folder = os.path.join(home, name)
    os.makedirs(folder)
    made = subprocess.run([cgt, "load", "RETURN.TAX", "--key", KEY], cwd=folder, input=json.dumps(fixture).encode(),
                          capture_output=True)
    if made.returncode != 0:
        raise Failure(f"varlo-cgt load failed: {made.stderr.decode(errors='replace')}")
    args = [host, "--key", KEY, "--position", str(screen)] + (["--args", mode] if mode else []) + ["RETURN.TAX"]
    process = subprocess.Popen(args, cwd=folder, env=host_env(display, home), stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    try:
        focus_window(process.pid, name="Varlo 2005")
    except Failure:
        process.kill()
        process.wait()
        raise
    return process


def review_to(orca, step, phrase, most=16):
    """Moves Orca's flat review down a line at a time (keypad 9) until a line holding phrase is read, and
    returns that line."""
    orca.steps.append((step, []))
    for _ in range(most):
        start = len(orca.utterances())
        press("KP_Page_Up")
        deadline = time.time() + 6
        said = []
        while time.time() < deadline and not said:
            said = orca.utterances()[start:]
            time.sleep(0.05)
        orca.steps[-1][1].extend(said)
        orca.heard = start + len(said)
        line = next((s for s in said if words(phrase) in words(s)), None)
        if line is not None:
            return line
    raise Failure(f"{step}: flat review never read a line with {phrase!r}; read {orca.steps[-1][1]}")


def run_figures_review(host, cgt, display, home, orca):
    """2016's figures in flat review, line by line as drawn: the empty indexed-gain box says it is blank, so
    the 6900 read after it is heard as the discount gain's, the column the screen shows it in."""
    process = start_on_screen(host, cgt, display, home, "figures", 2016, SHARE_SALE_2001)
    try:
        orca.wait_for("2016 figures on arrival", ["Registered asset name"])
        line = review_to(orca, "2016 figures: flat review to the gains", "Capital gain/loss:")
        want = "Capital gain/loss: Capital gain/loss, Indexed gain, blank 6900 Capital gain/loss, Other gain, blank"
        if words(want) not in words(line):
            raise Failure(f"2016 figures: the gains' line reads {line!r}, not {want!r}")
    finally:
        process.kill()
        process.wait()


def run_help_topic(host, cgt, display, home, orca):
    """The help window's topic as a document: reached by Tab and said as one, its lines read as the arrow
    keys move the caret, and Tab on the contents page says each link it selects."""
    process = start_on_screen(host, cgt, display, home, "help", 2004, {"section": 0, "subScreen": 0, "history": [], "fields": {}})
    try:
        orca.wait_for("help: 2004 on arrival", ["Before you begin, you should read the following information"])
        press("alt+m")
        orca.wait_for("help: More opens the topic", ["Varlo Help - Before you begin"])
        tab_to(orca, "document frame", 4)
        orca.wait_for("help: Tab reaches the topic", ["Before you begin read only document frame"])
        press("Down")
        orca.wait_for("help: Down reads the next line", ["This interview works out the capital gains"])
        press("alt+o")
        orca.wait_for("help: the contents page", ["Contents page"])
        # From the contents tree Tab goes into the page, and on from link to link, each said as selected.
        tab_to(orca, "selected", 4)
        orca.wait_for("help: Tab says the first link", ["Before you begin", "selected"])
        press("Tab")
        orca.wait_for("help: Tab says the next link", ["Capital gains and capital losses that are generally exempt",
                                                       "selected"])
    finally:
        process.kill()
        process.wait()


def main():
    if len(sys.argv) != 3:
        print("usage: orca_transcript_test.py VARLO_HOST VARLO_CGT")
        return 2
    host, cgt = (os.path.abspath(a) for a in sys.argv[1:])
    for tool in ("orca", "xdotool", "Xvfb"):
        if not shutil.which(tool):
            print(f"orca_transcript_test: {tool} is missing; scripts/setup.sh installs it")
            return 2
    started = time.time()
    xvfb, display = start_display("orca_transcript_test")
    home = tempfile.mkdtemp(prefix="varlo-orca-")
    # Orca and every program it starts keep their settings in this run's own folders.
    env = dict(os.environ, DISPLAY=display, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
               GSETTINGS_BACKEND="memory", NO_AT_BRIDGE="0")
    os.environ.update(env)
    from gi.repository import Gio, GLib
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "UpdateActivationEnvironment", GLib.Variant("(a{ss})", ({"DISPLAY": display},)), None,
                  Gio.DBusCallFlags.NONE, -1, None)
    orca = Orca(home, env)
    status = 0
    try:
        orca.wait_for("Orca started", ["Screen reader on"], seconds=60)
        for mode in ("", "/V"):
            run_return(host, cgt, display, home, orca, mode, share_sale_road(mode))
        run_start_window(host, cgt, display, home, orca)
        run_figures_review(host, cgt, display, home, orca)
        run_help_topic(host, cgt, display, home, orca)
    except Failure as failure:
        print(f"FAIL {failure}")
        status = 1
    finally:
        orca.stop()
        xvfb.terminate()
        xvfb.wait()
        keep = os.environ.get("VARLO_ORCA_TRANSCRIPT_DIR")
        if keep:
            os.makedirs(keep, exist_ok=True)
            with open(os.path.join(keep, "transcript.txt"), "w") as out:
                out.write(orca.transcript())
            shutil.copy(orca.log, os.path.join(keep, "orca-debug.log"))
        elif status:
            print(orca.transcript())
        shutil.rmtree(home, ignore_errors=True)
    print(f"orca transcript test {'passed' if status == 0 else 'failed'} in {time.time() - started:.0f} s")
    return status


if __name__ == "__main__":
    sys.exit(main())
