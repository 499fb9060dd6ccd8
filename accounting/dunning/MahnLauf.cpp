/*
 * Runs dunning for one address or for all due customers. Mahnung takes the options, has the
 * dunning state checked, then alternates naechsterKunde, which picks a candidate and its level,
 * with kundeMahnen, which reviews, prints and records it. Lauf holds the state of the whole run
 * and Kunde that of one candidate, while werte_ carries the letter's values to the print form.
 * Printing comes before recording, and erfassen writes a customer's dunning rows, items and
 * address in one transaction. A false from kundeMahnen ends the run, but customers recorded before
 * it stay recorded.
 */
#include "accounting/dunning/MahnLauf.h"

#include "accounting/records/OPCodes.h"
#include "accounting/records/OPRegeln.h"
#include "accounting/records/RegelCursor.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <vector>

namespace vx::accounting::dunning {

namespace {

using db::Table;
using records::code;

// The origin passed to core::ReportError with the errors of the run.
const QString kLauf = QStringLiteral("OffenePosten.Mahnung");

db::Field& lf(Table& t, const char* name) {
    return t.fieldByName(name);
}
// Keeps null apart from 0: for MaximaleMahnstufe, null means no limit and 0 means no letters. An
// empty optional also compares unequal to 0 and to -1, so callers can test such values directly.
std::optional<int> lZahl(Table& t, const char* name) {
    const db::Field& f = lf(t, name);
    return f.isNull() ? std::nullopt : std::optional(f.asInteger());
}
QString lDatum(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// Any result other than Yes counts as a refusal.
bool warnFrage(const QString& text) {
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Warning;
    r.text = text;
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    return ui::dialogs().message(r) == ui::DialogResult::Yes;
}

// A second letter of the day for an item: the table refuses the row.
struct SchonGemahnt {};

}  // namespace

// State that lasts from the options dialog to the closing message. fragen and druckdialog may
// change on the way, because the review of a customer can switch them for the rest of the run.
struct MahnLauf::Lauf {
    int adresse = 0;
    bool mahnbescheid = false;
    QDate stichtag;
    bool fragen = false, druckdialog = false, einzeln = false, einmal = false;
    // Highest dunning level set for the client. Empty when none is set, and then neither the level
    // warnings nor the automatic dunning stop apply.
    std::optional<int> hoechste;
    int gedruckt = 0;
    // Addresses and items already recorded in this run; naechsterKunde passes over them.
    QSet<int> kunden, posten;
    // One address when each item has a letter of its own: its due items, in order.
    std::vector<int> einzelPosten;
    // Position in einzelPosten of the next item to get its letter.
    size_t einzelAt = 0;
};

// One candidate, reset by naechsterKunde on each round. kandidat is the item that led to the
// customer and stays 0 when an address was chosen directly; posten are the items the letter
// covers.
struct MahnLauf::Kunde {
    int adresse = 0, kandidat = 0, stufe = 1;
    bool brief = true, mahnstopp = false;
    int liefersperre = 0;  // 2 the address has one, 1 set it now
    int tage = 1;
    std::vector<int> posten;
    // ziel is the payment deadline of the letter, ab the earliest date for the next dunning. Both
    // stay invalid for a court order, and ziel also when no letter is written.
    QDate ziel, ab;
};

MahnLauf::MahnLauf(TDatenModul& dm, records::OPRegeln& regeln, MahnLaufPorts ports)
    : dm_(dm), regeln_(regeln), ports_(std::move(ports)) {}

// Defined here because the header only forward-declares db::Table, and destroying the unique_ptr
// members needs the complete type.
MahnLauf::~MahnLauf() = default;

QDate MahnLauf::heute() const {
    return ports_.heute ? ports_.heute() : core::Clock::today();
}

// Reads a setting of the current client, locating it on every call because the client may have
// changed since the cursor was opened. Without a matching row the result is an invalid QVariant,
// which callers see as null, false or 0.
QVariant MahnLauf::mandant(const QString& feld) {
    if (!mandanten_)
        mandanten_ = printforms::ownCursor(*dm_.TMandanten);
    if (!mandanten_->locate(QStringLiteral("ID"), {dm_.Mandant.ID}))
        return {};
    return mandanten_->fieldByName(feld).value();
}

// Does nothing while a run is active or without an options port. The last reference date is
// offered again as the default, and review is preselected only for a run over all customers.
void MahnLauf::Mahnung(int adresse, bool mahnbescheid) {
    if (laeuft_ || !ports_.optionen)
        return;
    records::OPZustand& z = regeln_.zustand();
    const std::optional<std::pair<QDate, bool>> optionen = ports_.optionen(
        mahnbescheid ? 10 : 1, z.MahnStichtag.isValid() ? z.MahnStichtag : heute(), adresse == 0);
    if (!optionen)
        return;
    // Set only after the options are confirmed, so a cancelled dialog leaves no state behind. The
    // scope guard below resets it on every later exit.
    laeuft_ = true;
    Lauf l;
    l.adresse = adresse;
    l.mahnbescheid = mahnbescheid;
    l.stichtag = optionen->first;
    z.MahnStichtag = z.Stichtag = l.stichtag;
    // Without a review port the run goes on unreviewed, whatever the options say.
    l.fragen = optionen->second && bool(ports_.pruefen);
    l.druckdialog = ports_.druckdatenBearbeiten && ports_.druckdatenBearbeiten();
    l.einzeln = mandant(QStringLiteral("OPEinzelMahn")).toBool();
    const QVariant hoechste = mandant(QStringLiteral("HoechsteMahnstufe"));
    if (!hoechste.isNull())
        l.hoechste = hoechste.toInt();
    posten_ = printforms::ownCursor(*dm_.TOPMahn);
    // Must be declared after l, which it captures by reference, so that it runs before l is
    // destroyed. It also runs when the state check fails, and then reports 0 letters.
    const auto ende = qScopeGuard([this, &l] {
        markenLoeschen();
        laeuft_ = false;
        if (Table* t = dm_.TOffenePosten; t && t->isOpen() && t->state() == db::State::Browse)
            t->refresh();
        ui::showInformation(QString::number(l.gedruckt) + QStringLiteral(" Mahnung(en) gedruckt."));
    });
    if (!statusPruefen())
        return;
    Kunde k;
    while (naechsterKunde(l, k)) {
        // A single address with one collective letter is finished after one round. With a letter
        // per item the loop goes on until einzelPosten is used up.
        if (!kundeMahnen(l, k) || (l.adresse && !l.einzeln))
            break;
    }
}

// Runs job 143 and, if its counter1 is not 0, job 68 to adjust the state. Only success is
// remembered, per client: a failed or incomplete job is tried again on the next run, and a change
// of client triggers a new check. Without a job port the check is skipped.
bool MahnLauf::statusPruefen() {
    if (statusGeprueftFuer_ == dm_.Mandant.ID || !ports_.job)
        return true;
    const std::optional<batch::JobErgebnis> pruefung = ports_.job(143);
    if (!pruefung || !pruefung->vollstaendig)
        return false;
    if (pruefung->counter1 != 0) {
        const std::optional<batch::JobErgebnis> anpassung = ports_.job(68);
        if (!anpassung || !anpassung->vollstaendig)
            return false;
    }
    statusGeprueftFuer_ = dm_.Mandant.ID;
    return true;
}

// Finds the next candidate in one of three ways: a chosen address as a whole, a chosen address
// item by item, or the range of all due items. False means nothing is left or the user declined.
bool MahnLauf::naechsterKunde(Lauf& l, Kunde& k) {
    k = Kunde{};
    if (l.adresse && !l.einzeln)
        return einKunde(l, k);
    if (l.adresse) {
        // Each due item of the address gets a letter of its own, at its own level.
        if (!l.einmal) {
            // Used here for its warnings and for the range it leaves on posten_, which the loop
            // below walks. It sets l.einmal, so the items are collected only once.
            if (!einKunde(l, k))
                return false;
            Table& c = *posten_;
            for (c.first(); !c.eof(); c.next()) {
                const QDate index = lf(c, "NaechsteMahnungIndex").asDate();
                // The ids are collected up front because recording changes the items and
                // kundeMahnen moves the range of this same cursor.
                if (index.isValid() && index <= l.stichtag)
                    l.einzelPosten.push_back(lf(c, "ID").asInteger());
            }
            // Drops the level einKunde took from the highest item; each item is dunned at its own
            // level plus one.
            k = Kunde{};
        }
        if (l.einzelAt >= l.einzelPosten.size())
            return false;
        k.adresse = l.adresse;
        k.kandidat = l.einzelPosten[l.einzelAt++];
        // kundeMahnen left the cursor ranged on the previous item, so locate would not find the
        // next one without lifting the range.
        posten_->cancelRange();
        if (!posten_->locate(QStringLiteral("ID"), {k.kandidat}))
            return false;
        k.stufe = lf(*posten_, "MahnStufe").asInteger() + 1;
        return true;
    }
    // The due items by their next dunning date, the highest level first; an item or customer
    // handled in this run is passed over, so that a future reference date ends the run.
    Table& c = *posten_;
    c.setIndexName(QStringLiteral("MahnungIdx"));
    const QString status =
        code(l.mahnbescheid ? records::MahnStatus::Mahnstopp : records::MahnStatus::Mahnbar);
    const QVariantList bereich{code(records::OPArt::Forderung), status};
    c.setRange(bereich, bereich);
    // Each call starts again at the top, since recording moves items within the range.
    for (c.first(); !c.eof(); c.next()) {
        const QDate datum = l.mahnbescheid ? lf(c, "NaechsteFaelligkeit").asDate()
                                           : lf(c, "NaechsteMahnungIndex").asDate();
        // The first item that is not due ends the search. With a reference date of 10 March, an
        // item dated 10 March is due for an ordinary letter but not for a court order, which needs
        // an earlier date. An invalid date ends the search too.
        if (!datum.isValid() || (l.mahnbescheid ? datum >= l.stichtag : datum > l.stichtag))
            return false;
        const int id = lf(c, "ID").asInteger(), adresse = lf(c, "AdresseID").asInteger();
        if (l.posten.contains(id) || l.kunden.contains(adresse))
            continue;
        k.kandidat = id;
        k.adresse = adresse;
        k.stufe = lf(c, "MahnStufe").asInteger() + 1;
        return true;
    }
    return false;
}

// Works out level and due date over all open receivables of the chosen address and lets the user
// confirm the unusual cases. It succeeds at most once per run, because the exchange sets einmal on
// the first call.
bool MahnLauf::einKunde(Lauf& l, Kunde& k) {
    if (std::exchange(l.einmal, true))
        return false;
    k.adresse = l.adresse;
    Table& c = *posten_;
    c.setIndexName(QStringLiteral("AdresseIdx"));
    const QVariantList bereich{code(records::OPArt::Forderung), code(records::OPStatus::Offen),
                               l.adresse};
    c.setRange(bereich, bereich);
    int stufe = 0;
    std::optional<QDate> frueheste;
    for (c.first(); !c.eof(); c.next()) {
        // The most advanced item sets the level for the whole letter: items at levels 1 and 2 give
        // a letter of level 3.
        stufe = std::max(stufe, lf(c, "MahnStufe").asInteger());
        // An item without a next date counts as due.
        const QDate naechste = lf(c, "NaechsteMahnung").isNull()
                                   ? QDate(1899, 12, 30)
                                   : lf(c, "NaechsteMahnung").asDate();
        frueheste = frueheste ? std::min(*frueheste, naechste) : naechste;
    }
    if (l.hoechste) {
        const QString h = QString::number(*l.hoechste);
        const QString hinterlegt =
            QStringLiteral(
                " dieser Adresse hat die in den Einstellungen hinterlegte höchste "
                "Mahnstufe von ") +
            h + QStringLiteral(" erreicht oder überschritten!\n");
        // With a highest level of 3, an ordinary letter asks when an item already stands at 3, and
        // a court order asks when no item has got beyond 2.
        if (!l.mahnbescheid && stufe >= *l.hoechste &&
            !warnFrage(QStringLiteral("Mindestens ein Offener Posten") + hinterlegt +
                       QStringLiteral("Dennoch anmahnen?")))
            return false;
        if (l.mahnbescheid && stufe < *l.hoechste &&
            !warnFrage(QStringLiteral("Kein Offener Posten") + hinterlegt +
                       QStringLiteral("Dennoch Mahnbescheid beantragen?")))
            return false;
    }
    k.stufe = stufe + 1;
    // Still empty only when the range held no item, since items without a date were given one
    // above.
    if (!frueheste) {
        ui::showInformation(QStringLiteral("Der Kunde hat keine anzumahnenden OPs!"));
        return false;
    }
    if (*frueheste > l.stichtag &&
        !warnFrage(QStringLiteral("Die nächste Mahnung für diese Adresse wäre erst am ") +
                   lDatum(*frueheste) + QStringLiteral(" fällig!\nDennoch anmahnen?")))
        return false;
    return true;
}

// Takes one candidate from the address check to the recorded result. The order matters: limits
// first, then the review that may override them, then the dates, then printing, then recording.
bool MahnLauf::kundeMahnen(Lauf& l, Kunde& k) {
    if (ports_.adressInfo && !ports_.adressInfo(k.adresse))
        return false;
    if (!adressen_)
        adressen_ = printforms::ownCursor(*dm_.TAdressen);
    Table& a = *adressen_;
    if (!a.locate(QStringLiteral("ID"), {k.adresse})) {
        ui::showError(QStringLiteral("Adresse-Nr. ") + QString::number(k.adresse) +
                      QStringLiteral(" nicht gefunden!"));
        return false;
    }
    const std::optional<int> maximal = lZahl(a, "MaximaleMahnstufe");
    if (!l.fragen && l.adresse && maximal == 0 &&
        !warnFrage(QStringLiteral("Dieser Kunde soll keine Mahnungen enthalten!\n"
                                  "Dennoch fortfahren?")))
        return false;
    // A customer who gets no letters is put off by a day; the Sorvanta edition still shows him
    // when customers are reviewed.
    const bool keineBriefe = maximal == 0 && !(core::switches().EditionSorvanta && l.fragen);
    // Caps the level at the customer's own maximum: a computed level of 4 with a maximum of 2
    // gives a letter of level 2.
    if (maximal && *maximal > 0)
        k.stufe = std::min(k.stufe, *maximal);
    // Tested after the cap, so a customer whose maximum lies below the highest level does not get
    // the stop from here. Letters per item do not set it, as the stop concerns the whole address.
    k.mahnstopp = !l.einzeln && l.hoechste && k.stufe >= *l.hoechste;
    k.liefersperre = lf(a, "Liefersperre").asBoolean() ? 2 : 0;

    Table& c = *posten_;
    if (l.einzeln && k.kandidat) {
        k.posten = {k.kandidat};
    } else {
        c.setIndexName(QStringLiteral("AdresseIdx"));
        const QVariantList bereich{code(records::OPArt::Forderung), code(records::OPStatus::Offen),
                                   k.adresse};
        c.setRange(bereich, bereich);
        for (c.first(); !c.eof(); c.next())
            k.posten.push_back(lf(c, "ID").asInteger());
    }
    // Clears the previous customer's values; the address lines below are appended and would
    // otherwise pile up.
    werte_ = {};
    if (l.einzeln && k.kandidat) {
        if (!belege_)
            belege_ = printforms::ownCursor(*dm_.TBelege);
        c.setIndexName({});
        c.setRange({k.kandidat}, {k.kandidat});
        c.first();
        const bool gefunden = !c.eof() && belege_->locate(QStringLiteral("GruppeID;ID"),
                                                          {4, lf(c, "BelegID").value()});
        // Seven entries are added whether or not the invoice was found, so the print form can rely
        // on their positions.
        for (const char* feld :
             {"Zeile1", "Zeile2", "Zeile3", "Zeile4", "Zeile5", "Zeile6", "LandText"})
            werte_.MahnBelegAnschrift << (gefunden ? lf(*belege_, feld).asString() : QString());
    }

    // The customer stands in the list's status bar while he is handled.
    const QString kunde = QString::number(k.adresse) + QStringLiteral(" / ") +
                          lf(a, "DebitorenKonto").asString() + QStringLiteral("  ") +
                          regeln_.AdresseText(k.adresse);
    if (ports_.kundeAnzeigen)
        ports_.kundeAnzeigen(kunde);
    // Empties the status bar on every return below, including a cancelled review and a failed
    // print.
    const auto kundeFertig = qScopeGuard([this] {
        if (ports_.kundeAnzeigen)
            ports_.kundeAnzeigen({});
    });
    // Customers who are not reviewed keep 0, the printed letter.
    int versand = 0;
    if (l.fragen && !keineBriefe) {
        MahnPruefung p;
        p.adresseId = k.adresse;
        p.kunde = kunde;
        p.mahnbescheid = l.mahnbescheid;
        p.drucken = !(maximal && *maximal <= 0);
        p.druckenHinweis = p.drucken
                               ? QStringLiteral("Mahnung drucken")
                               : QStringLiteral("Kunde erhält keine Mahnungen, OPs aufschieben");
        p.faxen = !l.mahnbescheid && !lf(a, "BuchhaltungFax").asString().isEmpty();
        p.mailen = !l.mahnbescheid && !lf(a, "BuchhaltungEMail").asString().isEmpty();
        p.stufe = k.stufe;
        p.mahnstopp = k.mahnstopp;
        p.mahnstoppSichtbar = !l.mahnbescheid && !l.einzeln;
        p.liefersperre = k.liefersperre > 0;
        p.liefersperreVorhanden = k.liefersperre == 2;
        p.druckdialog = l.druckdialog;
        const QVariant tage = mandant(QStringLiteral("AufschiebenTage"));
        // A missing or non-positive setting leaves the default of 7 days from MahnPruefung.
        if (!tage.isNull() && tage.toInt() > 0)
            p.tage = tage.toInt();
        p.maximaleMahnstufe = maximal ? QString::number(*maximal) : QString();
        p.mahnungsText = lf(a, "MahnungsText").asString();
        p.mahnungsTextDruck = lf(a, "MahnungsTextDruck").asBoolean();
        bool weiterPruefen = false;
        {
            // The guards cover only the dialog, while briefPostenZeigen ranges the data module's
            // shared cursors for it. The second one is optional because TZahlungenMahn may be
            // null.
            const db::ViewGuard opView(*dm_.TOPMahn);
            std::optional<db::ViewGuard> zahlungenView;
            if (dm_.TZahlungenMahn)
                zahlungenView.emplace(*dm_.TZahlungenMahn);
            briefPostenZeigen(l, k);
            weiterPruefen = ports_.pruefen(p) && p.antwort != MahnAntwort::Abbrechen;
        }
        if (!weiterPruefen) {
            // The list shows the item the user was looking at.
            const int unter = k.kandidat ? k.kandidat : k.posten.empty() ? 0 : k.posten.front();
            if (ports_.postenZeigen && unter > 0)
                ports_.postenZeigen(unter);
            return false;
        }
        // With a letter per item the dialog hides the stop, so its value is not taken over.
        if (!l.einzeln)
            k.mahnstopp = p.mahnstopp;
        // 1 is set only where no block existed. erfassen writes the address for 1 and leaves it
        // alone for 2.
        if (p.liefersperre && k.liefersperre == 0)
            k.liefersperre = 1;
        switch (p.antwort) {
            case MahnAntwort::Faxen:
                versand = 1;
                break;
            case MahnAntwort::Mailen:
                versand = 2;
                break;
            case MahnAntwort::Aufschieben:
                k.brief = false;
                // At least one day, so that the next dunning date always lies after today.
                k.tage = std::max(1, p.tage);
                break;
            // No letter together with a stop makes erfassen skip the items and write only the
            // address.
            case MahnAntwort::Mahnstopp:
                k.brief = false;
                k.mahnstopp = true;
                break;
            default:
                break;
        }
        k.stufe = p.stufe;
        // Applies from here on, including the choice of print dialog for this customer's own
        // letter.
        l.fragen = p.weiterFragen;
        l.druckdialog = p.druckdialog;
    }
    if (keineBriefe)
        k.brief = false;

    const QDate t = heute();
    if (!l.mahnbescheid) {
        if (k.brief) {
            // Settings exist for levels 1 to 4, so higher levels use those of level 4. Say today
            // is 1 March, the level's MahnFrist is 10 and its MahnTage 5: payment is due on 11
            // March and the next dunning on 16 March. Missing settings read as 0 and are raised to
            // 1.
            const QString n = QString::number(std::min(k.stufe, 4));
            const int frist = std::max(1, mandant(QStringLiteral("MahnFrist") + n).toInt());
            const int tage = std::max(1, mandant(QStringLiteral("MahnTage") + n).toInt());
            k.ziel = t.addDays(frist);
            k.ab = k.ziel.addDays(tage);
        } else {
            // Without a letter only the next date moves: by the days chosen in the review,
            // otherwise by the default of 1.
            k.ab = t.addDays(k.tage);
        }
    }
    // These must be filled before briefDrucken, which reads the dispatch type from werte_ and
    // copies the values into the letter.
    werte_.DruckMahnStufe = k.stufe;
    werte_.MahnStichtag = l.stichtag;
    werte_.MahnZahlungsziel = k.ziel;
    werte_.NaechsteMahnungAb = k.ab;
    werte_.DruckVersandArt = versand;

    bool weiter = true;
    if (k.brief) {
        if (!briefDrucken(l, k, weiter))
            return false;
    }
    if (!erfassen(l, k))
        return false;
    // Needed when the reference date lies in the future. With a reference date of 31 March and a
    // next dunning date of 16 March, the item is still due after recording and would be picked
    // again without these sets.
    l.kunden.insert(k.adresse);
    for (int id : k.posten)
        l.posten.insert(id);
    // Comes after erfassen has committed, because it carries the stop now stored at the address
    // into the items.
    if (k.mahnstopp && !l.mahnbescheid && ports_.adresseMahnstopp)
        ports_.adresseMahnstopp(k.adresse);
    return weiter;
}

// False: the letter was not printed; nothing of the customer is recorded and the run ends.
bool MahnLauf::briefDrucken(Lauf& l, Kunde& k, bool& weiter) {
    Table& a = *adressen_;
    if (werte_.DruckVersandArt == 1 || werte_.DruckVersandArt == 2) {
        const bool fax = werte_.DruckVersandArt == 1;
        QString ziel = lf(a, fax ? "BuchhaltungFax" : "BuchhaltungEMail").asString();
        // Keeps only the digits: "(030) 12-34" becomes "0301234".
        if (fax)
            ziel.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        // A missing number or mail address is only reported; the letter is still printed.
        if (ziel.isEmpty())
            ui::showInformation(fax ? QStringLiteral("Keine Fax-Nummer vorhanden!")
                                    : QStringLiteral("Keine eMail-Adresse vorhanden!"));
        else if (ports_.zwischenablage)
            ports_.zwischenablage(ziel);
    }
    const QString n = QString::number(std::min(k.stufe, 4));
    MahnBrief brief;
    brief.adresseId = k.adresse;
    if (l.mahnbescheid) {
        brief.formular = brief.druck = QStringLiteral("MAHNBESCH");
    } else {
        brief.formular = mandant(QStringLiteral("FormularMahn") + n).toString().trimmed();
        brief.druck = mandant(QStringLiteral("DruckMahn") + n).toString().trimmed();
        if (brief.formular.isEmpty()) {
            ui::showError(QStringLiteral("In den Einstellungen ist kein Formular für die ") + n +
                          QStringLiteral(". Mahnstufe hinterlegt!"));
            return false;
        }
        if (brief.druck.isEmpty()) {
            ui::showError(QStringLiteral("In den Einstellungen ist kein Druck für die ") + n +
                          QStringLiteral(". Mahnstufe definiert!"));
            return false;
        }
    }
    // This and the next locate do more than check existence: they leave TFormulare and TDruck on
    // the rows the print port works with.
    if (!dm_.TFormulare->locate(QStringLiteral("IDa"), {brief.formular})) {
        ui::showError(QStringLiteral("Formular  \"") + brief.formular +
                      QStringLiteral("\" nicht gefunden!"));
        return false;
    }
    if (!dm_.TDruck->locate(QStringLiteral("IDa"), {brief.druck})) {
        ui::showError(QStringLiteral("Druckdefinition  \"") + brief.druck +
                      QStringLiteral("\" nicht gefunden!"));
        return false;
    }
    brief.werte = werte_;
    const db::ViewGuard opView(*dm_.TOPMahn);
    std::optional<db::ViewGuard> zahlungenView;
    if (dm_.TZahlungenMahn)
        zahlungenView.emplace(*dm_.TZahlungenMahn);
    briefPostenZeigen(l, k);
    // Without review the run over all customers prints without the dialog.
    const bool dialog = l.druckdialog && !(l.adresse == 0 && !l.fragen);
    // A missing print port counts as not printed, so nothing is recorded without a letter.
    const bool gedruckt = ports_.drucken && ports_.drucken(brief, dialog);
    if (!gedruckt) {
        weiter = false;
        return false;
    }
    ++l.gedruckt;
    return true;
}

// Changes index and range of shared cursors without restoring them; both callers hold view guards
// around the call.
void MahnLauf::briefPostenZeigen(const Lauf& l, const Kunde& k) {
    Table& op = *dm_.TOPMahn;
    if (l.einzeln && k.kandidat) {
        op.setIndexName(QStringLiteral("IDIdx"));
        const QVariantList bereich{code(records::OPArt::Forderung), k.kandidat};
        op.setRange(bereich, bereich);
    } else {
        op.setIndexName(QStringLiteral("AdresseIdx"));
        const QVariantList bereich{code(records::OPArt::Forderung), code(records::OPStatus::Offen),
                                   k.adresse};
        op.setRange(bereich, bereich);
    }
    if (Table* z = dm_.TZahlungenMahn) {
        // Detached from its master so that the range set below alone decides which payments are
        // shown.
        z->setMasterSource(nullptr);
        z->setIndexName(QStringLiteral("AdresseOffenIdx"));
        const QVariantList bereich{code(records::OPArt::Forderung), k.adresse,
                                   code(records::ZahlungErledigt::Nein)};
        z->setRange(bereich, bereich);
    }
}

// Records the outcome for one customer, all or nothing. Every failure path rolls back and returns
// false, which ends the run.
bool MahnLauf::erfassen(Lauf& l, Kunde& k) {
    const QDate t = heute();
    db::Transaction tx(*dm_.database());
    try {
        std::unique_ptr<Table> op = records::regelCursor(*dm_.TOPMahn);
        if (!mahnungen_)
            mahnungen_ = records::regelCursor(*dm_.TMahnungen);
        // A stop without a letter leaves the items as they are; only the address is written.
        if (!(k.mahnstopp && !k.brief)) {
            for (int id : k.posten) {
                if (!op->locate(QStringLiteral("ID"), {id}))
                    continue;
                // An ordinary run passes over items that are not open to dunning, even if they
                // belong to the customer's open items. A court order takes them all.
                if (!l.mahnbescheid &&
                    lf(*op, "MahnStatus").asString() != code(records::MahnStatus::Mahnbar))
                    continue;
                const int stufe = lf(*op, "MahnStufe").asInteger();
                const QDate faellig = lf(*op, "NaechsteFaelligkeit").asDate();
                const QDate naechste = lf(*op, "NaechsteMahnung").asDate();
                const bool faelligBisStichtag = faellig.isValid() && faellig <= l.stichtag;
                // The dunning row must be written before the item is edited, as it keeps the level
                // and dates from before this letter.
                if (k.brief && !l.mahnbescheid) {
                    Table& m = *mahnungen_;
                    m.append();
                    lf(m, "OffenePostenID").setValue(id);
                    lf(m, "Datum").setValue(t);
                    lf(m, "MahnStufeDruck").setValue(k.stufe);
                    lf(m, "MahnStufe").setValue(stufe);
                    lf(m, "NaechsteFaelligkeit").setValue(lf(*op, "NaechsteFaelligkeit").value());
                    lf(m, "NaechsteMahnung").setValue(lf(*op, "NaechsteMahnung").value());
                    // True only for items whose due date has been reached. With a reference date
                    // of 10 March, items due on 5 and 20 March both get a row, but only the first
                    // counts and rises in level.
                    lf(m, "Gezaehlt").setValue(faelligBisStichtag);
                    try {
                        m.post();
                    } catch (const db::DbError& e) {
                        // The cursor is kept for later customers, so the refused row has to be
                        // discarded before leaving. A key violation gets its own exception to show
                        // a plain message instead of a database error.
                        m.cancel();
                        if (e.code() == db::ErrorCode::KeyViolation)
                            throw SchonGemahnt{};
                        throw;
                    }
                }
                op->edit();
                if (k.brief && l.mahnbescheid) {
                    lf(*op, "LetzteMahnung").setValue(t);
                    lf(*op, "Mahnbescheid").setValue(true);
                }
                if (k.brief && !l.mahnbescheid && faelligBisStichtag) {
                    lf(*op, "NaechsteFaelligkeit").setValue(k.ziel);
                    lf(*op, "LetzteMahnung").setValue(t);
                    // Takes the old level read before the edit, while MahnStufe gets the level of
                    // the letter.
                    lf(*op, "LetzteMahnStufe").setValue(stufe);
                    lf(*op, "MahnStufe").setValue(k.stufe);
                    lf(*op, "Mahnungen").setValue(lf(*op, "Mahnungen").asInteger() + 1);
                }
                // Only moves the date forward: an item already put off beyond k.ab keeps its later
                // date, and one without a date stays without.
                if (!l.mahnbescheid && naechste.isValid() && naechste < k.ab)
                    lf(*op, "NaechsteMahnung").setValue(k.ab);
                if (lZahl(*op, "MaxAnzahlMahnungen") == -1)
                    lf(*op, "MaxAnzahlMahnungen").clear();
                op->post();
                marken_.remove(id);
            }
        }
        if (!l.mahnbescheid && (k.mahnstopp || k.liefersperre == 1)) {
            // Without the address rules: the stop is carried into the items after the commit.
            std::unique_ptr<Table> a = printforms::ownCursor(*dm_.TAdressen);
            if (a->locate(QStringLiteral("ID"), {k.adresse})) {
                a->edit();
                if (k.mahnstopp)
                    lf(*a, "Mahnstopp").setValue(true);
                if (k.liefersperre == 1)
                    lf(*a, "Liefersperre").setValue(true);
                a->post();
            } else {
                // A missing address is reported but does not undo the items; the commit below
                // still follows.
                core::ReportError(kLauf, QString::number(k.adresse),
                                  QStringLiteral("Adresse ") + QString::number(k.adresse) +
                                      QStringLiteral(" zum Setzen von Liefersperre/Mahnstopp "
                                                     "nicht gefunden!"),
                                  true);
            }
        }
        tx.commit();
        return true;
    } catch (const SchonGemahnt&) {
        tx.rollback();
        ui::showError(QStringLiteral("Es wurde heute schon gemahnt!"));
    } catch (const db::Aborted&) {
        // An aborted operation is rolled back without a message from here.
        tx.rollback();
    } catch (const db::DbError& e) {
        tx.rollback();
        core::ReportError(kLauf, QString::number(k.adresse), e.message());
    }
    return false;
}

// Marks the item with -1 in MaxAnzahlMahnungen and remembers its id, so that markenLoeschen can
// find it at the end of the run. An unknown id is ignored.
void MahnLauf::KeineMahnungJetzt(int offenePostenId) {
    std::unique_ptr<Table> op = records::regelCursor(*dm_.TOPMahn);
    if (!op->locate(QStringLiteral("ID"), {offenePostenId}))
        return;
    op->edit();
    lf(*op, "MaxAnzahlMahnungen").setValue(-1);
    op->post();
    marken_.insert(offenePostenId);
}

// Empties the field and forgets the id, so the end of the run has nothing left to do for this
// item.
void MahnLauf::DochAnmahnen(int offenePostenId) {
    std::unique_ptr<Table> op = records::regelCursor(*dm_.TOPMahn);
    if (!op->locate(QStringLiteral("ID"), {offenePostenId}))
        return;
    op->edit();
    lf(*op, "MaxAnzahlMahnungen").clear();
    op->post();
    marken_.remove(offenePostenId);
}

// The "not now" marks the review set and no recording took, so that no item stays out of
// dunning for good.
void MahnLauf::markenLoeschen() {
    if (marken_.isEmpty())
        return;
    std::unique_ptr<Table> op = records::regelCursor(*dm_.TOPMahn);
    for (int id : std::as_const(marken_)) {
        try {
            // Checks the stored value again, so that a field that no longer holds -1 is left
            // alone.
            if (!op->locate(QStringLiteral("ID"), {id}) || lZahl(*op, "MaxAnzahlMahnungen") != -1)
                continue;
            op->edit();
            lf(*op, "MaxAnzahlMahnungen").clear();
            op->post();
        } catch (const std::exception& e) {
            // An item that fails is reported and the loop goes on. The pending edit has to be
            // cancelled first, because the same cursor serves the next id.
            if (op->state() != db::State::Browse)
                op->cancel();
            core::ReportError(kLauf, QString::number(id), QString::fromUtf8(e.what()), true);
        }
    }
    marken_.clear();
}

}  // namespace vx::accounting::dunning
