/*
 * Sets the record rules of the payment and allocation tables, builds the display texts of
 * allocations and keeps the payment list on the address of the current open item. install() hangs
 * the rules and connects to the data sources; from then on a move in the open items goes through
 * folgen() to SetZahlungenRange(), which notes its address in ZahlungenAdresseID so that moves
 * within one address change nothing. ZahlungenRuhen suspends this for a scope. The texts are
 * filled in calculated-field rules that look records up through private cursors, leaving the shown
 * ones where they stand.
 */
#include "accounting/openitems/ZahlungenListe.h"

#include "accounting/records/OPCodes.h"
#include "accounting/records/OPZustand.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::accounting::openitems {

namespace {

using db::Table;

const QString kZahlungenRegel = QStringLiteral("accounting.openitems.zahlungen");
// The record kind of a payment in the file archive.
constexpr int kZahlungSatzart = 41;

db::Field& feld(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// Adds the field only when the table lacks it, so a second call on the same table changes nothing.
// Text fields get a length of 120, other types 0.
void rechenfeld(Table& t, const char* name, db::FieldType typ) {
    if (!t.findField(QLatin1String(name)))
        t.addCalculatedField(QLatin1String(name), typ, typ == db::FieldType::String ? 120 : 0);
}

bool offen(const Table* t) {
    return t && t->isOpen();
}

}  // namespace

// The two special targets are negative and must be tested before the general check below 0. With
// mitBeleg, item 1234 and document 77 give "OP-Nr. 1234, Beleg-Nr. 77", and a nullopt gives
// "OP-Nr. 1234 - nicht gefunden -"; without it the text ends after the number. An item found
// without a document holds a null value and shows an empty document number.
QString BuchText(const QVariant& offenePostenId, bool bankverbindung, bool mitBeleg,
                 const std::optional<QVariant>& belegId) {
    if (offenePostenId.isNull() || !offenePostenId.isValid())
        return bankverbindung ? QStringLiteral("überwiesen") : QStringLiteral("ausbezahlt");
    const int id = offenePostenId.toInt();
    if (id == int(records::Buchungsziel::Mahngebuehren))
        return QStringLiteral("Mahngebühren");
    if (id == int(records::Buchungsziel::Ueberzahlung))
        return QStringLiteral("Überzahlung");
    // The system writes no other targets below 0.
    if (id < 0)
        return {};
    QString text = QStringLiteral("OP-Nr. ") + QString::number(id);
    if (mitBeleg)
        text += belegId ? QStringLiteral(", Beleg-Nr. ") + belegId->toString()
                        : QStringLiteral(" - nicht gefunden -");
    return text;
}

// The separators stay even when a part is empty; an invalid date, for one, formats to an empty
// string.
QString ZahlungText(const QString& zahlungsArt, const QDate& datum, double betrag,
                    const QString& bemerkung) {
    return zahlungsArt + QStringLiteral(" - ") + datum.toString(QStringLiteral("dd.MM.yyyy")) +
           QStringLiteral(" - ") + core::FormatAmount(betrag, 2) + QStringLiteral(" - ") +
           bemerkung;
}

// Defined here so that the header needs no full Table type. Both slots start empty and are kept
// between records, so a cursor need not be opened for each line shown.
struct ZahlungenListe::Cursors {
    std::unique_ptr<Table> posten, zahlungen;
};

ZahlungenListe::ZahlungenListe(TDatenModul& dm, records::OPZustand& zustand)
    : dm_(dm), zustand_(zustand), cursors_(std::make_unique<Cursors>()) {}

ZahlungenListe::~ZahlungenListe() {
    // Ended first, so that no signal reaches folgen() while the rules are being taken off.
    // Connections never made are simply ignored.
    QObject::disconnect(posten_);
    QObject::disconnect(zahlungen_);
    // Goes over all events for each table, although each table carries only some of the rules.
    for (Table* t :
         {dm_.TZahlungen, dm_.TZahlungenMahn, dm_.TZahlungBuchungen, dm_.TOffenePostenZahlungen}) {
        if (!t)
            continue;
        t->onNewRecord.remove(kZahlungenRegel);
        t->beforeDelete.remove(kZahlungenRegel);
        t->afterDelete.remove(kZahlungenRegel);
        t->onCalcFields.remove(kZahlungenRegel);
    }
}

void ZahlungenListe::install() {
    using db::FieldType;
    using db::RulePhase;
    for (Table* t : {dm_.TZahlungen, dm_.TZahlungenMahn}) {
        if (!t)
            continue;
        // A new payment starts with definite values in these fields instead of NULL.
        t->onNewRecord.add(kZahlungenRegel, RulePhase::Check, [](Table& r) {
            feld(r, "BetragFrei").setValue(0.0);
            feld(r, "Ueberweisen").setValue(0);
            feld(r, "FiBuExport").setValue(0);
        });
    }
    if (Table* t = dm_.TZahlungen) {
        // A payment with archived files stays; the link check says why.
        t->beforeDelete.add(kZahlungenRegel, RulePhase::Check, [this](Table& r) {
            const auto& links = dm_.hooks().checkLinks;
            if (links && links(kZahlungSatzart, feld(r, "ID").asInteger()))
                throw db::Aborted();
        });
    }
    if (Table* t = dm_.TZahlungenMahn) {
        rechenfeld(*t, "BereitsVerbucht", FieldType::Float);
        t->onCalcFields.add(kZahlungenRegel, RulePhase::Check, [](Table& r) {
            // The part already allocated: a payment of 500 with 120 still free shows 380.
            feld(r, "BereitsVerbucht")
                .setValue(feld(r, "Betrag").asFloat() - feld(r, "BetragFrei").asFloat());
        });
    }
    if (Table* t = dm_.TZahlungBuchungen) {
        t->onNewRecord.add(kZahlungenRegel, RulePhase::Check,
                           [](Table& r) { feld(r, "FiBuExport").setValue(0); });
        // The field has to exist before the rule that fills it can run.
        rechenfeld(*t, "BuchText", FieldType::String);
        t->onCalcFields.add(kZahlungenRegel, RulePhase::Check,
                            [this](Table& r) { buchungAnzeigen(r); });
        // The open item's list drops the deleted allocation.
        t->afterDelete.add(kZahlungenRegel, RulePhase::After, [this](Table&) {
            // Allocations are shown through two cursors, and a delete in one does not reach the
            // other by itself.
            if (offen(dm_.TOffenePostenZahlungen))
                dm_.TOffenePostenZahlungen->refresh();
        });
    }
    if (Table* t = dm_.TOffenePostenZahlungen) {
        t->onNewRecord.add(kZahlungenRegel, RulePhase::Check, [](Table& r) {
            feld(r, "BenutzerID").setValue(core::toolsGlobals().CurrentUserID);
            feld(r, "FiBuExport").setValue(0);
        });
        rechenfeld(*t, "Zahlung", FieldType::String);
        t->onCalcFields.add(kZahlungenRegel, RulePhase::Check,
                            [this](Table& r) { zuordnungAnzeigen(r); });
    }
    // Only a change of the whole record, reported without a field, is followed; typing in a single
    // field of the item leaves the payments alone.
    if (db::DataSource* s = dm_.TOffenePosten ? dm_.dataSource(dm_.TOffenePosten) : nullptr)
        posten_ = connect(s, &db::DataSource::dataChanged, this, [this](db::Field* f) {
            if (!f)
                folgen();
        });
    if (db::DataSource* s = dm_.TZahlungen ? dm_.dataSource(dm_.TZahlungen) : nullptr)
        zahlungen_ = connect(s, &db::DataSource::dataChanged, this, [this](db::Field* f) {
            // Without a current payment an invalid QVariant is sent, so a listener can tell "no
            // payment" from a date.
            if (!f || f->fieldName() == QLatin1String("Datum"))
                Q_EMIT zahlungsDatumGeaendert(offen(dm_.TZahlungen) && !dm_.TZahlungen->isEmpty()
                                                  ? feld(*dm_.TZahlungen, "Datum").value()
                                                  : QVariant());
        });
    // A table that is already open may send no further event, so the first restriction is made
    // here.
    if (offen(dm_.TOffenePosten))
        SetZahlungenRange();
}

void ZahlungenListe::SetZahlungenRange() {
    if (!ZahlungenSynchron)
        return;
    Table* z = dm_.TZahlungen;
    Table* op = dm_.TOffenePosten;
    if (!offen(z) || !offen(op))
        return;
    try {
        // The range values below follow this index's field order, so it must be active before
        // setRange(); it is set only when another one is in use.
        if (z->indexName() != QLatin1String("AdresseOffenIdx"))
            z->setIndexName(QStringLiteral("AdresseOffenIdx"));
        const db::Field& adresse = feld(*op, "AdresseID");
        // No current item and an item without an address both count as address 0, which differs
        // from the -1 for "not restricted yet".
        ZahlungenAdresseID = op->isEmpty() || adresse.isNull() ? 0 : adresse.asInteger();
        const QString art = records::code(zustand_.AktuelleOPArt);
        // The short key takes in open and settled payments alike. Otherwise the third part narrows
        // them: address 1234 with 'N' shows only those with something left to allocate.
        if (NurEineAdresse) {
            z->setRange({art, ZahlungenAdresseID}, {art, ZahlungenAdresseID});
        } else {
            const QVariantList key{art, ZahlungenAdresseID, QString(ZahlungenErledigt)};
            z->setRange(key, key);
        }
    } catch (const std::exception& e) {
        // Reported and not passed on, since this also runs from signal handlers and from the
        // destructor of ZahlungenRuhen, which must not throw.
        core::ReportError(
            QStringLiteral("DatenModul"), QStringLiteral("SetZahlungenRange"),
            QString::fromUtf8(e.what()) + QStringLiteral("|Zahlungen zum OP eingrenzen"));
    }
}

void ZahlungenListe::folgen() {
    Table* op = dm_.TOffenePosten;
    if (!ZahlungenSynchron || !offen(op))
        return;
    const db::Field& adresse = feld(*op, "AdresseID");
    // Must map a missing address to 0 just as SetZahlungenRange() does, or such items would
    // trigger a new restriction at each move. After vergessen() the -1 matches neither 0 nor a
    // real address.
    const int id = op->isEmpty() || adresse.isNull() ? 0 : adresse.asInteger();
    if (id != ZahlungenAdresseID)
        SetZahlungenRange();
}

ZahlungenRuhen::ZahlungenRuhen(ZahlungenListe* liste) : liste_(liste) {
    if (!liste_)
        return;
    // Keeping the former value lets scopes nest: the inner one restores false, its restriction
    // returns at once, and only the outermost restricts the payments. A null list makes the whole
    // object do nothing.
    vorher_ = liste_->ZahlungenSynchron;
    liste_->ZahlungenSynchron = false;
}

ZahlungenRuhen::~ZahlungenRuhen() {
    if (!liste_)
        return;
    // Has to come first, because SetZahlungenRange() returns straight away while the switch is
    // off.
    liste_->ZahlungenSynchron = vorher_;
    // Reports its own failures.
    liste_->SetZahlungenRange();
}

void ZahlungenListe::buchungAnzeigen(Table& t) {
    const QVariant ziel = feld(t, "OffenePostenID").value();
    std::optional<QVariant> beleg;
    // Only real items, with an ID above 0, are looked up, and only while the document is wanted.
    // If none is found, beleg stays nullopt and BuchText() says so.
    if (VerrechnungMitBeleg && !ziel.isNull() && ziel.toInt() > 0 && dm_.TOPMahn) {
        Table& posten = core::ownCursor(cursors_->posten, *dm_.TOPMahn);
        if (posten.locate(QStringLiteral("ID"), {ziel.toInt()}))
            beleg = feld(posten, "BelegID").value();
    }
    feld(t, "BuchText")
        .setValue(
            BuchText(ziel, !feld(t, "BankverbindungID").isNull(), VerrechnungMitBeleg, beleg));
}

void ZahlungenListe::zuordnungAnzeigen(Table& t) {
    Table* mahn = dm_.TZahlungenMahn;
    const db::Field& zahlung = feld(t, "ZahlungID");
    // The text is filled in only while the look-up cursor has no index name set; otherwise, or
    // without a payment, the field stays unset.
    if (!mahn || !mahn->indexName().isEmpty() || zahlung.isNull())
        return;
    Table& z = core::ownCursor(cursors_->zahlungen, *mahn);
    if (!z.locate(QStringLiteral("ID"), {zahlung.asInteger()}))
        return;
    feld(t, "Zahlung")
        .setValue(ZahlungText(feld(z, "ZahlungsArtIDa").asString(), feld(z, "Datum").asDate(),
                              feld(z, "Betrag").asFloat(), feld(z, "Bemerkung").asString()));
}

}  // namespace vx::accounting::openitems
