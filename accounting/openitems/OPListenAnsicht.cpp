/*
 * Translates the state of the open-items list into an index name, a key range and captions. Index
 * and range are chosen separately but test the view in the same order: debit view first, then
 * address filter, then sort order. That order has to stay the same in both, because the range
 * values are meant for the columns of the chosen index.
 */
#include "accounting/openitems/OPListenAnsicht.h"

namespace vx::accounting::openitems {

using records::OPArt;

QString sortIndex(int sortierung, OPArt art) {
    switch (Sortierung(sortierung)) {
        case Sortierung::MatchCode:
            return QStringLiteral("MatchCodeIdx");
        case Sortierung::Adresse:
            return QStringLiteral("AdresseIdx");
        case Sortierung::Belegnummer:
            return QStringLiteral("BelegnummerIdx");
        case Sortierung::OPNummer:
            return art == OPArt::Verbindlichkeit ? QStringLiteral("VerbindlichkeitenIdx")
                                                 : QStringLiteral("IDIdx");
        case Sortierung::Faelligkeit:
            return QStringLiteral("FaelligkeitIdx");
        // An order number outside the enum also ends up at the account index below.
        case Sortierung::Konto:
            break;
    }
    return QStringLiteral("DebitorKreditorIdx");
}

QString listenIndex(const OPListenAnsicht& a) {
    if (a.einzug)
        return QStringLiteral("BankeinzugIdx");
    if (a.adresseFilter > 0)
        return QStringLiteral("AdresseVIdx");
    return sortIndex(a.sortierung, a.art);
}

QStringList sortTexte(OPArt art) {
    const bool v = art == OPArt::Verbindlichkeit;
    // The position in the list is the sort order's number, so the entries must keep the sequence
    // of the enum: "Match-Code" stands at 1, the due date at 5.
    return {v ? QStringLiteral("KredKonto-Nr.") : QStringLiteral("DebKonto-Nr."),
            QStringLiteral("Match-Code"),
            QStringLiteral("Adreß-Nummer"),
            QStringLiteral("Beleg-Nummer"),
            v ? QStringLiteral("V-Nummer") : QStringLiteral("OP-Nummer"),
            QStringLiteral("nächste Fälligkeit")};
}

OPBereich listenBereich(const OPListenAnsicht& a) {
    const QString art = records::code(a.art);
    // Taken from the sort order alone, so the status choice is off under the number order even
    // while the debit view or address filter sets the range.
    const bool alle = a.sortierung == int(Sortierung::OPNummer);
    OPBereich b;
    b.statusWahl = !alle;
    if (a.einzug) {
        b.von = b.bis = {art, QString(a.einzugArt)};
    } else if (a.adresseFilter > 0) {
        b.von = b.bis = {art, a.adresseFilter};
    } else if (!alle) {
        b.von = b.bis = {art, QString(a.status)};
        b.alleText = a.status == QLatin1Char('E')   ? QStringLiteral("Alle Erledigten")
                     : a.status == QLatin1Char('S') ? QStringLiteral("Alle Stornierten")
                                                    : QStringLiteral("Alle Offenen");
    } else {
        // The range holds the kind alone, with no status letter, so items of every status fall
        // into it.
        b.von = b.bis = {art};
        b.alleText = a.art == OPArt::Verbindlichkeit ? QStringLiteral("Alle Verb.")
                                                     : QStringLiteral("Alle OPs");
    }
    return b;
}

}  // namespace vx::accounting::openitems
