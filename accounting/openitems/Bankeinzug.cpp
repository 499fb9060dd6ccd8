/*
 * Marks open items for debit or transfer and works out the amount for each. A run date, kept as a
 * day count with -1 for no date, decides which items are due and whether a discount deadline has
 * passed. ToggleAbbuchen flips the mark of the current item after its questions, while
 * FaelligeMarkieren and MarkierungenEntfernen walk the table and change the rows that qualify. All
 * three put the row into edit state, set the mark together with both amount fields and then post,
 * cancelling the edit when a step fails. SetAbbuchenBetrag fills the amounts and relies on its
 * caller for edit and post.
 */
#include "accounting/openitems/Bankeinzug.h"

#include "accounting/records/OPAnzeige.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <exception>
#include <optional>

namespace vx::accounting::openitems {

namespace {

using records::OPArt;
using ui::DialogResult;
using ui::MessageKind;

// Day 0 of the count, so 31.12.1899 is day 1 and 01.01.1900 is day 2.
const QDate kNullTag{1899, 12, 30};

// The address values the marking reads; all unset when the address is missing.
struct EinzugAdresse {
    // Tells a missing address from one whose values are all unset; only FaelligeMarkieren reads
    // it.
    bool gefunden = false;
    bool LastschriftSperre = false, Ratenzahler = false;
    int LastschriftArt = 0;
};

EinzugAdresse einzugAdresse(TDatenModul& dm, int id) {
    EinzugAdresse a;
    // The search runs on a table object owned by this function and released on return, not on
    // dm.TAdressen directly.
    const std::unique_ptr<db::Table> t = printforms::ownCursor(*dm.TAdressen);
    if (!t->locate(QStringLiteral("ID"), {id}))
        return a;
    a.gefunden = true;
    a.LastschriftSperre = t->fieldByName("LastschriftSperre").asBoolean();
    a.Ratenzahler = t->fieldByName("Ratenzahler").asBoolean();
    a.LastschriftArt = t->fieldByName("LastschriftArt").asInteger();
    return a;
}

// A missing address is passed over silently. An exception from edit or post goes up to
// forderungMarkierenPruefen, which reports it and stops the marking.
void sperreAufheben(TDatenModul& dm, int id) {
    const std::unique_ptr<db::Table> t = printforms::ownCursor(*dm.TAdressen);
    if (!t->locate(QStringLiteral("ID"), {id}))
        return;
    t->edit();
    t->fieldByName("LastschriftSperre").setValue(false);
    t->post();
}

// An unallocated receivable payment of the address.
bool hatGuthaben(TDatenModul& dm, int adresseId) {
    const std::unique_ptr<db::Table> z = printforms::ownCursor(*dm.TZahlungen);
    // The field names and the values are matched by position, so both lists have to keep the same
    // order.
    return z->locate(QStringLiteral("OPArt;AdresseID;Erledigt"),
                     {QStringLiteral("O"), adresseId, QStringLiteral("N")});
}

// Keeps a null field apart from a stored 0, so the calculation can tell an unset amount from zero.
std::optional<double> betragOderLeer(db::Table& t, const char* name) {
    const db::Field& f = t.fieldByName(name);
    return f.isNull() ? std::nullopt : std::optional(f.asFloat());
}

// The item's open amount and discount deadline from its stored fields.
records::OPAnzeige anzeige(db::Table& op, OPArt art, int stellen) {
    records::OPWerte w;
    w.Betrag = betragOderLeer(op, "Betrag");
    w.Gebuehren = betragOderLeer(op, "Gebuehren");
    w.BisherBezahlt = betragOderLeer(op, "BisherBezahlt");
    w.BisherBezahltSkonto = betragOderLeer(op, "BisherBezahltSkonto");
    const db::Field& einzug = op.fieldByName("Bankeinzug");
    if (!einzug.isNull())
        w.Bankeinzug = einzug.asInteger();
    const db::Field& tage = op.fieldByName("SkontoTage");
    if (!tage.isNull())
        w.SkontoTage = tage.asInteger();
    const db::Field& netto = op.fieldByName("NettoTage");
    if (!netto.isNull())
        w.NettoTage = netto.asInteger();
    w.Valuta = op.fieldByName("Valuta").asDate();
    return records::OPAnzeigeBerechnen(w, art, stellen);
}

// An empty date counts as day 0, as the stored fields read.
qint64 tagVon(const QDate& d) {
    // Zero lies below any present-day run date, so FaelligeMarkieren takes an item without a due
    // date as due. With no run date, which is -1, the same item is skipped.
    return d.isValid() ? kNullTag.daysTo(d) : 0;
}

// Turns a failed post into a report and a false result, so the table walks can go on with the next
// row and count only rows that were stored. The state is tested because cancel is wanted only
// while the row is still being edited.
bool speichern(db::Table& op, const char* routine) {
    try {
        op.post();
        return true;
    } catch (const std::exception& e) {
        if (op.state() != db::State::Browse)
            op.cancel();
        core::ReportError(QString::fromLatin1(routine), op.fieldByName("ID").asString(),
                          QString::fromUtf8(e.what()));
        return false;
    }
}

// Called from catch blocks that also cover edit() itself, so the row may not be in edit state at
// all.
void abbrechen(db::Table& op) {
    if (op.state() != db::State::Browse)
        op.cancel();
}

bool frage(MessageKind kind, const QString& text) {
    ui::MessageRequest r;
    r.kind = kind;
    r.text = text;
    r.buttons = {DialogResult::Yes, DialogResult::No};
    return ui::dialogs().message(r) == DialogResult::Yes;
}

QString artWort(OPArt art) {
    return art == OPArt::Forderung ? QStringLiteral("Offene Posten")
                                   : QStringLiteral("Verbindlichkeiten");
}

// The checks of a receivable being marked; false stops the marking.
bool forderungMarkierenPruefen(const EinzugAnsicht& v, int adresseId) {
    // The checks run in a fixed order and the first refusal ends them: debit block, debit type,
    // credit, instalment payer. A missing address comes back with its values unset, so it raises
    // neither the block nor the instalment question, but a type of 0 refuses it when einzugArt is
    // B.
    EinzugAdresse a = einzugAdresse(v.dm, adresseId);
    if (a.LastschriftSperre) {
        // The standard results carry other meanings here: Yes debits this once and leaves the
        // block stored, No removes the block from the address and goes on, and any other result
        // stops the marking.
        const DialogResult wahl = ui::askWithButtons(
            QStringLiteral("Der Kunde hat eine Lastschriften-Sperre!"), MessageKind::Warning,
            {DialogResult::Yes, DialogResult::No, DialogResult::Cancel},
            {QStringLiteral("&Trotz Sperre abbuchen"), QStringLiteral("&Sperre aufheben"),
             QStringLiteral("&Abbrechen")});
        if (wahl == DialogResult::No) {
            try {
                sperreAufheben(v.dm, adresseId);
            } catch (const std::exception& e) {
                core::ReportError(QStringLiteral("ToggleAbbuchen"), QString::number(adresseId),
                                  QString::fromUtf8(e.what()));
                return false;
            }
            // This optional callback can leave the item table on another row, which is why
            // ToggleAbbuchen compares the ID again before it edits.
            if (v.neuLesen)
                v.neuLesen();
        } else if (wahl != DialogResult::Yes) {
            return false;
        }
    }
    if (v.einzugArt == u'B' && a.LastschriftArt < 1) {
        ui::showInformation(QStringLiteral("Beim Kunde ist keine Lastschrift-Art gesetzt!"));
        return false;
    }
    if (hatGuthaben(v.dm, adresseId) &&
        !frage(MessageKind::Warning,
               QStringLiteral("Der Kunde hat noch Guthaben!\rDennoch abbuchen?")))
        return false;
    if (a.Ratenzahler && !frage(MessageKind::Confirmation,
                                QStringLiteral("Der Kunde ist Ratenzahler!\rDennoch markieren?")))
        return false;
    return true;
}

}  // namespace

Laufdatum Laufdatum::aus(const QDate& datum) {
    return Laufdatum(datum.isValid() ? kNullTag.daysTo(datum) : -1);
}

Laufdatum Laufdatum::heute() {
    return aus(core::Clock::today());
}

QDate Laufdatum::datum() const {
    // Day 0 is a valid date, 30.12.1899; only negative counts give an invalid one.
    return tag_ > -1 ? kNullTag.addDays(tag_) : QDate();
}

QString Laufdatum::text() const {
    return tag_ > -1 ? datum().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

Laufdatum Laufdatum::lesen(const QString& text) {
    const std::optional<QDate> d = core::TextToDate(text);
    return d ? aus(*d) : Laufdatum(-1);
}

// An empty text means today and raises no question. A date exactly 90 days back is accepted
// silently, one 91 days back has to be confirmed, and No replaces it with today. A text that
// cannot be read counts as -1, far below the limit, so it is questioned as well.
Laufdatum Laufdatum::verlassen(const QString& text) {
    if (text.trimmed().isEmpty())
        return heute();
    Laufdatum l = lesen(text);
    if (l.tag() < heute().tag() - 90) {
        // A text that is no date shows as the day before the count's start.
        const QString gezeigt = kNullTag.addDays(l.tag()).toString(QStringLiteral("dd.MM.yyyy"));
        if (!ui::askYesNo(QStringLiteral("Ist das Datum ") + gezeigt +
                          QStringLiteral(" für die Fälligkeit richtig?")))
            l = heute();
    }
    return l;
}

// Starts from the text as it stands in the edit, not from a stored run date, and does not ask the
// question about old dates.
Laufdatum Laufdatum::schritt(const QString& text, int tage) {
    return Laufdatum(lesen(text).tag() + tage);
}

// Expects op to be in edit state already and does not post. Both amount fields are set on each
// path, so no discount from an earlier marking stays beside a new amount.
void SetAbbuchenBetrag(const EinzugAnsicht& v) {
    db::Table& op = v.op;
    const int stellen = v.dm.Mandant.NachKommaWaehrung;
    const records::OPAnzeige a = anzeige(op, v.art, stellen);
    const double offen = a.NochOffen.value_or(0.0);
    const db::Field& prozentFeld = op.fieldByName("SkontoProzent");
    const double prozent = prozentFeld.isNull() ? 0.0 : prozentFeld.asFloat();
    bool skonto = prozent > 0;
    // Only a payable with a known deadline can raise the question; a receivable gets its discount
    // whenever the percentage is above 0. With a deadline of 10.06. and a run date of 15.06.,
    // spaet is 5 and the user decides. On the deadline day itself it is 0 and the discount is
    // taken without asking.
    if (skonto && v.art == OPArt::Verbindlichkeit && a.SkontoDatum.isValid()) {
        const qint64 spaet = v.laufDatum.tag() - tagVon(a.SkontoDatum);
        if (spaet > 0)
            skonto = ui::askYesNo(QStringLiteral("Skontofrist um ") + QString::number(spaet) +
                                  QStringLiteral(" Tage überschritten!\rSkonto in Höhe von ") +
                                  core::FormatNumber(prozent, 2, false, true) +
                                  QStringLiteral("% dennoch abziehen?"));
    }
    if (!skonto) {
        op.fieldByName("AbbuchenBetrag").setValue(offen);
        op.fieldByName("AbbuchenBetragSkonto").clear();
        return;
    }
    // The discount is the open amount less the rounded payment, not a percentage rounded by
    // itself, so the two add up to the open amount. With two decimals, 3 percent on 119.99 gives
    // 116.3903, stored as 116.39, and a discount of 3.60.
    const double betrag = core::RundeWert(stellen, (100 - prozent) * offen / 100);
    op.fieldByName("AbbuchenBetrag").setValue(betrag);
    op.fieldByName("AbbuchenBetragSkonto").setValue(core::RundeWert(stellen, offen - betrag));
}

bool ToggleAbbuchen(const EinzugAnsicht& v) {
    db::Table& op = v.op;
    if (v.positionFreigeben)
        v.positionFreigeben();
    // Mark, address and ID are read up front because the callbacks and questions below can move
    // the table or reload it; the ID is then used to find the item again.
    const bool markiert = op.fieldByName("Abbuchen").asBoolean();
    const int adresseId = op.fieldByName("AdresseID").asInteger();
    const int id = op.fieldByName("ID").asInteger();
    // The callback is consulted only when a mark is being set, and its false stops the marking.
    // Removing a mark does not call it.
    if (!markiert && v.adressInfo && !v.adressInfo(adresseId))
        return false;
    if (v.art == OPArt::Forderung) {
        if (!markiert && !forderungMarkierenPruefen(v, adresseId))
            return false;
        if (markiert && einzugAdresse(v.dm, adresseId).Ratenzahler &&
            !frage(MessageKind::Confirmation,
                   QStringLiteral("Der Kunde ist Ratenzahler!\rDennoch Markierung entfernen?")))
            return false;
    } else if (op.fieldByName("Gutschrift").asBoolean()) {
        ui::showError(
            QStringLiteral("Gutschriften können bei der Überweisung noch nicht "
                           "automatisch verrechnet werden."));
        return false;
    }
    // The address may have been re-read with the list.
    if (op.fieldByName("ID").asInteger() != id && !op.locate(QStringLiteral("ID"), {id}))
        return false;
    try {
        op.edit();
        op.fieldByName("Abbuchen").setValue(!markiert);
        if (markiert) {
            op.fieldByName("AbbuchenBetrag").clear();
            op.fieldByName("AbbuchenBetragSkonto").clear();
        } else {
            SetAbbuchenBetrag(v);
        }
    } catch (const std::exception& e) {
        abbrechen(op);
        core::ReportError(QStringLiteral("ToggleAbbuchen"), QString::number(id),
                          QString::fromUtf8(e.what()));
        return false;
    }
    // Has to come after SetAbbuchenBetrag, since the minimum is compared with the amount after
    // discount. The row is not posted yet, so No can cancel the edit and drop the mark and both
    // amounts together. An amount equal to the minimum passes without a question.
    if (!markiert && v.art == OPArt::Forderung) {
        const int stellen = v.dm.Mandant.NachKommaWaehrung;
        const double betrag = op.fieldByName("AbbuchenBetrag").asFloat();
        const double minimum = v.dm.TMandanten->fieldByName("MindAbbuchung").asFloat();
        if (betrag < minimum) {
            const QString waehrung = op.fieldByName("WaehrungIDa").asString();
            if (!frage(MessageKind::Information,
                       QStringLiteral("Der abzubuchende Betrag liegt mit ") +
                           core::FormatAmount(betrag, stellen) + waehrung +
                           QStringLiteral(" unter der Grenze von ") +
                           core::FormatAmount(minimum, stellen) + waehrung +
                           QStringLiteral("\rDennoch abbuchen?"))) {
                abbrechen(op);
                return false;
            }
        }
    }
    return speichern(op, "ToggleAbbuchen");
}

// Returns -1 when the user declines, otherwise the number of rows stored, which can be 0. A row
// that fails is reported and left out of the count, and the walk goes on.
int FaelligeMarkieren(const EinzugAnsicht& v) {
    const QString text =
        v.art == OPArt::Forderung
            ? QStringLiteral(
                  "Offene Posten, die nicht zu Ratenzahlern gehören, zur Abbuchung "
                  "markieren?\r(Bereits markierte OPs bleiben markiert!)")
            : QStringLiteral("Verbindlichkeiten zur Überweisung markieren?");
    if (!ui::askYesNo(QStringLiteral("Alle bis zum ") + v.laufDatum.text() +
                      QStringLiteral(" fälligen ") + text))
        return -1;
    db::Table& op = v.op;
    int n = 0;
    for (op.first(); !op.eof(); op.next()) {
        const int adresseId = op.fieldByName("AdresseID").asInteger();
        // Instalment payers are passed over for both kinds of item, a debit block counts for
        // receivables only, and rows already marked keep their amounts. An item due on the run
        // date itself is still taken; one due a day later is not.
        const EinzugAdresse a = einzugAdresse(v.dm, adresseId);
        if (!a.gefunden) {
            ui::showError(QStringLiteral("Adresse Nummer ") + QString::number(adresseId) +
                          QStringLiteral(" nicht gefunden!"));
            continue;
        }
        // A customer who blocks debits is marked only one by one, after the question.
        if (a.Ratenzahler || (v.art == OPArt::Forderung && a.LastschriftSperre) ||
            op.fieldByName("Abbuchen").asBoolean() ||
            tagVon(op.fieldByName("NaechsteFaelligkeit").asDate()) > v.laufDatum.tag())
            continue;
        try {
            op.edit();
            op.fieldByName("Abbuchen").setValue(true);
            // For a payable past its discount deadline this opens a question in the middle of the
            // walk, while the row is in edit state.
            SetAbbuchenBetrag(v);
        } catch (const std::exception& e) {
            abbrechen(op);
            core::ReportError(QStringLiteral("FaelligeMarkieren"), op.fieldByName("ID").asString(),
                              QString::fromUtf8(e.what()));
            continue;
        }
        if (speichern(op, "FaelligeMarkieren"))
            ++n;
    }
    ui::showInformation(QString::number(n) + u' ' + artWort(v.art) + QStringLiteral(" markiert!"));
    // The walk ends behind the last row, so the table is put on its first row and not back on the
    // one it started from.
    op.first();
    return n;
}

// Uses the same return values as FaelligeMarkieren: -1 for a declined question, otherwise the
// count of rows stored.
int MarkierungenEntfernen(const EinzugAnsicht& v) {
    if (!ui::askYesNo(QStringLiteral("Alle Markierungen zur Abbuchung entfernen?")))
        return -1;
    db::Table& op = v.op;
    int n = 0;
    for (op.first(); !op.eof(); op.next()) {
        // A row is skipped only if it has no mark and both amounts are null. One with a leftover
        // amount but no mark is cleared too and counts as removed.
        if (!op.fieldByName("Abbuchen").asBoolean() && op.fieldByName("AbbuchenBetrag").isNull() &&
            op.fieldByName("AbbuchenBetragSkonto").isNull())
            continue;
        try {
            op.edit();
            op.fieldByName("Abbuchen").setValue(false);
            op.fieldByName("AbbuchenBetrag").clear();
            op.fieldByName("AbbuchenBetragSkonto").clear();
        } catch (const std::exception& e) {
            abbrechen(op);
            core::ReportError(QStringLiteral("MarkierungenEntfernen"),
                              op.fieldByName("ID").asString(), QString::fromUtf8(e.what()));
            continue;
        }
        if (speichern(op, "MarkierungenEntfernen"))
            ++n;
    }
    ui::showInformation(QString::number(n) + QStringLiteral(" Markierungen entfernt!"));
    op.first();
    return n;
}

}  // namespace vx::accounting::openitems
