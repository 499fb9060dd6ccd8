/*
 * Builds the fixed-length line of 175 characters for a whole document or one of its VAT slots,
 * from the document record in the context and the payment term passed in. The VAT key is worked
 * out first because the credit account can depend on it; terms, dates and amount follow, and a
 * single concatenation then sets the columns. The total length is checked last, since two numeric
 * columns can outgrow their width. A failure clears ok_, shows a box and returns false.
 */
#include "accounting/fibu/FibuSatz.h"

#include "core/tools/ToolsGlobals.h"
#include "documents/BelegTexte.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <cmath>
#include <exception>

namespace vx::accounting::fibu {

namespace {

using db::Table;

// The column widths in the concatenation must add up to this, so widening one column means taking
// the same number of characters from another.
constexpr int kIbmLaenge = 175;
constexpr int kIbmAdresseSonderkonto = 1003452;
// Compared with ArtID for the VAT key and the credit account, whereas kIbmGruppeGutschrift is
// compared with GruppeID for the sign; the two tests are independent.
constexpr int kIbmArtGutschrift = 8;
constexpr int kIbmGruppeGutschrift = 5;

const db::Field& ibmFeld(Table& t, const QString& name) {
    return t.fieldByName(name);
}

// A null field counts as 0, so a document without ValutaTage adds no days to its dates.
int ibmZahl(Table& t, const QString& name) {
    const db::Field& f = ibmFeld(t, name);
    return f.isNull() ? 0 : f.asInteger();
}

double ibmBetrag(Table& t, const QString& name) {
    const db::Field& f = ibmFeld(t, name);
    return f.isNull() ? 0.0 : f.asFloat();
}

// Right-aligned and blank-filled; a longer value keeps its rightmost characters.
QString rechts(const QString& s, int breite, QChar fuell = u' ') {
    return s.size() >= breite ? s.right(breite) : s.rightJustified(breite, fuell);
}

// Left-aligned and blank-filled; a longer value keeps its first characters.
QString links(const QString& s, int breite) {
    return s.size() >= breite ? s.left(breite) : s.leftJustified(breite, u' ');
}

// A number in a C format with the decimal comma; never cut, so a value too wide shows in the
// line's length.
QString ibmFormat(const char* format, double wert) {
    // asprintf writes a decimal point whatever the locale, so replacing it is enough: 119.0 with
    // "%12.2f" becomes six blanks and "119,00".
    QString s = QString::asprintf(format, wert);
    s.replace(u'.', u',');
    return s;
}

QChar gruppenBuchstabe(int gruppe) {
    static const char kBuchstaben[] = " ATLRGPBSEI";
    // The sign of the group is dropped, so 5 and -5 both give G; a group beyond 10 gives a blank
    // instead of reading past the letters.
    const int g = std::abs(gruppe);
    return g <= 10 ? QChar::fromLatin1(kBuchstaben[g]) : u' ';
}

}  // namespace

// False with ok_ unchanged means there is no such line in this format; false with ok_ cleared
// means a failure already shown to the user.
bool FibuSatzBauer::ibm(QString& satz, const FibuSatzArt& art, Table* bedingung) {
    // The line describes a document; payables and payments have none in this format.
    if (!k_.beleg || art.Art != 1)
        return false;
    Table& b = *k_.beleg;
    const QString gruppenName = documents::BelegGruppeName(ibmZahl(b, QStringLiteral("GruppeID")));
    const QString id = QString::number(ibmZahl(b, QStringLiteral("ID")));
    try {
        const int gruppe = ibmZahl(b, QStringLiteral("GruppeID"));
        const int artId = ibmZahl(b, QStringLiteral("ArtID"));
        const QDate datum = ibmFeld(b, QStringLiteral("Belegdatum")).asDate();
        const int valuta = ibmZahl(b, QStringLiteral("ValutaTage"));
        const bool slot = art.Slot != u'0';
        const QString n = QString(art.Slot);

        // The VAT key of the slot.
        QString schluessel = QStringLiteral("   ");
        const double prozent = slot ? ibmBetrag(b, QStringLiteral("MwStProzent") + n) : 0.0;
        // Below 0.01 the key stays three blanks. Otherwise 19.0 gives M19 and 7.0 gives M07; the
        // zero fill matters because the account rules compare the whole key.
        if (slot && prozent >= 0.01)
            schluessel = (artId == kIbmArtGutschrift ? QStringLiteral("V") : QStringLiteral("M")) +
                         rechts(QString::number(qRound(prozent)), 2, u'0');

        // The credit account by the first rule that applies.
        QString haben;
        // The order counts: the special address wins over the VAT-free flag, and both win over the
        // document's kind and rate. With slot '0' the key is blank, so only the first three rules
        // can give an account.
        if (ibmZahl(b, QStringLiteral("AdresseID")) == kIbmAdresseSonderkonto)
            haben = QStringLiteral("8500");
        else if (ibmFeld(b, QStringLiteral("MwStfrei")).asBoolean())
            haben = QStringLiteral("8501");
        else if (artId == kIbmArtGutschrift)
            haben = QStringLiteral("4760");
        else if (schluessel == u"M07")
            haben = QStringLiteral("8510");
        else if (schluessel == u"M16")
            haben = QStringLiteral("8450");
        else if (schluessel == u"M19")
            haben = QStringLiteral("8400");
        // A rate of 5 gives M05, which no rule matches; such a document is refused here unless an
        // earlier rule applied.
        if (haben.isEmpty()) {
            ok_ = false;
            ui::showError(gruppenName + u' ' + id +
                          QStringLiteral(": Kein Haben-Konto zuweisbar !"));
            return false;
        }

        // Blanks of full column width stand in when there is no payment term, so the columns
        // behind them keep their position.
        QString skontoTage = QString(3, u' '), nettoTage = QString(3, u' '),
                skontoProzent = QString(5, u' ');
        QDate faellig = datum;
        QString skontoDatum = QString(6, u' ');
        if (bedingung) {
            const int st = ibmZahl(*bedingung, QStringLiteral("SkontoTage"));
            const int nt = ibmZahl(*bedingung, QStringLiteral("NettoTage"));
            skontoTage = rechts(QString::number(st), 3);
            nettoTage = rechts(QString::number(nt), 3);
            skontoProzent =
                ibmFormat("%5.2f", ibmBetrag(*bedingung, QStringLiteral("SkontoProzent")));
            // Net days count from the value date: 10 March with 5 value days and 30 net days falls
            // due on 14 April. Without a term the due date stays the document date.
            faellig = datum.addDays(valuta + nt);
            if (st > 0)
                skontoDatum = FibuDatum(true, datum.addDays(valuta + st));
        }
        // Stepping back one day from the first of the next month gives the right end for each
        // month length, leap years included.
        const QDate monatsEnde = QDate(datum.year(), datum.month(), 1).addMonths(1).addDays(-1);
        const double betrag = slot ? ibmBetrag(b, QStringLiteral("MwStPosSumme") + n) +
                                         ibmBetrag(b, QStringLiteral("MwStBetrag") + n)
                                   : ibmBetrag(b, QStringLiteral("BetragBrutto"));
        // Decides the sign column together with Storno: an invoice gets +, its reversal -, a
        // credit note -, and its reversal + again.
        const bool gutschrift = gruppe == kIbmGruppeGutschrift;
        QString mitarbeiter = QString::number(core::toolsGlobals().CurrentUserID);
        if (art.Storno)
            mitarbeiter += QStringLiteral(" Storno");
        const QString belegNr = rechts(id, 7);

        // The group letter and a blank use two of the first twenty-character column, which leaves
        // 18 characters for Zeile2.
        satz = QStringLiteral("3  BFIA ") + rechts(QString::number(k_.FibuFirma), 2, u'0') +
               links(gruppenBuchstabe(gruppe) + QStringLiteral(" ") +
                         ibmFeld(b, QStringLiteral("Zeile2")).asString(),
                     20) +
               links(mitarbeiter, 20) + schluessel + QString(3, u' ') + skontoTage + nettoTage +
               skontoProzent + QString(7, u' ') + FibuDatum(true, monatsEnde) +
               FibuDatum(true, datum) + FibuDatum(true, faellig) + skontoDatum + QString(7, u' ') +
               belegNr + rechts(haben, 7) +
               rechts(ibmFeld(b, QStringLiteral("DebKredKonto")).asString(), 7) + belegNr +
               belegNr + ibmFormat("%12.2f", betrag) + (gutschrift == art.Storno ? u'+' : u'-') +
               QString(22, u' ');
        if (satz.size() != kIbmLaenge) {
            ok_ = false;
            ui::showInformation(
                QStringLiteral("Falsche Länge des FiBu-Buchungssatzes !\rSoll 175, Ist ") +
                QString::number(satz.size()) + u'\r' + satz);
            return false;
        }
        return true;
    } catch (const db::Aborted&) {
        // An abort is passed on without a box and without touching ok_; this handler must stay
        // ahead of the general one.
        throw;
    } catch (const std::exception& e) {
        ok_ = false;
        ui::showError(QString::fromUtf8(e.what()) + QStringLiteral("\rFehler E145"));
        return false;
    }
}

}  // namespace vx::accounting::fibu
