/*
 * Puts calculated fields and event handlers on the time-entry table and applies the rules when
 * those events fire. install() creates the fields and registers the handlers; calcFields then
 * derives the rate, duration, amount and document texts of a row. newRecord and afterEdit store
 * the starting times, cost centre and work process, and beforePost compares the row with them to
 * set change bits in Status. The handlers hold this object, so the destructor takes them off the
 * table again. The order-times window and the day sheet are reached through optional callbacks, so
 * the rules also run without them.
 */
#include "worktime/entries/ZeiterfassungRegeln.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/DateTools.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "worktime/entries/ZeitText.h"

#include <array>

namespace vx::worktime {

namespace {

using db::Table;

// The key of all handlers registered here; the destructor removes them by the same key, so both
// places must use this constant.
const QString kZeitRegel = QStringLiteral("Zeiterfassung");

db::Field& feld(Table& t, const char* name) {
    return t.fieldByName(name);
}

// Keeps an empty field apart from a stored 0; callers that want them equal add value_or(0).
std::optional<int> ganz(Table& t, const char* name) {
    const db::Field& f = feld(t, name);
    return f.isNull() ? std::nullopt : std::optional<int>(f.asInteger());
}

std::optional<QTime> zeit(Table& t, const char* name) {
    const db::Field& f = feld(t, name);
    return f.isNull() ? std::nullopt : std::optional<QTime>(f.asTime());
}

// A time as milliseconds of the day, an empty one as 0.
int zeitWert(Table& t, const char* name) {
    const std::optional<QTime> z = zeit(t, name);
    return z ? z->msecsSinceStartOfDay() : 0;
}

// size is the text length of a String field and 0 for the other types. A null label leaves the
// field's own caption.
struct Berechnet {
    const char* name;
    db::FieldType type;
    int size;
    const char* label;
};

// The count 13 must follow the rows: with fewer rows the array would end in entries without a
// name, which install() would still try to add.
constexpr std::array<Berechnet, 13> kBerechnet{{
    {"BelegGruppe", db::FieldType::String, 12, "Beleg"},
    {"Mitarbeiter", db::FieldType::String, 30, nullptr},
    {"StundenSatz", db::FieldType::Float, 0, "Satz"},
    {"Zeit", db::FieldType::String, 5, nullptr},
    {"Wert", db::FieldType::Float, 0, nullptr},
    {"Stunden", db::FieldType::Smallint, 0, nullptr},
    {"Minuten", db::FieldType::Smallint, 0, nullptr},
    {"Auftrag", db::FieldType::String, 50, "Beleg"},
    {"Beleg", db::FieldType::String, 20, nullptr},
    {"BelegPositionID", db::FieldType::Integer, 0, "Pos"},
    {"Arbeitsvorgang", db::FieldType::String, 50, nullptr},
    {"ST", db::FieldType::String, 4, "S/T"},
    {"Kostenstelle", db::FieldType::String, 30, nullptr},
}};

}  // namespace

// The group number is the index, so the order of the names is fixed: 2 gives "Auftrag", and
// calcFields takes its "A" as the document letter. A number outside 0 to 10 gives an empty text
// and thus no letter.
QString ZeitBelegGruppe(int gruppe) {
    static const std::array<const char*, 11> names = {
        " ",           "Angebot",      "Auftrag",      "Lieferschein",
        "Rechnung",    "Gutschrift",   "Preisanfrage", "Bestellung",
        "Stornierung", "Wareneingang", "Schnell-Brief"};
    if (gruppe < 0 || gruppe >= int(names.size()))
        return {};
    return QString::fromUtf8(names[size_t(gruppe)]);
}

ZeiterfassungRegeln::ZeiterfassungRegeln(TDatenModul& dm) : dm_(dm) {}

// The handlers capture this and would call a dead object if they stayed on the table. The data
// module and its table must therefore still be valid here, or the table pointer be null.
ZeiterfassungRegeln::~ZeiterfassungRegeln() {
    if (Table* t = dm_.TZeiterfassung) {
        for (auto* e : {&t->onNewRecord, &t->beforePost, &t->onCalcFields})
            e->remove(kZeitRegel);
        for (auto* e : {&t->afterEdit, &t->afterInsert})
            e->remove(kZeitRegel);
        for (const char* name : {"BelegGruppeID", "BelegID", "BelegPosID"}) {
            if (db::Field* f = t->findField(name))
                f->onChange = nullptr;
        }
    }
}

// Fields are created before anything else, because the display formats below and calcFields rely
// on them. Without the table nothing is installed.
void ZeiterfassungRegeln::install() {
    Table* t = dm_.TZeiterfassung;
    if (!t)
        return;
    for (const Berechnet& b : kBerechnet) {
        const QString name = QString::fromLatin1(b.name);
        // A field the table already has is kept as it is, with its own type and caption.
        if (t->findField(name))
            continue;
        db::Field* f = nullptr;
        // The cost centre's name comes from its table by KostenstelleID. Without that table a
        // plain calculated field takes its place, so the name still exists, but calcFields writes
        // nothing into it.
        if (name == QLatin1String("Kostenstelle") && dm_.TKostenstellen)
            f = &t->addLookupField(
                name, b.type, b.size,
                db::LookupDef{dm_.TKostenstellen, QStringLiteral("KostenstelleID"),
                              QStringLiteral("ID"), QStringLiteral("Bezeichnung")});
        else
            f = &t->addCalculatedField(name, b.type, b.size);
        if (b.label)
            f->setDisplayLabel(QString::fromUtf8(b.label));
    }
    if (!t->findField(QStringLiteral("Benutzer")) && dm_.TBenutzer)
        t->addLookupField(QStringLiteral("Benutzer"), db::FieldType::String, 44,
                          db::LookupDef{dm_.TBenutzer, QStringLiteral("BenutzerID"),
                                        QStringLiteral("ID"), QStringLiteral("Name")})
            .setDisplayLabel(QStringLiteral("Name"));
    // The two pointers need no check: both names are in kBerechnet, so the loop above has found or
    // created them.
    t->findField(QStringLiteral("StundenSatz"))->setDisplayFormat(QStringLiteral("#,###,##0.00"));
    t->findField(QStringLiteral("Wert"))->setDisplayFormat(QStringLiteral("#,###,###.##"));
    // A field the table lacks is passed over, so this also works with a reduced set of columns.
    const auto label = [t](const char* name, const char* text) {
        if (db::Field* f = t->findField(QString::fromLatin1(name)))
            f->setDisplayLabel(QString::fromUtf8(text));
    };
    label("BenutzerID", "Mitarbeiter");
    label("DatumVon", "Datum");
    label("ZeitVon", "von");
    label("ZeitBis", "bis");
    label("MandantID", "Mand");
    label("BelegGruppeID", "Beleg-Gruppe");
    label("BelegID", "Nummer");
    label("KostenstelleID", "Kost-Nr.");
    label("ArbeitsvorgangID", "Avg-Nr.");
    for (const char* name : {"BenutzerID", "KostenstelleID"}) {
        if (db::Field* f = t->findField(QString::fromLatin1(name)))
            f->setRequired(true);
    }
    // A change of the document key is only noted here; beforePost looks the position up once, at
    // the save, when all parts of the key are set.
    for (const char* name : {"BelegGruppeID", "BelegID", "BelegPosID"}) {
        if (db::Field* f = t->findField(QString::fromLatin1(name)))
            f->onChange = [this](db::Field&) { belegGeaendert_ = true; };
    }
    t->onCalcFields.add(kZeitRegel, db::RulePhase::Check, [this](Table& r) { calcFields(r); });
    t->onNewRecord.add(kZeitRegel, db::RulePhase::Check, [this](Table& r) { newRecord(r); });
    t->afterEdit.add(kZeitRegel, db::RulePhase::Check, [this](Table& r) { afterEdit(r); });
    t->afterInsert.add(kZeitRegel, db::RulePhase::Check, [this](Table& r) { afterInsert(r); });
    t->beforePost.add(kZeitRegel, db::RulePhase::Check, [this](Table& r) { beforePost(r); });
}

// Gives the rate of the row's work process at its cost centre, or nullopt, after which calcFields
// falls back on the cost centre's own rate. It also writes the name of the work process into the
// row.
std::optional<double> ZeiterfassungRegeln::arbeitsvorgangSatz(Table& t) {
    const std::optional<int> avg = ganz(t, "ArbeitsvorgangID");
    if (!avg || !arbeitsvorgaenge.bezeichnung)
        return std::nullopt;
    // A work process that cannot be read leaves the cost centre's rate.
    try {
        const std::optional<QString> name = arbeitsvorgaenge.bezeichnung(*avg);
        if (!name)
            return std::nullopt;
        // Written before the rate is looked for, so the name shows even when no rate is found.
        feld(t, "Arbeitsvorgang").setAsString(*name);
        Table* kostAvg = arbeitsvorgaenge.kostAvg ? arbeitsvorgaenge.kostAvg() : nullptr;
        if (!kostAvg || !kostAvg->isOpen())
            return std::nullopt;
        const QVariantList found = kostAvg->lookup(
            QStringLiteral("KostenstelleID;ArbeitsvorgangID"),
            {feld(t, "KostenstelleID").value(), *avg}, QStringLiteral("Satz;BetragZeit"));
        // Fewer than two values means no matching row. A rate counts only with BetragZeit 1; a
        // rate of 25 with BetragZeit 0 is ignored.
        if (found.size() < 2 || found[0].isNull() || found[1].toInt() != 1)
            return std::nullopt;
        return found[0].toDouble();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The order matters: the document letter and the rate come first, because the texts and the amount
// further down are built from them.
void ZeiterfassungRegeln::calcFields(Table& t) {
    const core::Switches& sw = core::switches();
    const std::optional<int> benutzer = ganz(t, "BenutzerID");
    if (benutzer)
        feld(t, "Mitarbeiter").setAsString(dm_.MitarbeiterText(*benutzer));
    const int gruppe = ganz(t, "BelegGruppeID").value_or(0);
    const QString gruppenName = ZeitBelegGruppe(gruppe);
    feld(t, "BelegGruppe").setAsString(gruppenName);
    const QString buchstabe = gruppenName.left(1);

    std::optional<double> satz;
    // In this edition the rate is the employee's hourly wage; otherwise it comes from the work
    // process or the cost centre.
    if (sw.EditionAuftrag) {
        Table* b = dm_.TBenutzerLink;
        // The lookup goes by ID and is made only while the table has no index name set. In any
        // other state the rate stays unknown.
        if (benutzer && b && b->isOpen() && b->indexName().isEmpty()) {
            const QVariantList lohn =
                b->lookup(QStringLiteral("ID"), {*benutzer}, QStringLiteral("Stundenlohn"));
            if (!lohn.isEmpty())
                satz = lohn[0].toDouble();
        }
    } else {
        // The work process goes first; the cost centre is asked only when that gave no rate.
        if (sw.System.ArbVorgaenge)
            satz = arbeitsvorgangSatz(t);
        Table* k = dm_.TKostenstellen;
        const std::optional<int> kst = ganz(t, "KostenstelleID");
        if (!satz && kst && k && k->isOpen()) {
            const QVariantList found =
                k->lookup(QStringLiteral("ID"), {*kst}, QStringLiteral("Satz"));
            if (!found.isEmpty())
                satz = found[0].toDouble();
        }
    }
    // Without a rate the field is not written, while the amount below is computed with 0.
    if (satz)
        feld(t, "StundenSatz").setAsFloat(*satz);

    const int status = ganz(t, "Status").value_or(0);
    // A day-sheet entry with 8:15 in ZeitBis gives Stunden 8, Minuten 15, Zeit "8:15" and, at a
    // rate of 40, Wert 330. Without a valid duration none of the four fields is written.
    if (const std::optional<EintragDauer> d =
            Dauer(zeit(t, "ZeitVon"), zeit(t, "ZeitBis"), status & kTageszettel)) {
        feld(t, "Stunden").setAsInteger(d->stunden);
        feld(t, "Minuten").setAsInteger(d->minuten);
        feld(t, "Zeit").setAsString(ZeitText(quint16(d->stunden), quint16(d->minuten)));
        feld(t, "Wert").setAsFloat(ZeitWert(satz.value_or(0), *d, dm_.Mandant.NachKommaWaehrung));
    }
    const std::optional<int> posId = ganz(t, "BelegPosID");
    if (posId)
        feld(t, "BelegPositionID").setAsInteger(*posId);

    const std::optional<int> belegId = ganz(t, "BelegID");
    // The text grows with what is known: "A1205" for group 2 and number 1205, "Mandant 3, A1205"
    // for another client, "A1205-4 " and the caption when the position is found. The terminal gets
    // no such text.
    if (!terminal() && belegId) {
        const std::optional<int> mandant = ganz(t, "MandantID");
        const QString nummer = QString::number(*belegId);
        QString auftrag = buchstabe + nummer;
        // The position table is not searched for another client's entry; the client's number in
        // the text tells equal document numbers apart.
        if (mandant && *mandant != dm_.Mandant.ID) {
            auftrag = QStringLiteral("Mandant ") + QString::number(*mandant) +
                      QStringLiteral(", ") + buchstabe + nummer;
        } else if (!(kalenderSichtbar && kalenderSichtbar())) {
            Table* p = dm_.TBelegPosTermin;
            // The lookup goes by the three fields of the barcode key and is skipped while the
            // table stands on another index; the short text then remains.
            if (p && p->isOpen() && p->indexName() == QLatin1String("BarcodeIdx")) {
                const QVariantList found =
                    p->lookup(QStringLiteral("BelegGruppeID;BelegID;Barcode"),
                              {gruppe, *belegId, feld(t, "Barcode").value()},
                              QStringLiteral("ID;Beschriftung"));
                if (!found.isEmpty() && !found[0].isNull()) {
                    // The position stored in the row wins; the one found by barcode only fills the
                    // gap.
                    int position = posId.value_or(found[0].toInt());
                    if (!posId)
                        feld(t, "BelegPositionID").setAsInteger(position);
                    auftrag = buchstabe + nummer + QLatin1Char('-') + QString::number(position) +
                              QLatin1Char(' ') + found[1].toString();
                }
            }
        }
        feld(t, "Auftrag").setAsString(auftrag);
    }
    if (ganz(t, "BelegGruppeID")) {
        // With global recording the client precedes the number, as in "3-1205", because a number
        // alone would not name the client.
        const QString prefix =
            sw.System.ZeitGlobal
                ? QString::number(ganz(t, "MandantID").value_or(0)) + QLatin1Char('-')
                : QString();
        const QString nummer = belegId ? QString::number(*belegId) : QString();
        QString beleg = prefix + nummer;
        // The edition's wording replaces the plain number: "3-1205" becomes "3-Auftrag Nr. 1205"
        // for group 2 and "3-Produktion Nr. 1205" for the other groups.
        if (!terminal() && sw.EditionAuftrag)
            beleg =
                prefix +
                (gruppe == 2 ? QStringLiteral("Auftrag Nr. ") : QStringLiteral("Produktion Nr. ")) +
                nummer;
        feld(t, "Beleg").setAsString(beleg);
    }
    feld(t, "ST").setAsString(status & kTageszettel ? QStringLiteral("TZ")
                                                    : QStringLiteral("Scan"));
}

// Runs for a new row. Writing the document fields fires their onChange and so marks the document
// as changed; afterInsert takes that mark back, so presets do not count as a change by the user.
void ZeiterfassungRegeln::newRecord(Table& t) {
    feld(t, "MandantID").setAsInteger(dm_.Mandant.ID);
    if (vorgaben.gruppe > 0) {
        feld(t, "BelegGruppeID").setAsInteger(vorgaben.gruppe);
        feld(t, "BelegID").setAsInteger(vorgaben.beleg);
        feld(t, "BelegPosID").setAsInteger(vorgaben.position);
        feld(t, "Barcode").setAsInteger(vorgaben.barcode);
    }
    if (vorgaben.benutzer > 0)
        feld(t, "BenutzerID").setAsInteger(vorgaben.benutzer);
    // So that the save of a new entry marks all four changes.
    altVon_ = altBis_ = -1;
    // 0 would not do as the starting value, because an empty field also reads as 0 and would then
    // get no mark.
    altKostenstelle_ = altArbeitsvorgang_ = -1;
}

// Reads the values the same way as beforePost does, empty as 0, so an entry saved untouched gets
// no change bit.
void ZeiterfassungRegeln::afterEdit(Table& t) {
    altVon_ = zeitWert(t, "ZeitVon");
    altBis_ = zeitWert(t, "ZeitBis");
    altKostenstelle_ = ganz(t, "KostenstelleID").value_or(0);
    altArbeitsvorgang_ = ganz(t, "ArbeitsvorgangID").value_or(0);
    belegGeaendert_ = false;
}

void ZeiterfassungRegeln::afterInsert(Table&) {
    if (fensterDa() && auftragZeiten.updateBelegControls)
        auftragZeiten.updateBelegControls();
    // Must stay last: changes made by the presets or by updateBelegControls are not the user's.
    belegGeaendert_ = false;
}

// Checks and completes the row before it is written. A refusal throws db::Aborted, which stops the
// save. The day-sheet check comes before the terminal exit and so applies there too; the span
// check, the window's values and the change bits do not apply to the terminal.
void ZeiterfassungRegeln::beforePost(Table& t) {
    if (speicherRegelnAus)
        return;
    if (tageszettel.shown && tageszettel.shown() && tageszettel.checkTimeRow &&
        !tageszettel.checkTimeRow())
        throw db::Aborted();
    if (terminal())
        return;
    const int status = ganz(t, "Status").value_or(0);
    const std::optional<QTime> von = zeit(t, "ZeitVon"), bis = zeit(t, "ZeitBis");
    // Day-sheet entries are left out, since their ZeitBis is a duration and not an end. Equal
    // times pass, and so does an entry that still lacks one of them.
    if (!(status & kTageszettel) && bis && von && *von > *bis) {
        ui::showError(QStringLiteral("Die Zeiten ergeben keinen gültigen Zeitraum!"));
        throw db::Aborted();
    }
    if (fensterDa()) {
        std::optional<QDate> datum;
        if (!feld(t, "DatumVon").isNull())
            datum = feld(t, "DatumVon").asDate();
        // The window's date text is checked together with the row's date; what datum holds
        // afterwards goes into the row, and an empty one clears the field.
        core::ValidateDateText(auftragZeiten.dateText ? auftragZeiten.dateText() : QString(),
                               datum);
        if (datum)
            feld(t, "DatumVon").setAsDate(*datum);
        else
            feld(t, "DatumVon").clear();
        const std::optional<int> belegId = ganz(t, "BelegID");
        // Without a document number the rest of the key goes too, so no group, position or barcode
        // of an earlier document is left. With a number of another client the key stays untouched.
        if (!belegId) {
            for (const char* name : {"BelegGruppeID", "BelegPosID", "Barcode"})
                feld(t, name).clear();
        } else if (ganz(t, "MandantID").value_or(0) == dm_.Mandant.ID) {
            // Read before the group is set, which counts as a change of the key itself.
            const bool geaendert = belegGeaendert_;
            // Without the callback the entry counts as group 2, "Auftrag".
            const int gruppe = auftragZeiten.produktion && auftragZeiten.produktion() ? 10 : 2;
            feld(t, "BelegGruppeID").setAsInteger(gruppe);
            belegGeaendert_ = geaendert;
            // Only a changed document is looked up again. The position must be a positive whole
            // number: "4" is searched for, while "4a" or an empty text fails the conversion.
            if (geaendert) {
                bool ok = false;
                const int position = auftragZeiten.positionText
                                         ? auftragZeiten.positionText().trimmed().toInt(&ok)
                                         : 0;
                QVariantList found;
                Table* p = dm_.TBelegPosTermin;
                if (ok && position > 0 && p && p->isOpen())
                    found = p->lookup(QStringLiteral("BelegGruppeID;BelegID;ID"),
                                      {gruppe, *belegId, position}, QStringLiteral("Barcode"));
                // Also reached when the position was not a number or the table is closed, because
                // found then stayed empty.
                if (found.isEmpty()) {
                    ui::showError(QStringLiteral("Ungültige Beleg-Nummer!"));
                    throw db::Aborted();
                }
                // This fires onChange and sets the mark again; it stays set until the next edit or
                // insert begins, so a repeated save checks the position once more.
                feld(t, "BelegPosID").setAsInteger(position);
                feld(t, "Barcode").setValue(found[0]);
            }
        }
    }
    // Bits are only added, so marks of earlier saves remain. A day-sheet entry with status 128 and
    // a changed ZeitBis gets 128 | 8 = 136.
    int neu = status;
    if (zeitWert(t, "ZeitVon") != altVon_)
        neu |= kVonGeaendert;
    if (zeitWert(t, "ZeitBis") != altBis_)
        neu |= kBisGeaendert;
    if (ganz(t, "KostenstelleID").value_or(0) != altKostenstelle_)
        neu |= kKostenstelleGeaendert;
    if (ganz(t, "ArbeitsvorgangID").value_or(0) != altArbeitsvorgang_)
        neu |= kArbeitsvorgangGeaendert;
    // An empty Status is written even when nothing changed, so a saved entry holds at least 0.
    if (neu != status || feld(t, "Status").isNull())
        feld(t, "Status").setAsInteger(neu);
}

}  // namespace vx::worktime
