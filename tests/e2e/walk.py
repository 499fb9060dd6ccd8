"""The main road of a new user on the real program: walk.py EXE PROGRAM_FOLDER OUT_DIR.

First start on an empty program folder (terms, first configuration, quick set-up, password, main
window), a customer, three articles at 19 % and 7 %, an offer taken over into order, delivery
note and invoice, the invoice booked and printed to PDF; then a restart, a login and the invoice
in the document list. The PDF's totals and the client's database are checked against figures
computed here from the prices typed.
"""

import datetime
import glob
import os
import re
import sqlite3
import subprocess
import sys
import time
from decimal import ROUND_HALF_UP, Decimal

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desk import (Program, WalkFailure, bind_german_letters, enabled, raw_text,  # noqa: E402
                  role_name, safe, text_of, walk_tree, xdo)
from desk import pauses  # noqa: E402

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
# The payment type the payment is recorded with: its code and name in the client's list.
PDF_DEFINITION = "Rechnung"  # the invoice definition prints on the PDF printer
PAYMENT_TYPE = ("BEZ", "Bankeinzug")
FILE_NAME = re.compile(r"^(Dateiname|File name):$")
# The document groups of the kinds, and the states that count as booked.
KIND_GROUP = {"Angebot": 1, "Auftrag": 2, "Lieferschein": 3, "Rechnung": 4}
BOOKED = {"Auftrag": (3,), "Lieferschein": (5,), "Rechnung": (8,)}
KIND_OF = {"offer": "Angebot", "order": "Auftrag", "delivery note": "Lieferschein",
           "invoice": "Rechnung"}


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

    def start(self, *arguments):
        self.starts += 1
        # A session of its own: the single-instance guard lives in the runtime folder, so a
        # Velmarix of another session on this machine is not taken for this one.
        runtime = os.path.join(self.out, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        # The desktop's trash (deleted archive files) lies in the walk's own data folder.
        data = os.path.join(self.out, "data")
        os.makedirs(data, exist_ok=True)
        env = dict(os.environ, VELMARIX_DIR=self.folder, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1", QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
                   XDG_DATA_HOME=data)
        env.pop("QT_QPA_PLATFORM_PLUGIN_PATH", None)
        log = os.path.join(self.out, f"velmarix-start{self.starts}.log")
        self.p = Program([self.exe, *arguments], env, log, self.out)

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
        p.shot("01-terms", win)
        p.press_button(win, "Ich akzeptiere die Bedingungen")
        p.press_button(win, "Weiter")
        p.gone(win)

    def first_configuration(self):
        self.step("first configuration")
        p = self.p
        win = p.window("Erstkonfiguration")
        p.shot("02-first-configuration", win)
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
        # A trading firm: its prices are net, the VAT comes on top of the document's total.
        p.press_button(win, "Nettopreise")
        currency = p.find(win, role="combo box", name="Währungs-Darstellung")
        p.focus(currency)
        p.keys("Down")
        p.shot("03-quick-setup", win)
        p.press_button(win, "Speichern und Los ...")
        p.gone(win)

    def password(self):
        self.step("password")
        p = self.p
        note = p.window("Information", role="alert", text="Sie müssen ein Paßwort vergeben!")
        p.press_button(note, "OK")
        win = p.window("Paßwort ändern", text="Geben Sie ein Passwort von minimal 3")
        p.shot("04-password", win)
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
        p.shot("05-main-window", self.main)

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
        p.maximise(ed)
        fields = {"Name1": "Name-1", "Strasse": "Straße", "Plz": "Plz / Ort", "Ort": "Ort"}
        for key, label in fields.items():
            p.type_into(p.find(ed, role="text", name=label), CUSTOMER[key])
        p.shot("06-customer", ed)
        p.keys_to(ed, "F2")
        p.poll("the address saved (or an error box)",
               lambda: self.error_boxes() or self.saved(ed))
        self.no_error_box("the address saved")
        row = self.db_one("select ID from Adressen where Name1 = ?", (CUSTOMER["Name1"],))
        if row is None or row[0] is None:
            raise WalkFailure(p.step, "the address stored with an address number, got " +
                              ("no row" if row is None else "none"))
        self.customer_id = str(row[0])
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
        # The price page is taller than the editor's first size: its VAT rate is below the edge.
        p.maximise(ed)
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
            # A combo box is named after the entry it shows: found beside its caption.
            caption = p.find(ed, role="push button", name="USt-Satz")
            vat = p.beside(ed, caption, "combo box")
            if not text_of(vat).strip().startswith(f"{rate} %"):
                p.choose(vat, f"{rate} %")
                p.poll(f"the VAT rate {rate} % chosen",
                       lambda: text_of(vat).strip().startswith(f"{rate} %"), timeout=5)
            if i == 0:
                p.shot("07-article", ed)
            p.click(p.find(ed, role="page tab", name=re.compile(r"Beschreibung 1")))
            p.keys_to(ed, "F2")
            p.poll(f"the article {number} saved (or an error box)",
                   lambda: self.error_boxes() or self.saved(ed))
            self.no_error_box(f"the article {number} saved")
        p.keys_to(ed, "Escape")
        p.gone(ed)
        self.stock = {}
        for number, *_ in ARTICLES:
            row = self.db_one("select Bestand from Artikel where IDa = ?", (number,))
            if row is None:
                raise WalkFailure(p.step, f"the article {number} stored")
            self.stock[number] = Decimal(str(row[0] or 0))
            p.find(lst, role="table cell", text=number)
        p.keys_to(lst, "alt+0")  # a list's Esc is its quick search
        p.gone(lst)

    # ---- documents ----

    # The questions of the main road and their answers: (text of the box, button).
    PROMPTS = [
        (r"^Die gewählte Adresse ist kein Kunde!", "Ja"),
        (r"^Angebot erledigt\?", "Ja"),
        (r"^Positionen übernehmen\?", "Alle"),
        (r"Positionen? übernommen!", "OK"),
        (r"manuell eine \(Teil-\)Lieferung", "Nein"),
        (r"^Möchten Sie den Lieferschein berechnen\?", "Nein"),
        (r"^Der Auftrag, aus dem der Lieferschein", "Ja"),
        (r"muß vor dem Buchen erst gedruckt werden", "Ja"),
        (r"^Der Kunde hat kein Debitorenkonto!", "Ja"),
        (r"^Die Adresse hat kein Debitoren-Konto!", "Ja"),
        (r"^(Rechnung|Beleg) buchen\?", "Ja"),
        (r"beenden\?", "Ja"),
    ]
    # Choice dialogs: (headline, button).
    CHOICES = [
        (r"^Beleg-Verknüpfung", "Neu"),
        (r"^Auftrag aktivieren", "Manuelle Auslieferung"),
        (r"^Lieferschein-Status", "Übernahme in Einzelrechnung"),
    ]

    def settle(self, what, done, timeout=30):
        """Answers the main road's questions and choices until done() holds; fails on an error
        box, an unknown question, or when done() does not come."""
        p = self.p
        end = time.monotonic() + timeout
        waits = pauses()
        while True:
            if done():
                return
            p.check_alive()
            answered = False
            for w in reversed(p.windows()):
                role = safe(w.getRoleName, "")
                labels = " / ".join(text_of(a) for a in p.find_all(w, role="label"))
                if role == "alert":
                    button = next((b for pattern, b in self.PROMPTS
                                   if re.search(pattern, labels, re.M)), None)
                    if button is None:
                        # The awaited box may have come since done() was asked.
                        if done():
                            return
                        raise WalkFailure(p.step, f"{what}; got the box:\n" +
                                          p.describe_window(w))
                    p.press_button(w, re.compile("^" + button + "$"))
                    try:
                        p.gone(w, timeout=10)
                    except WalkFailure:
                        # The answer may end the program before its box is seen gone.
                        if p.proc.poll() is None or not done():
                            raise
                        return
                    answered = True
                elif role == "dialog" and p.find_all(w, role="label", text=FILE_NAME):
                    self.save_pdf(w)
                    answered = True
                elif role == "dialog" and re.search(r" drucken$", labels, re.M) and \
                        p.find_all(w, role="push button", name="Drucken"):
                    # The print dialog: the kind's definition prints on the PDF printer.
                    p.press_button(w, "Drucken")
                    p.gone(w, timeout=10)
                    answered = True
                elif role == "dialog":
                    button = next((b for pattern, b in self.CHOICES
                                   if re.search(pattern, labels, re.M)), None)
                    if button is not None:
                        p.press_button(w, button)
                        p.gone(w, timeout=10)
                        answered = True
                if answered:
                    end = time.monotonic() + timeout
                    waits = pauses()
                    break
            if time.monotonic() > end:
                raise WalkFailure(p.step, what)
            time.sleep(next(waits))

    def editor_quiet(self):
        """The editor is the newest window and active: nothing asks any more."""
        wins = self.p.windows()
        return bool(wins) and wins[-1] == self.editor and safe(
            lambda: self.editor.getState().contains(pyatspi.STATE_ACTIVE), False)

    def settled(self, what):
        """Answers what comes until the editor stays quiet for a moment."""
        for _ in range(2):
            self.settle(what, self.editor_quiet)
            time.sleep(0.5)

    def save_pdf(self, dlg):
        path = os.path.join(self.out, f"{self.kind_now}-{len(self.pdfs) + 1}.pdf")
        self.file_chosen(dlg, path)
        self.pdfs.append((self.kind_now, path))

    def file_chosen(self, dlg, path):
        """Types `path` into the file dialog `dlg` and takes it."""
        p = self.p
        # The file dialog speaks the language of the Qt translations installed.
        edit = p.beside(dlg, p.find(dlg, role="label", text=FILE_NAME), "text")
        # A plain line edit: the proposed name goes with Ctrl+A (its completer refills a field
        # emptied key by key).
        p.focus(edit)
        p.keys("ctrl+a", "BackSpace")
        p.type_into(edit, path)
        p.keys_to(dlg, "Return")
        p.gone(dlg)

    def choose_kind(self, label):
        p = self.p
        # The kind dialog: a column of buttons, one per kind; the questions before it answered.
        def dialog():
            return next((w for w in reversed(p.windows())
                         if p.find_all(w, role="push button", name=label)
                         and p.find_all(w, role="push button", name="Gutschrift")), None)

        self.settle(f"the document kind dialog offering '{label}'", lambda: dialog() is not None)
        dlg = dialog()
        p.press_button(dlg, label)
        p.gone(dlg)

    def date_and_number(self, with_customer):
        """Types the date, leaves it (which numbers the document), then the customer."""
        p, ed = self.p, self.editor
        date = p.find(ed, role="text", name="Datum")
        p.poll("the focus on the date of the new document",
               lambda: safe(lambda: date.getState().contains(pyatspi.STATE_FOCUSED), False))
        # A new document comes dated today; the date edit keeps its dots and is not emptied.
        today = time.strftime("%d.%m.%Y")
        if raw_text(date).strip() != today:
            p.type_into(date, today)
        if with_customer:
            customer = p.find(ed, role="text", name="Nummer")
            p.focus(customer)
            p.type_into(customer, self.customer_id)
            p.focus(date)
        else:
            # Leaving the date numbers the document; the take-over's questions follow.
            p.keys("Tab")

    def positions(self):
        p, ed = self.p, self.editor
        p.click(p.find(ed, role="page tab", name="Positionen"))
        for number, _, _, _, qty in ARTICLES:
            p.press_button(ed, "Neu")
            p.type_into(p.find(ed, role="text", name="Artikel"), number)
            p.type_into(p.find(ed, role="text", name="Menge"), str(qty))
            p.focus(p.find(ed, role="text", name="Artikel"))
        p.click(p.find(ed, role="page tab", name="Kopf-/Fußdaten"))

    def save_document(self, kind):
        p, ed = self.p, self.editor
        p.press_button(ed, "Speichern")
        choice = p.poll("the save choice", lambda: next(
            (w for w in p.windows() if p.find_all(w, role="label", text="Beleg speichern")),
            None) or self.error_boxes())
        self.no_error_box(f"the {kind} saved")
        p.press_button(choice, "Speichern")
        self.settle(f"the {kind} stored with its {len(ARTICLES)} positions",
                    lambda: self.editor_quiet() and self.stored_positions(kind) == len(ARTICLES))

    def book(self, kind):
        p, ed = self.p, self.editor
        p.press_button(ed, "Buchen")
        self.settle(f"the {kind} booked", lambda: self.status_of(kind) in BOOKED[kind])

    def new_offer(self):
        """F2 in the document list: a new offer to the customer with the articles' positions."""
        p = self.p
        self.kind_now = "Angebot"
        p.keys_to(self.doclist, "F2")
        self.choose_kind("Angebot")
        self.editor = p.window("Beleg", role="dialog", text="Positionen")
        p.maximise(self.editor)
        self.date_and_number(with_customer=True)
        self.settled("the offer numbered and addressed")
        self.positions()

    def documents(self):
        self.step("offer")
        p = self.p
        self.pdfs = []
        p.press_button(self.main, "Belege")
        self.doclist = p.window("Belege", role="dialog")
        # The main road runs in the view a clerk works in: only the open documents.
        p.press_button(self.doclist, "Offene Belege")
        self.new_offer()
        p.shot("08-offer", self.editor)
        self.save_document("offer")
        self.numbers = {"Angebot": self.current_number("Angebot")}
        for kind, label in (("Auftrag", "order"), ("Lieferschein", "delivery note"),
                            ("Rechnung", "invoice")):
            self.step(f"{label} taken over")
            self.kind_now = kind
            p.keys_to(self.editor, "F4")
            self.choose_kind(kind)
            date = p.find(self.editor, role="text", name="Datum")
            self.settle(f"the new {label} at its date",
                        lambda: safe(lambda: date.getState().contains(pyatspi.STATE_FOCUSED),
                                     False))
            self.date_and_number(with_customer=False)
            self.settled(f"the positions taken over into the {label}")
            self.save_document(label)
            self.numbers[kind] = self.current_number(kind)
            if kind != "Rechnung":
                self.book(kind)
        self.step("invoice booked and printed")
        p.shot("09-invoice", self.editor)
        self.book("Rechnung")
        p.shot("10-invoice-booked", self.editor)
        p.keys_to(self.editor, "Escape")
        p.gone(self.editor)
        p.keys_to(self.doclist, "alt+0")
        p.gone(self.doclist)

    def stored_positions(self, kind):
        group = KIND_GROUP[KIND_OF[kind]]
        row = self.db_one("select count(*) from BelegPositionen where BelegGruppeID = ? and "
                          "BelegID = (select max(ID) from Belege where GruppeID = ?)",
                          (group, group))
        return row[0] if row else 0

    def current_number(self, kind):
        row = self.db_one("select ID from Belege where GruppeID = ? order by ID desc limit 1",
                          (KIND_GROUP[kind],))
        if row is None or row[0] is None:
            raise WalkFailure(self.p.step, f"the {kind} stored with a number")
        return row[0]

    def status_of(self, kind):
        row = self.db_one("select Status from Belege where GruppeID = ? and ID = ?",
                          (KIND_GROUP[kind], self.numbers.get(kind)))
        return row[0] if row else None

    # ---- checks ----

    def check_pdf(self):
        self.step("invoice PDF read back")
        invoices = [path for kind, path in self.pdfs if kind == "Rechnung"]
        if not invoices or not os.path.exists(invoices[-1]):
            raise WalkFailure(self.p.step, "the invoice printed to a PDF file, printed: " +
                              (", ".join(path for _, path in self.pdfs) or "nothing"))
        text = subprocess.run(["pdftotext", "-layout", invoices[-1], "-"], check=True,
                              capture_output=True, text=True).stdout
        want = expected_totals()
        figures = {"net": want["net"], "VAT 19 %": want["vat"][19], "VAT 7 %": want["vat"][7],
                   "gross": want["gross"]}
        missing = [f"{name} {money(v)}" for name, v in figures.items() if money(v) not in text]
        if missing:
            raise WalkFailure(self.p.step, "the invoice PDF to show " + ", ".join(missing) +
                              "; it reads:\n" + text[:3000])
        print(f"walk:   PDF {invoices[-1]}: net {money(want['net'])}, VAT 19 % "
              f"{money(want['vat'][19])}, VAT 7 % {money(want['vat'][7])}, gross "
              f"{money(want['gross'])}")

    def check_database(self):
        self.step("database after booking")
        want = expected_totals()
        invoice = self.numbers["Rechnung"]
        status, gross = self.db_one(
            "select Status, BetragBrutto from Belege where GruppeID = ? and ID = ?",
            (KIND_GROUP["Rechnung"], invoice))
        problems = []
        if status not in BOOKED["Rechnung"]:
            problems.append(f"invoice {invoice} booked (status {BOOKED['Rechnung']}), "
                            f"status is {status}")
        if gross is None or Decimal(str(gross)).quantize(CENT) != want["gross"]:
            problems.append(f"invoice gross {want['gross']}, stored {gross}")
        item = self.db_one("select Betrag from OffenePosten where BelegID = ? or BelegNummer = ?",
                           (invoice, invoice))
        if item is None:
            problems.append(f"an open item for invoice {invoice}")
        elif Decimal(str(item[0])).quantize(CENT) != want["gross"]:
            problems.append(f"the open item at {want['gross']}, it is {item[0]}")
        for number, _, price, _, qty in ARTICLES:
            stock = self.db_one("select Bestand from Artikel where IDa = ?", (number,))
            if stock is None or Decimal(str(stock[0] or 0)) != self.stock[number] - qty:
                problems.append(f"{number} stock {self.stock[number] - qty}, it is "
                                f"{stock[0] if stock else 'missing'}")
            sold = self.db_one("select sum(RMenge), sum(RUmsatz) from ArtikelUmsatz "
                               "where ArtikelIDa = ?", (number,))
            line = (price * qty).quantize(CENT, ROUND_HALF_UP)
            if sold is None or sold[0] is None or Decimal(str(sold[0])) != qty or \
                    Decimal(str(sold[1])).quantize(CENT) != line:
                problems.append(f"{number} turnover {qty} pieces for {line}, it is {sold}")
        if problems:
            raise WalkFailure(self.p.step, "; ".join(problems))
        print(f"walk:   invoice {invoice} booked (status {status}), open item {item[0]}, "
              f"stock and turnover of {len(ARTICLES)} articles moved")

    # ---- restart ----

    def quit(self):
        self.step("program closed")
        p = self.p
        p.press_button(self.main, "Beenden")
        self.settle("the program ended", lambda: p.proc.poll() is not None, timeout=30)
        p.close()
        if p.proc.returncode != 0:
            raise WalkFailure(p.step, f"exit code 0, got {p.proc.returncode}")

    def restart_and_find_invoice(self):
        self.start()
        self.step("restart and login")
        p = self.p
        login = p.window("Anmeldung", role="dialog", timeout=30)
        user = self.db_one_global("select Kennung from Benutzer order by ID limit 1")
        kennung = p.find(login, role="text", name="Kennung")
        if user and user[0] and raw_text(kennung) != user[0]:
            p.type_into(kennung, user[0])
        p.shot("11-login", login)
        p.type_into(p.find(login, role="password text", name="Paßwort"), PASSWORD, shown=False)
        p.press_button(login, "OK")
        p.gone(login)
        self.main_window()
        self.step("invoice in the document list")
        p.press_button(self.main, "Belege")
        lst = p.window("Belege", role="dialog")
        number = str(self.numbers["Rechnung"])
        try:
            p.find(lst, role="table cell", text=re.compile(rf"^\s*{number}\s*$"), timeout=5)
        except WalkFailure:
            p.press_button(lst, "Alle Belege")
            p.find(lst, role="table cell", text=re.compile(rf"^\s*{number}\s*$"), timeout=10)
        p.shot("12-document-list", lst)
        p.keys_to(lst, "alt+0")
        p.gone(lst)

    def booked_invoice_in_list(self):
        """The booked invoice has left the document list's "Offene Belege" and shows under
        "Fertig für RA-Buch"; under "Alle Belege" its popup's "Zur Buchung wechseln" closes the
        list and opens its receivable in the open items."""
        self.step("booked invoice out of the open documents")
        p = self.p
        p.press_button(self.main, "Belege")
        lst = p.window("Belege", role="dialog")
        number = re.compile(rf"^\s*{self.numbers['Rechnung']}\s*$")
        p.press_button(lst, "Rechnung")
        documents = p.find(lst, role="table")
        p.press_button(lst, "Offene Belege")
        p.poll("the booked invoice gone from the open documents",
               lambda: not p.find_all(documents, role="table cell", text=number))
        p.press_button(lst, "Fertig für RA-Buch")
        cell = p.find(documents, role="table cell", text=number, timeout=10)
        p.shot("12a-ready-for-journal", lst)
        self.step("from the booked invoice to its receivable")
        # From all documents, where the list stays for the steps after this one. The pop-up is
        # no window of its own on the accessibility bus: its first item.
        p.press_button(lst, "Alle Belege")
        cell = p.find(documents, role="table cell", text=number, timeout=10)
        p.click(cell)
        xdo("click", "3")
        time.sleep(0.5)
        p.keys("Down", "Return")
        p.gone(lst)
        items = p.window(re.compile(r"^Offene Posten - "), role="dialog")
        p.find(items, role="table cell", text=number, timeout=10)
        p.shot("12b-booking-of-the-invoice", items)
        p.keys_to(items, "alt+0")
        p.gone(items)

    # ---- open items ----

    def open_items(self):
        self.step("receivable of the invoice in the open items")
        p = self.p
        p.keys_to(self.main, "alt+4")
        items = p.window(re.compile(r"^Offene Posten - "), role="dialog")
        number = str(self.numbers["Rechnung"])
        p.find(items, role="table cell", text=re.compile(rf"^\s*{number}\s*$"), timeout=10)
        p.find(items, role="page tab", name="Zahlungseingänge des Kunden")
        p.shot("13-open-items", items)
        p.keys_to(items, "alt+0")
        p.gone(items)
        self.step("the customer's open items from the address list")
        p.press_button(self.main, "Adressen")
        addresses = p.window("Adressen", role="dialog")
        p.find(addresses, role="table cell", text=CUSTOMER["Name1"], timeout=10)
        p.keys_to(addresses, "ctrl+o")
        account = p.window(re.compile(r"^Offene Posten - "), role="dialog")
        p.find(account, role="table cell", text=re.compile(rf"^\s*{number}\s*$"), timeout=10)
        p.shot("14-open-items-customer", account)
        p.keys_to(account, "Escape")
        p.gone(account)
        p.keys_to(addresses, "alt+0")
        p.gone(addresses)

    def payment_recorded(self):
        """The invoice's payment recorded on the open-items list's payments page with the
        amount the dialog proposes; the cancellation dialog shown and left."""
        self.step("payment of the invoice")
        p = self.p
        p.keys_to(self.main, "alt+4")
        lst = p.window(re.compile(r"^Offene Posten - "), role="dialog")
        p.click(p.find(lst, role="page tab", name="Zahlungseingänge des Kunden"))
        # The customer's payments take the key; the search text would undo with it.
        p.click(p.find(lst, role="table", nth=1))
        p.keys_to(lst, "ctrl+z")
        dlg = p.window(re.compile(r"^ Zahlungseingang$"), role="dialog")
        p.focus(p.find(dlg, role="text", name="Datum"))
        p.keys("Tab")  # leaving the date proposes the amount
        betrag = p.find(dlg, role="text", name="Betrag")
        p.poll("the amount proposed", lambda: raw_text(betrag).strip() != "")
        proposed = raw_text(betrag).strip()
        # A payment is stored only with its type: the client's list offers "Bankeinzug".
        p.choose(p.find(dlg, role="combo box", name="Zahlungs-Art"), PAYMENT_TYPE[1])
        p.shot("15-payment", dlg)
        p.press_button(dlg, "Speichern")
        self.settle("the payment saved", lambda: not showing_window(p, dlg))
        row = self.db_one("select Betrag, BetragFrei, Erledigt, trim(ZahlungsArtIDa) "
                          "from Zahlungen where AdresseID = ?", (self.customer_id,))
        amount = Decimal(proposed.replace(".", "").replace(",", "."))
        if row is None or Decimal(str(row[0])).quantize(CENT) != amount or row[0] != row[1] \
                or row[2] != "N" or row[3] != PAYMENT_TYPE[0]:
            raise WalkFailure(p.step, f"the payment of {proposed} stored all free as "
                              f"{PAYMENT_TYPE[1]}, got {row}")
        # Listed among the customer's open payments.
        p.find(p.find(lst, role="table", nth=1), role="table cell",
               text=re.compile(rf"^\s*({re.escape(money(amount))}|{re.escape(proposed)})\s*$"))
        self.step("payment cancellation dialog")
        p.press_button(lst, "Löschen")
        gebuehren = p.window(re.compile(r"stornieren$"), role="dialog", text="Gebühren")
        p.shot("16-payment-cancel", gebuehren)
        p.press_button(gebuehren, "Abbrechen")
        p.gone(gebuehren)
        p.keys_to(lst, "alt+F4")
        p.gone(lst)

    def payment_allocated(self):
        """The recorded payment allocated to the invoice's open item with Ctrl+V as the dialog
        proposes it: the item is settled and leaves the open ones; Ctrl+G shows the credits."""
        self.step("payment allocated to the invoice")
        p = self.p
        p.keys_to(self.main, "alt+4")
        lst = p.window(re.compile(r"^Offene Posten - "), role="dialog")
        p.click(p.find(lst, role="page tab", name="Zahlungseingänge des Kunden"))
        p.click(p.find(lst, role="table", nth=1))
        p.keys_to(lst, "ctrl+v")
        dlg = p.window(re.compile(r"^ Zahlungseingang mit Offenem Posten verbuchen$"),
                       role="dialog")
        p.find(dlg, role="check box", name="Erledigt")
        p.shot("17-allocated", dlg)
        p.press_button(dlg, "Speichern")
        self.settle("the allocation saved", lambda: not showing_window(p, dlg))
        item = self.db_one("select Status, BisherBezahlt + BisherBezahltSkonto, Betrag "
                           "from OffenePosten where AdresseID = ? and OPArt = 'O'",
                           (self.customer_id,))
        pay = self.db_one("select BetragFrei, Erledigt from Zahlungen where AdresseID = ?",
                          (self.customer_id,))
        if item is None or item[0] != "E" or abs(item[1] - item[2]) > 0.005:
            raise WalkFailure(p.step, f"the invoice's item settled, got {item}")
        if pay is None or abs(pay[0]) > 0.005 or pay[1] != "J":
            raise WalkFailure(p.step, f"the payment used up, got {pay}")
        self.step("credits overview")
        p.keys_to(lst, "ctrl+g")
        credits = p.window("Alle Guthaben", role="dialog")
        p.shot("18-credits", credits)
        p.keys_to(credits, "Escape")
        p.gone(credits)
        p.keys_to(lst, "alt+F4")
        p.gone(lst)

    def status_and_payment_assistant(self):
        """The status cell's hint of the invoice's receivable; the payment assistant finds the
        customer by the receivable's document number and opens his items."""
        self.step("status hint of the receivable")
        p = self.p
        number = str(self.numbers["Rechnung"])
        p.keys_to(self.main, "alt+4")
        lst = p.window(re.compile(r"^Offene Posten - "), role="dialog")
        p.find(lst, role="table cell", text=re.compile(rf"^\s*{number}\s*$"), timeout=10)
        p.click(p.find(lst, role="table cell", text="O"))
        p.shot("21-open-items-status", lst)
        p.keys_to(lst, "alt+F4")
        p.gone(lst)
        self.step("payment assistant by document number")
        row = self.db_one("select BelegID from OffenePosten where AdresseID = ? and OPArt = 'O'",
                          (self.customer_id,))
        if row is None:
            raise WalkFailure(p.step, "the invoice's receivable in the database")
        p.keys_to(self.main, "ctrl+z")
        assistant = p.window("Zahlungseingangs-Assistent", role="dialog")
        p.type_into(p.find(assistant, role="text", name="Belegnummer"), str(row[0]))
        p.keys("Return")
        account = p.window(re.compile(r"^Offene Posten - "), role="dialog")
        p.find(account, role="table cell", text=re.compile(rf"^\s*{number}\s*$"), timeout=10)
        p.shot("22-payment-assistant", account)
        p.keys_to(account, "Escape")
        p.gone(account)
        p.press_button(assistant, "Beenden")
        p.gone(assistant)

    # ---- accounting ----

    def fibu_erledigung(self):
        """'&Wartung' > 'Fibu-Erledigung bis Jahr' for this year, open documents left out: the
        walk's invoice, handed to accounting by the export, stays there and the document list
        shows it as "Fibu"."""
        self.step("documents handed to accounting up to this year")
        p = self.p
        self.menu_item(self.main, "Wartung", "Fibu-Erledigung bis Jahr")
        ask = p.window(re.compile(""), role="alert", text="Sollen auch offene Belege")
        p.press_button(ask, re.compile("^&?Nein$"))
        p.gone(ask)
        again = p.window(re.compile(""), role="alert", text="Nicht nochmal anders überlegt?")
        p.press_button(again, re.compile("^&?Nein$"))
        p.gone(again)
        dlg = p.window(re.compile("Fibu-Erledigung"), role="dialog")
        year = p.find(dlg, role="text")
        p.focus(year)
        p.keys("ctrl+a", *str(time.localtime().tm_year))
        p.poll("the year typed", lambda: str(time.localtime().tm_year) in text_of(year))
        p.shot("41-fibu-year", dlg)
        p.press_button(dlg, "OK")
        p.gone(dlg)
        number = self.numbers["Rechnung"]
        p.poll("the invoice handed to accounting",
               lambda: (self.db_one("select Status from Belege where GruppeID = 4 and ID = ?",
                                    (number,)) or [0])[0] == 17, timeout=60)
        self.no_error_box("the documents handed to accounting")
        p.press_button(self.main, "Belege")
        lst = p.window("Belege", role="dialog")
        p.press_button(lst, "Rechnung")
        try:
            p.find(lst, role="table cell", text="Fibu", timeout=5)
        except WalkFailure:
            p.press_button(lst, "Alle Belege")
            p.find(lst, role="table cell", text="Fibu", timeout=10)
        p.shot("42-fibu-document-list", lst)
        p.keys_to(lst, "alt+0")
        p.gone(lst)

    def menu_entry(self, name):
        """The item `name` of whichever menu is open."""
        p = self.p

        def item():
            for w in p.windows():
                hits = p.find_all(w, role="menu item", name=name)
                if hits:
                    return hits[0]
            return None

        return p.poll(f"the menu item '{name}'", item)

    def alert_with(self, text):
        """The showing message box whose labels hold `text`, or None."""
        p = self.p
        for w in p.windows():
            if safe(w.getRoleName, "") == "alert" and any(
                    text in text_of(a) for a in p.find_all(w, role="label")):
                return w
        return None

    def journal(self):
        """The document list's "&Beleg" > "Rechnungs-Ausgangsbuch" up to today: the journal
        form the new client got prints to a PDF file, "Ist der Druck ... in Ordnung?" -> "Ja"
        books it, and the walk's invoice stands at status 15 with its positions (booked for
        accounting), which the accounting export takes next."""
        self.step("the invoice journal printed and booked")
        p = self.p
        number = self.numbers["Rechnung"]
        p.press_button(self.main, "Belege")
        lst = p.window("Belege", role="dialog")
        p.click(p.find(lst, role=("menu", "menu item"), name="Beleg"))
        p.click(self.menu_entry("Rechnungs-Ausgangsbuch"))
        dlg = p.window(re.compile("Rechnungs-Ausgangsbuch drucken"), role="dialog")
        today = time.strftime("%d.%m.%Y")
        edit = p.find(dlg, role="text", nth=0)
        p.poll(f"the journal date {today}", lambda: today in text_of(edit), timeout=5)
        p.shot("85-journal-date", dlg)
        p.press_button(dlg, "OK")
        p.gone(dlg)
        printing = p.window(re.compile(".*"), role="dialog", text="Drucker")
        p.poll("the journal form proposed",
               lambda: p.find_all(printing, role="combo box", name="RechAusBuc"))
        p.choose(p.beside(printing, p.find(printing, role="label", name="Drucker"), "combo box"),
                 "8 - PDF")
        p.shot("86-journal-print", printing)
        self.kind_now = "Ausgangsbuch"
        p.press_button(printing, "Drucken")
        question = "Ist der Druck des Rechnungs-Ausgangsbuches in Ordnung?"
        self.settle("the journal printed", lambda: self.alert_with(question), timeout=60)
        ask = self.alert_with(question)
        p.press_button(ask, re.compile("^&?Ja$"))
        p.gone(ask)
        done = p.window(re.compile(""), role="alert", text="Rechnungsausgang erfolgreich gebucht!",
                        timeout=60)
        p.press_button(done, re.compile("^&?OK$"))
        p.gone(done)
        self.no_error_box("the journal booked")
        status = self.db_one("select Status, StatusGruppe from Belege where GruppeID = 4 and "
                             "ID = ?", (number,))
        if not status or tuple(status) != (15, 6):
            raise WalkFailure(p.step, f"the invoice booked at 15/6, got {status}")
        positions = self.db_one("select count(*) from BelegPositionen where BelegGruppeID = 4 "
                                "and BelegID = ? and BelegStatus <> 15", (number,))
        if not positions or positions[0] != 0:
            raise WalkFailure(p.step, f"the invoice's positions at 15, {positions} are not")
        journal = [path for kind, path in self.pdfs if kind == "Ausgangsbuch"]
        if not journal or not os.path.getsize(journal[-1]):
            raise WalkFailure(p.step, f"the journal printed into a PDF file, got {journal}")
        p.keys_to(lst, "alt+0")
        p.gone(lst)

    def fibu_format(self):
        """"&Konfiguration" > "&Einstellungen" > "&Mandant", tab "Fibu": the client exports to
        accounting as "Datev"."""
        self.step("the client's accounting format")
        p = self.p
        p.click(p.find(self.main, role=("menu", "menu item"), name="Konfiguration"))
        p.click(self.menu_entry("Einstellungen"))
        p.click(self.menu_entry("Mandant"))
        win = p.window("Einstellungen", role="dialog")
        p.click(p.find(win, role="page tab", name="Fibu"))
        caption = p.find(win, role="label", name="Export-Format")
        p.choose(p.beside(win, caption, "combo box"), "Datev")
        p.shot("87-fibu-format", win)
        p.press_button(win, "OK")
        p.gone(win)

    # The revenue account of each VAT rate of the walk's invoice: (rate, account, its name).
    REVENUE_ACCOUNTS = [(19, 8400, "Erlöse 19 % USt"), (7, 8300, "Erlöse 7 % USt")]

    def revenue_accounts(self):
        """The document list's "&Extras" > "&USt-Sätze": for each rate of the invoice, F8 on
        its row, F5 in its "Verkauf" box opens the accounting accounts, where F2 enters a new
        account (number and name typed into the grid, F2 saves it) and "Übernehmen" takes it;
        F2 saves the rate with it."""
        self.step("revenue accounts of the VAT rates")
        p = self.p
        p.press_button(self.main, "Belege")
        lst = p.window("Belege", role="dialog")
        self.menu_item(lst, "Extras", "USt-Sätze")
        rates = p.window("Umsatzsteuersätze", role="dialog")
        for i, (rate, account, name) in enumerate(self.REVENUE_ACCOUNTS):
            p.click(p.find(rates, role="table cell", text=f"{rate} %"))
            p.keys_to(rates, "F8")
            sale = p.find(rates, role="combo box", name="Verkauf")
            # A click would open the box's list: the box is reached with Tab from the field
            # before it.
            p.focus(p.find(rates, role="text", name="BU", nth=0))
            p.keys("Tab")
            p.poll("the focus on the box 'Verkauf'", lambda: p.has_focus(sale), timeout=5)
            p.keys("F5")
            accounts = p.window("Fibu-Konten", role="dialog")
            p.keys_to(accounts, "F2")
            p.poll("a new row in the accounts grid",
                   lambda: enabled(p.find(accounts, role="push button", name="✘")), timeout=5)
            p.keys(*str(account), "Tab")
            self._revenue_account_name(accounts, name)
            # F2 saves the row with the name still in its cell.
            p.keys("F2")
            p.poll(f"the account {account} saved (or an error box)",
                   lambda: self.error_boxes() or not enabled(
                       p.find(accounts, role="push button", name="✔")), timeout=10)
            self.no_error_box(f"the account {account} saved")
            p.find(accounts, role="table cell", text=name, timeout=5)
            if i == 0:
                p.shot("88-fibu-account-new", accounts)
            p.press_button(accounts, "Übernehmen")
            p.gone(accounts)
            if i == 0:
                p.shot("89-vat-rate-account", rates)
            p.keys_to(rates, "F2")
            p.poll(f"the rate {rate} % saved with the account {account} (or an error box)",
                   lambda: self.error_boxes() or (self.db_one(
                       "select FiBuKontoVK from MwStSaetze where MwStSatzAlt = ?",
                       (rate,)) or [None])[0] == account, timeout=10)
            self.no_error_box(f"the rate {rate} % saved")
        p.keys_to(rates, "Escape")
        p.gone(rates)
        p.keys_to(lst, "alt+0")
        p.gone(lst)

    def _revenue_account_name(self, accounts, name):
        """Types the account's name into its cell. Typed as it is: the umlaut needs the
        keyboard's own modifiers, and on a busy machine the virtual keyboard may drop it, so the
        cell is read back and, short of a letter, typed again over its selected text."""
        p = self.p

        def shown():
            return any(role_name(a) == "text" and text_of(a) == name
                       for a in walk_tree(accounts, max_depth=12))

        for _ in range(3):
            xdo("type", "--delay", "8", name)
            try:
                p.poll(f"the cell showing '{name}'", shown, timeout=3)
                return
            except WalkFailure:
                p.keys("ctrl+a")
        # The keyboard kept dropping the letter: the cell's editor is given the text through
        # its accessible editable text, as an input method would.
        for a in walk_tree(accounts, max_depth=12):
            if role_name(a) == "text" and safe(lambda: a.getState().contains(
                    pyatspi.STATE_FOCUSED), False):
                safe(lambda: a.queryEditableText().setTextContents(name))
                break
        # What the cell holds now is checked once the row is saved.

    def exported(self):
        """The document list's "&Beleg" > "&Fibu-Export" for this business year: the runner
        "Fibu-Datei(en) schreiben" writes the journal-booked invoice into the client's
        accounting folder, one line per VAT rate with its gross amount and revenue account
        against the customer's account, and says so."""
        self.step("accounting export of the documents")
        p = self.p
        p.press_button(self.main, "Belege")
        lst = p.window("Belege", role="dialog")
        p.click(p.find(lst, role=("menu", "menu item"), name="Beleg"))
        p.click(self.menu_entry("Fibu-Export"))
        year = p.window(re.compile("Fibu-Export"), role="dialog", text="Jahr")
        p.shot("90-fibu-export-year", year)
        p.press_button(year, "OK")
        p.gone(year)
        told = self.result_told("the accounting export's result", "Neue Buchungen",
                                "91-fibu-export-result")
        self.no_error_box("the accounting export")
        named = re.search(r'Neue Buchungen : 1\s*Exportiert nach "([^"]+)"', told)
        if not named:
            raise WalkFailure(p.step, f"one new booking exported to a named file, told: {told}")
        self.check_export_file(named.group(1))
        p.keys_to(lst, "alt+0")
        p.gone(lst)

    def result_told(self, what, text, shot):
        """Answers the runner's questions until the box holding `text` shows, takes its
        screenshot `shot`, closes it with OK and gives what it said."""
        p = self.p
        self.settle(what, lambda: self.alert_with(text), timeout=60)
        done = self.alert_with(text)
        told = " ".join(text_of(a) for a in p.find_all(done, role="label"))
        p.shot(shot, done)
        p.press_button(done, re.compile("^&?OK$"))
        p.gone(done)
        return told

    def payments_exported(self):
        """The open-items list's "&Funktionen" > "Fibu-Export": no payment waits for a
        cancellation protocol, so the date dialog comes first, preset with today; "Ja" to the
        question exports the walk's payment of the paid invoice up to today. The booking file
        "Z_" + year + "_" + yymmdd holds the payment's line on the customer's account, the
        report beside it only its header (the payment went to the invoice whole), and the
        payment and its allocation are marked as exported."""
        self.step("accounting export of the payments")
        p = self.p
        p.keys_to(self.main, "alt+4")
        lst = p.window(re.compile(r"^Offene Posten - "), role="dialog")
        self.menu_item(lst, "Funktionen", "Fibu-Export")
        dlg = p.window(re.compile("Zahlungseingänge und -buchungen exportieren"), role="dialog")
        today = time.strftime("%d.%m.%Y")
        p.find(dlg, role="label", name=re.compile("Zahlungseingänge bis Datum"))
        edit = p.find(dlg, role="text", nth=0)
        p.poll(f"the export date {today}", lambda: today in text_of(edit), timeout=5)
        p.shot("92-fibu-payments-date", dlg)
        p.press_button(dlg, "OK")
        p.gone(dlg)
        ask = p.window(re.compile(""), role="alert", text="Alle Zahlungseingänge des Mandanten")
        p.press_button(ask, re.compile("^&?Ja$"))
        p.gone(ask)
        told = self.result_told("the payments export's result", "Buchungssätze exportiert",
                                "93-fibu-payments-result")
        self.no_error_box("the payments export")
        named = re.search(r"1 Buchungssätze exportiert\.\s*Datei: (\S.*\S)", told)
        if not named:
            raise WalkFailure(p.step, f"one booking line exported to a named file, told: {told}")
        self.check_payments_file(named.group(1))
        marks = self.db_one("select min(z.FiBuExport), max(z.FiBuExport), count(b.ZahlungID), "
                            "min(b.FiBuExport) from Zahlungen z left join ZahlungBuchungen b "
                            "on b.ZahlungID = z.ID where z.AdresseID = ?", (self.customer_id,))
        if marks is None or tuple(marks) != (1, 1, 1, 1):
            raise WalkFailure(p.step, f"the payment and its allocation marked as exported, got "
                              f"{marks}")
        p.keys_to(lst, "alt+F4")
        p.gone(lst)

    def check_payments_file(self, path):
        """The payments' booking file in the client's "Fibu" folder, named after today: a header
        and the payment's line with its amount on the customer's account; its report beside it."""
        p = self.p
        base = f"Z_{time.strftime('%Y')}_{time.strftime('%y%m%d')}"
        if os.path.basename(os.path.dirname(path)) != "Fibu" or \
                not os.path.basename(path).startswith(base + ".") or not os.path.isfile(path):
            raise WalkFailure(p.step, f"the file {base}.* in the client's Fibu folder, got {path}")
        with open(path, encoding="latin-1", newline="") as f:
            lines = [line for line in f.read().split("\r\n") if line]
        amount = self.db_one("select Betrag from Zahlungen where AdresseID = ?",
                             (self.customer_id,))[0]
        debtor = self.db_one("select DebitorenKonto from Adressen where ID = ?",
                             (self.customer_id,))[0]
        figure = f"{Decimal(str(amount)).quantize(CENT, ROUND_HALF_UP)}".replace(".", ",")
        if len(lines) != 2 or not lines[0].startswith("Waehrung;Soll_Haben;Umsatz;") or \
                f";{figure};" not in lines[1] or f";{debtor};" not in lines[1]:
            raise WalkFailure(p.step, f"the file {path} to hold a header and the payment's line "
                              f"of {figure} on {debtor}; it reads:\n" + "\n".join(lines[:10]))
        report = os.path.join(os.path.dirname(path), base + ".csv")
        with open(report, encoding="latin-1", newline="") as f:
            rows = [line for line in f.read().split("\r\n") if line]
        if rows != ['"Datum";"Fibu-Konto";"AdressNr.";"Betrag";"RechNr."']:
            raise WalkFailure(p.step, f"the report {report} to hold only its header; it reads:\n" +
                              "\n".join(rows[:10]))
        print(f"walk:   {path}: {lines[1]}")

    def check_export_file(self, path):
        """The booking file in the client's "Fibu" folder: a header and one line per VAT rate
        of the invoice, its gross amount to the rate's revenue account, on the customer's
        account."""
        p = self.p
        fibu = os.path.join(self.folder, "Daten")
        if not os.path.realpath(path).startswith(os.path.realpath(fibu)) or \
                os.path.basename(os.path.dirname(path)) != "Fibu" or not os.path.isfile(path):
            raise WalkFailure(p.step, f"the booking file in the client's Fibu folder, got {path}")
        with open(path, encoding="latin-1", newline="") as f:
            lines = f.read().split("\r\n")
        debtor = self.db_one("select DebitorenKonto from Adressen where ID = ?",
                             (self.customer_id,))[0]
        gross = {}
        for _, _, price, rate, qty in ARTICLES:
            gross[rate] = gross.get(rate, Decimal(0)) + (price * qty).quantize(CENT, ROUND_HALF_UP)
        want = []
        for rate, account, _ in self.REVENUE_ACCOUNTS:
            amount = gross[rate] + (gross[rate] * rate / 100).quantize(CENT, ROUND_HALF_UP)
            want.append(f"EUR;+;{money(amount).replace('.', '')};;{account};"
                        f"{self.numbers['Rechnung']};;{time.strftime('%d%m%Y')};{debtor};")
        bookings = [line for line in lines[1:] if line]
        missing = [w for w in want if not any(line.startswith(w) for line in bookings)]
        if not lines[0].startswith("Waehrung;Soll_Haben;Umsatz;") or missing or \
                len(bookings) != len(want):
            raise WalkFailure(p.step, f"the file {path} to hold a header and the lines " +
                              ", ".join(want) + "; it reads:\n" + "\n".join(lines[:10]))
        print(f"walk:   {path}: " + "; ".join(bookings))

    def client_bank_accounts(self):
        """"&System" -> "Mandant-Bankverbindungen" lists the client's own account the quick
        set-up stored, for keeping it: no take button."""
        self.step("client bank accounts from the System menu")
        p = self.p
        p.click(p.find(self.main, role="menu item", name="System"))
        p.click(p.find(p.app(), role="menu item", name="Mandant-Bankverbindungen"))
        lst = p.window("Mandant Bankverbindungen", role="dialog")
        p.find(lst, role="table cell", text=BANK["Bank"], timeout=10)
        if p.find_all(lst, role="push button", name="Übernehmen"):
            raise WalkFailure(p.step, "no take button outside take mode")
        p.shot("43-client-bank-accounts", lst)
        p.keys_to(lst, "Escape")
        p.gone(lst)

    def menu_item(self, win, menu, item):
        """Opens the menu `menu` of `win` and clicks its item `item`."""
        p = self.p
        p.click(p.find(win, role=("menu", "menu item"), name=menu))
        p.click(self.menu_entry(item))

    def vat_and_financial_status(self):
        """The address list's "Funktion" > "Umsatzsteuer-Voranmeldung" for this year: the log
        names the invoice's net and VAT per rate. Then "&Reporte" > "&Finanz-Status" >
        "Erstellen" with the choices of a user who never saved: the table shows the open items."""
        self.step("VAT pre-registration of this year")
        p = self.p
        p.press_button(self.main, "Adressen")
        lst = p.window("Adressen", role="dialog")
        self.menu_item(lst, "Funktion", "Umsatzsteuer-Voranmeldung")
        dlg = p.window(re.compile("Umsatzsteuer-Voranmeldung"), role="dialog")
        year = str(time.localtime().tm_year)
        for field, value in zip(p.find_all(dlg, role="text"), (year, "1", "12")):
            p.focus(field)
            p.keys("ctrl+a", *value)
        p.shot("70-vat-period", dlg)
        p.press_button(dlg, "OK")
        p.gone(dlg)
        log = p.window(re.compile(""), role="dialog", text=f"Summe der Umsatzsteuer 1-12/{year}",
                       timeout=30)
        totals = expected_totals()
        for rate in (7, 19):
            net = sum((price * qty).quantize(CENT, ROUND_HALF_UP)
                      for _, _, price, r, qty in ARTICLES if r == rate)
            vat = re.escape(money(totals["vat"][rate]))
            line = rf"^{rate}% MwSt:\s+{re.escape(money(net))}\s+\({vat}\)$"
            p.find(log, text=re.compile(line), timeout=30)
        p.shot("71-vat-log", log)
        p.press_button(log, "OK")
        p.gone(log)
        p.keys_to(lst, "alt+0")
        p.gone(lst)

        self.step("financial status")
        self.menu_item(self.main, "Reporte", "Finanz-Status")
        dlg = p.window(re.compile("Finanz-Status erstellen"), role="dialog")
        p.shot("72-financial-status-options", dlg)
        p.press_button(dlg, "Erstellen")
        table = p.window(re.compile(""), role="dialog", text="Finanz-Status (fertig)",
                         timeout=30)
        p.find(table, role="table cell", text=re.compile(r"^\s*Offene Posten\s*$"))
        p.maximise(table)
        p.shot("73-financial-status", table)
        p.press_button(table, "OK")
        p.gone(table)
        self.no_error_box("the financial status")
    def payment_behaviour(self):
        """'Funktion' -> 'Zahlungsmoral' of the address list for the customer: his receivables
        with the settled invoice listed, the open amount 0 after the payment, the three totals
        and the legend of late payments."""
        self.step("payment behaviour from the address list")
        p = self.p
        p.press_button(self.main, "Adressen")
        addresses = p.window("Adressen", role="dialog")
        p.find(addresses, role="table cell", text=CUSTOMER["Name1"], timeout=10)
        p.click(p.find(addresses, role=("menu", "menu item"), name="Funktion"))

        def item():
            for w in p.windows():
                hits = p.find_all(w, role="menu item", name="Zahlungsmoral")
                if hits:
                    return hits[0]
            return None

        p.click(p.poll("the item 'Zahlungsmoral'", item))
        dlg = p.window("Zahlungsmoral", role="dialog")
        number = str(self.numbers["Rechnung"])
        p.find(dlg, role="table cell", text=re.compile(rf"^\s*{number}\s*$"), timeout=10)
        for caption in ("Offene Posten", "Auftragsvolumen", "Kreditlimit"):
            p.find(dlg, role="label", name=caption)
        # Paid, delivered and billed, without a limit of its own or the client's: the open
        # amount, the order volume and the limit are all 0.
        p.poll("the three totals 0,00 in the client's currency",
               lambda: len(p.find_all(dlg, role="label",
                                      name=re.compile(r"^0,00 \S+\s*$"))) == 3)
        p.find(dlg, role="label", text=">10")
        p.shot("65-payment-behaviour", dlg)
        p.press_button(dlg, "Schließen")
        p.gone(dlg)
        p.keys_to(addresses, "alt+0")
        p.gone(addresses)

    def account_statement(self):
        """The address list's "Konto" prints the customer's account statement: the print dialog
        under "Kontoauszug drucken" proposes the client's statement form; printed through the
        invoice's PDF definition, the file reads the statement's heading and the customer's
        address, though his invoice is paid."""
        self.step("account statement from the address list")
        p = self.p
        p.press_button(self.main, "Adressen")
        addresses = p.window("Adressen", role="dialog")
        p.find(addresses, role="table cell", text=CUSTOMER["Name1"], timeout=10)
        p.press_button(addresses, "Konto")
        dlg = p.window(re.compile(""), role="dialog", text="Kontoauszug drucken")
        p.shot("66-statement-print-dialog", dlg)
        p.choose(p.find(dlg, role="combo box", nth=1), "Rechnung")
        self.kind_now = "Kontoauszug"
        p.press_button(dlg, "Drucken")
        self.settle("the statement printed to a PDF file",
                    lambda: any(kind == "Kontoauszug" for kind, _ in self.pdfs), timeout=60)
        path = [path for kind, path in self.pdfs if kind == "Kontoauszug"][-1]
        p.poll("the statement's PDF written", lambda: os.path.exists(path))
        text = subprocess.run(["pdftotext", "-layout", path, "-"], check=True,
                              capture_output=True, text=True).stdout
        # Addressed to the customer also with every item settled.
        missing = [want for want in ("Kontoauszug", CUSTOMER["Name1"], CUSTOMER["Ort"])
                   if want not in text]
        if missing:
            raise WalkFailure(p.step, "the statement PDF to read " + ", ".join(missing) +
                              "; it reads:\n" + text[:3000])
        print(f"walk:   PDF {path}: the account statement")
        p.keys_to(addresses, "alt+0")
        p.gone(addresses)

    def open_item_editor(self):
        """The invoice's open receivable opened from the open-items list with F3."""
        self.step("the receivable in its editor")
        p = self.p
        number = str(self.numbers["Rechnung"])
        p.keys_to(self.main, "alt+4")
        lst = p.window(re.compile(r"^Offene Posten - "), role="dialog")
        p.click(p.find(lst, role="table cell", text=re.compile(rf"^\s*{number}\s*$"), timeout=10))
        p.keys_to(lst, "F3")
        ed = p.window(re.compile(r"^Offener Posten"), role="dialog", text=number)
        p.shot("23-open-item", ed)
        p.keys_to(ed, "Escape")
        p.gone(ed)
        p.keys_to(lst, "alt+F4")
        p.gone(lst)

    def dunned(self):
        """The due receivable dunned from the open-items list with Ctrl+P on today's reference
        day: the review shows the customer's item, "Drucken" prints the first letter to a PDF
        file and the item stands at level 1."""
        self.step("the receivable dunned")
        p = self.p
        number = str(self.numbers["Rechnung"])
        p.keys_to(self.main, "alt+4")
        lst = p.window(re.compile(r"^Offene Posten - "), role="dialog")
        p.click(p.find(lst, role="table cell", text=re.compile(rf"^\s*{number}\s*$"), timeout=10))
        p.keys_to(lst, "ctrl+p")
        options = p.window(re.compile(r"^ Mahnungen$"), role="dialog")
        # Today, as proposed: the invoice fell due on its date.
        today = time.strftime("%d.%m.%Y")
        edit = p.find(options, role="text", nth=0)
        p.poll(f"the reference day {today}", lambda: today in text_of(edit), timeout=5)
        p.shot("24-dunning-date", options)
        p.press_button(options, "OK")
        p.gone(options)
        review = p.window(re.compile(r"^ Mahnung$"), role="dialog", timeout=60)
        p.find(review, role="table cell", text=re.compile(rf"^\s*{number}\s*$"), timeout=10)
        p.shot("25-dunning-review", review)
        # The letter's definition prints on the letter printer, which a new installation has
        # not set up: the print dialog (on for an administrator) sends it to the PDF printer of
        # another definition.
        p.find(review, role="check box", name="Druckdialog")
        p.press_button(review, "Drucken")
        printing = p.window(re.compile(r".*"), role="dialog", text="Mahnung drucken")
        p.choose(p.find(printing, role="combo box", nth=1), PDF_DEFINITION)
        p.shot("26-dunning-print", printing)
        self.kind_now = "Mahnung"
        p.press_button(printing, "Drucken")
        self.settle("the dunning letter printed",
                    lambda: self.dunning_level() == 1 and not showing_window(p, review))
        box = p.window(re.compile(r".*"), role="alert", text="Mahnung(en) gedruckt.")
        p.press_button(box, "OK")
        p.gone(box)
        letters = self.db_one("select count(*) from Mahnungen m join OffenePosten o on "
                              "o.ID = m.OffenePostenID where o.AdresseID = ?",
                              (self.customer_id,))
        if not letters or letters[0] != 1:
            raise WalkFailure(p.step, f"one dunning letter stored for the customer, got {letters}")
        p.keys_to(lst, "alt+F4")
        p.gone(lst)

    def dunning_level(self):
        row = self.db_one("select MahnStufe from OffenePosten where AdresseID = ? and OPArt = 'O'",
                          (self.customer_id,))
        return row[0] if row else None
    # ---- incoming invoices ----

    SUPPLIER = {"Name1": "Lieferant Walk GmbH", "Strasse": "Am Hafen 2", "Plz": "28195",
                "Ort": "Bremen"}
    PAYABLE_PROMPTS = [
        (r"^Die gewählte Adresse ist kein Lieferant!", "Ja"),
        (r"^Bankverbindung nicht vorhanden", "OK"),
        (r"Kreditoren", "Ja"),
    ]

    def payables_set_up(self):
        """With the program closed, the client takes incoming invoices (an accounting export
        format, which the quick set-up leaves out; the liabilities' numbers it made) and the
        employee may release them (his "Freigabe von Eingangsrechnungen")."""
        self.step("client and employee set up for incoming invoices")
        for path in sorted(glob.glob(os.path.join(self.folder, "*.sqlite"))):
            con = sqlite3.connect(path, timeout=10)
            try:
                if not con.execute("select 1 from sqlite_master where name = 'Mandanten'") \
                        .fetchone():
                    continue
                con.execute('update Mandanten set "FiBuSchnittstelle" = 1')
                con.execute('update Benutzer set "ERFreigabe" = 1')
                con.commit()
                return
            finally:
                con.close()
        raise WalkFailure(self.p.step, "the program folder's tables of clients and employees")

    def login_again(self):
        self.start()
        self.step("restart and login")
        p = self.p
        login = p.window("Anmeldung", role="dialog", timeout=30)
        user = self.db_one_global("select Kennung from Benutzer order by ID limit 1")
        kennung = p.find(login, role="text", name="Kennung")
        if user and user[0] and raw_text(kennung) != user[0]:
            p.type_into(kennung, user[0])
        p.type_into(p.find(login, role="password text", name="Paßwort"), PASSWORD, shown=False)
        p.press_button(login, "OK")
        p.gone(login)

    def incoming_invoice(self):
        """A new address made a supplier by Alt+R on the address list; in its incoming invoices
        an invoice of 129,70 with 100,00 at 19 % and 10,00 at 7 %, the VAT amounts filled in by
        entering their fields, waiting for release; stored as a payable with both lines."""
        self.main_window()
        self.step("a supplier's incoming invoice with two VAT lines")
        p = self.p
        p.press_button(self.main, "Adressen")
        lst = p.window("Adressen", role="dialog")
        p.keys_to(lst, "F2")
        ed = p.window("Adresse", role="dialog", text="Adress-Nr.")
        p.maximise(ed)
        fields = {"Name1": "Name-1", "Strasse": "Straße", "Plz": "Plz / Ort", "Ort": "Ort"}
        for key, label in fields.items():
            p.type_into(p.find(ed, role="text", name=label), self.SUPPLIER[key])
        p.keys_to(ed, "F2")
        p.poll("the supplier saved (or an error box)",
               lambda: self.error_boxes() or self.saved(ed))
        self.no_error_box("the supplier saved")
        p.keys_to(ed, "Escape")
        p.gone(ed)
        p.find(lst, role="table cell", text=self.SUPPLIER["Name1"])
        # "Funktion" > "Eingangs-Rechnungen" (its Alt+R opens the list's "Druck" menu).
        p.click(p.find(lst, role="menu item", name="Funktion"))
        p.click(p.find(p.app(), role="menu item", name=re.compile(r"^Eingangs-Rechnungen")))
        self.PROMPTS = Walk.PROMPTS + self.PAYABLE_PROMPTS
        found = []

        def window():
            found[:] = [w for w in p.windows() if safe(w.getRoleName, "") == "dialog" and
                        (w.name or "").endswith(" - Eingangs-Rechnungen")]
            return bool(found)

        self.settle("the supplier's incoming invoices", window)
        self.PROMPTS = Walk.PROMPTS
        win = found[0]
        p.press_button(win, "+")
        today = time.strftime("%d.%m.%Y")
        p.type_into(p.find(win, role="text", name="Beleg-Datum"), today)
        p.type_into(p.find(win, role="text", name="Beleg-Nr."), "ER-WALK-1")
        p.type_into(p.find(win, role="text", name="Betrag"), "129,70")
        # The net first: with a rate and an empty net, entering it proposes the gross's net.
        p.type_into(p.find(win, role="text", name="Netto 1"), "100,00")
        p.choose(p.find(win, role="combo box", name="MwSt-Satz 1"), "19")
        p.focus(p.find(win, role="text", name="MwSt 1"))
        # The field being edited shows the number without its trailing zeros.
        p.poll("the VAT of line 1 filled in", lambda: re.match(r"^\s*19(,0+)?\s*$", text_of(
            p.find(win, role="text", name="MwSt 1"))), timeout=5)
        p.type_into(p.find(win, role="text", name="Netto 2"), "10,00")
        p.choose(p.find(win, role="combo box", name="MwSt-Satz 2"), "7")
        p.focus(p.find(win, role="text", name="MwSt 2"))
        p.poll("the VAT of line 2 filled in", lambda: re.match(r"^\s*0,70?\s*$", text_of(
            p.find(win, role="text", name="MwSt 2"))), timeout=5)
        p.type_into(p.find(win, role="text", name="Netto Tage"), "30")
        p.press_button(win, "Beleg benötigt noch Freigabe")
        # The employee who is to release it: the one logged in.
        releaser = self.db_one_global("select ID, Name from Benutzer order by ID limit 1")
        p.choose(p.find(win, role="combo box", name="Mitarbeiter"), str(releaser[0]))
        p.shot("60-incoming-invoice", win)
        p.press_button(win, "✔")
        p.poll("the invoice saved (or an error box)",
               lambda: self.error_boxes() or self.saved(win))
        self.no_error_box("the invoice saved")
        row = self.db_one('select "OPArt", "Betrag", "MwSt1", "MwSt2", "Netto2", "Freigabe", '
                          '"FreigabeBenutzerID" from OffenePosten where "BelegNummer" = ?',
                          ("ER-WALK-1",))
        if row is None or tuple(row) != ("V", 129.7, 19.0, 0.7, 10.0, 1, releaser[0]):
            raise WalkFailure(p.step, "the payable stored with both VAT lines, got " +
                              repr(row))
        p.keys_to(win, "Escape")
        p.gone(win)
        p.keys_to(lst, "alt+0")
        p.gone(lst)

    def release_reminder(self):
        """At the next login the reminder names the waiting invoice; "Anzeigen" opens the
        release list, where "Rechnung freigeben" releases it."""
        self.step("release reminder at login and the release")
        p = self.p
        # The invoice waits for the employee himself.
        ask = p.window(re.compile(""), role="alert", text="davon 1 eigene.", timeout=30)
        p.shot("61-release-reminder", ask)
        p.press_button(ask, "Anzeigen")
        p.gone(ask)
        lst = p.window("Freigabe Eingangsrechnungen", role="dialog")
        p.find(lst, role="table cell", text=re.compile(r"Lieferant Walk GmbH"), timeout=10)
        p.shot("62-release-list", lst)
        p.press_button(lst, "Rechnung freigeben")
        p.poll("the invoice released", lambda: (self.db_one(
            'select "Freigabe" from OffenePosten where "BelegNummer" = ?',
            ("ER-WALK-1",)) or [1])[0] is None)
        p.keys_to(lst, "Escape")
        p.gone(lst)
        self.main_window()

    def turnover_check(self):
        """The address list's page "Umsätze": its button asks for the year and checks the
        customer's stored turnover against his booked invoice. A stored year 10,00 short is
        offered for correction, and "Ja" stores the invoice's net again."""
        self.step("turnover check on the address list")
        p = self.p
        year = time.strftime("%Y")
        month = int(time.strftime("%m"))
        self._turnover_shorten(year, month)
        net = expected_totals()["net"]
        p.press_button(self.main, "Adressen")
        lst = p.window("Adressen", role="dialog")
        p.click(p.find(lst, role="table cell", text=CUSTOMER["Name1"], timeout=10))
        p.click(p.find(lst, role="page tab", name="Umsätze"))
        p.shot("130-turnover-page", lst)
        p.press_button(lst, "Umsatz neu berechnen")
        dlg = p.window(re.compile(r"Kunden-Umsatz prüfen \.\.\.$"), role="dialog")
        p.shot("131-turnover-year", dlg)
        p.press_button(dlg, "OK")
        ask = p.window(re.compile(""), role="alert", text="Abweichung im Umsatz", timeout=20)
        p.find(ask, role="label", text=f"Soll = {money(net)}  Ist = {money(net - 10)}")
        p.shot("132-turnover-deviation", ask)
        p.press_button(ask, "Ja")
        p.gone(ask)
        p.poll("the year's turnover stored again", lambda: (self.db_one(
            'select "Summe" from Umsatz where "Code" = 1 and "AdresseID" = ? and "Jahr" = ?',
            (self.customer_id, year)) or [None])[0] is not None and Decimal(str(self.db_one(
                'select "Summe" from Umsatz where "Code" = 1 and "AdresseID" = ? and "Jahr" = ?',
                (self.customer_id, year))[0])).quantize(CENT) == net)
        p.keys_to(lst, "alt+0")
        p.gone(lst)

    def article_turnover_rebooked(self):
        """The article list's "Inventur" > "Artikel-Umsatz neu buchen" for this year: after the
        year, both questions and the exclusive use the job books the year's article statistics
        again from the booked documents, and a sold quantity one piece too high is back to what
        the invoice sold."""
        self.step("article turnover re-booked")
        p = self.p
        year = int(time.strftime("%Y"))
        number, _, _, _, qty = ARTICLES[0]
        self._article_turnover_spoiled(number, year)
        p.press_button(self.main, "Artikel")
        lst = p.window("Artikel", role="dialog", text="Suchtext")
        self.menu_item(lst, "Inventur", "Artikel-Umsatz neu buchen")
        dlg = p.window(re.compile(r"Artikel-Umsatz neu buchen"), role="dialog")
        p.shot("133-article-turnover-year", dlg)
        p.press_button(dlg, "OK")
        for text, button in ((f"Alle Umsätze für {year} neu buchen?", "Ja"),
                             ("Nicht nochmal anders überlegt?", "Nein"),
                             ("exklusiven", "Ja")):
            ask = p.window(re.compile(""), role="alert", text=re.compile(re.escape(text)),
                           timeout=20)
            p.press_button(ask, button)
            p.gone(ask)
        done = p.window(re.compile(""), role="alert", text=re.compile("Protokoll der Buchung in"),
                        timeout=120)
        p.shot("134-article-turnover-rebooked", done)
        p.press_button(done, re.compile("^&?OK$"))
        p.gone(done)
        sold = self.db_one("select sum(RMenge) from ArtikelUmsatz where ArtikelIDa = ? and "
                           "Jahr = ?", (number, year))
        if sold is None or sold[0] is None or Decimal(str(sold[0])) != qty:
            raise WalkFailure(p.step, f"{number} sold {qty} pieces again, it is {sold}")
        p.keys_to(lst, "alt+0")
        p.gone(lst)

    def _article_turnover_spoiled(self, number, year):
        """Adds one piece to the article's sold quantity of the year, as a lost cancel would."""
        con = self.database()
        path = con.execute("pragma database_list").fetchone()[2]
        con.close()
        con = sqlite3.connect(path, timeout=10)
        try:
            done = con.execute(
                'update ArtikelUmsatz set "RMenge" = "RMenge" + 1 where "ArtikelIDa" = ? and '
                '"Jahr" = ? and "RMenge" is not null', (number, year)).rowcount
            con.commit()
        finally:
            con.close()
        if done != 1:
            raise WalkFailure(self.p.step, f"the article {number}'s sold quantity of the year "
                              "stored by the invoice's booking")

    def open_items_list(self):
        """The open-items window's "Liste": the column list of the open items with its sums,
        exported to a CSV file."""
        self.step("open-items list as a report")
        p = self.p
        p.keys_to(self.main, "alt+4")
        items = p.window(re.compile(r"^Offene Posten - "), role="dialog")
        p.press_button(items, "Liste")
        report = p.window(" OP-Liste", role="dialog", timeout=30)
        p.find(report, text=re.compile(r"^\s*Summe :\s*$"), timeout=30)
        p.shot("137-open-items-list", report)
        path = os.path.join(self.out, "OP-Liste.csv")
        p.press_button(report, "Export")
        dlg = p.window(re.compile("Bericht exportieren"), role="dialog")
        self.file_chosen(dlg, path)
        done = p.window(re.compile(""), role="alert", text="Bericht exportiert!", timeout=20)
        p.press_button(done, "OK")
        p.gone(done)
        p.poll("the open-items list's CSV file", lambda: os.path.exists(path))
        with open(path, "rb") as f:
            if b"Summe :" not in f.read():
                raise WalkFailure(p.step, "the exported open-items list with its sums")
        p.press_button(report, "OK")
        p.gone(report)
        p.keys_to(items, "alt+0")
        p.gone(items)
        self.no_error_box("the open-items list")

    def representatives_turnover(self):
        """The document list's "D&ruck" > "&Außendienst Umsatz" for this month and the invoice's
        representative (number 1 when it has none, as the walk's customer has no representative):
        the column list of the product groups against the year before with its sums, printed on
        the new client's list printer (the PDF device the quick start gave the workstation
        without a printer) into a PDF file."""
        self.step("representatives' turnover as a report")
        p = self.p
        year, month = time.strftime("%Y"), str(int(time.strftime("%m")))
        rep = self.db_one("select MitarbeiterID from Belege where GruppeID = 4 and ID = ?",
                          (self.numbers["Rechnung"],))
        rep = str(rep[0]) if rep and rep[0] is not None else "1"
        p.press_button(self.main, "Belege")
        lst = p.window("Belege", role="dialog")
        self.menu_item(lst, "Druck", "Außendienst Umsatz")
        dlg = p.window(" Umsatz-Statistik", role="dialog")
        for label, value in (("Jahr", year), ("Monat", month)):
            # A spin field keeps a number: its whole text is typed over.
            spin = p.beside(dlg, p.find(dlg, role="label", name=label), "text")
            p.focus(spin)
            p.keys("ctrl+a", *value)
            p.poll(f"the {label} {value}", lambda: text_of(spin) == value, timeout=5)
        p.type_into(p.beside(dlg, p.find(dlg, role="push button", name="Vertreter"), "text"),
                    rep)
        p.shot("138-representatives-turnover-period", dlg)
        p.press_button(dlg, "OK")
        p.gone(dlg)
        report = p.window(f" Vertreter Umsatzliste {month}/{year}", role="dialog", timeout=30)
        p.find(report, text="Summen", timeout=30)
        p.shot("139-representatives-turnover", report)
        path = os.path.join(self.out, "Vertreter-Umsatz.pdf")
        p.press_button(report, "Drucken")
        save = p.window(re.compile(""), role="dialog", text=FILE_NAME, timeout=30)
        self.file_chosen(save, path)
        done = p.window(re.compile(""), role="alert", text="Report gedruckt!", timeout=30)
        p.press_button(done, re.compile("^&?OK$"))
        p.gone(done)
        p.poll("the report's PDF file", lambda: os.path.exists(path) and os.path.getsize(path))
        with open(path, "rb") as f:
            if not f.read(5).startswith(b"%PDF"):
                raise WalkFailure(p.step, f"the report printed into the PDF file {path}")
        p.press_button(report, "OK")
        p.gone(report)
        p.keys_to(lst, "alt+0")
        p.gone(lst)
        self.no_error_box("the representatives' turnover")

    def turnover_statistics(self):
        """"&Reporte" > "&Umsatz-Statistik" > "Kunden": the customers by this year's turnover,
        the years with their months, and the chart of the year as bars and as lines."""
        self.step("turnover statistics of the customers")
        p = self.p
        year = time.strftime("%Y")
        p.click(p.find(self.main, role=("menu", "menu item"), name="Reporte"))
        p.click(self.menu_entry("Umsatz-Statistik"))
        p.click(self.menu_entry("Kunden"))
        win = p.window("Kunden-Umsätze", role="dialog")
        p.find(win, role="table cell", text=re.compile(re.escape(CUSTOMER["Name1"])), timeout=10)
        p.shot("133-turnover-statistics", win)
        p.click(p.find(win, role="page tab", name="Monate / Jahre"))
        p.find(win, role="table cell", text=year, timeout=10)
        p.shot("134-turnover-years", win)
        p.click(p.find(win, role="page tab", name="Grafik"))
        p.shot("135-turnover-chart-bars", win)
        p.click(p.find(win, role="radio button", name="Monate"))
        p.click(p.find(win, role="radio button", name="Linien"))
        p.shot("136-turnover-chart-lines", win)
        p.keys_to(win, "Escape")
        p.gone(win)
        self.no_error_box("the turnover statistics")

    def week_calendar(self):
        """Ctrl+Shift+T on the main window opens the week calendar on this week's appointments;
        "nächste Woche" shows the next one, Escape closes it."""
        self.step("week calendar")
        p = self.p
        p.keys_to(self.main, "ctrl+shift+t")
        cal = p.window(re.compile(r"^Termin-Kalender \d\d\.\d\d\.\d{4}$"), role="dialog")
        p.find(cal, role="check box", name="Alle")
        p.shot("170-week-calendar", cal)
        p.press_button(cal, "nächste Woche [->]")
        p.shot("171-week-calendar-next", cal)
        p.keys_to(cal, "Escape")
        p.gone(cal)

    def calendar_database(self):
        """The database that holds the appointments (the program folder's while they are shared
        by all clients)."""
        for path in sorted(glob.glob(os.path.join(self.folder, "**", "*.sqlite"),
                                     recursive=True)):
            con = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=10)
            found = con.execute("select 1 from sqlite_master where name = 'Termine'").fetchone()
            con.close()
            if found:
                return path
        raise WalkFailure(self.p.step, "the database of the appointments")

    def appointment_rows(self, where="1 = 1", args=()):
        con = sqlite3.connect(f"file:{self.calendar_database()}?mode=ro", uri=True, timeout=10)
        try:
            return con.execute(f'select "ID", "BenutzerID", "ErinnernDatum", "Notizen" '
                               f'from Termine where {where} order by "ID"', args).fetchall()
        finally:
            con.close()

    def quick_appointment(self):
        """Ctrl+Shift+E on the main window opens " Termin" on a new appointment of the logged-in
        employee reminding ten minutes ahead; "Art" makes and takes the type "BES" (a new folder has
        none), "Speichern" stores it (the question to
        load the reminder answered "Nein"); the week calendar shows it, and Ctrl+P there opens
        " Kalenderblatt drucken"."""
        self.step("quick appointment saved")
        p = self.p
        before = len(self.appointment_rows())
        p.keys_to(self.main, "ctrl+shift+e")
        dlg = p.window(re.compile(r"^\s*Termin$"), role="dialog")
        p.shot("172-quick-appointment", dlg)
        # A new program folder has no appointment types: "Art" chooses one, made there first.
        p.press_button(dlg, "Art")
        kinds = p.window("Termin-Art auswählen", role="dialog")
        p.keys_to(kinds, "F2")
        p.type_into(p.find(kinds, role="text", name="Kennung"), "BES")
        p.type_into(p.find(kinds, role="text", name="Bezeichnung"), "Besuch")
        p.keys_to(kinds, "F2")
        p.poll("the appointment type saved (or an error box)",
               lambda: self.error_boxes() or self.saved(kinds), timeout=10)
        self.no_error_box("the appointment type saved")
        p.find(kinds, role="table cell", text="Besuch", timeout=5)
        p.shot("173-appointment-type", kinds)
        p.press_button(kinds, "Übernehmen")
        p.gone(kinds)
        p.shot("174-quick-appointment-type", dlg)
        self.PROMPTS = Walk.PROMPTS + [(r"^Die Termin-Erinnerung ist nicht geladen!", "Nein")]
        try:
            p.press_button(dlg, "Speichern")
            self.settle("the quick appointment saved",
                        lambda: not showing_window(p, dlg))
        finally:
            self.PROMPTS = Walk.PROMPTS
        self.no_error_box("the quick appointment")
        rows = self.appointment_rows()
        if len(rows) != before + 1 or rows[-1][2] is None:
            raise WalkFailure(p.step, "one appointment stored with its reminder, got "
                              f"{len(rows) - before} rows: {rows[-1:]!r}")
        self.employee_id = rows[-1][1]
        # The week calendar shows it; its reminder later today is offered, "Nein" declines.
        self.PROMPTS = Walk.PROMPTS + [(r"Erinnerungen vor!", "Nein")]
        try:
            p.keys_to(self.main, "ctrl+shift+t")
            week = re.compile(r"^Termin-Kalender \d\d\.\d\d\.\d{4}$")
            self.settle("the week calendar with the appointment", lambda: any(
                week.match(safe(lambda: w.name, "") or "") for w in p.windows()) and
                not any(safe(w.getRoleName, "") == "alert" for w in p.windows()))
        finally:
            self.PROMPTS = Walk.PROMPTS
        cal = p.window(week, role="dialog")
        # The calendar opens on the week shown last: this week's is one button away.
        this_week = p.find_all(cal, role="push button", name="aktuelle Kalenderwoche [Strg-A]")
        if this_week and enabled(this_week[0]):
            p.click(this_week[0])
        p.find(cal, text=re.compile("Besuch"), timeout=10)
        p.shot("177-week-calendar-appointment", cal)
        p.keys_to(cal, "ctrl+p")
        sheet = p.window(re.compile(r"^\s*Kalenderblatt drucken$"), role="dialog")
        p.find(sheet, role="combo box", name="Drucker")
        p.shot("178-calendar-sheet-dialog", sheet)
        p.press_button(sheet, "Abbrechen")
        p.gone(sheet)
        p.keys_to(cal, "Escape")
        p.gone(cal)

    def info_portal(self):
        """An info another employee wrote to the logged-in one, stored as that workstation
        would; "System" > "&Info-Portal" lists it among the received infos, and closing marks
        it read. Ctrl+Shift+I opens the info dialog " Mitarbeiter-Info"; Abbrechen and "Nein" to
        saving the new info leave it."""
        self.step("info portal")
        p = self.p
        path = self.calendar_database()
        con = sqlite3.connect(path, timeout=10)
        # The program's case-insensitive indexes; on the single letters written here it orders
        # as the program's own collation does.
        con.create_collation("DE_CI", lambda a, b: (a.casefold() > b.casefold()) -
                             (a.casefold() < b.casefold()))
        try:
            con.execute('insert into Termine ("TerminKontakt", "Status", "BenutzerID", '
                        '"ErfasstBenutzerID", "ErfasstDatum", "Datum", "Erinnern", "Notizen") '
                        "values ('I', 'X', ?, 0, date('now'), date('now'), 1, ?)",
                        (self.employee_id, "Bitte Walk-Kunden zurückrufen"))
            con.commit()
        finally:
            con.close()
        self.menu_item(self.main, "System", "Info-Portal")
        win = p.window("Von anderen Mitarbeitern erhaltene Infos", role="dialog")
        p.find(win, text="Bitte Walk-Kunden zurückrufen", timeout=10)
        p.shot("175-info-portal", win)
        p.keys_to(win, "Escape")
        p.gone(win)
        self.no_error_box("the info portal")
        status = self.appointment_rows("\"TerminKontakt\" = 'I'")
        p.keys_to(self.main, "ctrl+shift+i")
        dlg = p.window(re.compile(r"^\s*Mitarbeiter-Info$"), role="dialog")
        p.shot("176-info-dialog", dlg)
        p.press_button(dlg, "Abbrechen")
        ask = p.window(re.compile(""), role="alert", text="Neue  Mitarbeiter-Info speichern?")
        p.press_button(ask, re.compile("^&?Nein$"))
        p.gone(dlg)
        if not status:
            raise WalkFailure(p.step, "the received info stored")

    def _turnover_shorten(self, year, month):
        """Takes 10,00 off the customer's stored turnover of this month, as a lost booking
        would."""
        con = self.database()
        path = con.execute("pragma database_list").fetchone()[2]
        con.close()
        con = sqlite3.connect(path, timeout=10)
        try:
            done = con.execute(
                f'update Umsatz set "Monat{month}" = "Monat{month}" - 10, "Summe" = "Summe" - 10 '
                'where "Code" = 1 and "AdresseID" = ? and "Jahr" = ?',
                (self.customer_id, year)).rowcount
            con.commit()
        finally:
            con.close()
        if done != 1:
            raise WalkFailure(self.p.step, "the customer's turnover of the year stored by the "
                              "invoice's booking")

    # ---- warehouses and their places ----

    def warehouse_switched_on(self):
        """With the program closed, the settings file's switch for warehouse places, as the
        system settings keep it."""
        self.step("warehouse places switched on")
        path = os.path.join(self.folder, "Velmarix.ini")
        with open(path, "rb") as f:
            lines = f.read().splitlines()
        section = None
        done = False
        for i, line in enumerate(lines):
            if line.strip().startswith(b"["):
                if section == b"system" and not done:
                    lines.insert(i, b"Lager=1")
                    done = True
                    break
                section = line.strip()[1:-1].lower()
            elif section == b"system" and line.lower().startswith(b"lager="):
                lines[i] = b"Lager=1"
                done = True
        if not done:
            if section != b"system":
                lines.append(b"[System]")
            lines.append(b"Lager=1")
        with open(path, "wb") as f:
            f.write(b"\r\n".join(lines) + b"\r\n")

    def warehouse_places(self):
        """"Datenbank" -> "Lagerorte": a new warehouse "HL"; "Lagerplätze am Lagerort" shows
        its places, where "Neue Lagerplätze anlegen" creates shelf 1, level 1, places 1-3 and
        tells how many it made; they are stored padded to three characters."""
        self.main_window()
        self.step("a warehouse and its generated places")
        p = self.p
        self.menu_item(self.main, "Datenbank", "Lagerorte")
        lst = p.window("Lagerorte", role="dialog")
        p.press_button(lst, "+")
        p.type_into(p.find(lst, role="text", name="Kennung"), "HL")
        p.type_into(p.find(lst, role="text", name="Bezeichnung"), "Halle Walk")
        p.press_button(lst, "✔")
        p.poll("the warehouse saved (or an error box)",
               lambda: self.error_boxes() or self.saved(lst))
        self.no_error_box("the warehouse saved")
        p.find(lst, role="table cell", text="Halle Walk", timeout=10)
        p.shot("140-warehouse-list", lst)
        p.press_button(lst, "Lagerplätze am Lagerort")
        places = p.window("Lagerplätze: HL - Halle Walk", role="dialog")
        p.press_button(places, "Neue Lagerplätze anlegen")
        dlg = p.window("Lagerplätze anlegen", role="dialog")
        for label, value in (("Regal / Schrank von", "1"), ("Regal / Schrank bis", "1"),
                             ("Boden / Fach / Schublade von", "1"),
                             ("Boden / Fach / Schublade bis", "1"), ("Platz von", "1"),
                             ("Platz bis", "3"), ("Lagerplatz-Breite", "500"),
                             ("Tiefe", "400"), ("Höhe", "300")):
            p.type_into(p.find(dlg, role="text", name=label), value)
        p.shot("141-new-places", dlg)
        p.press_button(dlg, "OK")
        note = p.window("Information", role="alert", text="3 neue Lagerplätze angelegt!")
        p.shot("142-places-created", note)
        p.press_button(note, "OK")
        p.gone(note)
        p.find(places, role="table cell", text=re.compile(r"^\s*3\s*$"), timeout=10)
        p.shot("143-warehouse-places", places)
        rows = self.db_one('select count(*), min("Platz"), max("Platz") from Lager '
                           'where "LagerOrtIDa" = ?', ("HL",))
        if rows is None or tuple(rows) != (3, "  1", "  3"):
            raise WalkFailure(p.step, "three places stored as '  1' .. '  3', got " + repr(rows))
        p.keys_to(places, "Escape")
        p.gone(places)
        p.keys_to(lst, "Escape")
        p.gone(lst)
    def task_from_desk(self):
        """The desk's "Erfassen" opens the task editor on a new follow-up for today; saved with
        a description, the follow-up is listed on the desk."""
        self.step("a new follow-up from the desk")
        p = self.p
        p.press_button(self.main, "Erfassen")
        dlg = p.window(re.compile(r"^ "), role="dialog", text="Wiedervorlage für")
        p.type_into(p.find(dlg, role="text", name="Beschreibung"), "Walk: Kunde anrufen")
        p.shot("120-task-editor", dlg)
        p.press_button(dlg, "Speichern")
        p.gone(dlg)
        p.find(self.main, role="table cell", text=re.compile(r"Walk: Kunde anrufen"), timeout=10)
        p.shot("121-task-on-desk", self.main)

    def task_done_on_desk(self):
        """The follow-up saved from the desk is completed there: its row chosen, "Erledigt" and
        the question answered; it is stored as done."""
        self.step("the follow-up completed on the desk")
        p = self.p
        p.click(p.find(self.main, role="table cell", text=re.compile(r"Walk: Kunde anrufen"),
                       timeout=10))
        p.press_button(self.main, "Erledigt")
        box = p.window(" Bestätigung", role="alert", text=re.compile(r"erledigt\?$"))
        p.shot("122-task-done-question", box)
        p.press_button(box, "Ja")
        p.gone(box)

        def done():
            row = self.db_one_global('select "Status" from Aufgaben where "Beschreibung" = ?',
                              ("Walk: Kunde anrufen",))
            return row is not None and row[0] is not None and row[0] >= 100

        p.poll("the follow-up stored as done", done, timeout=10)
        self.no_error_box("the follow-up completed")
        p.shot("123-task-done-desk", self.main)

    def offer_follow_up_set(self):
        """With the program closed, the client's follow-up of offers: a booked offer gets a
        follow-up task for the booking employee 3 days on (within the desk's week), its
        contacts of kind "NAF"."""
        self.step("the client's follow-up of offers")
        self._write_tools("Mandanten", [
            ('update Mandanten set "AngebotTerminTage" = 3, "AngebotTerminIDa" = \'NAF\', '
             '"AngebotTerminBenutzer" = 1', ())])

    def _follow_up_dialog(self):
        return next((w for w in reversed(self.p.windows())
                     if safe(w.getRoleName, "") == "dialog"
                     and re.match(r"^ \S", safe(lambda: w.name, "") or "")
                     and self.p.find_all(w, role="text", name="Beschreibung")), None)

    def offer_follow_up(self):
        """A new offer booked opens its follow-up task, saved with a description; the desk's
        "Nachfassen" lists it, Enter opens the offer, the editor's "Nachfassen" shows "Angebot
        nachfassen", where F2 postpones the task by 7 days with a contact note: the task's
        date moved and the contact row stored."""
        self.main_window()
        self.step("an offer booked with its follow-up task")
        p = self.p
        p.press_button(self.main, "Belege")
        self.doclist = p.window("Belege", role="dialog")
        self.new_offer()
        self.save_document("offer")
        offer = self.current_number("Angebot")
        p.press_button(self.editor, "Buchen")
        self.settle("the offer's follow-up task", lambda: self._follow_up_dialog() is not None)
        task = self._follow_up_dialog()
        p.type_into(p.find(task, role="text", name="Beschreibung"), "Walk: Angebot nachfassen")
        p.shot("124-offer-follow-up-task", task)
        p.press_button(task, "Speichern")
        p.gone(task)
        self.settled("the offer booked")
        self.no_error_box("the offer booked")
        row = self.db_one_global('select "ID", "Datum" from Aufgaben where "Art" = 4 and '
                                 '"LinkGruppeID" = 1 and "LinkID" = ?', (offer,))
        if row is None:
            raise WalkFailure(p.step, f"a follow-up task for the offer {offer}")
        task_id, planned = row
        p.keys_to(self.editor, "Escape")
        p.gone(self.editor)
        p.keys_to(self.doclist, "alt+0")
        p.gone(self.doclist)

        self.step("the offer followed up from the desk")
        p.press_button(self.main, "Nachfassen")
        p.click(p.find(self.main, role="table cell",
                       text=re.compile(r"Walk: Angebot nachfassen"), timeout=10))
        p.shot("125-desk-follow-ups", self.main)
        p.keys("Return")
        self.editor = p.window("Beleg", role="dialog", text="Positionen")
        p.maximise(self.editor)
        # Enter on an offer in browse state follows it up, as the tool bar's "Nachfassen" does
        # (which the tool bar hides behind its extension at this width).
        p.keys_to(self.editor, "Return")
        dlg = p.window("Angebot nachfassen", role="dialog")
        # Beside the editor it may reach past this small screen: brought up where it shows.
        xdo("search", "--sync", "--name", "^Angebot nachfassen$", "windowactivate", "--sync",
            "windowmove", "--sync", "0", "0")
        days = p.beside(dlg, p.find(dlg, role="label", text="aufschieben um Tage"), "text")
        # A line edit of three digits: the days are typed over what the set-up proposed.
        p.focus(days)
        p.keys("End", "BackSpace", "BackSpace", "BackSpace", "7")
        p.poll("the days typed over", lambda: raw_text(days) == "7", timeout=5)
        memo = p.poll("the contact's notes", lambda: next(
            (a for a in p.find_all(dlg, role="text")
             if safe(lambda: a.getState().contains(pyatspi.STATE_MULTI_LINE), False)
             and safe(lambda: a.getState().contains(pyatspi.STATE_EDITABLE), False)
             and not raw_text(a)), None))
        p.type_into(memo, "Walk: Kunde entscheidet nächste Woche")
        p.shot("126-offer-follow-up", dlg)
        self.PROMPTS = Walk.PROMPTS + [(r"^Nachfass-Aufgabe aufschieben", "Ja")]
        try:
            p.keys_to(dlg, "F2")
            self.settle("the follow-up postponed", lambda: not showing_window(p, dlg))
        finally:
            self.PROMPTS = Walk.PROMPTS
        self.no_error_box("the follow-up postponed")
        want = (datetime.date.today() + datetime.timedelta(days=7)).isoformat()

        def moved():
            r = self.db_one_global('select "Datum" from Aufgaben where "ID" = ?', (task_id,))
            return r is not None and str(r[0] or "").startswith(want)

        p.poll(f"the task moved from {planned} to {want}", moved, timeout=10)
        contact = self._contact_of(offer)
        if contact is None or contact[0] != "K" or \
                "Walk: Kunde entscheidet" not in (contact[1] or ""):
            raise WalkFailure(p.step, f"a contact row with the note for offer {offer}, "
                              f"got {contact!r}")
        p.shot("127-offer-followed-up", self.editor)
        p.keys_to(self.editor, "Escape")
        p.gone(self.editor)

    def _contact_of(self, offer):
        """The offer's contact row, wherever the appointments are kept."""
        paths = glob.glob(os.path.join(self.folder, "Daten", "**", "*.sqlite"), recursive=True)
        paths += glob.glob(os.path.join(self.folder, "*.sqlite"))
        for path in sorted(paths):
            con = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=10)
            try:
                if con.execute("select 1 from sqlite_master where name = 'Termine'").fetchone():
                    r = con.execute('select "TerminKontakt", "Notizen" from Termine where '
                                    '"BelegID" = ? and "ArtIDa" = \'NAF\'', (offer,)).fetchone()
                    if r is not None:
                        return r
            finally:
                con.close()
        return None

    # ---- a direct-debit run ----

    DEBIT_ACCOUNT = {"Kontoinhaber": "Kunde Muster KG", "Konto-Nr.": "1234567890",
                     "Blz": "20050550"}
    FIRM_ACCOUNT = {"Konto-Nr.": "202051", "Blz": "12030000"}

    def debit_switched_on(self):
        """"Konfiguration" > "Einstellungen" > "System": the module "Überweisung und
        Lastschrift" ticked and saved, which ends the program."""
        self.main_window()
        self.step("transfers and direct debits switched on")
        p = self.p
        p.click(p.find(self.main, role="menu item", name="Konfiguration"))
        p.click(self.menu_entry("Einstellungen"))
        time.sleep(0.5)
        p.keys("s")  # "&System"; the main menu has an item of that name too
        win = p.window(" Konfiguration", role="dialog")
        box = p.find(win, role="check box", name="Überweisung und Lastschrift")
        if not safe(lambda: box.getState().contains(pyatspi.STATE_CHECKED), False):
            p.click(box)
            p.poll("the module ticked",
                   lambda: safe(lambda: box.getState().contains(pyatspi.STATE_CHECKED), False))
        p.shot("92-debit-module", win)
        p.press_button(win, re.compile(r"^Speichern"))
        # Saved, the program ends; the next start loads the module.
        note = p.window(" Bestätigung", role="alert", text="das Programm beendet")
        p.press_button(note, "OK")
        self.settle("the program ended", lambda: p.proc.poll() is not None, timeout=30)
        p.close()
        if p.proc.returncode != 0:
            raise WalkFailure(p.step, f"exit code 0, got {p.proc.returncode}")

    def _debit_edit(self, win):
        """Puts the window's record into editing with its pencil, where it has one."""
        pencil = self.p.find_all(win, role="push button", name="✎")
        if pencil and enabled(pencil[0]):
            self.p.press(pencil[0])
            self.p.poll("the record in editing", lambda: not enabled(pencil[0]), timeout=5)

    def _debit_post(self, win, what):
        p = self.p
        p.press_button(win, "✔")
        p.poll(f"{what} saved (or an error box)", lambda: self.error_boxes() or self.saved(win))
        self.no_error_box(f"{what} saved")

    def debit_run(self):
        """The firm's account number and bank code in "Mandant-Bankverbindungen"; the standard
        payment terms set to "Bankeinzug"; the customer's account and his direct-debit kind in
        his address; a second invoice, booked and left unpaid; then the open items' "Einzug" >
        "&Lastschrift", the item marked with Enter, "Erstellen": the bank file in "DTAus", the
        item paid by a payment "BEZ"."""
        self.main_window()
        p = self.p
        self.step("the firm's account number and bank code")
        self.menu_item(self.main, "System", "Mandant-Bankverbindungen")
        banks = p.window("Mandant Bankverbindungen", role="dialog")
        p.click(p.find(banks, role="table cell", text=BANK["Bank"], timeout=10))
        self._debit_edit(banks)
        for label, value in self.FIRM_ACCOUNT.items():
            p.type_into(p.find(banks, role="text", name=label), value)
        self._debit_post(banks, "the firm's account")
        p.keys_to(banks, "Escape")
        p.gone(banks)

        self.step("payment terms by direct debit")
        p.press_button(self.main, "Adressen")
        lst = p.window("Adressen", role="dialog")
        self.menu_item(lst, "Datenbank", "Zahlungsbedingungen")
        terms = p.window("Zahlungsbedingungen", role="dialog")
        p.click(p.find(terms, role="table cell", text="14 Tage netto", timeout=10))
        self._debit_edit(terms)
        p.click(p.find(terms, role="radio button", name="Bankeinzug"))
        p.shot("93-payment-terms-debit", terms)
        self._debit_post(terms, "the payment terms")
        p.keys_to(terms, "Escape")
        p.gone(terms)

        self.step("the customer's account and direct-debit kind")
        p.click(p.find(lst, role="table cell", text=CUSTOMER["Name1"], timeout=10))
        p.keys_to(lst, "F3")
        ed = p.window("Adresse", role="dialog", text="Adress-Nr.")
        p.maximise(ed)
        self._debit_edit(ed)
        p.click(p.find(ed, role="page tab", name="Bank"))
        for label, value in self.DEBIT_ACCOUNT.items():
            p.type_into(p.find(ed, role="text", name=label), value)
        p.click(p.find(ed, role="page tab", name="Lastschrift"))
        p.click(p.find(ed, role="radio button", name="Einzugsermächtigungsverfahren"))
        # His documents take his payment terms: the ones paid by direct debit.
        p.click(p.find(ed, role="page tab", name="Lieferanten-Angaben"))
        terms_key = self.db_one("select IDa from Zahlungsbedingungen where Bankeinzug = 1")
        if terms_key is None:
            raise WalkFailure(p.step, "payment terms by direct debit stored")
        caption = p.find(ed, role="push button", name="Kunde Zahlung")
        p.choose(p.beside(ed, caption, "combo box"), terms_key[0])
        p.shot("94-customer-debit", ed)
        p.keys_to(ed, "F2")
        p.poll("the address saved (or an error box)",
               lambda: self.error_boxes() or self.saved(ed))
        self.no_error_box("the address saved")
        row = self.db_one("select KontoNr, Blz, LastschriftArt, KundenZahlBedIDa from Adressen "
                          "where ID = ?", (self.customer_id,))
        want = (self.DEBIT_ACCOUNT["Konto-Nr."], self.DEBIT_ACCOUNT["Blz"], 1, terms_key[0])
        if row is None or (str(row[0]).strip(), str(row[1]).strip(), row[2],
                           str(row[3]).strip()) != want:
            raise WalkFailure(p.step, f"the address stored with {want}, got {row}")
        p.keys_to(ed, "Escape")
        p.gone(ed)
        p.keys_to(lst, "alt+0")
        p.gone(lst)

        self.step("a second invoice, booked and unpaid")
        p.press_button(self.main, "Belege")
        self.doclist = p.window("Belege", role="dialog")
        self.kind_now = "Rechnung"
        p.keys_to(self.doclist, "F2")
        self.choose_kind("Rechnung")
        self.editor = p.window("Beleg", role="dialog", text="Positionen")
        p.maximise(self.editor)
        date = p.find(self.editor, role="text", name="Datum")
        p.poll("the focus on the date of the new invoice",
               lambda: safe(lambda: date.getState().contains(pyatspi.STATE_FOCUSED), False))
        today = time.strftime("%d.%m.%Y")
        if raw_text(date).strip() != today:
            p.type_into(date, today)
        customer = p.find(self.editor, role="text", name="Nummer")
        p.focus(customer)
        p.type_into(customer, self.customer_id)
        p.keys("Tab")  # leaving the number takes the address; its questions follow
        self.settled("the invoice numbered and addressed")
        self.positions()
        self.save_document("invoice")
        number = self.current_number("Rechnung")
        # Booking watches the kind's number; the walk's first invoice keeps its own.
        numbers = getattr(self, "numbers", {})
        first = numbers.get("Rechnung")
        self.numbers = dict(numbers, Rechnung=number)
        pdfs = getattr(self, "pdfs", [])
        self.pdfs = list(pdfs)  # its print goes to a PDF of a name of its own
        self.book("Rechnung")
        self.pdfs = pdfs
        if first is not None:
            self.numbers["Rechnung"] = first
        p.keys_to(self.editor, "Escape")
        p.gone(self.editor)
        p.keys_to(self.doclist, "alt+0")
        p.gone(self.doclist)
        item = self.db_one("select ID, Betrag, MahnStatus from OffenePosten where "
                           "OPArt = 'O' and BelegID = ?", (number,))
        if item is None or item[2] != "B":
            raise WalkFailure(p.step, f"the invoice's receivable to be debited, got {item}")
        item_id, amount = item[0], Decimal(str(item[1])).quantize(CENT)

        self.step("the debit view and its run")
        p.keys_to(self.main, "alt+4")
        ops = p.window(re.compile(r"^Offene Posten - "), role="dialog")
        p.press_button(ops, "Einzug")
        # The button's pop-up holds the keyboard: its mnemonic picks "&Lastschrift".
        time.sleep(0.5)
        p.keys("l")
        p.find(ops, role="push button", name="Lastschrift", timeout=10)
        p.click(p.find(ops, role="table cell", text=re.compile(rf"^\s*{number}\s*$"),
                       timeout=10))
        p.keys_to(ops, "Return")
        p.poll("the item marked", lambda: (self.db_one(
            "select Abbuchen from OffenePosten where ID = ?", (item_id,)) or [0])[0] in
            (1, "1", "True", "J"))
        p.shot("95-debit-view", ops)
        p.press_button(ops, "Erstellen")
        done = self._debit_answer_run()
        m = re.search(r"Datei: (.+)$", done, re.M)
        if "1 Buchungssätze erzeugt" not in done or money(amount) not in done or m is None:
            raise WalkFailure(p.step, f"one booking of {money(amount)} and its file, got:\n"
                              + done)
        path = m.group(1).strip()
        if os.path.basename(os.path.dirname(path)) != "DTAus" or not os.path.isfile(path):
            raise WalkFailure(p.step, f"the bank file in the folder DTAus, got {path}")
        pay = self.db_one("select Betrag, trim(ZahlungsArtIDa) from Zahlungen where "
                          "AdresseID = ? order by ID desc", (self.customer_id,))
        item = self.db_one("select Status, BisherBezahlt + BisherBezahltSkonto from "
                           "OffenePosten where ID = ?", (item_id,))
        if pay is None or Decimal(str(pay[0])).quantize(CENT) != amount or pay[1] != "BEZ":
            raise WalkFailure(p.step, f"a payment BEZ of {amount}, got {pay}")
        if item is None or item[0] != "E" or abs(Decimal(str(item[1])) - amount) > CENT / 2:
            raise WalkFailure(p.step, f"the item settled, got {item}")
        print(f"walk:   {path}: {os.path.getsize(path)} bytes")
        # A client exporting to DATEV gets the run's accounting file of the bank file's name.
        stem = os.path.splitext(os.path.basename(path))[0]
        datev = [f for f in glob.glob(os.path.join(self.folder, "**", stem + ".*"),
                                      recursive=True) if os.path.abspath(f) != path]
        kind = self.db_one_global('select "FiBuSchnittstelle" from Mandanten')
        if kind and kind[0] == 1:
            if len(datev) != 1 or os.path.getsize(datev[0]) == 0:
                raise WalkFailure(p.step, f"one DATEV file {stem}.* beside the run, got {datev}")
            print(f"walk:   {datev[0]}: {os.path.getsize(datev[0])} bytes")
        p.keys_to(ops, "alt+F4")
        p.gone(ops)

    def debit_renewed(self):
        """The open-items list's "Funktionen" > "Bankeinzug erneuern": the information, the
        date dialog on the run's day, and the bank file written again from the run's payment
        as "O_" + yyyymmdd + "_Neu.DTA" in "DTAus", one record per payment "BEZ" of the day
        (the walk's own payment of that kind too); nothing is booked anew."""
        self.main_window()
        p = self.p
        self.step("the debit run written again")
        payments = self.db_one("select count(*) from Zahlungen")
        day = self.db_one("select count(*) from Zahlungen where OPArt = 'O' and "
                          "trim(ZahlungsArtIDa) = 'BEZ' and Datum = ?",
                          (time.strftime("%Y-%m-%d"),))[0]
        p.keys_to(self.main, "alt+4")
        ops = p.window(re.compile(r"^Offene Posten - "), role="dialog")
        self.menu_item(ops, "Funktionen", "Bankeinzug erneuern")
        info = p.window(re.compile(""), role="alert", text="aus den gebuchten Zahlungen")
        p.press_button(info, re.compile("^&?OK$"))
        p.gone(info)
        dlg = p.window(re.compile("Bankeinzug erneuern"), role="dialog")
        today = time.strftime("%d.%m.%Y")
        edit = p.find(dlg, role="text", nth=0)
        p.poll(f"the run's day {today}", lambda: today in text_of(edit), timeout=5)
        p.shot("98-debit-renew-date", dlg)
        p.press_button(dlg, "OK")
        p.gone(dlg)
        told = self.result_told("the renewal's result", "Lastschriften erzeugt",
                                "99-debit-renewed")
        self.no_error_box("the renewal")
        m = re.search(r"Datei: (\S.*\S)", told)
        if day < 1 or f"{day} Lastschriften erzeugt" not in told or m is None:
            raise WalkFailure(p.step, f"{day} debits written again to a named file, told: "
                              f"{told}")
        path = m.group(1)
        name = "O_" + time.strftime("%Y%m%d") + "_Neu.DTA"
        if os.path.basename(path) != name or not os.path.isfile(path):
            raise WalkFailure(p.step, f"the file {name} in DTAus, got {path}")
        if self.db_one("select count(*) from Zahlungen") != payments:
            raise WalkFailure(p.step, "no payment booked by the renewal")
        print(f"walk:   {path}: {os.path.getsize(path)} bytes")
        p.keys_to(ops, "alt+F4")
        p.gone(ops)

    def cheque_printed(self):
        """The address list's "Funktion" > "Übersicht Eingangs-Rechnungen": "Überweisung" shows
        the transfer view, Return marks the supplier's payable, "Datei" > "Scheckdruck" from 100,00
        prints the cheque with the form the new client got on the PDF printer; "Scheckdruck
        buchen?" -> "Ja" books the payable as paid by cheque."""
        self.main_window()
        p = self.p
        self.step("a cheque printed for the supplier's payable and booked")
        item = self.db_one('select ID, Betrag from OffenePosten where "BelegNummer" = ?',
                           ("ER-WALK-1",))
        if item is None:
            raise WalkFailure(p.step, "the supplier's payable ER-WALK-1")
        item_id = item[0]
        p.press_button(self.main, "Adressen")
        lst = p.window("Adressen", role="dialog")
        p.click(p.find(lst, role="menu item", name="Funktion"))
        p.click(self.menu_entry("Übersicht Eingangs-Rechnungen"))
        ops = p.window(re.compile(r"^Verbindlichkeiten - "), role="dialog")
        # The payables' button of the view is named after their kind.
        p.press_button(ops, "Überweisung")
        p.click(p.find(ops, role="table cell", text=re.compile(r"^\s*ER-WALK-1\s*$"),
                       timeout=10))
        p.keys_to(ops, "Return")
        p.poll("the payable marked", lambda: (self.db_one(
            "select Abbuchen from OffenePosten where ID = ?", (item_id,)) or [0])[0] in
            (1, "1", "True", "J"))
        p.shot("100-cheque-transfer-view", ops)
        self.menu_item(ops, "Datei", "Scheckdruck")
        dlg = p.window(re.compile("Scheckdruck"), role="dialog", text="Lieferanten einzeln")
        p.type_into(p.find(dlg, role="text", nth=0), "100")
        box = p.find(dlg, role="check box", name="Lieferanten einzeln abfragen")
        if safe(lambda: box.getState().contains(pyatspi.STATE_CHECKED), False):
            p.click(box)
        p.shot("101-cheque-minimum", dlg)
        p.press_button(dlg, "OK")
        p.gone(dlg)
        printing = p.window(re.compile(".*"), role="dialog", text="Drucker")
        p.poll("the cheque form proposed",
               lambda: p.find_all(printing, role="combo box", name="Scheck"))
        p.choose(p.beside(printing, p.find(printing, role="label", name="Drucker"), "combo box"),
                 "8 - PDF")
        p.shot("102-cheque-print", printing)
        self.kind_now = "Scheck"
        p.press_button(printing, "Drucken")
        # The file is chosen before the booking question comes.
        self.settle("the cheque printed to a PDF file",
                    lambda: any(kind == "Scheck" for kind, _ in self.pdfs), timeout=60)
        ask = p.window(re.compile(""), role="alert", text="Scheckdruck buchen?", timeout=30)
        p.shot("103-cheque-book", ask)
        p.press_button(ask, re.compile("^&?(Ja|Yes)$"))
        p.gone(ask)
        done = p.window(re.compile(""), role="alert", text="1 Schecks gedruckt.", timeout=30)
        p.shot("104-cheque-done", done)
        p.press_button(done, re.compile("^&?OK$"))
        p.gone(done)
        self.no_error_box("the cheque run")
        row = self.db_one("select Abbuchen, Aktion from OffenePosten where ID = ?", (item_id,))
        if row is None or str(row[1]) != "5" or row[0] not in (0, "0", "False", None):
            raise WalkFailure(p.step, f"the payable paid by cheque (Aktion 5), got {row}")
        cheques = [path for kind, path in self.pdfs if kind == "Scheck"]
        if not cheques:
            raise WalkFailure(p.step, "the cheque printed to a PDF file")
        p.poll("the cheque's PDF written", lambda: os.path.exists(cheques[-1]))
        text = subprocess.run(["pdftotext", "-layout", cheques[-1], "-"], check=True,
                              capture_output=True, text=True).stdout
        missing = [want for want in ("Scheck", money(Decimal(str(item[1]))),
                                     self.SUPPLIER["Name1"], "ER-WALK-1") if want not in text]
        if missing:
            raise WalkFailure(p.step, "the cheque PDF to read " + ", ".join(missing) +
                              "; it reads:\n" + text[:3000])
        print(f"walk:   PDF {cheques[-1]}: the cheque")
        p.keys_to(ops, "alt+F4")
        p.gone(ops)
        p.keys_to(lst, "alt+0")
        p.gone(lst)

    def _debit_answer_run(self, timeout=60):
        """Answers the run's confirmation; returns the text of its closing box."""
        p = self.p
        end = time.monotonic() + timeout
        shot = False
        while time.monotonic() < end:
            p.check_alive()
            for w in reversed(p.windows()):
                if safe(w.getRoleName, "") != "alert":
                    continue
                text = "\n".join(text_of(a) for a in p.find_all(w, role="label"))
                if "bereit zum Buchen" in text:
                    p.shot("96-debit-confirm", w)
                    p.press_button(w, re.compile("^(Ja|Yes)$"))
                    p.gone(w, timeout=10)
                    shot = True
                elif "Buchungssätze erzeugt" in text:
                    p.shot("97-debit-done", w)
                    p.press_button(w, "OK")
                    p.gone(w, timeout=10)
                    return text
                else:
                    raise WalkFailure(p.step, "the run's confirmation, got the box:\n" +
                                      p.describe_window(w))
                break
            time.sleep(0.15)
        raise WalkFailure(p.step, "the run's closing box" + ("" if shot else
                                                             " (no confirmation came)"))

    # ---- the client's database ----

    def db_one_global(self, sql, args=()):
        """A row of the program folder's global tables (employees, clients)."""
        for path in sorted(glob.glob(os.path.join(self.folder, "*.sqlite"))):
            con = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=10)
            try:
                if con.execute("select 1 from sqlite_master where name = 'Benutzer'").fetchone():
                    return con.execute(sql, args).fetchone()
            finally:
                con.close()
        return None

    def database(self):
        for path in sorted(glob.glob(os.path.join(self.folder, "Daten", "**", "*.sqlite"),
                                     recursive=True)):
            con = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=10)
            if con.execute("select 1 from sqlite_master where name = 'Belege'").fetchone():
                return con
            con.close()
        raise WalkFailure(self.p.step, "the client's database under Daten/")

    def db_one(self, sql, args=()):
        con = self.database()
        try:
            return con.execute(sql, args).fetchone()
        finally:
            con.close()

    def saved(self, editor):
        """An editor whose record is no longer being inserted: its save button is disabled."""
        post = self.p.find_all(editor, role="push button", name="✔")
        return bool(post) and not enabled(post[0])

    def inventory_switched_on_tools(self):
        """With the program closed, the settings file's switch for the inventory of tools and
        machines, as the system settings keep it."""
        self.step("inventory switched on")
        path = os.path.join(self.folder, "Velmarix.ini")
        with open(path, "rb") as f:
            lines = f.read().splitlines()
        at = next((i for i, line in enumerate(lines) if line.strip().lower() == b"[system]"), None)
        if at is None:
            lines += [b"[System]", b"Inventar=1"]
        else:
            lines = [line for line in lines if not line.lower().startswith(b"inventar=")]
            lines.insert(at + 1, b"Inventar=1")
        with open(path, "wb") as f:
            f.write(b"\r\n".join(lines) + b"\r\n")

    def inventory_window_tools(self):
        """At the login the inventory's tables are made, all at the first question; "System" ->
        "Inventar" opens the window of the tools and machines."""
        self.step("the inventory's tables made at the login")
        p = self.p
        self.PROMPTS = Walk.PROMPTS + [(r"nicht gefunden!", "Ja für alle")]
        self.settle("the main window after the inventory's tables",
                    lambda: any(re.match(r"^ Velmarix", safe(lambda: w.name, "") or "")
                                for w in p.windows()), timeout=60)
        self.PROMPTS = Walk.PROMPTS
        self.main_window()
        self.step("the inventory window")
        self.menu_item(self.main, "System", "Inventar")
        win = p.window("Inventar und Werkzeuge", role="dialog")
        p.find(win, role="push button", name="Werkzeug buchen")
        p.shot("250-inventory-window", win)
        p.keys_to(win, "alt+F4")
        p.gone(win)
        if self.db_one("select count(*) from Inventar") is None:
            raise WalkFailure(p.step, "the inventory table in the client's database")

    # ---- order time entries ----

    def timeentry_switched_on(self):
        """"Konfiguration" > "Einstellungen" > "Belege-1": "Produktions-Zeiterfassung" and its
        "Zeit-Scan" ticked and saved, which ends the program."""
        self.main_window()
        self.step("order time recording switched on")
        self.belege_switches(("Produktions-Zeiterfassung", "Zeit-Scan"),
                             "230-time-recording-switched-on")

    def belege_switches(self, names, shot):
        """"Konfiguration" > "Einstellungen" > "Belege-1": the check boxes `names` ticked and
        saved, which ends the program."""
        p = self.p
        p.click(p.find(self.main, role="menu item", name="Konfiguration"))
        p.click(self.menu_entry("Einstellungen"))
        time.sleep(0.5)
        p.keys("s")  # "&System"; the main menu has an item of that name too
        win = p.window(" Konfiguration", role="dialog")
        p.click(p.find(win, role="page tab", name="Belege-1"))
        for name in names:
            box = p.find(win, role="check box", name=name)
            if not safe(lambda: box.getState().contains(pyatspi.STATE_CHECKED), False):
                p.click(box)
                p.poll(name + " ticked", lambda: safe(
                    lambda: box.getState().contains(pyatspi.STATE_CHECKED), False))
        p.shot(shot, win)
        p.press_button(win, re.compile(r"^Speichern"))
        note = p.window(" Bestätigung", role="alert", text="das Programm beendet")
        p.press_button(note, "OK")
        self.settle("the program ended", lambda: p.proc.poll() is not None, timeout=30)
        p.close()
        if p.proc.returncode != 0:
            raise WalkFailure(p.step, f"exit code 0, got {p.proc.returncode}")

    def timeentry_windows(self):
        """"System" > "Fehldaten Zeiterfassung" finds no entry without an end; the employee
        form's "Zeiten" > "Produktionszeiten" lists the employee's order time entries."""
        self.main_window()
        self.step("order time entries")
        p = self.p
        self.menu_item(self.main, "System", "Fehldaten Zeiterfassung")
        note = p.window("Information", role="alert",
                        text="Keine fehlenden Abschlußzeiten vorhanden!")
        p.shot("231-no-missing-end-times", note)
        p.press_button(note, "OK")
        p.gone(note)
        self.menu_item(self.main, "System", "Mitarbeiter")
        form = p.window("Mitarbeiter", role="dialog")
        self.menu_item(form, "Zeiten", "Produktionszeiten")
        times = p.window(re.compile(r"^Mitarbeiter .+"), role="dialog")
        p.shot("232-employee-production-times", times)
        p.keys_to(times, "Escape")
        p.gone(times)
        p.keys_to(form, "Escape")
        p.gone(form)

    # ---- personnel time clock ----

    def time_clock_switched_on(self):
        """"Konfiguration" > "Einstellungen" > "Belege-1": "Arbeitszeiten An-/Abmelden" ticked
        and saved, which ends the program."""
        self.main_window()
        self.step("time clock switched on")
        self.belege_switches(("Arbeitszeiten An-/Abmelden",), "239-time-clock-switched-on")

    def time_clock_master_data(self):
        """The working-time master data the recompute needs, as the employee form's "Zeiten"
        lists keep them: rounding from 2000, a week model of eight hours, flexitime limits,
        surcharges, the employee's contract and his opening balances of yesterday."""
        self.step("working-time master data")
        yesterday = (datetime.date.today() - datetime.timedelta(days=1)).isoformat()
        for path in sorted(glob.glob(os.path.join(self.folder, "*.sqlite"))):
            con = sqlite3.connect(path, timeout=10)
            # The program's case-blind order of texts; the keys written here are plain ASCII.
            con.create_collation("DE_CI", lambda a, b: (a.lower() > b.lower()) -
                                 (a.lower() < b.lower()))
            try:
                if not con.execute("select 1 from sqlite_master where name = 'AZRundung'") \
                        .fetchone():
                    continue
                con.execute('insert into AZRundung ("DatumAb", "ZeitVonArt", "ZeitVonWertIG", '
                            '"ZeitVonWertAG", "ZeitBisArt", "ZeitBisWertIG", "ZeitBisWertAG", '
                            '"PauseVonArt", "PauseVonWert", "PauseBisArt", "PauseBisWert") '
                            "values ('2000-01-01', 1, 15, 5, 2, 15, 5, 1, 5, 2, 5)")
                days = ", ".join(f'"SollStunden{d}"' for d in range(1, 8))
                con.execute(f'insert into AZZeiten ("IDa", "Bezeichnung", {days}) '
                            "values ('VZ', 'Vollzeit', 480, 480, 480, 480, 480, 0, 0)")
                con.execute('insert into AZGrenzen ("IDa", "Verarbeitung", "GrenzeUnten", '
                            "\"GrenzeOben\", \"VerwertungsEinheit\") values ('GR', 1, 0, 20, 60)")
                con.execute('insert into AZZuschlag ("IDa", "ZeitBis1", "ZeitAb1", "Zuschlag1", '
                            '"ZeitAb2", "Zuschlag2", "ZeitAb3", "Zuschlag3") '
                            "values ('ZUS', 360, 1200, 25, 0, 50, 0, 100)")
                con.execute('insert into BenutzerAZ ("BenutzerID", "DatumAb", "JahresUrlaub", '
                            '"ZeitenIDa", "ZuschlagIDa", "GrenzenIDa") '
                            "values (1, '2000-01-01', 30, 'VZ', 'ZUS', 'GR')")
                con.execute('insert into Arbeitszeiten ("BenutzerID", "Datum", "MeldeArt", '
                            '"GleitZeit", "UeberStunden", "Urlaub", "UrlaubVorjahr", '
                            "\"UrlaubGenommen\") values (1, ?, '1', 125, 90, 22.5, 2, 7.5)",
                            (yesterday,))
                con.commit()
                return
            finally:
                con.close()
        raise WalkFailure(self.p.step, "the program folder's working-time tables")

    def time_clock(self):
        """"Konfiguration" > "Personal-Zeiterfassung": F2 signs the employee in (the message
        closes itself), F7 shows his balances; "Reporte" > "Wer ist angemeldet?" lists him;
        "Konfiguration" > "Einstellungen" > "Zeiterfassung" shows the terminal's settings."""
        self.main_window()
        self.step("personnel time clock")
        p = self.p
        self.menu_item(self.main, "Konfiguration", "Personal-Zeiterfassung")
        win = p.window("Personal-Zeiterfassung", role="dialog")
        p.keys_to(win, "F2")
        note = p.window("Info", role="alert", text="Sie haben sich angemeldet!")
        p.shot("240-signed-in-message", note)
        p.press_button(note, "OK")
        p.gone(note)
        p.keys_to(win, "F7")
        p.poll("the balances shown", lambda: safe(lambda: p.find(
            win, role="text", text="2:05 ", timeout=1), None))
        p.shot("241-time-clock-signed-in", win)
        p.keys_to(win, "Escape")
        p.gone(win)
        self.menu_item(self.main, "Reporte", "Wer ist angemeldet?")
        who = p.window(" Wer ist angemeldet?", role="dialog")
        p.shot("242-who-is-signed-in", who)
        p.keys_to(who, "Escape")
        p.gone(who)
        p.click(p.find(self.main, role="menu item", name="Konfiguration"))
        p.click(self.menu_entry("Einstellungen"))
        p.click(self.menu_entry("Zeiterfassung"))
        settings = p.window(" Einstellungen Zeiterfassung", role="dialog")
        p.shot("243-terminal-settings", settings)
        p.keys_to(settings, "Escape")
        p.gone(settings)

    def terminal(self):
        """`Velmarix Z1`: the terminal's working window on client 1, whose scanner framing the
        quick set-up gave; closed, the terminal ends."""
        self.start("Z1")
        self.step("terminal working window")
        p = self.p
        win = p.window(re.compile(r"Velmarix"), role="dialog", text="Kostenstelle", timeout=60)
        self.no_error_box("the terminal's working window")
        p.shot("244-terminal-working-window", win)
        p.keys_to(win, "alt+F4")
        self.settle("the terminal ended", lambda: p.proc.poll() is not None, timeout=30)
        p.close()
        if p.proc.returncode != 0:
            raise WalkFailure(p.step, f"exit code 0, got {p.proc.returncode}")

    # ---- screen-printing pre-calculation ----

    def precalc_edition_switched_on(self):
        """"Konfiguration" > "Einstellungen" > "Basis": the edition "Sorvanta" chosen (its
        options with it) and saved, which makes every client's missing tables and ends the
        program; then the print-sheet size classes in the program folder."""
        self.main_window()
        self.step("screen-printing edition switched on")
        p = self.p
        p.click(p.find(self.main, role="menu item", name="Konfiguration"))
        p.click(self.menu_entry("Einstellungen"))
        time.sleep(0.5)
        p.keys("s")  # "&System"; the main menu has an item of that name too
        win = p.window(" Konfiguration", role="dialog")
        p.click(p.find(win, role="page tab", name="Basis"))
        self.PROMPTS = Walk.PROMPTS + [(r"^Für Sorvanta werden einige Optionen", "Ja"),
                                       (r"den Modus von Velmarix ändern", "Ja"),
                                       (r"das Programm beendet", "OK")]
        p.press_button(win, "Sorvanta")
        self.settle("the edition's options switched on", lambda: not any(
            role_name(w) == "alert" for w in p.windows()))
        # The edition takes no services; it computes with work processes.
        for page, name, ticked in (("Basis", "Leistungen", False),
                                   ("Belege-1", "Arbeitsvorgänge", True)):
            p.click(p.find(win, role="page tab", name=page))
            box = p.find(win, role="check box", name=name)

            def state(box=box):
                return safe(lambda: box.getState().contains(pyatspi.STATE_CHECKED), False)

            if state() != ticked:
                p.click(box)
                p.poll(f"{name} {'ticked' if ticked else 'cleared'}", lambda: state() == ticked)
        p.press_button(win, re.compile(r"^Speichern"))
        self.settle("the program ended", lambda: p.proc.poll() is not None, timeout=60)
        self.PROMPTS = Walk.PROMPTS
        p.close()
        if p.proc.returncode != 0:
            raise WalkFailure(p.step, f"exit code 0, got {p.proc.returncode}")
        with open(os.path.join(self.folder, "DBG.pck"), "wb") as f:
            f.write(b"350\r\n500\r\n500\r\n707\r\n720\r\n1020\r\n1000\r\n1400\r\n")

    # The ups of a raw format of 210 x 297 on a print sheet of 700 x 1000: (row, factors, count).
    PRECALC_UPS = [("Längs", "3,33", "3,37", "9"), ("Quer", "2,36", "4,76", "8"),
                   ("Maximum", "3", "3", "9")]

    def precalc_print_article(self):
        """In the screen-printing edition's main window, an article of type 3, which has a
        pre-calculation in documents."""
        p = self.p
        edition = re.compile(r"^ Sorvanta ")
        self.settle("the main window of the screen-printing edition", lambda: any(
            edition.match(safe(lambda: w.name, "") or "") for w in p.windows()), timeout=60)
        self.main = p.window(edition, role="frame")
        button = p.find(self.main, role="push button", name="Belege")
        p.poll("the button 'Belege' enabled", lambda: enabled(button))
        self.step("a print article")
        p.press_button(self.main, "Artikel")
        lst = p.window("Artikel", role="dialog", text="Suchtext")
        p.keys_to(lst, "F2")
        art = p.window("Artikel", role="dialog", text="Bezeichnung")
        p.maximise(art)
        nummer = p.find(art, role="text", name="Nummer")
        p.poll("a new article in the editor", lambda: text_of(nummer) in ("", "Nummer"))
        p.type_into(nummer, "WALK-D")
        p.type_into(p.find(art, role="text", name="Bezeichnung"), "Schild")
        kind = p.beside(art, p.find(art, role="label", text="Typ"), "combo box")
        p.choose(kind, "3 ")
        p.poll("the article kind 3 chosen", lambda: text_of(kind).strip().startswith("3 "))
        p.keys_to(art, "F2")
        p.poll("the article WALK-D saved (or an error box)",
               lambda: self.error_boxes() or self.saved(art))
        self.no_error_box("the article WALK-D saved")
        p.keys_to(art, "Escape")
        p.gone(art)
        p.keys_to(lst, "alt+0")
        p.gone(lst)

    def precalc_ups(self):
        """A new offer's position of the print article: F6 -> "&Übernehmen" opens its
        pre-calculation, "Nutzen" the ups of run 1; the formats typed there give the three
        counts and go to the later runs. The offer is left unsaved."""
        p = self.p
        self.step("an offer position's pre-calculation")
        p.press_button(self.main, "Belege")
        doclist = p.window("Belege", role="dialog")
        p.keys_to(doclist, "F2")
        # The edition's kinds have no credit note: the dialog is known by its headline.
        kinds = p.window(re.compile(""), role="dialog", text="Beleg-Art wählen ...")
        p.press_button(kinds, "Angebot")
        p.gone(kinds)
        self.editor = ed = p.window("Beleg", role="dialog", text="Positionen")
        p.maximise(ed)
        self.date_and_number(with_customer=True)
        self.settled("the offer numbered and addressed")
        p.click(p.find(ed, role="page tab", name="Positionen"))
        p.press_button(ed, "Neu")
        article = p.find(ed, role="text", name="Artikel")
        p.type_into(article, "WALK-D")
        # F6 on a print article's row opens its pre-calculation.
        p.keys("Tab")
        p.click(p.find(ed, role="table cell", text="WALK-D"))
        p.keys_to(ed, "F6")
        ask = p.window(re.compile(""), role="alert", text="Keine Vorkalkulation gespeichert!")
        p.press_button(ask, re.compile(r"^&?Übernehmen$"))
        p.gone(ask)
        calc = p.window(re.compile(r"^VK: "), role="dialog")
        p.shot("300-precalc-window", calc)
        self.step("the ups of run 1")
        p.press_button(calc, "Nutzen")
        ups = p.window("Nutzenberechnung Auflage-1", role="dialog")
        # The raw format's and the print sheet's sides, in the order they show.
        sides = p.find_all(ups, role="text")[:4]
        for edit, value in zip(sides, ("210", "297", "700", "1000")):
            p.type_into(edit, value)
        p.focus(sides[0])
        counts = [p.find_all(ups, role="text")[5 + i] for i in range(9)]
        expected = [v for row in self.PRECALC_UPS for v in row[1:]]
        p.poll("the ups " + " / ".join(f"{r[0]} {r[1]} x {r[2]} = {r[3]}"
                                       for r in self.PRECALC_UPS),
               lambda: [raw_text(c).strip() for c in counts] == expected)
        p.shot("301-precalc-ups", ups)
        p.press_button(ups, "OK")
        p.gone(ups)
        ask = p.window(re.compile(""), role="alert",
                       text="Druckbogen und Nutzen nach rechts übertragen?")
        p.press_button(ask, "Ja")
        p.gone(ask)
        self.precalc_surcharges(calc)
        p.keys_to(calc, "alt+F4")
        p.gone(calc)
        self.step("the offer left unsaved")
        self.PROMPTS = Walk.PROMPTS + [(r"speichern\?", "Nein")]
        p.keys_to(ed, "Escape")
        # The editor goes back to the document shown before, if there was one.
        self.settle("the new offer dropped", lambda: not showing_window(p, ed) or not p.find_all(
            ed, role="table cell", text="WALK-D"))
        self.PROMPTS = Walk.PROMPTS
        if showing_window(p, ed):
            p.keys_to(ed, "Escape")
            p.gone(ed)
        p.keys_to(doclist, "alt+0")
        p.gone(doclist)

    def precalc_surcharges(self, calc):
        """The pre-calculation's "Aufschlag" opens the sheet surcharges by print-sheet count."""
        p = self.p
        self.step("the sheet surcharges from the pre-calculation")
        p.press_button(calc, "Aufschlag")
        table = p.window("Aufschläge", role="dialog")
        p.find(table, role="text", name="bis Druckbogen", timeout=10)
        p.shot("302-precalc-surcharges", table)
        p.keys_to(table, "Escape")
        p.gone(table)

    def cost_centres(self):
        """"Datenbank" -> "Kostenstellen": a new cost centre 10; "Arbeitsvorgänge" opens its
        work processes with the page " Leistungen ", and "Druckbogengrößen definieren" the
        print-sheet size classes the program folder's file holds."""
        p = self.p
        self.step("a cost centre and its work processes")
        self.menu_item(self.main, "Datenbank", "Kostenstellen")
        lst = p.window("Kostenstellen", role="dialog")
        p.press_button(lst, "+")
        p.type_into(p.find(lst, role="text", name="Nummer"), "10")
        p.type_into(p.find(lst, role="text", name="Bezeichnung"), "Siebdruck Walk")
        p.press_button(lst, "✔")
        p.poll("the cost centre saved (or an error box)",
               lambda: self.error_boxes() or self.saved(lst))
        self.no_error_box("the cost centre saved")
        p.find(lst, role="table cell", text="Siebdruck Walk", timeout=10)
        p.shot("310-cost-centres", lst)
        # The cost centres lie with the time entries, global since those were switched on.
        rows = self.db_one_global('select "Bezeichnung" from Kostenstellen where "ID" = 10')
        if rows is None or rows[0] != "Siebdruck Walk":
            raise WalkFailure(p.step, "cost centre 10 stored, got " + repr(rows))
        p.press_button(lst, "Arbeitsvorgänge")
        avg = p.window("Arbeitsvorgänge 10 - Siebdruck Walk", role="dialog")
        p.shot("311-work-processes", avg)
        p.click(p.find(avg, role="page tab", name=re.compile(r"^\s*Leistungen\s*$")))
        p.shot("312-performance-values", avg)
        p.press_button(avg, "Druckbogen")
        sizes = p.window(" Abhängigkeit Druckbogengröße", role="dialog")
        p.find(sizes, role="text", text="1400", timeout=10)
        p.shot("313-sheet-sizes", sizes)
        p.press_button(sizes, "Abbrechen")
        p.gone(sizes)
        p.keys_to(avg, "Escape")
        p.gone(avg)
        p.keys_to(lst, "Escape")
        p.gone(lst)

    def production_stages(self):
        """The document list's "Extras" -> "Produktions-Stufen": the stage list with its
        location choice of the named locations."""
        p = self.p
        self.step("the production stages from the document list")
        p.press_button(self.main, "Belege")
        doclist = p.window("Belege", role="dialog")
        self.menu_item(doclist, "Extras", "Produktions-Stufen")
        stages = p.window("Produktions-Stufen", role="dialog")
        p.find(stages, role="radio button", name="nicht verändern", timeout=10)
        p.shot("314-production-stages", stages)
        p.keys_to(stages, "Escape")
        p.gone(stages)
        p.keys_to(doclist, "alt+0")
        p.gone(doclist)

    # ---- web shop ----

    def webshop_switched_on_shop(self):
        """"Konfiguration" > "Einstellungen" > "System": the module "WebShop Im- & Export"
        ticked and saved, which makes the shop's tables and ends the program."""
        self.main_window()
        self.step("web shop switched on")
        p = self.p
        p.click(p.find(self.main, role="menu item", name="Konfiguration"))
        p.click(self.menu_entry("Einstellungen"))
        time.sleep(0.5)
        p.keys("s")  # "&System"; the main menu has an item of that name too
        win = p.window(" Konfiguration", role="dialog")
        box = p.find(win, role="check box", name=re.compile(r"^WebShop Im-"))
        if not safe(lambda: box.getState().contains(pyatspi.STATE_CHECKED), False):
            p.click(box)
            p.poll("the module ticked",
                   lambda: safe(lambda: box.getState().contains(pyatspi.STATE_CHECKED), False))
        p.press_button(win, re.compile(r"^Speichern"))
        note = p.window(" Bestätigung", role="alert", text="das Programm beendet")
        p.press_button(note, "OK")
        self.settle("the program ended", lambda: p.proc.poll() is not None, timeout=30)
        p.close()
        if p.proc.returncode != 0:
            raise WalkFailure(p.step, f"exit code 0, got {p.proc.returncode}")

    def _shop_category(self, win, name):
        p = self.p
        p.press_button(win, "+")
        p.type_into(p.find(win, role="text", name="Bezeichnung"), name)
        p.press_button(win, "✔")
        p.poll(f"the category {name} saved (or an error box)",
               lambda: self.error_boxes() or self.saved(win))
        self.no_error_box(f"the category {name} saved")
        p.find(win, role="table cell", text=name, timeout=10)

    def webshop_categories_shop(self):
        """The article list's "Datenbank" > "WebShop-Kategorien": two categories, shown in
        their order and by priority; the article editor's "WebShop" page: the first article
        offered in the shop and given a category chosen in the tree; "Export" > "WebShop" >
        "Artikel" asks which checks to run before the export."""
        self.main_window()
        self.step("the web shop's categories")
        p = self.p
        p.press_button(self.main, "Artikel")
        lst = p.window("Artikel", role="dialog", text="Suchtext")
        self.menu_item(lst, "Datenbank", "WebShop-Kategorien")
        tree = p.window("WebShop-Kategorien", role="dialog")
        for name in ("Garten", "Haus"):
            self._shop_category(tree, name)
        p.shot("310-shop-categories", tree)
        p.press_button(tree, "Priorität")
        p.shot("311-shop-categories-by-priority", tree)
        p.keys_to(tree, "Escape")
        p.gone(tree)

        self.step("a category assigned in the article editor")
        number = ARTICLES[0][0]
        p.click(p.find(lst, role="table cell", text=number))
        p.keys_to(lst, "Return")
        ed = p.window("Artikel", role="dialog", text="Bezeichnung")
        p.maximise(ed)
        p.click(p.find(ed, role="page tab", name="WebShop"))
        p.click(p.find(ed, role="check box", name="Shop-Artikel"))
        p.keys_to(ed, "F2")
        p.poll("the shop article saved (or an error box)",
               lambda: self.error_boxes() or self.saved(ed))
        self.no_error_box("the shop article saved")
        # The page's categories lie below its shop data: scrolled into view as a user does.
        x, y = p.centre(p.find(ed, role="label", name="Status"))
        xdo("mousemove", "--sync", str(x), str(y))
        xdo("click", "--repeat", "15", "5")
        p.press_button(ed, "Shop-Kategorie zuweisen")
        pick = p.window("Kategorie auswählen", role="dialog")
        p.click(p.find(pick, role="table cell", text="Garten"))
        p.press_button(pick, "Übernehmen")
        p.gone(pick)
        p.find(ed, role="table cell", text="Garten", timeout=10)
        p.shot("312-shop-editor-page", ed)
        p.keys_to(ed, "Escape")
        p.gone(ed)
        row = self.db_one('select "ShopStatus" from Artikel where "IDa" = ?', (number,))
        if row is None or row[0] != 5:
            raise WalkFailure(p.step, f"the article {number} waiting for export, got {row!r}")
        if self.db_one('select count(*) from ArtikelKategorien where "ArtikelIDa" = ?',
                       (number,)) != (1,):
            raise WalkFailure(p.step, f"one category of the article {number}")

        self.step("the check before the article export")
        self.PROMPTS = Walk.PROMPTS + [(r"Dateiablage ist nicht vorhanden", "OK")]
        p.click(p.find(lst, role=("menu", "menu item"), name="Export"))
        p.click(self.menu_entry("WebShop"))
        p.click(self.menu_entry("Artikel"))
        self.settle("the check dialog", self._shop_check_dialog, timeout=60)
        self.PROMPTS = Walk.PROMPTS
        check = self._shop_check_dialog()
        p.find(check, role="check box", name=re.compile(r"Kategorie zugewiesen"))
        p.shot("313-shop-export-check", check)
        p.press_button(check, "Abbrechen")
        p.gone(check)
        p.keys_to(lst, "alt+0")
        p.gone(lst)

    def _shop_check_dialog(self):
        """The check dialog once it shows; the runner's log of the placeholder job, which
        reports the missing file store, is closed with its OK on the way."""
        p = self.p
        for w in p.windows():
            name = safe(lambda: w.name, "") or ""
            if name == "Prüfung vor WebShop-Export":
                return w
            if "KategorieLeerBild" in name:
                ok = p.find_all(w, role="push button", name="OK")
                if ok and enabled(ok[0]) and safe(lambda: ok[0].getState().contains(
                        pyatspi.STATE_SHOWING), False):
                    p.click(ok[0])
        return None

    def webshop_files_set_shop(self):
        """With the program closed, the settings file names the shop's export files and the
        order file's layout, as a user sets the keys the system settings do not offer."""
        self.step("the shop's export files and order layout in the settings file")
        ini = os.path.join(self.folder, "Velmarix.ini")
        self.shop_dir = os.path.join(self.out, "shop")
        self._ini_line_tools(ini, "Belege", "ImportAuftrag", "1")
        self._ini_line_tools(ini, "WebShop", "ExArtFile",
                             os.path.join(self.shop_dir, "artikel.csv"))
        self._ini_line_tools(ini, "WebShop", "ExKatFile",
                             os.path.join(self.shop_dir, "kategorien.csv"))

    def _db_shop(self, table, sql, args=()):
        """A row of the database that holds `table`."""
        paths = glob.glob(os.path.join(self.folder, "Daten", "**", "*.sqlite"), recursive=True)
        for path in sorted(paths):
            con = sqlite3.connect(f"file:{path}?mode=ro", uri=True, timeout=10)
            try:
                if con.execute("select 1 from sqlite_master where name = ?",
                               (table,)).fetchone():
                    return con.execute(sql, args).fetchone()
            finally:
                con.close()
        raise WalkFailure(self.p.step, f"the database holding the table {table}")

    def _shop_form_choice(self):
        """The export's form choice, once it shows (the runner's log of the placeholder job
        closed on the way)."""
        self._shop_check_dialog()
        for w in reversed(self.p.windows()):
            if role_name(w) == "dialog" and self.p.find_all(w, role="push button",
                                                            name="Export"):
                return w
        return None

    def webshop_export_shop(self):
        """"Export" > "WebShop" > "Artikel": the check skipped, the default form "ExArtShop"
        writes the waiting article into the file the settings name, and the export is booked;
        "Kategorien" writes the categories by "ExKatShop"."""
        self.main_window()
        self.step("the articles exported to the shop and booked")
        p = self.p
        number = ARTICLES[0][0]
        p.press_button(self.main, "Artikel")
        lst = p.window("Artikel", role="dialog", text="Suchtext")
        self.PROMPTS = Walk.PROMPTS + [
            (r"Dateiablage ist nicht vorhanden", "OK"),
            (r"Prüfung der Artikel wirklich überspringen", "Ja"),
        ]
        p.click(p.find(lst, role=("menu", "menu item"), name="Export"))
        p.click(self.menu_entry("WebShop"))
        p.click(self.menu_entry("Artikel"))
        self.settle("the check dialog", self._shop_check_dialog, timeout=60)
        p.press_button(self._shop_check_dialog(), "Überspringen")
        self.settle("the export's form choice", self._shop_form_choice, timeout=60)
        choice = self._shop_form_choice()
        p.find(choice, text=re.compile(r"^ExArtShop"))
        p.shot("314-shop-export-form", choice)
        p.press_button(choice, "Export")
        ask = p.window(re.compile(""), role="alert", text="Soll der Export gebucht werden?",
                       timeout=60)
        p.press_button(ask, "Ja")
        done = p.window(re.compile(""), role="alert", text="WebShop-Export erfolgreich gebucht!",
                        timeout=60)
        p.press_button(done, "OK")
        p.gone(done)
        self.PROMPTS = Walk.PROMPTS
        self.no_error_box("the article export booked")
        path = os.path.join(self.shop_dir, "artikel.csv")
        if not os.path.exists(path):
            raise WalkFailure(p.step, f"the article export's file {path}")
        with open(path, "rb") as f:
            text = f.read().decode("utf-8", "replace")
        if number not in text:
            raise WalkFailure(p.step, f"the article {number} in {path}, got:\n{text}")
        row = self._db_shop("Artikel", 'select "ShopStatus", "ShopExportID" from Artikel '
                            'where "IDa" = ?', (number,))
        if row is None or row[0] != 1 or not row[1]:
            raise WalkFailure(p.step, f"the article {number} booked as exported, got {row!r}")
        log = self._db_shop("ShopExport", 'select "Status" from ShopExport where "ID" = ?',
                            (row[1],))
        if log != (5,):
            raise WalkFailure(p.step, f"the export's log record booked (5), got {log!r}")

        self.step("the categories exported to the shop")
        p.click(p.find(lst, role=("menu", "menu item"), name="Export"))
        p.click(self.menu_entry("WebShop"))
        p.click(self.menu_entry("Kategorien"))
        self.settle("the export's form choice", self._shop_form_choice, timeout=60)
        choice = self._shop_form_choice()
        p.find(choice, text=re.compile(r"^ExKatShop"))
        p.press_button(choice, "Export")
        path = os.path.join(self.shop_dir, "kategorien.csv")
        self.settle(f"the category export's file {path}",
                    lambda: os.path.exists(path) and not self._shop_form_choice(), timeout=60)
        self.no_error_box("the categories exported")
        with open(path, "rb") as f:
            text = f.read().decode("utf-8", "replace")
        for name in ("Garten", "Haus"):
            if name not in text:
                raise WalkFailure(p.step, f"the category {name} in {path}, got:\n{text}")
        p.keys_to(lst, "alt+0")
        p.gone(lst)

    # One order of the shop: a new customer with a delivery address of its own and bank data,
    # one position of the first article at its gross price.
    SHOP_ORDER = {"id": "5001", "name": "Beispiel, Erika", "delivery": "Beispiel, Max",
                  "konto": "1234567890", "blz": "37040044"}

    def _shop_order_file(self):
        c = [""] * 61
        c[1], c[2] = self.SHOP_ORDER["id"], "1"
        c[7], c[8] = "erika", "beispiel"
        c[11], c[12], c[13], c[14] = "lindenallee 7", "50667", "köln", "Deutschland"
        c[15], c[16] = "0221 123456", "erika@example.org"
        c[17], c[18], c[19] = self.SHOP_ORDER["konto"], self.SHOP_ORDER["blz"], "Erika Beispiel"
        c[22], c[24] = time.strftime("%d.%m.%y"), "EUR"
        c[42], c[43] = "max", "beispiel"
        c[46], c[47], c[48], c[51] = "gartenweg 3", "50668", "köln", "Deutschland"
        number, text, price, rate, _ = ARTICLES[0]
        gross = (price * (100 + rate) / 100).quantize(CENT, ROUND_HALF_UP)
        c[55], c[56], c[58], c[59] = number, text, "3", str(gross).replace(".", ",")
        path = os.path.join(self.out, "shop-orders.csv")
        with open(path, "wb") as f:
            f.write(("Kopf\r\n" + ";".join(c) + "\r\n").encode("utf-8"))
        return path

    def _shop_next(self, dlg, caption, page):
        """Presses the wizard's button showing `caption` and waits for the step `page`."""
        p = self.p
        p.press_button(dlg, re.compile("^" + re.escape(caption)))
        heading = re.compile(r"^\s*" + re.escape(page) + " :")
        self.settle(f"the step '{page}'", lambda: p.find_all(dlg, role="label", text=heading),
                    timeout=30)

    def webshop_orders_shop(self):
        """"Import" > "Aufträge aus Web-Shop": the shop's order file read by "Aufträge aus Datei
        importieren", then the order taken over step by step into a new customer, its delivery
        address, its bank connection and a saved order."""
        self.main_window()
        self.step("the web shop's order file read")
        p = self.p
        path = self._shop_order_file()
        p.click(p.find(self.main, role="menu item", name="Import"))
        p.click(self.menu_entry("Aufträge aus Web-Shop"))
        note = p.window(re.compile(""), role="alert",
                        text="Es liegen keine unverarbeiteten Aufträge vor.", timeout=30)
        p.press_button(note, "OK")
        p.gone(note)
        dlg = p.window(" Auftrag aus WebShop übernehmen", role="dialog")
        p.shot("320-shop-orders-empty", dlg)
        # The document is saved through the editor's save choice, and printed.
        p.press_button(dlg, "Speichern / Drucken / Buchen ?")
        p.press_button(dlg, "Aufträge aus Datei importieren")
        chooser = p.poll("the file chooser", lambda: next(
            (w for w in reversed(p.windows()) if role_name(w) == "dialog"
             and p.find_all(w, role="label", text=FILE_NAME)), None))
        self.file_chosen(chooser, path)
        ask = p.window(re.compile(""), role="alert", text=re.compile("^Möchten Sie alle Auftr"))
        p.press_button(ask, "Ja")
        p.gone(ask)
        ask = p.window(re.compile(""), role="alert",
                       text=re.compile(r"^1 Aufträge mit insgesamt 1 Positionen importiert"))
        p.press_button(ask, "Nein")
        p.gone(ask)
        p.find(dlg, role="table cell", text=self.SHOP_ORDER["id"], timeout=10)
        p.find(dlg, role="table cell", text=ARTICLES[0][0], timeout=10)
        p.shot("321-shop-orders-overview", dlg)

        self.step("the order's customer, delivery address and bank connection")
        self._shop_next(dlg, "Auftrag importieren", "Schritt 1")
        p.find(dlg, role="text", text=self.SHOP_ORDER["name"], timeout=10)
        p.shot("322-shop-order-step1-address", dlg)
        self._shop_next(dlg, "nächster Schritt", "Schritt 2")
        p.press_button(dlg, "Neu anlegen")
        p.find(dlg, role="text", text=self.SHOP_ORDER["delivery"], timeout=10)
        p.shot("323-shop-order-step2-delivery", dlg)
        self._shop_next(dlg, "nächster Schritt", "Schritt 3")
        p.find(dlg, role="text", text=self.SHOP_ORDER["konto"], timeout=10)
        p.choose(p.beside(dlg, p.find(dlg, role="label", text="Beleg-Art"), "combo box"),
                 "Auftrag")
        p.shot("324-shop-order-step3-payment", dlg)

        self.step("the order's document checked and saved")
        self.PROMPTS = Walk.PROMPTS + [(r"Welchen Preis wollen Sie verwenden\?", "Bestellung")]
        self._shop_next(dlg, "Beleg anlegen", "Schritt 4")
        p.find(dlg, role="table cell", text=ARTICLES[0][0], timeout=10)
        p.shot("325-shop-order-step4-document", dlg)
        p.press_button(dlg, re.compile("^Import abschließen"))
        choice = p.poll("the save choice", lambda: next(
            (w for w in p.windows() if p.find_all(w, role="label", text="Beleg speichern")),
            None) or self.error_boxes())
        self.no_error_box("the order's save choice")
        p.press_button(choice, re.compile(r"^Speichern & "))
        # The order's definition prints on a printer a new installation has not set up: the
        # print dialog sends it to the PDF printer of another definition.
        printing = p.window(re.compile(r".*"), role="dialog", text="Auftragsbestätigung drucken",
                           timeout=30)
        p.choose(p.find(printing, role="combo box", nth=1), PDF_DEFINITION)
        p.shot("326-shop-order-print", printing)
        self.pdfs = getattr(self, "pdfs", [])
        self.kind_now = "WebShop-Auftrag"
        p.press_button(printing, "Drucken")
        self.settle("back at the overview",
                    lambda: p.find_all(dlg, role="push button",
                                       name="Aufträge aus Datei importieren"), timeout=60)
        self.PROMPTS = Walk.PROMPTS
        self.no_error_box("the order taken over")
        p.shot("327-shop-orders-done", dlg)
        p.keys_to(dlg, "Escape")
        p.gone(dlg)

        address = self._db_shop("Adressen", 'select "ID" from Adressen where "Name1" = ?',
                                (self.SHOP_ORDER["name"],))
        if address is None:
            raise WalkFailure(p.step, f"the address {self.SHOP_ORDER['name']}")
        if self._db_shop("Zusatzadressen", 'select count(*) from Zusatzadressen '
                         'where "AdresseID" = ? and "Name1" = ?',
                         (address[0], self.SHOP_ORDER["delivery"])) != (1,):
            raise WalkFailure(p.step, "the customer's delivery address")
        if self._db_shop("Bankverbindungen", 'select count(*) from Bankverbindungen '
                         'where "AdresseID" = ? and "KontoNr" = ? and "Blz" = ?',
                         (address[0], self.SHOP_ORDER["konto"], self.SHOP_ORDER["blz"])) != (1,):
            raise WalkFailure(p.step, "the customer's bank connection")
        mark = self._db_shop("ImportAuftraege", 'select "BelegGruppeID", "BelegID", '
                             '"AdresseID" from ImportAuftraege where "Order-ID" = ?',
                             (int(self.SHOP_ORDER["id"]),))
        if mark is None or mark[0] != KIND_GROUP["Auftrag"] or not mark[1] or \
                mark[2] != address[0]:
            raise WalkFailure(p.step, f"the order marked taken over into an order, got {mark!r}")
        doc = self.db_one('select "AdresseID" from Belege where "GruppeID" = ? and "ID" = ?',
                          (mark[0], mark[1]))
        if doc != (address[0],):
            raise WalkFailure(p.step, f"the saved order of the customer, got {doc!r}")
        if self.db_one('select count(*) from BelegPositionen where "BelegGruppeID" = ? and '
                       '"BelegID" = ? and "ArtikelIDa" = ?',
                       (mark[0], mark[1], ARTICLES[0][0])) != (1,):
            raise WalkFailure(p.step, "the order's position")
        printed = [path for kind, path in self.pdfs if kind == "WebShop-Auftrag"]
        if not printed or not os.path.exists(printed[-1]):
            raise WalkFailure(p.step, "the order printed to a PDF file")
        text = subprocess.run(["pdftotext", "-layout", printed[-1], "-"], check=True,
                              capture_output=True, text=True).stdout
        if ARTICLES[0][0] not in text or "Beispiel" not in text:
            raise WalkFailure(p.step, "the order's PDF to show the customer and the article; "
                              "it reads:\n" + text[:2000])

    # ---- tools: the maintenance notice at login, the document maintenance jobs ----

    @staticmethod
    def _german_tools(a, b):
        """The program's order of indexed texts for what this walk writes: without case, umlauts
        as their base letter (exact for ASCII texts, which all but single rows here are)."""
        def key(s):
            s = (s or "").casefold()
            for x, y in (("ä", "a"), ("ö", "o"), ("ü", "u"), ("ß", "ss")):
                s = s.replace(x, y)
            return s
        ka, kb = key(a), key(b)
        return (ka > kb) - (ka < kb)

    def _write_tools(self, table, statements):
        """Runs (sql, args) statements on the database holding `table`, with the program
        closed."""
        paths = glob.glob(os.path.join(self.folder, "Daten", "**", "*.sqlite"), recursive=True)
        paths += glob.glob(os.path.join(self.folder, "*.sqlite"))
        for path in sorted(paths):
            con = sqlite3.connect(path, timeout=10)
            con.create_collation("DE_CI", self._german_tools)
            try:
                if not con.execute("select 1 from sqlite_master where name = ?",
                                   (table,)).fetchone():
                    continue
                for sql, args in statements:
                    con.execute(sql, args)
                con.commit()
                return
            finally:
                con.close()
        raise WalkFailure(self.p.step, f"the database holding the table {table}")

    def _ini_line_tools(self, path, section, key, value):
        """Sets `key`=`value` in `section` of the settings file `path` (made when missing)."""
        lines = []
        if os.path.exists(path):
            with open(path, "rb") as f:
                lines = f.read().splitlines()
        head = b"[" + section.encode() + b"]"
        line = key.encode() + b"=" + value.encode()
        at = next((i for i, x in enumerate(lines) if x.strip().lower() == head.lower()), None)
        if at is None:
            lines += [head, line]
        else:
            end = next((i for i in range(at + 1, len(lines)) if lines[i].startswith(b"[")),
                       len(lines))
            lines = lines[:at + 1] + [x for x in lines[at + 1:end] if not x.lower().startswith(
                key.lower().encode() + b"=")] + lines[end:]
            lines.insert(at + 1, line)
        with open(path, "wb") as f:
            f.write(b"\r\n".join(lines) + b"\r\n")

    def tools_arranged(self):
        """With the program closed: the employee is told of due maintenance at his login, a
        drill press is due today; maintenance of everything on (AllIn); a set S of the
        elements E1 and E2, and an unbooked delivery note whose set head lacks them; the
        customer's documents keep an old match code."""
        self.step("a tool due today, a set head without elements")
        user = self.db_one_global("select ID from Benutzer order by ID limit 1")[0]
        self.tools_user = user
        self._ini_line_tools(os.path.join(self.folder, f"User{user}.ini"), "Inventar",
                             "Melden", "1")
        self._ini_line_tools(os.path.join(self.folder, "Velmarix.ini"), "System", "AllIn", "1")
        today = time.strftime("%Y-%m-%d")
        self._write_tools("Inventar", [(
            'insert into Inventar ("IDa", "ID", "Status", "Bezeichnung", "Werkzeug", '
            '"WartungZeit", "Zustand", "Einsatz", "EinheitNutzung", "WartungNutzung", '
            '"NutzungMelden", "WartungsArbeiten", "NaechsteWartung", "Meldung", "MeldeDatum", '
            '"SuchCode", "Wert1") values (\'WZ\', 1, 1, \'Ständerbohrmaschine\', 0, 1, 0, 0, 0, '
            "0, 0, 'Getriebeöl wechseln', ?, 1, ?, 'BOHRMASCH', 80)", (today, today)),
            ('insert into InventarWerte ("SuchCode", "Bezeichnung", "Wert1", "Einheit1") '
             "values ('BOHRMASCH', 'Bohrmaschinen', 'Hub', 'mm')", ())])
        self._write_tools("Baugruppen", [
            ('insert into Artikel ("IDa", "ArtikelTyp", "Bezeichnung", "MwStSatzID", '
             "\"WaehrungIDa\") values (?, ?, ?, 1, 'EUR')", (ida, typ, text))
            for ida, typ, text in (("WALK-S", 5, "Werkzeugsatz"), ("WALK-E1", 2, "Koffer"),
                                   ("WALK-E2", 2, "Bohrer-Set"))] + [
            ('insert into Baugruppen ("ArtikelIDa", "Position", "UnterArtikelIDa", "Menge") '
             "values ('WALK-S', ?, ?, 1)", (n, ida))
            for n, ida in ((1, "WALK-E1"), (2, "WALK-E2"))])
        self._write_tools("Belege", [
            ('insert into Belege ("GruppeID", "ID", "ArtID", "Status", "AdresseID", '
             '"WaehrungIDa", "Belegdatum", "LetzteID", "Barcode", "Positionen") '
             "values (3, 9001, 3, 1, ?, 'EUR', ?, 1, 900100, 1)", (self.customer_id, today)),
            ('insert into BelegPositionen ("BelegGruppeID", "BelegID", "ID", "Barcode", '
             '"ArtikelIDa", "ArtikelTyp", "Menge", "MwStSatzID", "Belegdatum") '
             "values (3, 9001, 1, 900101, 'WALK-S', 5, 1, 1, ?)", (today,)),
            ('update Belege set "MatchCode" = \'ALT-WALK\' where "AdresseID" = ?',
             (self.customer_id,))])

    def maintenance_notice_tools(self):
        """After the login the drill press due today is announced; "Nicht mehr melden" stores
        the notice as acknowledged by the employee."""
        self.step("the maintenance notice at login")
        p = self.p
        note = p.window(re.compile(""), role="alert", text=re.compile(r"Wartung:\s+WZ-001"),
                        timeout=60)
        p.find(note, role="label", text=re.compile("Getriebeöl wechseln"))
        p.shot("330-maintenance-notice", note)
        p.press_button(note, re.compile(r"Nicht mehr melden"))
        p.gone(note)
        p.poll("the notice acknowledged by the employee", lambda: tuple(self.db_one(
            'select "Meldung", "MeldeBenutzerID" from Inventar where "IDa" = \'WZ\' and '
            '"ID" = 1') or ()) == (2, self.tools_user))
        self.main_window()

    def tool_booked_tools(self):
        """"System" > "Inventar" on the drill press: "Werkzeug buchen" books it out as "im
        Einsatz"."""
        self.step("a tool booked out")
        p = self.p
        self.menu_item(self.main, "System", "Inventar")
        win = p.window("Inventar und Werkzeuge", role="dialog")
        p.find(win, role="text", text="Ständerbohrmaschine", timeout=10)
        p.press_button(win, "Werkzeug buchen")
        dlg = p.window(re.compile("Inventar / Werkzeug buchen"), role="dialog")
        p.choose(p.beside(dlg, p.find(dlg, role="label", name="Verbleib"), "combo box"),
                 "im Einsatz")
        p.shot("333-tool-booking", dlg)
        p.press_button(dlg, "Buchen")
        p.gone(dlg)
        p.poll("the tool booked out", lambda: (self.db_one(
            'select "Einsatz" from Inventar where "IDa" = \'WZ\' and "ID" = 1') or [None])[0]
            == 1)
        p.shot("334-tool-in-use", win)
        p.keys_to(win, "alt+F4")
        p.gone(win)

    def value_search_tools(self):
        """"Suchen" > "Suche nach Dynamischen Werten" in the inventory window: the search-code
        list closed without a choice, the item's own code is searched with the value fields its
        definition names, and "Suchen" filters the list."""
        self.step("the items filtered by their dynamic values")
        p = self.p
        self.menu_item(self.main, "System", "Inventar")
        win = p.window("Inventar und Werkzeuge", role="dialog")
        p.find(win, role="text", text="Ständerbohrmaschine", timeout=10)
        self.menu_item(win, "Suchen", "Suche nach Dynamischen Werten")
        codes = p.window(re.compile(r"Such-Code$"), role="dialog")
        p.keys_to(codes, "alt+F4")
        p.gone(codes)
        dlg = p.window(re.compile(r"^\s*Inventar\s*$"), role="dialog", text="Hub")
        p.shot("335-value-search", dlg)
        p.press_button(dlg, "Suchen")
        p.gone(dlg)
        p.poll("the value filter on", lambda: enabled(
            p.find(win, role=("push button", "check box"), name="Filter")))
        p.shot("336-items-filtered", win)
        p.keys_to(win, "alt+F4")
        p.gone(win)

    def match_code_tools(self):
        """With the customer current in the address list, "Wartung" > "Adressen" > "Matchcode
        auf Belegen anpassen" carries his match code into his documents and reports its three
        counts."""
        self.step("match code carried into the documents")
        p = self.p
        p.press_button(self.main, "Adressen")
        lst = p.window("Adressen", role="dialog")
        p.click(p.find(lst, role="table cell", text=CUSTOMER["Name1"], timeout=10))
        p.keys_to(lst, "alt+0")
        p.gone(lst)
        p.click(p.find(self.main, role=("menu", "menu item"), name="Wartung"))
        p.click(self.menu_entry("Adressen"))
        p.click(self.menu_entry("Matchcode auf Belegen anpassen"))
        ask = p.window(re.compile(""), role="alert", text=re.compile("prüft den Matchcode"))
        p.press_button(ask, "Ja")
        p.gone(ask)
        done = p.window(re.compile(""), role="alert", text=re.compile(r"Belege inkl\. Positionen"),
                        timeout=60)
        p.shot("331-match-code-counts", done)
        p.press_button(done, re.compile("^&?OK$"))
        p.gone(done)
        left = self.db_one('select count(*) from Belege where "MatchCode" = \'ALT-WALK\'')[0]
        if left:
            raise WalkFailure(p.step, f"no document left with the old match code, got {left}")

    def assemblies_check_tools(self):
        """"Wartung" > "Belege" > "Baugruppen der Belegpositionen prüfen" asks first, adds the
        set's two elements to the delivery note and says that the program ends."""
        self.step("the assemblies check of the document positions")
        p = self.p
        p.click(p.find(self.main, role=("menu", "menu item"), name="Wartung"))
        p.click(self.menu_entry("Belege"))
        p.click(self.menu_entry("Baugruppen der Belegpositionen prüfen"))
        ask = p.window(re.compile(""), role="alert", text=re.compile("Rücksprache"))
        p.press_button(ask, "Ja")
        p.gone(ask)
        done = p.window(re.compile(""), role="alert", text=re.compile("Baugruppe ergänzt"),
                        timeout=60)
        p.find(done, role="label", text=re.compile(r"^2 Baugruppe ergänzt"))
        p.shot("332-assemblies-added", done)
        p.press_button(done, re.compile("^&?OK$"))
        self.settle("the program ended", lambda: p.proc.poll() is not None, timeout=30)
        p.close()
        rows = self.database().execute(
            'select "ID2", "ArtikelIDa" from BelegPositionen where "BelegGruppeID" = 3 and '
            '"BelegID" = 9001 and "ID2" is not null order by "ID2"').fetchall()
        if rows != [(1, "WALK-E1"), (2, "WALK-E2")]:
            raise WalkFailure(p.step, f"the elements WALK-E1 and WALK-E2 added, got {rows}")

    def run(self):
        self.start()
        self.terms()
        self.first_configuration()
        self.quick_setup()
        self.password()
        self.main_window()
        self.customer()
        self.articles()
        self.documents()
        self.check_pdf()
        self.check_database()
        self.quit()
        self.restart_and_find_invoice()
        self.booked_invoice_in_list()
        self.open_items()
        self.open_item_editor()
        self.dunned()
        self.payment_recorded()
        self.status_and_payment_assistant()
        self.payment_allocated()
        self.journal()
        self.fibu_format()
        self.revenue_accounts()
        self.exported()
        self.payments_exported()
        self.fibu_erledigung()
        self.client_bank_accounts()
        self.vat_and_financial_status()
        self.payment_behaviour()
        self.account_statement()
        self.quit()
        self.payables_set_up()
        self.login_again()
        self.incoming_invoice()
        self.quit()
        self.login_again()
        self.release_reminder()
        self.turnover_check()
        self.article_turnover_rebooked()
        self.turnover_statistics()
        self.open_items_list()
        self.representatives_turnover()
        self.week_calendar()
        self.quick_appointment()
        self.info_portal()
        self.quit()
        self.warehouse_switched_on()
        self.login_again()
        self.warehouse_places()
        self.task_from_desk()
        self.task_done_on_desk()
        self.quit()
        self.offer_follow_up_set()
        self.login_again()
        self.offer_follow_up()
        self.quit()
        self.login_again()
        self.debit_switched_on()
        self.login_again()
        self.debit_run()
        self.debit_renewed()
        self.cheque_printed()
        self.quit()
        self.inventory_switched_on_tools()
        self.login_again()
        self.inventory_window_tools()
        self.timeentry_switched_on()
        self.login_again()
        self.timeentry_windows()
        self.time_clock_switched_on()
        self.login_again()
        self.time_clock_master_data()
        self.time_clock()
        self.quit()
        self.terminal()
        self.tools_arranged()
        self.login_again()
        self.maintenance_notice_tools()
        self.tool_booked_tools()
        self.value_search_tools()
        self.match_code_tools()
        self.labels_printed()
        self.report_form_made()
        self.report_key_printed()
        self.assemblies_check_tools()
        self.login_again()
        self.main_window()
        self.document_fields_checked()
        self.quit()
        self.archive_switched_on()
        self.login_again()
        self.archive_tables_made()
        self.login_again()
        self.archive_files()
        self.archive_keeps_customer()
        self.archive_overview_goto()
        self.quit()
        self.duplicate_arranged_refs()
        self.login_again()
        self.references_moved_refs()
        self.article_index_refs()
        self.quit()
        self.knowledge_entries_written()
        self.login_again()
        self.knowledge_base_found()
        self.processes_switched_on()
        self.login_again()
        self.processes_tables_made()
        self.quit()
        self.process_type_written()
        self.login_again()
        self.processes_window()
        self.webshop_switched_on_shop()
        self.webshop_files_set_shop()
        self.login_again()
        self.webshop_categories_shop()
        self.webshop_export_shop()
        self.webshop_orders_shop()
        self.quit()
        self.login_again()
        self.precalc_edition_switched_on()
        self.login_again()
        self.precalc_print_article()
        self.precalc_ups()
        self.cost_centres()
        self.production_stages()
        self.quit()

    # ---- printing jobs: labels, the report key, the document fields check ----

    def labels_printed(self):
        """The address list's "Druck" > "Etiketten": the label sheet the new client got, "alle
        Datensätze" on the PDF printer, runs under the runner with its bar and prints a PDF
        file."""
        self.step("address labels of all addresses under the runner")
        p = self.p
        p.press_button(self.main, "Adressen")
        lst = p.window("Adressen", role="dialog")
        p.find(lst, role="table cell", text=CUSTOMER["Name1"], timeout=10)
        p.click(p.find(lst, role=("menu", "menu item"), name="Druck"))
        p.click(self.menu_entry("Etiketten"))
        dlg = p.window(re.compile(""), role="dialog", text="Etikettenformat")
        p.choose(p.find(dlg, role="combo box", nth=0), "AdrEtikett")
        p.poll("the label sheet's format shown",
               lambda: p.find_all(dlg, role="label", text=re.compile(r"^70 x 37 mm")))
        p.choose(p.beside(dlg, p.find(dlg, role="label", name="Drucker"), "combo box"),
                 "8 - PDF")
        p.press_button(dlg, "alle Datensätze")
        p.shot("400-labels-dialog", dlg)
        self.kind_now = "Etiketten"
        before = len(self.pdfs)
        p.press_button(dlg, "Drucken")
        # The runner's window, its headline above its bar; the PDF file is asked for in it.
        bar = p.window(re.compile(""), role="dialog", text=re.compile("Etiketten drucken"),
                       timeout=30)
        p.find(bar, role="progress bar")
        p.shot("401-labels-run", bar)
        self.settle("the labels printed", lambda: len(self.pdfs) > before and not self._window_with(
            re.compile("Etiketten drucken")), timeout=60)
        self.no_error_box("the labels printed")
        path = self.pdfs[-1][1]
        self.settle("the label file written", lambda: os.path.exists(path) and
                    os.path.getsize(path) > 0, timeout=30)
        text = subprocess.run(["pdftotext", path, "-"], check=True, capture_output=True,
                              text=True).stdout
        label = [CUSTOMER["Name1"], CUSTOMER["Strasse"], f"{CUSTOMER['Plz']} {CUSTOMER['Ort']}"]
        if any(line not in text for line in label):
            raise WalkFailure(p.step, f"the customer's label {label} in the PDF, it reads:\n" +
                              text[:1000])
        # The dialog stays for the next print until it is closed.
        p.press_button(dlg, "Abbrechen")
        p.gone(dlg)
        p.keys_to(lst, "alt+0")
        p.gone(lst)

    def report_form_made(self):
        """"System" > "Belege / Formulare": the address list the new client got is copied with
        "Kopie" into the report form "REPORT10" of type "Report" over the addresses ("%10" on its
        initialisation page) and saved."""
        self.step("a report form copied from the address list")
        p = self.p
        self.menu_item(self.main, "System", "Belege / Formulare")
        win = p.window("Formulare", role="dialog")
        p.click(p.find(win, role="table cell", text="AdrListe", timeout=10))
        p.press_button(win, "Kopie")
        p.type_into(p.find(win, role="text", name="Kennung"), "REPORT10")
        p.choose(p.beside(win, p.find(win, role="label", name="Typ"), "combo box"), "Report")
        # A report names its table on its initialisation page: the addresses.
        p.click(p.find(win, role="page tab", name="Initialisierung"))
        p.type_into(p.beside(win, p.find(win, role="label", name="Initialisierung"), "text"),
                    "%10")
        p.shot("403-report-form", win)
        p.keys_to(win, "F2")
        p.poll("the report form saved", lambda: self.error_boxes() or self.db_one(
            'select "TypID" from Formulare where "IDa" = \'REPORT10\''))
        self.no_error_box("the report form saved")
        if self.db_one('select "TypID" from Formulare where "IDa" = \'REPORT10\'')[0] != 20:
            raise WalkFailure(p.step, "the form REPORT10 stored as a report (type 20)")
        p.keys_to(win, "alt+F4")
        p.gone(win)

    def report_key_printed(self):
        """Ctrl+Shift+R in the address list: "&Drucken" of "Welche Art von Report möchten Sie
        ausführen?", the report form on the PDF printer, runs under the runner and prints the
        customer into a PDF file."""
        self.step("the report key prints the chosen report")
        p = self.p
        p.press_button(self.main, "Adressen")
        lst = p.window("Adressen", role="dialog")
        p.find(lst, role="table cell", text=CUSTOMER["Name1"], timeout=10)
        p.keys_to(lst, "ctrl+shift+r")
        ask = p.window(re.compile(""), role="alert",
                       text="Welche Art von Report möchten Sie ausführen?")
        p.press_button(ask, re.compile("^&?Drucken$"))
        p.gone(ask)
        dlg = p.window(re.compile(""), role="dialog", text="Drucker")
        p.choose(p.find(dlg, role="combo box", nth=0), "REPORT10")
        p.choose(p.beside(dlg, p.find(dlg, role="label", name="Drucker"), "combo box"),
                 "8 - PDF")
        p.shot("404-report-dialog", dlg)
        self.kind_now = "Report"
        before = len(self.pdfs)
        p.press_button(dlg, "Drucken")
        # The runner's window under the form's name, the PDF file asked for in it.
        bar = p.window(re.compile(""), role="dialog", text=re.compile(r"^Adressliste \(Vorlage\)$"),
                       timeout=30)
        p.find(bar, role="progress bar")
        p.shot("405-report-run", bar)
        self.settle("the report printed", lambda: len(self.pdfs) > before, timeout=60)
        path = self.pdfs[-1][1]
        self.settle("the report's file written and its run ended", lambda: os.path.exists(path)
                    and os.path.getsize(path) > 0 and not self._window_with(
                        re.compile(r"^Adressliste \(Vorlage\)$")), timeout=60)
        self.no_error_box("the report printed")
        text = subprocess.run(["pdftotext", path, "-"], check=True, capture_output=True,
                              text=True).stdout
        if CUSTOMER["Name1"] not in text:
            raise WalkFailure(p.step, "the customer in the report's PDF, it reads:\n" +
                              text[:1000])
        p.keys_to(lst, "alt+0")
        p.gone(lst)

    def document_fields_checked(self):
        """"Wartung" > "Belege" > "Belegfelder in Positionen prüfen" asks first, runs over every
        document with its log showing and ends with the log; afterwards every position carries
        its document's status (the offer taken over at 13 and the hand-written delivery note
        among them), so a second run finds nothing."""
        self.step("the document fields checked in the positions")
        p = self.p
        for run in (1, 2):
            p.click(p.find(self.main, role=("menu", "menu item"), name="Wartung"))
            p.click(self.menu_entry("Belege"))
            p.click(self.menu_entry("Belegfelder in Positionen prüfen"))
            ask = p.window(re.compile(""), role="alert", text=re.compile("ob die Felder der"))
            p.press_button(ask, "Ja")
            p.gone(ask)
            log = p.window(re.compile(""), role="dialog", text="Belegfelder in Positionen prüfen",
                           timeout=60)
            ok = p.find(log, role="push button", name="OK", timeout=60)
            done = re.compile(r"^(Keine Abweichung gefunden\.|Die Positionen von \d+ Belegen "
                              r"wurden aktualisiert\.)$")
            p.find(log, text=done, timeout=30)
            lines = [text_of(a) for a in p.find_all(log, role=("list item", "table cell"))]
            print("walk:   log: " + " / ".join(line for line in lines if line))
            p.shot(f"40{5 + run}-document-fields-log", log)
            if run == 2 and not p.find_all(log, text="Keine Abweichung gefunden."):
                raise WalkFailure(p.step, "the second run to find no difference, its log: " +
                                  " / ".join(lines))
            p.press(ok)
            p.gone(log)
            self.no_error_box("the document fields checked")
        left = self.db_one(
            'select count(*) from BelegPositionen p join Belege b on b."GruppeID" = '
            'p."BelegGruppeID" and b."ID" = p."BelegID" where coalesce(p."BelegStatus", -1) '
            '<> b."Status"')[0]
        if left:
            raise WalkFailure(p.step, f"every position at its document's status, {left} are not")

    def _window_with(self, text):
        """A showing window holding a widget that shows `text`, or None."""
        p = self.p
        return next((w for w in p.windows() if p.find_all(w, text=text)), None)

    # ---- processes ----

    def processes_switched_on(self):
        """"Konfiguration" > "Einstellungen" > "System": "Vorgänge (Ticketsystem)" ticked and
        saved, which makes the client's process tables and ends the program."""
        self._system_module_switched_on("processes switched on", "Vorgänge (Ticketsystem)")

    def processes_tables_made(self):
        """After the login the client's database holds the process tables."""
        self.main_window()
        self.step("the process tables in the client's database")
        if self.db_one("select count(*) from VorgangTypen") is None:
            raise WalkFailure(self.p.step, "the process types' table in the client's database")

    def _system_module_switched_on(self, step, caption):
        """Ticks the module `caption` on the system page of the settings and saves them, which
        makes the module's tables and ends the program."""
        self.main_window()
        self.step(step)
        p = self.p
        p.click(p.find(self.main, role="menu item", name="Konfiguration"))
        p.click(self.menu_entry("Einstellungen"))
        time.sleep(0.5)
        p.keys("s")  # "&System"; the main menu has an item of that name too
        win = p.window(" Konfiguration", role="dialog")
        box = p.find(win, role="check box", name=caption)
        if not safe(lambda: box.getState().contains(pyatspi.STATE_CHECKED), False):
            p.click(box)
            p.poll("the module ticked",
                   lambda: safe(lambda: box.getState().contains(pyatspi.STATE_CHECKED), False))
        p.press_button(win, re.compile(r"^Speichern"))
        note = p.window(" Bestätigung", role="alert", text="das Programm beendet")
        p.press_button(note, "OK")
        self.settle("the program ended", lambda: p.proc.poll() is not None, timeout=30)
        p.close()
        if p.proc.returncode != 0:
            raise WalkFailure(p.step, f"exit code 0, got {p.proc.returncode}")

    def process_type_written(self):
        """With the program closed: a process type for following up offers with one open
        process, and the type as the employee's last one."""
        self.step("a process type with an open process")
        user = self.db_one_global("select ID from Benutzer order by ID limit 1")[0]
        self._ini_line_tools(os.path.join(self.folder, f"User{user}.ini"), "Vorgang", "Typ",
                             "ANG")
        today = time.strftime("%Y-%m-%d")
        self._write_tools("VorgangTypen", [
            ('insert into VorgangTypen ("IDa", "Bezeichnung", "NaechsteNummer", "Aktive", '
             '"Sortierung") values (\'ANG\', \'Angebote nachfassen\', 2, 1, 0)', ()),
            ('insert into Vorgaenge ("Position", "VorgangsTypIDa", "Status", "Aktion", '
             '"Datum", "DatumIndex", "Nummer", "Beschreibung", "BeschreibungIndex", '
             '"BenutzerID") values (1, \'ANG\', 1, 0, ?, ?, 1, \'Walk: Angebot nachfassen\', '
             "'Walk: Angebot nachfassen', ?)", (today, today, user))])

    def processes_window(self):
        """The main window's "Vorgänge" opens the processes window on the employee's last
        type, listing its open process."""
        self.main_window()
        self.step("the processes window")
        p = self.p
        p.press_button(self.main, "Vorgänge")
        win = p.window("Vorgänge", role="dialog")
        p.find(win, role="table cell", text=re.compile(r"Walk: Angebot nachfassen"))
        p.shot("370-processes-window", win)
        p.keys_to(win, "alt+F4")
        p.gone(win)

    # ---- the knowledge base ----

    def knowledge_entries_written(self):
        """With the program closed, two entries of the knowledge base and their keyword rows in
        the program folder's tables, as earlier users left them."""
        self.step("knowledge-base entries")
        entry = ('insert into KnowledgeBase ("ID", "SuchCode", "Headline", "QuelleIDa", '
                 '"Ausgabe", "Seite", "Schlagworte", "Archiv", "Abgeheftet") '
                 'values (?, ?, ?, ?, ?, ?, ?, 0, 0)')
        word = 'insert into KnowledgeBaseIndex ("ID", "LfdNr", "Suchtext") values (?, ?, ?)'
        self._write_tools("KnowledgeBase", [
            (entry, (1, "DRUCK", "Drucker im Netz freigeben", "PC", "03/06", 40,
                     "Drucker Netz")),
            (entry, (2, "NETZ", "Router einrichten", "CT", "12/05", 112, "Netz Router")),
            (word, (1, 1, "Drucker")), (word, (1, 2, "Netz")),
            (word, (2, 1, "Netz")), (word, (2, 2, "Router"))])

    def knowledge_base_found(self):
        """"System" -> "Knowledge-Base" lists the entries; Ctrl+F's index search, typed
        "router" in small letters, lists the router's entry with its source, and Enter makes it
        the window's current entry."""
        self.main_window()
        self.step("the knowledge base's index search")
        p = self.p
        self.menu_item(self.main, "System", "Knowledge-Base")
        win = p.window("Knowledge-Base", role="dialog")
        p.find(win, role="table cell", text="Drucker im Netz freigeben")
        p.shot("360-knowledge-base", win)
        p.keys_to(win, "ctrl+f")
        dlg = p.window("Knowledge-Base Index-Suche", role="dialog")
        p.type_into(p.find(dlg, role="text"), "router")
        p.find(dlg, role="table cell", text="Router einrichten")
        p.find(dlg, role="table cell", text="CT - 12/05")
        p.shot("361-knowledge-index-search", dlg)
        p.keys_to(dlg, "Return")
        p.gone(dlg)
        p.poll("the router's entry current in the window",
               lambda: any("Router einrichten" in text_of(a) for a in walk_tree(win)
                           if role_name(a) == "text"), timeout=10)
        p.shot("362-knowledge-base-entry", win)
        p.keys_to(win, "alt+F4")
        p.gone(win)

    # ---- the file archive ----

    DUPLICATE_REFS = ("Kunde Muster KG Dublette", 90001, 9101)

    def duplicate_arranged_refs(self):
        """With the program closed: the customer entered a second time, with an offer of one
        position and an open item of his own."""
        self.step("a duplicate of the customer with an offer")
        name, adresse, beleg = self.DUPLICATE_REFS
        today = time.strftime("%Y-%m-%d")
        self._write_tools("Adressen", [(
            'insert into Adressen ("ID", "Name1", "Ort", "MatchCode") values (?, ?, ?, ?)',
            (adresse, name, CUSTOMER["Ort"], "DUBLETTE"))])
        self._write_tools("Belege", [
            ('insert into Belege ("GruppeID", "ID", "ArtID", "Status", "AdresseID", "MatchCode", '
             '"WaehrungIDa", "Belegdatum", "LetzteID", "Barcode", "Positionen") '
             "values (1, ?, 1, 1, ?, 'DUBLETTE', 'EUR', ?, 1, 910100, 1)",
             (beleg, adresse, today)),
            ('insert into BelegPositionen ("BelegGruppeID", "BelegID", "ID", "Barcode", '
             '"ArtikelIDa", "ArtikelTyp", "Menge", "MwStSatzID", "Belegdatum", "AdresseID", '
             '"MatchCode") values (1, ?, 1, 910101, \'WALK-1\', 1, 1, 1, ?, ?, \'DUBLETTE\')',
             (beleg, today, adresse))])

    def _grid_item_refs(self, lst, row_text, downs):
        """A right click on the address list's row `row_text`, then the pop-up's item `downs`
        enabled items down: the pop-up is no window of its own on the accessibility bus."""
        p = self.p
        cell = p.find(lst, role="table cell", text=re.compile("^" + re.escape(row_text) + "$"),
                      timeout=10)
        p.click(cell)
        xdo("click", "3")
        time.sleep(0.5)
        p.keys(*(["Down"] * downs), "Return")

    def references_moved_refs(self):
        """The customer remembered in the address list; on his duplicate the pop-up's "Alle
        Verweise (Belege, Artikel, ...) auf gemerkte Adresse umtragen" asks, and the runner
        moves the offer with its position and the open item to the customer."""
        self.main_window()
        self.step("a duplicate's references moved to the remembered address")
        p = self.p
        name, adresse, beleg = self.DUPLICATE_REFS
        p.press_button(self.main, "Adressen")
        lst = p.window("Adressen", role="dialog")
        # "Adresse merken" after the count, the new document and the account; then, with an
        # address remembered, "Alle Verweise ..." after switching back and the two stores.
        self._grid_item_refs(lst, CUSTOMER["Name1"], 4)
        self._grid_item_refs(lst, name, 8)
        ask = p.window(re.compile(""), role="alert",
                       text=re.compile(r"^Sollen wirklich alle Verweise auf Adresse Nr\. " +
                                       self.customer_id + " umgetragen werden\?$"))
        p.shot("341-move-references-question", ask)
        p.press_button(ask, "Ja")
        p.gone(ask)
        self.settle("the offer moved", lambda: self.db_one(
            'select "AdresseID" from Belege where "GruppeID" = 1 and "ID" = ?',
            (beleg,))[0] == int(self.customer_id), timeout=60)
        self.no_error_box("the references moved")
        p.shot("342-references-moved", lst)
        rows = self.database().execute(
            'select "AdresseID", "MatchCode" from BelegPositionen where "BelegGruppeID" = 1 and '
            '"BelegID" = ?', (beleg,)).fetchall()
        matchcode = self.db_one('select "MatchCode" from Adressen where "ID" = ?',
                                (self.customer_id,))[0]
        if rows != [(int(self.customer_id), matchcode)]:
            raise WalkFailure(p.step, f"the position on the customer, got {rows}")
        p.keys_to(lst, "alt+0")
        p.gone(lst)

    def article_index_refs(self):
        """"Wartung" > "Artikel" > "Suchindex aktualisieren" asks, rebuilds the article word
        index and tells how many articles it indexed."""
        self.step("the article search index rebuilt")
        p = self.p
        p.click(p.find(self.main, role=("menu", "menu item"), name="Wartung"))
        p.click(self.menu_entry("Artikel"))
        p.click(self.menu_entry("Suchindex aktualisieren"))
        ask = p.window(re.compile(""), role="alert", text=re.compile("Artikel-Suchindex"))
        p.press_button(ask, "Ja")
        p.gone(ask)
        done = p.window(re.compile(""), role="alert", text=re.compile(r"\d+ Artikel indexiert\."),
                        timeout=60)
        p.shot("343-article-index", done)
        p.press_button(done, re.compile("^&?OK$"))
        p.gone(done)
        count = self.db_one('select count(distinct "IDa") from ArtikelIndex')[0]
        if not count:
            raise WalkFailure(p.step, "the article index holds words again, got none")

    def archive_switched_on(self):
        """With the program closed, the settings file names the archive's folder, as an
        administrator sets it up; the folder exists."""
        self.step("file archive switched on")
        self.archive_root = os.path.join(self.folder, "Ablage")
        os.makedirs(self.archive_root, exist_ok=True)
        path = os.path.join(self.folder, "Velmarix.ini")
        with open(path, "rb") as f:
            lines = f.read().splitlines()
        lines = [line for line in lines if not line.lower().startswith(b"statisch=")]
        at = next((i for i, line in enumerate(lines)
                   if line.strip().lower() == b"[dateiablage]"), None)
        entry = b"Statisch=" + self.archive_root.encode()
        if at is None:
            lines += [b"[DateiAblage]", entry]
        else:
            lines.insert(at + 1, entry)
        with open(path, "wb") as f:
            f.write(b"\r\n".join(lines) + b"\r\n")

    def archive_tables_made(self):
        """"Konfiguration" > "Einstellungen" saved as it is: the system settings make the tables
        their switches need (the archive's among them), which ends the program."""
        self.main_window()
        self.step("the archive's tables made by the system settings")
        p = self.p
        p.click(p.find(self.main, role="menu item", name="Konfiguration"))
        p.click(self.menu_entry("Einstellungen"))
        time.sleep(0.5)
        p.keys("s")  # "&System"; the main menu has an item of that name too
        win = p.window(" Konfiguration", role="dialog")
        p.press_button(win, re.compile(r"^Speichern"))
        note = p.window(" Bestätigung", role="alert", text="das Programm beendet")
        p.press_button(note, "OK")
        self.settle("the program ended", lambda: p.proc.poll() is not None, timeout=30)
        p.close()
        if p.proc.returncode != 0:
            raise WalkFailure(p.step, f"exit code 0, got {p.proc.returncode}")

    def archive_files(self):
        """The customer's archive (Ctrl+Shift+A in the address list): F2 with two files chosen,
        the entry dialog saved for each, both listed; one of them expired yesterday, "Wartung"
        deletes it and the other stays."""
        self.main_window()
        p = self.p
        self.step("two files into the customer's archive")
        source = os.path.join(self.out, "ablage-quelle")
        os.makedirs(source, exist_ok=True)
        names = ("lieferschein-walk", "angebot-walk")
        for name in names:
            with open(os.path.join(source, name + ".pdf"), "wb") as f:
                f.write(b"%PDF-1.4 " + name.encode())
        p.press_button(self.main, "Adressen")
        lst = p.window("Adressen", role="dialog")
        p.click(p.find(lst, role="table cell", text=CUSTOMER["Name1"]))
        p.keys_to(lst, "ctrl+shift+a")
        win = p.window(" Datei-Ablage zu ...", role="dialog")
        p.keys_to(win, "F2")
        dlg = p.window("Datei für Ablage auswählen ...", role="dialog")
        edit = p.beside(dlg, p.find(dlg, role="label", text=FILE_NAME), "text")
        p.focus(edit)
        p.keys("ctrl+a", "BackSpace")
        p.type_into(edit, source)
        p.keys_to(dlg, "Return")
        time.sleep(0.5)
        p.focus(edit)
        p.keys("ctrl+a", "BackSpace")
        p.type_into(edit, " ".join(f'"{n}.pdf"' for n in names))
        p.keys_to(dlg, "Return")
        p.gone(dlg)
        for i in range(len(names)):
            entry = p.window(re.compile(r"^ Datei-Ablage$"), role="dialog")
            if i == 0:
                p.shot("350-archive-entry-dialog", entry)
            p.press_button(entry, "Speichern")
            p.gone(entry)
        for name in names:
            p.find(win, role="table cell", text=name)
        p.shot("351-archive-two-files", win)
        rows = self.archive_db("select count(*) from DateiAblage")
        if rows is None or rows[0] != 2:
            raise WalkFailure(p.step, f"two entries in the archive, got {rows}")
        stored = [f for _, _, files in os.walk(self.archive_root) for f in files]
        if len(stored) != 2:
            raise WalkFailure(p.step, f"two stored files, got {stored}")
        p.keys_to(win, "Escape")
        p.gone(win)

        self.step("an expired file deleted by the archive's maintenance")
        self.archive_db('update DateiAblage set "AblaufDatum" = date(\'now\', \'localtime\', '
                        '\'-1 day\') where "DateiName" = ?', (names[0],), write=True)
        p.keys_to(lst, "ctrl+shift+a")
        win = p.window(" Datei-Ablage zu ...", role="dialog")
        p.press_button(win, "Wartung")
        note = p.window("Information", role="alert", text="1 Element(e) gelöscht!")
        p.shot("352-archive-maintenance", note)
        p.press_button(note, "OK")
        p.gone(note)
        # The maintenance closes the archive and opens it again with what is left.
        win = p.window(" Datei-Ablage zu ...", role="dialog")
        p.find(win, role="table cell", text=names[1])
        rows = self.archive_db("select count(*) from DateiAblage")
        if rows is None or rows[0] != 1:
            raise WalkFailure(p.step, f"one entry left in the archive, got {rows}")
        p.keys_to(win, "Escape")
        p.gone(win)
        p.keys_to(lst, "alt+0")
        p.gone(lst)

    def archive_keeps_customer(self):
        """F7 on the customer in the address list, both questions answered for deleting: the
        archive's message says he has files, and he stays."""
        self.main_window()
        p = self.p
        self.step("a customer with a file is not deleted")
        p.press_button(self.main, "Adressen")
        lst = p.window("Adressen", role="dialog")
        p.click(p.find(lst, role="table cell", text=CUSTOMER["Name1"]))
        p.keys_to(lst, "F7")
        ask = p.window(re.compile(""), role="alert",
                       text="Wollen Sie diese Adresse wirklich löschen?")
        p.press_button(ask, re.compile("^&?Ja$"))
        p.gone(ask)
        again = p.window(re.compile(""), role="alert",
                         text="Vielleicht noch einmal anders überlegt?")
        p.press_button(again, re.compile("^&?Nein$"))
        p.gone(again)
        refused = p.window(re.compile(""), role="alert",
                           text=re.compile("existieren Verknüpfungen in der Dateiablage"))
        p.shot("353-archive-customer-kept", refused)
        p.press_button(refused, re.compile("^&?OK$"))
        p.gone(refused)
        p.find(lst, role="table cell", text=CUSTOMER["Name1"])
        p.keys_to(lst, "alt+0")
        p.gone(lst)

    def archive_overview_goto(self):
        """"System" > "Übersicht Datei-Ablage" lists the customer's file; "Gehe zu ..." on it
        closes the overview and the address list stands on the customer."""
        self.main_window()
        p = self.p
        self.step("the archive overview goes to the file's customer")
        self.menu_item(self.main, "System", "Übersicht Datei-Ablage")
        win = p.window(re.compile(""), role="dialog", text="Übersicht aller verlinkten Dateien")
        p.click(p.find(win, role="table cell", text="angebot-walk"))
        p.shot("354-archive-overview", win)
        p.press_button(win, "Gehe zu ...")
        p.gone(win)
        lst = p.window("Adressen", role="dialog")
        p.find(lst, role="table cell", text=CUSTOMER["Name1"])
        p.shot("355-archive-goto-customer", lst)
        p.keys_to(lst, "alt+0")
        p.gone(lst)

    def archive_db(self, sql, args=(), write=False):
        """A row of the archive's tables, which lie in the program folder's database."""
        for path in sorted(glob.glob(os.path.join(self.folder, "*.sqlite"))):
            con = sqlite3.connect(path if write else f"file:{path}?mode=ro", uri=not write,
                                  timeout=10)
            # The program's case-insensitive indexes; on the dates and numbers written here it
            # orders as the program's own collation does.
            con.create_collation("DE_CI", lambda a, b: (a.casefold() > b.casefold()) -
                                 (a.casefold() < b.casefold()))
            try:
                if con.execute("select 1 from sqlite_master where name = 'DateiAblage'") \
                        .fetchone():
                    row = con.execute(sql, args).fetchone()
                    con.commit()
                    return row
            finally:
                con.close()
        raise WalkFailure(self.p.step, "the archive's tables in the program folder")

def showing_window(p, win):
    return win in p.windows() and bool(safe(lambda: win.getState().contains(
        pyatspi.STATE_SHOWING), False))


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
        bind_german_letters()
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
        print(f"walk: failed after {time.monotonic() - began:.0f} s; screenshots in {out}")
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
