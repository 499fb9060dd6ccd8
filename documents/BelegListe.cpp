/*
 * Controls how the document list is sorted, filtered and searched, and translates document codes
 * to and from text. A sort choice becomes an index name, a range then narrows the table to one
 * group, and the search moves the cursor with keys that begin with that same group. The remaining
 * functions map groups, kinds and statuses to small numbers without touching a table.
 */
#include "documents/BelegListe.h"

#include "core/tools/DateTools.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::documents {

namespace {

const QString kBearbeitungIdx = QStringLiteral("BearbeitungIdx");

// The status group each filter shows.
int statusGruppe(BelegAnzeige anzeige) {
    // Alle has no status group; setBelegRange returns before it would ask for one.
    return anzeige == BelegAnzeige::Offene ? 1 : 4;
}

QString belegListeFeld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asString();
}

}  // namespace

QStringList belegIndexTexte(bool editionAuftrag) {
    // The position in this list is the BelegIndex value, so both must keep the same order. The
    // order type comes last and can drop out without shifting the others.
    QStringList texte{QStringLiteral("Match-Code"), QStringLiteral("Beleg-Nummer"),
                      QStringLiteral("Beleg-Datum"), QStringLiteral("Adress-Nummer"),
                      QStringLiteral("Debitor-/Kreditorkonto")};
    if (editionAuftrag)
        texte << QStringLiteral("Auftrags-Typ");
    return texte;
}

QString belegIndexName(int choice) {
    switch (choice) {
        case IndexMatchCode:
            return QStringLiteral("MatchCodeIdx");
        case IndexDatum:
            return QStringLiteral("DatumIdx");
        case IndexAdresse:
            return QStringLiteral("AdresseIdx");
        case IndexDebKred:
            return QStringLiteral("DebKredIdx");
        case IndexAuftragsTyp:
            return QStringLiteral("AuftragsTypIdx");
        // IndexNummer lands here too, as does an unknown choice.
        default:
            return {};
    }
}

int GetTextDruckKlasse(int gruppe) {
    switch (gruppe) {
        case 1:
            return 1;
        case 2:
        case 10:
            return 2;
        case 3:
        case 9:
            return 4;
        case 4:
        case 5:
            return 5;
        case 6:
            return 6;
        case 7:
        case 8:
            return 7;
        default:
            return 0;
    }
}

int FixDatumRichtung(int gruppe) {
    switch (gruppe) {
        case 1:
        case 2:
        case 6:
        case 7:
        case 8:
            return 1;
        default:
            return -1;
    }
}

int BelegStatusStufe(int artId, int status, bool kassenbuch) {
    static constexpr int kGrenzen[] = {3, 3, 4, 8, 9, 9, 8, 8, 1, 3, 1, 7, 3};
    // A kind outside 1 to 13 gets limit 0, so no status from 0 up counts as below it.
    int grenze = artId >= 1 && artId <= 13 ? kGrenzen[artId - 1] : 0;
    if (artId == 6 && kassenbuch)
        grenze = 10;
    if (status < grenze)
        return 1;
    // Kind 1 has limit 3: status 2 gives 1, 3 to 7 give 2, and 8 gives 3. Kind 2 stays at 2 up to
    // status 12. Kind 4 has limit 8 and so jumps from 1 at status 7 straight to 3 at status 8.
    return status > (artId == 2 ? 12 : 7) ? 3 : 2;
}

void setBelegListe(db::Table& belege, int choice, int gruppe, BelegAnzeige anzeige) {
    // The old range belongs to the fields of the old index, so it goes before the index changes,
    // and the new one is set last.
    belege.cancelRange();
    belege.setIndexName(anzeige == BelegAnzeige::Alle ? belegIndexName(choice) : kBearbeitungIdx);
    setBelegRange(belege, gruppe, anzeige);
}

void setBelegRange(db::Table& belege, int gruppe, BelegAnzeige anzeige) {
    if (anzeige == BelegAnzeige::Alle) {
        belege.setRange({gruppe}, {gruppe});
        return;
    }
    const int s = statusGruppe(anzeige);
    // The status group leads the key here, whereas the indexes for all documents start with the
    // group.
    belege.setRange({s, gruppe}, {s, gruppe});
}

// The keys fit the index of `choice`, which must already be set.
void GotoSuchtext(db::Table& belege, int choice, int gruppe, QString& text) {
    const db::ControlsGuard frozen(belege);
    switch (choice) {
        case IndexNummer:
        case IndexAdresse:
        case IndexDebKred:
            // Anything that is no number searches 0.
            belege.findNearest({gruppe, text.trimmed().toInt()});
            break;
        case IndexDatum: {
            const std::optional<QDate> d = core::TextToDate(text, -1);
            if (!d) {
                text.clear();
                return;
            }
            belege.findNearest({gruppe, *d});
            text = d->toString(QStringLiteral("dd.MM.yyyy"));
            return;
        }
        default:
            belege.findNearest({gruppe, text});
            break;
    }
    if (choice != IndexMatchCode && choice != IndexAdresse && choice != IndexDebKred)
        return;
    if (belege.isEmpty())
        return;
    // The newest document of the address or account found: the first past it, one back.
    const char* kFeld = choice == IndexDebKred ? "DebKredKonto" : "AdresseID";
    // Kept as a copy, because the field follows the cursor in the searches below.
    const QString k = belegListeFeld(belege, kFeld);
    // For address 1000 the search goes to 1001 and lands on the first document behind those of
    // 1000. With the match code, the code stays in the key so that the search does not leave it.
    const int naechster = k.toInt() + 1;
    if (choice == IndexMatchCode)
        belege.findNearest({gruppe, belegListeFeld(belege, "MatchCode"), naechster});
    else
        belege.findNearest({gruppe, naechster});
    // If the address is still the same, nothing lies behind it and a step back would miss the
    // newest document.
    if (belegListeFeld(belege, kFeld) != k)
        belege.prior();
}

int gruppeAusZeichen(QChar c) {
    if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
        return c.digitValue();
    return c == QLatin1Char('A') ? 10 : 0;
}

// Group 10, document 1234 and barcode 56 give "A1234P56"; zerlegeBelegCode takes this apart again.
QString positionsCode(int gruppe, int belegId, int barcode) {
    const QString g = gruppe == 10 ? QStringLiteral("A") : QString::number(gruppe);
    return g + QString::number(belegId) + QLatin1Char('P') + QString::number(barcode);
}

BelegCode zerlegeBelegCode(const QString& code, bool position) {
    BelegCode b;
    if (code.isEmpty())
        return b;
    b.gruppe = gruppeAusZeichen(code.front());
    b.nummer = code.mid(1);
    // Without `position`, a "P" and what follows it stay in the number.
    if (!position)
        return b;
    const qsizetype p = b.nummer.indexOf(QLatin1Char('P'));
    if (p < 0)
        return b;
    // The barcode must be read before the number is cut at the "P". Ten characters pass; eleven
    // set the flag, and the barcode itself stays whole.
    b.barcode = b.nummer.mid(p + 1);
    // A longer barcode is no barcode of ours; cutting it would name another document.
    b.barcodeZuLang = b.barcode.size() > kBarcodeLaenge;
    b.nummer.truncate(p);
    return b;
}

}  // namespace vx::documents
