"""The database updater as a new user tries it: started in a program folder of version 2.05.03,
the terms accepted, 2.05.08 chosen and run; a second start brings the first to the front; a
folder of version 2.05.08 raised to 2.05.24; a folder of version 2.05.03 raised all the way to
2.05.38, ending with the note on the article revenue, then Velmarix started on it opens the
client; a folder too old for the updater shows its start error. Screenshots 150 and up."""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desk import Program, WalkFailure, enabled, safe, text_of, walk_tree  # noqa: E402


def convert_env(folder, out):
    runtime = os.path.join(out, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env = dict(os.environ, VELMARIX_DIR=folder, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1", QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
    env.pop("QT_QPA_PLATFORM_PLUGIN_PATH", None)
    return env


def convert_legacy_folder(build, folder, version):
    os.makedirs(folder, exist_ok=True)
    subprocess.run([os.path.join(build, "updater", "vx_legacy_db"), folder, str(version)],
                   check=True)


def convert_accept_terms(p):
    win = p.window("Nutzungsbedingungen & Haftung", timeout=30)
    p.press_button(win, "Ich akzeptiere die Bedingungen")
    p.press_button(win, "Weiter")
    p.gone(win)


def convert_label_shows(p, win, text):
    def probe():
        for a in walk_tree(win, max_depth=25):
            if (safe(lambda: a.getRoleName(), "") == "label" and text in text_of(a)):
                return a
        return None
    return p.poll(f"the text '{text}'", probe)


def convert_to_target(p, win, target, label=""):
    """Chooses the target version, starts, answers the backup question with yes and waits until
    the window shows the end and the target as the current version."""
    p.step = "target" + label
    p.choose(p.find(win, role="combo box"), target)
    p.press_button(win, "Konvertierung starten")
    p.step = "backup question" + label
    box = p.window(re.compile(""), role="alert", text="Update jetzt durchführen?")
    p.press_button(box, re.compile(r"^(Ja|Yes)$"))
    p.step = "finished" + label
    convert_label_shows(p, win, "Update erfolgreich beendet.")
    if text_of(p.find(win, role="text", name="Aktuelle Version")) != target:
        raise WalkFailure(p.step, f"the current version {target}")


def convert_log_has(folder, lines):
    log = open(os.path.join(folder, "VXConvert.log"), encoding="utf-8").read()
    for line in lines:
        if line not in log:
            raise WalkFailure("log", f"the line '{line}' in VXConvert.log")


def convert_run(build, work, out):
    exe = os.path.join(build, "apps", "vxconvert", "VXConvert")
    folder = os.path.join(work, "alt")
    convert_legacy_folder(build, folder, 20503)
    env = convert_env(folder, out)
    p = Program([exe], env, os.path.join(out, "vxconvert-start1.log"), out)
    try:
        p.step = "terms"
        convert_accept_terms(p)
        p.step = "main window"
        win = p.window(re.compile(r"^ Velmarix-Updater 2\.05\.38 \(1\.08\)"), timeout=30)
        current = p.find(win, role="text", name="Aktuelle Version")
        if text_of(current) != "2.05.03":
            raise WalkFailure(p.step, f"the current version 2.05.03, not '{text_of(current)}'")
        convert_to_target(p, win, "2.05.08")
        print("walk-convert: screenshot " + p.shot("150-vxconvert-finished", win), flush=True)
        p.step = "second start"
        second = subprocess.run([exe], env=env, timeout=60, capture_output=True)
        if second.returncode != 0:
            raise WalkFailure(p.step, f"the second start to end quietly ({second.returncode})")
        p.window(re.compile(r"^ Velmarix-Updater"), timeout=10)
        if any(safe(lambda: w.getRoleName(), "") == "alert" for w in p.windows()):
            raise WalkFailure(p.step, "no box in the first program")
        p.step = "close"
        p.press_button(win, "Programm beenden")
        p.proc.wait(30)
    except WalkFailure:
        print(p.describe_windows(), file=sys.stderr)
        p.shot("159-vxconvert-failure")
        raise
    finally:
        p.close()
    convert_log_has(folder, ("Ausgangsversion: 2.05.03", "Update auf 2.05.07",
                             "Update auf 2.05.08", "Mandant 1: Beleg-Positionen ok"))


def convert_to_20524(build, work, out):
    exe = os.path.join(build, "apps", "vxconvert", "VXConvert")
    folder = os.path.join(work, "20508")
    convert_legacy_folder(build, folder, 20508)
    p = Program([exe], convert_env(folder, out), os.path.join(out, "vxconvert-start3.log"), out)
    try:
        p.step = "terms (2.05.24)"
        convert_accept_terms(p)
        win = p.window(re.compile(r"^ Velmarix-Updater"), timeout=30)
        if text_of(p.find(win, role="text", name="Aktuelle Version")) != "2.05.08":
            raise WalkFailure(p.step, "the current version 2.05.08")
        convert_to_target(p, win, "2.05.24", " 2.05.24")
        print("walk-convert: screenshot " + p.shot("152-vxconvert-20524", win), flush=True)
        p.press_button(win, "Programm beenden")
        p.proc.wait(30)
    except WalkFailure:
        print(p.describe_windows(), file=sys.stderr)
        p.shot("158-vxconvert-20524-failure")
        raise
    finally:
        p.close()
    convert_log_has(folder, ("Ausgangsversion: 2.05.08", "Update auf 2.05.15",
                             "Mandant 4: Offene Posten ok", "Tabelle Mandanten aktualisiert",
                             "Tabelle Aufgaben aktualisiert",
                             "Tabelle Arbeitszeit-Rundunswerte aktualisiert",
                             "Rundungswerte für Preisfindung übernommen",
                             "Mandant 4: Preisfindung ok", "3 Mandanten aktualisiert"))


def convert_to_20538(build, work, out):
    exe = os.path.join(build, "apps", "vxconvert", "VXConvert")
    folder = os.path.join(work, "ganz")
    convert_legacy_folder(build, folder, 20503)
    p = Program([exe], convert_env(folder, out), os.path.join(out, "vxconvert-start4.log"), out)
    try:
        p.step = "terms (2.05.38)"
        convert_accept_terms(p)
        win = p.window(re.compile(r"^ Velmarix-Updater"), timeout=30)
        p.step = "target 2.05.38"
        p.choose(p.find(win, role="combo box"), "2.05.38")
        p.press_button(win, "Konvertierung starten")
        box = p.window(re.compile(""), role="alert", text="Update jetzt durchführen?")
        p.press_button(box, re.compile(r"^(Ja|Yes)$"))
        p.step = "revenue note"
        note = p.window(re.compile(""), role="alert", text="Artikel-Umsatz neu buchen", timeout=120)
        convert_label_shows(p, win, "Update erfolgreich beendet.")
        print("walk-convert: screenshot " + p.shot("153-vxconvert-20538-revenue"), flush=True)
        p.press_button(note, re.compile(r"^(OK|Ok)$"))
        p.gone(note)
        if text_of(p.find(win, role="text", name="Aktuelle Version")) != "2.05.38":
            raise WalkFailure(p.step, "the current version 2.05.38")
        print("walk-convert: screenshot " + p.shot("154-vxconvert-20538", win), flush=True)
        p.press_button(win, "Programm beenden")
        p.proc.wait(30)
    except WalkFailure:
        print(p.describe_windows(), file=sys.stderr)
        p.shot("157-vxconvert-20538-failure")
        raise
    finally:
        p.close()
    convert_log_has(folder, ("Ausgangsversion: 2.05.03", "Mandant 1: Adressen ok",
                             "beschleunigtes Update auf Version 2.05.29 durchgeführt",
                             "Update auf 2.05.31", "Update auf 2.05.34",
                             "Tabelle Formular-Textbausteine aktualisiert",
                             "Update auf 2.05.38"))
    return folder


def convert_velmarix_opens(build, folder, out):
    """Velmarix on the raised folder: the terms, the settings saved, the administrator signs on
    and sets a password, and the main window opens the first client with its modules."""
    exe = os.path.join(build, "apps", "velmarix", "Velmarix")
    p = Program([exe], convert_env(folder, out), os.path.join(out, "velmarix-start5.log"), out)
    try:
        p.step = "Velmarix terms"
        convert_accept_terms(p)
        p.step = "Velmarix settings"
        win = p.window("Erstkonfiguration", timeout=30)
        p.press_button(win, re.compile(r"^Speichern"))
        p.gone(win)
        p.step = "Velmarix sign-on"
        win = p.window("Velmarix Anmeldung", timeout=30)
        p.type_into(p.find(win, role="text", name="Kennung"), "ADM")
        p.press_button(win, "OK")
        note = p.window("Information", role="alert", text="Sie müssen ein Paßwort vergeben!")
        p.press_button(note, "OK")
        win = p.window("Paßwort ändern", text="Geben Sie ein Passwort von minimal 3")
        p.type_into(p.find(win, role="password text"), "umzug38", shown=False)
        p.press_button(win, "OK")
        win = p.window("Paßwort ändern", text="zur Kontrolle erneut")
        p.type_into(p.find(win, role="password text", nth=1), "umzug38", shown=False)
        p.press_button(win, "OK")
        p.gone(win)
        note = p.window("Information", role="alert", text="Paßwort geändert.")
        p.press_button(note, "OK")
        p.step = "Velmarix client"
        main = p.window(re.compile(r"^ Velmarix"), role="frame", timeout=30)
        for module in ("Adressen", "Artikel"):
            button = p.find(main, role="push button", name=module)
            p.poll(f"the button '{module}' enabled", lambda: enabled(button), timeout=30)
        client = p.find(main, role="combo box")
        if "Eigene GmbH" not in text_of(client):
            raise WalkFailure(p.step, f"the client 'Eigene GmbH', not '{text_of(client)}'")
        if any(safe(lambda: w.getRoleName(), "") == "alert" for w in p.windows()):
            raise WalkFailure(p.step, "no box over the opened client")
        print("walk-convert: screenshot " + p.shot("155-velmarix-after-20538", main), flush=True)
        p.press_button(main, "Beenden")
        if p.proc.wait(30) != 0:
            raise WalkFailure(p.step, f"exit code 0, got {p.proc.returncode}")
    except WalkFailure:
        print(p.describe_windows(), file=sys.stderr)
        p.shot("156-velmarix-after-20538-failure")
        raise
    finally:
        p.close()


def convert_start_error(build, work, out):
    exe = os.path.join(build, "apps", "vxconvert", "VXConvert")
    folder = os.path.join(work, "zu-alt")
    convert_legacy_folder(build, folder, 20502)
    p = Program([exe], convert_env(folder, out), os.path.join(out, "vxconvert-start2.log"), out)
    try:
        p.step = "start error"
        convert_accept_terms(p)
        win = p.window(re.compile(r"^ Velmarix-Updater"), timeout=30)
        convert_label_shows(p, win, "Dieser Updater benötigt zumindest Version 2.05.03")
        print("walk-convert: screenshot " + p.shot("151-vxconvert-start-error", win), flush=True)
        p.press_button(win, "Programm beenden")
        p.proc.wait(30)
    finally:
        p.close()


def convert_outputs(out):
    """The last lines each started updater wrote, for a failure's report."""
    for name in sorted(os.listdir(out)):
        if name.startswith("vxconvert-start") and name.endswith(".log"):
            log = open(os.path.join(out, name), errors="replace").read().strip()
            if log:
                print(f"walk-convert: {name} (last lines):\n  " +
                      "\n  ".join(log.splitlines()[-40:]), file=sys.stderr)


def main():
    build, work, out = sys.argv[1:4]
    began = time.monotonic()
    try:
        convert_run(build, work, out)
        convert_to_20524(build, work, out)
        raised = convert_to_20538(build, work, out)
        convert_velmarix_opens(build, raised, out)
        convert_start_error(build, work, out)
    except Exception:
        convert_outputs(out)
        raise
    print(f"walk-convert: passed in {time.monotonic() - began:.0f} s; screenshots in {out}")


if __name__ == "__main__":
    main()
