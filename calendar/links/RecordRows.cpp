/*
 * Holds two static tables keyed by record kind and the code that turns a table's current row into
 * a link context. One table gives fixed values for a link to all records of a kind, the other
 * tells which cursor, key field, caption function and noun belong to a single record. kindWideRow
 * and recordRow find a row by binary search, so both tables must stay sorted by kind. fillFromRow
 * then reads the cursor through the row found: flags first, keys next, caption last. The captions
 * read fields through small helpers that put up with missing fields, closed cursors and empty
 * tables.
 */
#include "calendar/links/RecordRows.h"

#include "calendar/links/RecordLinks.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/BelegGruppen.h"
#include "core/tools/MarkedText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QDate>
#include <algorithm>
#include <iterator>

namespace vx::calendar {

namespace {

// Used in the table below as a kind, a link number and a group number. As a kind it is negative
// (-10000 in the tests), which is why its row has to stand before kind 1.
constexpr int kAll = kAlleDatensaetze;

// Ordered by kind.
constexpr KindWideRow kKindWide[] = {
    {kAll, "VELMARIX", kAll, true, -1},
    {1, "MITARBEITER", kAll, false, -1},
    {2, "MANDANTEN", kAll, false, -1},
    {3, "MANDANTEN-BANKVERBINDUNGEN", kAll, false, -1},
    {4, "AUFGABEN/EREIGNISSE/WIEDERVORLAGEN", kAll, false, -1},
    {6, "KOSTENSTELLEN", kAll, false, -1},
    {7, "ARBEITSVORGÄNGE", kAll, false, kAll},
    {9, "TERMINE", kAll, false, -1},
    {10, "ADRESSEN", kAll, false, -1},
    {11, "ANSPRECHPARTNER", kAll, false, -1},
    {12, "ZUSATZADRESSEN", kAll, false, -1},
    {13, "BANKVERBINDUNGEN", kAll, false, -1},
    {20, "ARTIKEL", -1, true, -1},
    {24, "ARTIKEL-LOSE", kAll, false, -1},
    {30, "BELEGE", kAll, false, kAll},
    {40, "OFFENE POSTEN", kAll, false, -1},
    {41, "ZAHLUNGSEINGÄNGE", kAll, false, -1},
    {49, "ADRESSEN", kAll, false, -1},
    {50, "UMSATZSTEUERSÄTZE", kAll, false, -1},
    {51, "ANREDEFORMEN", -1, true, -1},
    {52, "ZAHLUNGSBEDINGUNGEN", -1, true, -1},
    {53, "WÄHRUNGEN", -1, true, -1},
    {54, "PROJEKTE", kAll, false, -1},
    {55, "WARENGRUPPEN", -1, true, -1},
    {60, "LÄNDERKENNUNGEN", -1, true, -1},
    {67, "LIEFERBEDINGUNGEN", -1, true, -1},
    {74, "KNOWLEDGEBASE", kAll, false, -1},
    {75, "FORMULARE", -1, true, -1},
    {76, "DRUCK", -1, true, -1},
    {77, "DRUCKPOSITIONEN", kAll, false, -1},
    {94, "ARTIKEL", -1, true, -1},
    {100, "VORGÄNGE", kAll, false, -1},
    {110, "INVENTAR", kAll, true, -1},
    {115, "KATEGORIEN", kAll, true, -1},
    {200, "ANSPRECHPARTNER", kAll, false, -1},
};

// A field the table lacks gives empty text, so one caption function can serve cursors with
// different columns.
QString s(db::Table& t, const char* name) {
    const db::Field* f = t.findField(QString::fromLatin1(name));
    return f ? f->asString() : QString();
}

// A missing field and a null field both give 0, so callers cannot tell either of them from a
// stored 0.
int n(db::Table& t, const char* name) {
    const db::Field* f = t.findField(QString::fromLatin1(name));
    return f && !f->isNull() ? f->asInteger() : 0;
}

// Goes through n, so a missing or null number appears as "0" in a caption, not as a gap.
QString num(db::Table& t, const char* name) {
    return QString::number(n(t, name));
}

// "Nr. 7 - Bezeichnung" after a word.
QString numbered(const char* word, db::Table& t, const char* text) {
    // The word brings its own trailing blank. It is read as UTF-8, because some of the words hold
    // umlauts.
    return QString::fromUtf8(word) + num(t, "ID") + QStringLiteral(" - ") + s(t, text);
}

// "WORD IDa - Bezeichnung".
QString keyed(const char* word, db::Table& t, const char* text = "Bezeichnung") {
    // Works like numbered, but with the text key IDa, for tables whose records are known by a
    // code. The default column is Bezeichnung; ANREDEFORM passes Anrede instead.
    return QString::fromUtf8(word) + s(t, "IDa") + QStringLiteral(" - ") + s(t, text);
}

// Gives "Rosen KG, 80331 München". The separators stay even when a part is empty.
QString place(db::Table& t) {
    return s(t, "Name1") + QStringLiteral(", ") + s(t, "Plz") + QLatin1Char(' ') + s(t, "Ort");
}

// Fetches one field of another table's record by its ID, to name the parent of the current record.
// A null or closed table, or a lookup without a result, gives empty text, so the caption is still
// built, just without the name.
QString lookupText(db::Table* t, const QVariant& id, const char* field) {
    if (!t || !t->isOpen())
        return {};
    const QVariantList v = t->lookup(QStringLiteral("ID"), {id}, QString::fromLatin1(field));
    return v.isEmpty() ? QString() : v.first().toString();
}

// Indexed by the task's Art, so the order matters. Values 1 and 4 share the word "Aufgabe".
const char* const kTaskWords[] = {"Gruppe", "Aufgabe", "Ereignis", "Wiedervorlage", "Aufgabe"};

// The range check keeps an unexpected Art from reading past the array; such a value gives empty
// text. A null Art counts as 0 and gives "Gruppe".
QString taskWord(db::Table& t) {
    const int art = n(t, "Art");
    return art >= 0 && art < int(std::size(kTaskWords)) ? QString::fromLatin1(kTaskWords[art])
                                                        : QString();
}

// Shared by kinds 10 and 49, which read the same fields from two cursors. The unused first
// parameter is there to match RecordCaption.
QString address(const RecordLinks&, db::Table& t) {
    return QStringLiteral("ADRESSE Nr. ") + num(t, "ID") + QStringLiteral(" - ") + place(t);
}

// Shared by kinds 11 and 200. The two blanks after the word are part of the text the tests
// compare.
QString contact(const RecordLinks&, db::Table& t) {
    return QStringLiteral("ANSPRECHPARTNER  ") + s(t, "Name") + QStringLiteral(" zu ADRESSE Nr. ") +
           num(t, "AdresseID");
}

// Prefers the search term. Without one the description is used, put on one line and passed with a
// limit of 200, so line breaks in it cannot split the caption. Article AB1 without a search term
// gives "ARTIKEL Nr. AB1 Schraube".
QString article(const RecordLinks&, db::Table& t) {
    const QString such = s(t, "SuchBegriff");
    return QStringLiteral("ARTIKEL Nr. ") + s(t, "IDa") + QLatin1Char(' ') +
           (such.isEmpty() ? core::TextToOneLine(s(t, "Bezeichnung"), 200) : such);
}

// An empty OPArt counts as a receivable, just like "O"; any other value makes the item a payable.
// Caption and noun both ask here, so they cannot disagree.
bool openItemIsReceivable(db::Table& t) {
    const QString art = s(t, "OPArt");
    return art.isEmpty() || art == u"O";
}

using D = TDatenModul;
using U = Unsaved;

// Ordered by kind.
const RecordRow kRecords[] = {
    {1, &D::TBenutzer, "ID", false,
     [](const RecordLinks&, db::Table& t) -> QString { return numbered("MITARBEITER Nr. ", t, "Name"); },
     "den Mitarbeiter", U::Insert},
    {2, &D::TMandanten, "ID", false,
     [](const RecordLinks&, db::Table& t) -> QString { return numbered("MANDANT Nr. ", t, "Bezeichnung"); },
     "den Mandanten", U::Insert},
    {3, &D::TMandantBanken, "ID", false,
     [](const RecordLinks& l, db::Table& t) -> QString {
         // The record holds only the client's number; the name comes from the clients' table and
         // stays empty if that table is closed.
         const int mandant = n(t, "MandantID");
         return numbered("BANKVERBINDUNG ", t, "Bank") + QStringLiteral(" zu ") +
                QString::number(mandant) + QStringLiteral(" - ") +
                lookupText(l.dataModule().TMandanten, mandant, "Bezeichnung");
     },
     "die Mandanten-Bankverbindung", U::Edit},
    {4, &D::TAufgaben, "ID", false,
     [](const RecordLinks&, db::Table& t) -> QString {
         // Art 2, ID 5 and a two-line description "Rückruf / bitte" give "EREIGNIS ID 5 - Rückruf
         // bitte".
         return taskWord(t).toUpper() + QStringLiteral(" ID ") + num(t, "ID") +
                QStringLiteral(" - ") + core::TextToOneLine(s(t, "Beschreibung"), 100);
     },
     "", U::Insert},
    {6, &D::TKostenstellen, "ID", false,
     [](const RecordLinks&, db::Table& t) -> QString {
         return numbered("KOSTENSTELLE Nr. ", t, "Bezeichnung");
     },
     "die Kostenstelle", U::Edit},
    {7, nullptr, "ArbeitsvorgangID", false,
     [](const RecordLinks& l, db::Table& t) -> QString {
         // Names the parent cost centre as well, since the operation's row carries only its
         // number.
         const int kst = n(t, "KostenstelleID");
         return QStringLiteral("ARBEITSVORGANG ") + num(t, "ArbeitsvorgangID") +
                QStringLiteral(" - ") + s(t, "Bezeichnung") +
                QStringLiteral(" zu KOSTENSTELLE Nr. ") + QString::number(kst) +
                QStringLiteral(" - ") +
                lookupText(l.dataModule().TKostenstellen, kst, "Bezeichnung");
     },
     "den Arbeitsvorgang", U::Edit},
    {9, nullptr, "ID", false,
     [](const RecordLinks&, db::Table& t) -> QString {
         // Fetched as a field and not through s, because the date needs a fixed format. Without a
         // date the caption ends after "am ".
         const db::Field* d = t.findField(QStringLiteral("Datum"));
         return QStringLiteral("TERMIN am ") +
                (d && !d->isNull() ? d->asDate().toString(QStringLiteral("dd.MM.yyyy"))
                                   : QString());
     },
     "den Termin", U::Insert},
    {10, &D::TAdressen, "ID", false, address, "die Adresse", U::Insert},
    {11, &D::TAnsprechpartner, "ID", false, contact, "den Ansprechpartner", U::Insert},
    {12, &D::TZusatzadressen, "ID", false,
     [](const RecordLinks&, db::Table& t) -> QString { return QStringLiteral("ZUSATZADRESSE  ") + place(t); },
     "die Zusatzadresse", U::Insert},
    {13, &D::TBankverbindungen, "ID", false,
     [](const RecordLinks&, db::Table& t) -> QString {
         return QStringLiteral("BANKVERBINDUNG  ") + s(t, "Empfaenger") + QStringLiteral(" / ") +
                s(t, "Bank");
     },
     "die Bankverbindung", U::Insert},
    {20, &D::TArtikel, "IDa", true, article, "den Artikel", U::Edit},
    {24, &D::TArtikelLose, "ID", false,
     [](const RecordLinks&, db::Table& t) -> QString {
         return QStringLiteral("ARTIKEL-LOS ") + s(t, "LosIDa") + QStringLiteral(" zu Artikel ") +
                s(t, "ArtikelIDa");
     },
     "das Artikel-Los", U::Insert},
    {30, &D::TBelege, "GruppeID", false,
     [](const RecordLinks&, db::Table& t) -> QString {
         // The sign of the group carries meaning: a negative number is a contract of the group
         // with the same absolute value. Group -2 with number 12 gives "Vertrag: AUFTRAG Nr. 12 /
         // ...".
         const int gruppe = n(t, "GruppeID");
         // The name is looked up by the absolute value, as the sign only selects the prefix. Group
         // 0 skips the lookup and uses a blank.
         const QString name = gruppe == 0 ? QStringLiteral(" ") : core::belegGruppeName(std::abs(gruppe));
         return (gruppe < 0 ? QStringLiteral("Vertrag: ") : QString()) + name.toUpper() +
                QStringLiteral(" Nr. ") + num(t, "ID") + QStringLiteral(" / ") + s(t, "Zeile2") +
                QStringLiteral(", ") + s(t, "Zeile6");
     },
     "den Beleg", U::Insert},
    {40, &D::TOffenePosten, "ID", false,
     [](const RecordLinks& l, db::Table& t) -> QString {
         // Receivables are named by ID, payables by running number and year, such as
         // "VERBINDLICHKEIT 15-2020". Both branches are wrapped in QString because the conditional
         // operator needs one common type.
         const QString head = openItemIsReceivable(t)
                                  ? QString(QStringLiteral("OFFENER POSTEN Nr. ") + num(t, "ID"))
                                  : QString(QStringLiteral("VERBINDLICHKEIT ") + num(t, "LfdNr") +
                                            QLatin1Char('-') + num(t, "Jahr"));
         return head + QStringLiteral(" - ") + l.addressText(n(t, "AdresseID"));
     },
     "", U::Insert},
    {41, &D::TZahlungen, "ID", false,
     [](const RecordLinks& l, db::Table&) -> QString {
         // A payment is described by its open item, so the caption reads the current row of the
         // open items and ignores the payment cursor passed in. It is only right while that cursor
         // stands on the item the payment belongs to.
         db::Table* op = l.dataModule().TOffenePosten;
         const bool have = op && op->isOpen() && !op->isEmpty();
         // Without a current open item the number is "0" and address 0 is asked for.
         return QStringLiteral("ZAHLUNGSEINGANG zu OP-Nr. ") + (have ? num(*op, "ID") : QStringLiteral("0")) +
                QStringLiteral(" - ") + l.addressText(have ? n(*op, "AdresseID") : 0);
     },
     "die Zahlung", U::Insert},
    {49, &D::TAdressenLink, "ID", false, address, "die Adresse", U::Insert},
    {50, &D::TMwStSaetze, "ID", false,
     [](const RecordLinks&, db::Table& t) -> QString {
         return numbered("UMSATZSTEUERSATZ ", t, "Bezeichnung");
     },
     "der MwSt-Satz", U::Insert},
    {51, &D::TAnreden, "IDa", true,
     [](const RecordLinks&, db::Table& t) -> QString { return keyed("ANREDEFORM ", t, "Anrede"); },
     "die Anredeform", U::Edit},
    {52, &D::TZahlungsbedingungen, "IDa", true,
     [](const RecordLinks&, db::Table& t) -> QString { return keyed("ZAHLUNGSBEDINGUNG ", t); },
     "die Zahlungsbedingung", U::Edit},
    {53, &D::TWaehrungen, "IDa", true,
     [](const RecordLinks&, db::Table& t) -> QString { return keyed("WÄHRUNG ", t); }, "die Währung",
     U::Edit},
    {54, &D::TProjekte, "ID", false,
     [](const RecordLinks&, db::Table& t) -> QString {
         return QStringLiteral("PROJEKT Nr. ") + s(t, "Nummer") + QStringLiteral(" - ") +
                s(t, "Bezeichnung");
     },
     "das Projekt", U::Insert},
    {55, &D::TWarengruppen, "IDa", true,
     [](const RecordLinks&, db::Table& t) -> QString { return keyed("WARENGRUPPE ", t); },
     "die Warengruppe", U::Edit},
    {60, &D::TLaender, "IDa", true,
     [](const RecordLinks&, db::Table& t) -> QString { return keyed("LÄNDERKENNUNG ", t); },
     "die Länderkennung", U::Edit},
    {67, &D::TLieferbedingungen, "IDa", true,
     [](const RecordLinks&, db::Table& t) -> QString { return keyed("LIEFERBEDINGUNG ", t); },
     "die Lieferbedingung", U::Edit},
    {74, nullptr, "ID", false,
     [](const RecordLinks&, db::Table& t) -> QString {
         return numbered("KNOWLEDGEBASE-EINTRAG Nr. ", t, "Headline");
     },
     "den KnowledgeBase-Eintrag", U::Insert},
    {75, &D::TFormulare, "IDa", true,
     [](const RecordLinks&, db::Table& t) -> QString { return keyed("FORMULAR ", t); }, "das Formular",
     U::Edit},
    {76, &D::TDruck, "IDa", true,
     [](const RecordLinks&, db::Table& t) -> QString { return keyed("DRUCKDEFINITION ", t); },
     "die Druckdefinition", U::Edit},
    {77, &D::TDruckPositionen, "ID", false,
     [](const RecordLinks&, db::Table& t) -> QString {
         return QStringLiteral("DRUCKPOSITION ") + s(t, "Bezeichnung");
     },
     "die Druck-Position", U::Insert},
    {94, &D::TArtikelLink, "IDa", true, article, "den Artikel", U::Edit},
    {100, nullptr, "ID", false,
     [](const RecordLinks&, db::Table& t) -> QString {
         return numbered("VORGANG Nr. ", t, "BeschreibungGrid");
     },
     "den Vorgang", U::Insert},
    {101, nullptr, "ID", false,
     [](const RecordLinks& l, db::Table&) -> QString {
         // The address named here is the current row of the address cursor, not a field of the
         // service record, so that cursor must stand on the matching address.
         db::Table* a = l.dataModule().TAdressen;
         const bool have = a && a->isOpen() && !a->isEmpty();
         return QStringLiteral("Leistung zu ADRESSE Nr. ") + (have ? num(*a, "ID") : QString()) +
                QStringLiteral(" - ") + (have ? place(*a) : QString());
     },
     "", U::Never},
    {110, nullptr, "ID", false,
     [](const RecordLinks&, db::Table& t) -> QString {
         return QStringLiteral("Inventar ") + s(t, "Nummer") + QStringLiteral(" - ") +
                s(t, "Bezeichnung");
     },
     "das Inventar", U::Edit},
    {115, nullptr, "ID", false,
     [](const RecordLinks&, db::Table& t) -> QString { return numbered("KATEGORIE Nr. ", t, "Bezeichnung"); },
     "die Kategorie", U::Insert},
    {200, &D::TAnsLink, "ID", false, contact, "den Ansprechpartner", U::Insert},
};

// Binary search shared by both tables; the array size is deduced from the argument. A row added
// out of order could hide itself or others from the search.
template <typename Row, size_t N>
const Row* findRow(const Row (&rows)[N], int kind) {
    const Row* it = std::lower_bound(std::begin(rows), std::end(rows), kind,
                                     [](const Row& r, int k) { return r.kind < k; });
    // lower_bound stops at the first kind not below the one asked for, so the kind has to be
    // compared again. Kind 31 in kRecords lands on the row for 40 and gives nullptr.
    return it != std::end(rows) && it->kind == kind ? it : nullptr;
}

}  // namespace

// Hands out a copy of the row, or nullopt for a kind without one. Kind 101, for instance, has a
// record row but no kind-wide row.
std::optional<KindWideRow> kindWideRow(int kind) {
    const KindWideRow* row = findRow(kKindWide, kind);
    return row ? std::optional<KindWideRow>(*row) : std::nullopt;
}

// The result points into the static table: the caller does not own it, and it stays valid while
// the program runs. It is nullptr for an unlisted kind, so check it before calling fillFromRow.
const RecordRow* recordRow(int kind) {
    return findRow(kRecords, kind);
}

// Noun and flags are set even when there is no record, so that a caller can refuse the link with a
// fitting message. Keys and caption need a current or just inserted row. Key fields that do not
// apply to the kind are left as they were in k, so k should come in with its defaults.
void fillFromRow(const RecordLinks& links, const RecordRow& row, db::Table* t,
                 DatensatzKontext& k) {
    // Set before the early return below. Kinds 4 and 40 have an empty noun in the table and get
    // theirs at the end, once the record can be read.
    k.KontextNomen = QString::fromUtf8(row.nomen);
    const bool current = t && t->isOpen() && !t->isEmpty();
    const db::Field* key = current ? t->findField(QString::fromLatin1(row.keyField)) : nullptr;
    // True without a current row, without the key field, or with a null or empty key. The branches
    // below rely on it before they copy a key.
    k.OhneSchluessel = !key || key->isNull() || key->asString().isEmpty();
    const db::State state = t ? t->state() : db::State::Inactive;
    // An insert counts as unsaved for both Insert and Edit rows; a plain edit counts only for Edit
    // rows. An article being edited is therefore unsaved, while an address being edited is not.
    k.Ungespeichert =
        state == db::State::Insert || (row.unsaved == Unsaved::Edit && state == db::State::Edit);
    if (row.unsaved == Unsaved::Never)
        k.Ungespeichert = false;
    // An inserted record stands in the cursor even before it has a key.
    if (!t || (!current && state != db::State::Insert))
        return;
    // Taken from the row, so the default branch reads the same field that was tested as the key
    // above.
    const QString field = QString::fromLatin1(row.keyField);
    switch (row.kind) {
        case 7:
            // The cost centre is copied even while the operation has no key yet; the operation's
            // own number waits for one.
            k.LinkGruppeID = n(*t, "KostenstelleID");
            if (!k.OhneSchluessel)
                k.LinkID = n(*t, "ArbeitsvorgangID");
            break;
        case 30:
            // Numbers are kept per group, so a document needs both values. The group keeps its
            // sign, which separates a contract from a document of the same group.
            k.LinkGruppeID = n(*t, "GruppeID");
            k.LinkID = n(*t, "ID");
            break;
        case 101:
            // This kind is linked under table 31 with fixed group and number; the record's own ID
            // travels in LinkBarcode.
            k.LinkTable = 31;
            k.LinkGruppeID = 4;
            k.LinkID = -1;
            k.LinkBarcode = n(*t, "ID");
            break;
        case 110:
            // Inventory carries both a text key and a number. The text is copied even without a
            // key, the number only with one.
            k.LinkIDa = s(*t, "IDa");
            if (!k.OhneSchluessel)
                k.LinkID = n(*t, "ID");
            break;
        default:
            // A keyless record leaves both link keys untouched, but still gets its caption below.
            if (k.OhneSchluessel)
                break;
            if (row.textKey)
                k.LinkIDa = t->fieldByName(field).asString();
            else
                k.LinkID = t->fieldByName(field).asInteger();
            break;
    }
    // Only reached with a cursor that has a current or inserted row, so the caption function may
    // take it by reference.
    k.KontextText = row.caption(links, *t);
    // The article depends on the word: "das" for an event (Art 2), "die" for the others.
    if (row.kind == 4)
        k.KontextNomen = n(*t, "Art") == 2 ? QStringLiteral("das Ereignis")
                                           : QStringLiteral("die ") + taskWord(*t);
    if (row.kind == 40)
        k.KontextNomen = openItemIsReceivable(*t) ? QStringLiteral("den Offenen Posten")
                                                  : QStringLiteral("die Verbindlichkeit");
}

}  // namespace vx::calendar
