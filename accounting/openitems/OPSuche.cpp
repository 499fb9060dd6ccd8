/*
 * Turns a typed search text into the key values for the list's current view. The sort order
 * decides how the text is read: as plain text, as a date, as a payable's year and number, or as a
 * whole number. Two small helpers describe the follow-up walk to the last item of the found
 * account or address.
 */
#include "accounting/openitems/OPSuche.h"

#include "core/tools/DateTools.h"

namespace vx::accounting::openitems {

namespace {

int leadingDigits(const QString& text) {
    int n = 0;
    while (n < text.size() && text[n].isDigit())
        ++n;
    return n;
}

}  // namespace

std::optional<VerbindlichkeitNummer> verbindlichkeitNummer(const QString& text, int diesesJahr) {
    const QString t = text.trimmed();
    const int digits = leadingDigits(t);
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    const int first = t.left(digits).toInt(&ok);
    // Digits alone are no guarantee: a number too large for an int fails here and gives no result.
    if (!ok)
        return std::nullopt;
    // Any run of non-digits serves as separator. "27/" leaves nothing behind it and counts as
    // number 27 of this year, while "2003/27a" leaves "27a", which fails.
    int rest = digits;
    while (rest < t.size() && !t[rest].isDigit())
        ++rest;
    const QString tail = t.mid(rest);
    if (tail.isEmpty())
        return VerbindlichkeitNummer{diesesJahr, first};
    const int second = tail.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return VerbindlichkeitNummer{first, second};
}

OPSuchSchluessel suchSchluessel(const OPListenAnsicht& a, const QString& text, const QDate& heute) {
    const QString art = records::code(a.art);
    const QString status(a.status);
    OPSuchSchluessel s;
    switch (Sortierung(a.sortierung)) {
        // The text goes into the key as typed, blanks included.
        case Sortierung::MatchCode:
        case Sortierung::Belegnummer:
            s.schluessel = QVariantList{art, status, text};
            return s;
        case Sortierung::Faelligkeit: {
            const std::optional<QDate> datum = core::TextToDate(text);
            // A text that is no date leaves both results unset, so neither the list nor the typed
            // text changes.
            if (datum && datum->isValid()) {
                s.neuerText = datum->toString(QStringLiteral("dd.MM.yyyy"));
                s.schluessel = QVariantList{art, status, *datum};
            }
            return s;
        }
        case Sortierung::OPNummer:
            if (a.art == records::OPArt::Verbindlichkeit) {
                // An unreadable number returns without a key; it does not fall through to the
                // start of the range as receivables do.
                if (const auto n = verbindlichkeitNummer(text, heute.year()))
                    s.schluessel = QVariantList{art, n->jahr, n->lfdNr};
                return s;
            }
            break;
        case Sortierung::Konto:
        case Sortierung::Adresse:
            break;
    }
    // A text that is no number goes to the start of the range.
    bool ok = false;
    int zahl = text.trimmed().toInt(&ok);
    if (!ok)
        zahl = 0;
    // The leading values repeat those of the list's range: the debit letter in place of the
    // status, or no status at all under the number order.
    if (a.einzug)
        s.schluessel = QVariantList{art, QString(a.einzugArt), zahl};
    else if (a.sortierung == int(Sortierung::OPNummer))
        s.schluessel = QVariantList{art, zahl};
    else
        s.schluessel = QVariantList{art, status, zahl};
    return s;
}

// Relies on account, match code and address being numbered 0 to 2 without a gap.
bool sucheGehtZumLetztenDesKontos(const OPListenAnsicht& a) {
    return (a.status == QLatin1Char('E') || a.status == QLatin1Char('S')) && a.sortierung >= 0 &&
           a.sortierung <= int(Sortierung::Adresse);
}

// The match-code order follows the address too, not the matched text.
QString kontoFeld(int sortierung) {
    return sortierung == int(Sortierung::Konto) ? QStringLiteral("DebKredKonto")
                                                : QStringLiteral("AdresseID");
}

}  // namespace vx::accounting::openitems
