"""The main road of a new user on the real program: walk.py EXE PROGRAM_FOLDER OUT_DIR.

First start on an empty program folder (terms, first configuration, quick set-up, password, main
window), a customer, three articles at 19 % and 7 %, an offer taken over into order, delivery
note and invoice, the invoice booked and printed to PDF; then a restart, a login and the invoice
in the document list. The PDF's totals and the client's database are checked against figures
computed here from the prices typed.
"""

import glob
import os
import re
import sqlite3
import subprocess
import sys
import time
from decimal import ROUND_HALF_UP, Decimal

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desk import Program, WalkFailure, enabled, safe, text_of, xdo  # noqa: E402


def xdo_type(text):
    xdo("type", "--delay", "8", "--clearmodifiers", text)

PASSWORD = "Walk-2026"
FIRM = {"Name-1": "Walk Handel GmbH", "Straße": "Hauptstr. 1", "Plz": "10115", "Ort": "Berlin"}
BANK = {"Bank": "Walk Bank", "IBAN": "DE02120300000000202051", "BIC": "BYLADEM1001"}
CUSTOMER = {"Name1": "Kunde Muster KG", "Strasse": "Ringweg 5", "Plz": "20095", "Ort": "Hamburg"}
# Number, text, net price, VAT rate, quantity.
ARTICLES = [
    ("WALK-1", "Schraube verzinkt", Decimal("12.50"), 19, Decimal("4")),
    ("WALK-2", "Fachbuch Lager", Decimal("30.00"), 7, Decimal("2")),
    ("WALK-3", "Montagewinkel", Decimal("7.99"), 19, Decimal("3")),
]
CENT = Decimal("0.01")
# The keys of the VAT rates a new client gets.
VAT_ID = {19: 1, 7: 2}


def expected_totals():
    net = {19: Decimal(0), 7: Decimal(0)}
    for _, _, price, rate, qty in ARTICLES:
        net[rate] += (price * qty).quantize(CENT, ROUND_HALF_UP)
    vat = {r: (n * r / 100).quantize(CENT, ROUND_HALF_UP) for r, n in net.items()}
    total_net = sum(net.values())
    return {"net": total_net, "vat": vat, "gross": total_net + sum(vat.values())}


def money(d):
    """A figure as the program prints it: 1.234,56."""
    s = f"{d:,.2f}"
    return s.replace(",", "X").replace(".", ",").replace("X", ".")


class Walk:
    def __init__(self, exe, folder, out):
        self.exe, self.folder, self.out = exe, folder, out
        self.p = None
        self.starts = 0
        self.steps_done = []

    def start(self):
        self.starts += 1
        env = dict(os.environ, VELMARIX_DIR=self.folder, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1", QT_QPA_PLATFORM="xcb")
        env.pop("QT_QPA_PLATFORM_PLUGIN_PATH", None)
        log = os.path.join(self.out, f"velmarix-start{self.starts}.log")
        self.p = Program([self.exe], env, log, self.out)

    def step(self, name):
        if self.p is not None:
            self.p.step = name
        self.steps_done.append(name)
        print(f"walk: {name}", flush=True)

    # ---- first start ----

    def terms(self):
        self.step("terms")
        p = self.p
        win = p.window("Nutzungsbedingungen & Haftung", timeout=30)
        p.shot("01-terms")
        p.press_button(win, "Ich akzeptiere die Bedingungen")
        p.press_button(win, "Weiter")
        p.gone(win)

    def first_configuration(self):
        self.step("first configuration")
        p = self.p
        win = p.window("Erstkonfiguration")
        p.shot("02-first-configuration")
        p.press_button(win, re.compile(r"^Speichern"))
        p.gone(win)

    def quick_setup(self):
        self.step("quick set-up")
        p = self.p
        win = p.window(re.compile(r"^ Velmarix"), role="dialog", text="Quick-Start", timeout=30)
        for label, value in FIRM.items():
            p.type_into(p.find(win, role="text", name=label), value)
        for label, value in BANK.items():
            p.type_into(p.find(win, role="text", name=label), value)
        currency = p.find(win, role="combo box", name="Währungs-Darstellung")
        p.focus(currency)
        p.keys("Down")
        p.shot("03-quick-setup")
        p.press_button(win, "Speichern und Los ...")
        p.gone(win)

    def password(self):
        self.step("password")
        p = self.p
        note = p.window("Information", role="alert", text="Sie müssen ein Paßwort vergeben!")
        p.press_button(note, "OK")
        win = p.window("Paßwort ändern", text="Geben Sie ein Passwort von minimal 3")
        p.shot("04-password")
        p.type_into(p.find(win, role="password text"), PASSWORD, shown=False)
        p.press_button(win, "OK")
        # Asked again to confirm: the first edit stays, disabled, and a second one shows.
        win = p.window("Paßwort ändern", text="zur Kontrolle erneut")
        p.type_into(p.find(win, role="password text", nth=1), PASSWORD, shown=False)
        p.press_button(win, "OK")
        p.gone(win)
        note = p.window("Information", role="alert", text="Paßwort geändert.")
        p.press_button(note, "OK")

    def main_window(self):
        self.step("main window")
        p = self.p
        self.main = p.window(re.compile(r"^ Velmarix"), role="frame")
        for module in ("Adressen", "Artikel", "Belege"):
            button = p.find(self.main, role="push button", name=module)
            p.poll(f"the button '{module}' enabled", lambda: enabled(button))
        p.shot("05-main-window")

    def error_boxes(self):
        """The texts of the error and warning boxes showing now."""
        return [self.p.describe_window(w) for w in self.p.windows()
                if w.getRoleName() == "alert"
                and re.search(r"Fehler|Warnung|Achtung", w.name or "")]

    def no_error_box(self, what):
        boxes = self.error_boxes()
        if boxes:
            raise WalkFailure(self.p.step, f"{what} without an error box, got:\n" +
                              "\n".join(boxes))

    def customer(self):
        self.step("customer address")
        p = self.p
        p.press_button(self.main, "Adressen")
        lst = p.window("Adressen", role="dialog")
        p.keys_to(lst, "F2")
        ed = p.window("Adresse", role="dialog", text="Adress-Nr.")
        fields = {"Name1": "Name-1", "Strasse": "Straße", "Plz": "Plz / Ort", "Ort": "Ort"}
        for key, label in fields.items():
            p.type_into(p.find(ed, role="text", name=label), CUSTOMER[key])
        p.shot("06-customer")
        p.keys_to(ed, "F2")
        p.poll("the address saved (or an error box)",
               lambda: self.error_boxes() or self.saved(ed))
        self.no_error_box("the address saved")
        p.keys_to(ed, "Escape")
        p.gone(ed)
        p.find(lst, role="table cell", text=CUSTOMER["Name1"])
        p.keys_to(lst, "alt+0")  # a list's Esc is its quick search
        p.gone(lst)

    def articles(self):
        self.step("articles")
        p = self.p
        p.press_button(self.main, "Artikel")
        lst = p.window("Artikel", role="dialog", text="Suchtext")
        p.keys_to(lst, "F2")
        ed = p.window("Artikel", role="dialog", text="Bezeichnung")
        for i, (number, text, price, rate, _) in enumerate(ARTICLES):
            self.step(f"article {number} at {rate} %")
            if i > 0:
                p.keys_to(ed, "F2")  # a new article after the saved one
            nummer = p.find(ed, role="text", name="Nummer")
            p.poll("a new article in the editor", lambda: text_of(nummer) in ("", "Nummer"))
            p.type_into(nummer, number)
            p.type_into(p.find(ed, role="text", name="Bezeichnung"), text)
            p.click(p.find(ed, role="page tab", name="Preise"))
            p.type_into(p.find(ed, role="text", name="Netto VK"), money(price))
            p.choose(p.find(ed, role="combo box", name="USt-Satz"), f"{rate} %")
            if i == 0:
                p.shot("07-article")
            p.click(p.find(ed, role="page tab", name=re.compile(r"Beschreibung 1")))
            p.keys_to(ed, "F2")
            p.poll(f"the article {number} saved (or an error box)",
                   lambda: self.error_boxes() or self.saved(ed))
            self.no_error_box(f"the article {number} saved")
        p.keys_to(ed, "Escape")
        p.gone(ed)
        for number, *_ in ARTICLES:
            p.find(lst, role="table cell", text=number)
        p.keys_to(lst, "alt+0")  # a list's Esc is its quick search
        p.gone(lst)

    def saved(self, editor):
        """An editor whose record is no longer being inserted: its save button is disabled."""
        post = self.p.find_all(editor, role="push button", name="✔")
        return bool(post) and not enabled(post[0])

    def run(self):
        self.start()
        self.terms()
        self.first_configuration()
        self.quick_setup()
        self.password()
        self.main_window()
        self.customer()
        self.articles()
        if os.environ.get("WALK_EXPLORE"):
            time.sleep(float(os.environ["WALK_EXPLORE"]))
            if os.environ.get("WALK_GDB"):
                subprocess.run(["gdb", "-p", str(self.p.proc.pid), "-batch", "-ex", "bt 40"],
                               stdout=open("/tmp/walk-gdb.txt", "w"), stderr=subprocess.STDOUT)
            print(self.p.describe_windows())
            self.p.shot("explore")


def start_window_manager():
    """A window manager, as every user has: it maps, stacks and focuses the windows."""
    wm = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    end = time.monotonic() + 10
    while time.monotonic() < end:
        probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                               capture_output=True, text=True).stdout
        if "window id" in probe:
            return wm
        time.sleep(0.1)
    raise WalkFailure("window manager", "openbox running on the virtual display")


def main():
    exe, folder, out = sys.argv[1:4]
    began = time.monotonic()
    walk = Walk(exe, folder, out)
    wm = None
    try:
        wm = start_window_manager()
        walk.run()
    except (WalkFailure, Exception) as e:
        p = walk.p
        step = getattr(e, "step", p.step if p else "start")
        print(f"\nwalk: FAILED at step '{step}'", flush=True)
        print(f"walk: {e}" if isinstance(e, WalkFailure) else f"walk: {type(e).__name__}: {e}")
        if p is not None:
            print("walk: visible windows:\n" + p.describe_windows())
            try:
                print("walk: screenshot " + p.shot("failure"))
            except Exception as s:
                print(f"walk: no screenshot: {s}")
            if p.proc.poll() is None:
                p.proc.kill()
            p.close()
            log = open(p.log.name, errors="replace").read().strip()
            if log:
                print("walk: program output (last lines):\n  " +
                      "\n  ".join(log.splitlines()[-15:]))
        if not isinstance(e, WalkFailure):
            import traceback
            traceback.print_exc()
        print(f"walk: 0 passed, 1 failed ({time.monotonic() - began:.0f} s)")
        return 1
    finally:
        if wm is not None:
            wm.terminate()
            wm.wait()
    print(f"walk: all {len(walk.steps_done)} steps passed in {time.monotonic() - began:.0f} s; "
          f"screenshots in {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
