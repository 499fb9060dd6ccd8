/*
 * Keeps a document's positions in step with their header, refuses a save without compulsory terms
 * and hands a status down to the positions. CheckBelegFelder walks TBelegPosSumme and gives each
 * record to PositionBelegFelderAbgleichen, which asks PositionWieBeleg first and writes only when
 * a copied field differs. These read the header from the current record of TBelege, so that cursor
 * must already stand on the right document; SetBelegStatus takes the document's key instead.
 * PositionenAusgerichtet lets one walk be skipped, and schalter_.PosKorrekturFlags collects what a
 * changed order type did to quantity and price.
 */
#include "documents/checks/BelegFelderPruefung.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "documents/BelegSchalter.h"
#include "documents/BelegStatusFelder.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <QDateTime>

#include <exception>
#include <utility>

namespace vx::documents {

using db::Table;

namespace {

// Empty and missing values are equal; everything else by its value. Each value is read once:
// the alignment compares every copied field of every position.
bool gleich(const db::Field& a, const db::Field& b) {
    const QVariant va = a.value(), vb = b.value();
    const auto textlich = [](const db::Field& f) {
        return f.dataType() == db::FieldType::String || f.dataType() == db::FieldType::Memo;
    };
    const auto leer = [](const db::Field& f, const QVariant& v) {
        return v.isNull() || (f.dataType() == db::FieldType::String && v.toString().isEmpty());
    };
    const bool aLeer = leer(a, va), bLeer = leer(b, vb);
    // One empty side is enough to decide: null against "" in two String fields is equal, null
    // against the number 0 is a difference.
    if (aLeer || bLeer)
        return aLeer == bLeer;
    // The time of day is dropped, so 1 April 10:30 in one field equals a plain 1 April in the
    // other.
    const auto datum = [](const QVariant& v) {
        return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    };
    // The type of `a` picks the comparison and `b` is converted to it; the callers here pass the
    // position as `a` and the header as `b`.
    switch (a.dataType()) {
        case db::FieldType::String:
        case db::FieldType::Memo:
            return va.toString() == (textlich(b) ? vb.toString() : b.asString());
        case db::FieldType::Date:
        case db::FieldType::DateTime:
            return datum(va) == datum(vb);
        default:
            return va.toInt() == vb.toInt();
    }
}

// Null travels through clear(), so setValue is reached with a real value only.
void kopieren(db::Field& ziel, const db::Field& quelle) {
    if (quelle.isNull())
        ziel.clear();
    else
        ziel.setValue(quelle.value());
}

// Production state and action of an order's position at a document status.
std::pair<int, int> produktion(int status) {
    // The bounds are 3 and 12 inclusive: status 2 gives 0/0, statuses 3 and 12 give 1/2, and 13
    // gives 2/9.
    if (status < 3)
        return {0, 0};
    if (status <= 12)
        return {1, 2};
    return {2, 9};
}

// The copied fields of a side, the order type last.
std::vector<QString> kopierteFelder(const char* KopfKopie::*seite) {
    // The member pointer picks the header or the position name of each pair. Both lists come from
    // the same table in the same order, so index i means the same field on either side;
    // PositionWieBeleg relies on that.
    std::vector<QString> namen;
    for (const KopfKopie& k : kKopfKopien)
        namen.push_back(QString::fromUtf8(k.*seite));
    // Its index is therefore std::size(kKopfKopien), which is how PositionWieBeleg addresses it
    // apart from the loop.
    namen.push_back(QStringLiteral("AuftragsTypIDa"));
    return namen;
}

}  // namespace

BelegFelderPruefung::BelegFelderPruefung(TDatenModul& dm, BelegSchalter& schalter)
    : dm_(dm),
      schalter_(schalter),
      beleg_(kopierteFelder(&KopfKopie::beleg)),
      position_(kopierteFelder(&KopfKopie::position)) {}

// Stops at the first difference. Nothing is written, so it also serves as the cheap test before an
// alignment.
bool BelegFelderPruefung::PositionWieBeleg(Table& position, bool auftragsTyp) const {
    Table& b = *dm_.TBelege;
    for (size_t i = 0; i < std::size(kKopfKopien); ++i) {
        if (!gleich(position_(position, i), beleg_(b, i)))
            return false;
    }
    const size_t typ = std::size(kKopfKopien);
    // Without the switch or without `auftragsTyp` the order type is not read and the result is
    // true at this point.
    return !(core::switches().System.AufTypen && auftragsTyp) ||
           gleich(position_(position, typ), beleg_(b, typ));
}

// The order type is included whatever the switch says. A change of it alone makes this list differ
// from a remembered one, which at worst costs a walk that corrects nothing.
QVariantList BelegFelderPruefung::BelegFelder() const {
    Table& b = *dm_.TBelege;
    QVariantList werte;
    werte.reserve(qsizetype(beleg_.size()));
    for (size_t i = 0; i < beleg_.size(); ++i)
        werte << beleg_(b, i).value();
    return werte;
}

// With `bearbeiten` false the caller must already have the position in edit state, and it posts or
// cancels the record itself. An equal position returns before any hook runs or any flag is set.
bool BelegFelderPruefung::PositionBelegFelderAbgleichen(bool auftragsTyp, bool bearbeiten) {
    Table& b = *dm_.TBelege;
    Table& p = *dm_.TBelegPosSumme;
    const bool typ = core::switches().System.AufTypen && auftragsTyp;
    if (PositionWieBeleg(p, auftragsTyp))
        return false;
    // Also true when the order type does not count here, so quantity and price then stay as they
    // are. It is settled before the copying, which removes the difference.
    const bool typGleich = !typ || gleich(feld(p, "AuftragsTypIDa"), feld(b, "AuftragsTypIDa"));

    // Both hooks run ahead of the copying because they need the position's old status and old
    // address, which the header's values replace below.
    if (zaehlerSetzen)
        zaehlerSetzen(feld(b, "Status").asInteger(), feld(p, "BelegStatus").asInteger());
    if (core::switches().System.Termine && terminAdresseErsetzen &&
        !gleich(feld(p, "AdresseID"), feld(b, "AdresseID")))
        terminAdresseErsetzen(feld(p, "BelegGruppeID").asInteger(), feld(p, "BelegID").asInteger(),
                              feld(p, "Barcode").value(), feld(p, "AdresseID").asInteger(),
                              feld(b, "AdresseID").asInteger());
    if (bearbeiten)
        p.edit();
    try {
        if (!typGleich) {
            // A new order type puts the quantity back to 1. A position with quantity 3 and a price
            // gets quantity 1 and no price, and the flags gain 4 and 2, together 6; they are only
            // added to here, so they gather over all positions of a walk.
            if (feld(p, "Menge").asFloat() != 1.0) {
                feld(p, "Menge").setValue(1.0);
                schalter_.PosKorrekturFlags |= 4;
            }
            db::Field* preise = b.findField(QStringLiteral("AuftragsTypPreise"));
            db::Field* gebuehr = p.findField(QStringLiteral("Preis1"));
            // The price survives when the document's AuftragsTypPreise is true. Either field may
            // be absent: without Preis1 nothing is cleared, and a missing AuftragsTypPreise counts
            // as not set.
            if (gebuehr && !gebuehr->isNull() && !(preise && preise->asBoolean())) {
                gebuehr->clear();
                schalter_.PosKorrekturFlags |= 2;
            }
            kopieren(feld(p, "AuftragsTypIDa"), feld(b, "AuftragsTypIDa"));
        }
        positionKopfdatenKopieren(p, b);
        if (bearbeiten)
            p.post();
    } catch (...) {
        // The position is given back only if this method opened it and it is still being edited;
        // otherwise the caller decides after the rethrow.
        if (bearbeiten && bearbeitet(p))
            p.cancel();
        throw;
    }
    return true;
}

bool BelegFelderPruefung::CheckBelegFelder(bool keinRefresh) {
    Table& p = *dm_.TBelegPosSumme;
    // The walk trusts the link to limit TBelegPosSumme to the current document. Unlinked, it could
    // write this header into positions of another one, so it reports and stops.
    if (p.masterSource() != dm_.dataSource(dm_.TBelege)) {
        core::ReportError(QStringLiteral("Belege"), QStringLiteral("CheckBelegFelder"),
                          QStringLiteral("Datenquelle TBelegPosSumme nicht an DSBelege gekoppelt"));
        return false;
    }
    const int gruppe = feld(*dm_.TBelege, "GruppeID").asInteger();
    const bool typ = gruppe == 2 || gruppe == 10;
    // The exchange empties the note whether it fits or not, so it saves one walk at most. Key,
    // header values and count must all agree: a note for 12 positions does not hold once the
    // cursor counts 13.
    if (const std::optional<Ausgerichtet> a = std::exchange(PositionenAusgerichtet, std::nullopt);
        a && a->gruppe == gruppe && a->id == feld(*dm_.TBelege, "ID").asInteger() &&
        a->werte == BelegFelder() && p.recordCount() == a->anzahl)
        return false;
    bool korrigiert = false;
    // Mostly every position agrees: the walk reads only the copied fields.
    const NurFelder felder(p, QStringLiteral("BelegArtID;BelegStatus;AdresseID;MatchCode;"
                                             "ProjektID;Belegdatum;WaehrungIDa;AuftragsTypIDa"));
    // The call has to stand left of the ||. The other way round, the first corrected position
    // would short-circuit it and the rest would stay unaligned.
    for (p.first(); !p.eof(); p.next())
        korrigiert = PositionBelegFelderAbgleichen(typ, true) || korrigiert;
    if (korrigiert && !keinRefresh)
        dm_.TBelegPositionen->refresh();
    return korrigiert;
}

// Groups from 10 on, and a program without settings, pass unchecked. Below 6 the customer settings
// and fields apply, from 6 to 9 the supplier ones: group 4 uses KundenZahlBedIDa, group 7
// LieferantenZahlBedIDa, and a negative group such as -4 counts as customer.
bool BelegFelderPruefung::BedingungenAbgleichen(Table& beleg) {
    const int gruppe = feld(beleg, "GruppeID").asInteger();
    if (gruppe >= 10)
        return true;
    const TDatenModulIni* ini = DatenModulIni();
    if (!ini)
        return true;
    const auto& s = ini->Belege;
    const bool kunde = gruppe < 6;
    const QString zahl = feld(beleg, "ZahlungsbedingungIDa").asString();
    const QString liefer = feld(beleg, "LieferbedingungIDa").asString();
    // Payment comes first, so a document lacking both terms shows one message per attempt.
    if (zahl.isEmpty() && (kunde ? s.ZahlBedA : s.ZahlBedL)) {
        ui::showError(QStringLiteral("Der Beleg benötigt eine Zahlungsbedingung!"));
        return false;
    }
    if (liefer.isEmpty() && (kunde ? s.LieferBedA : s.LieferBedL)) {
        ui::showError(QStringLiteral("Der Beleg benötigt eine Lieferbedingung!"));
        return false;
    }
    const QString zahlFeld =
        kunde ? QStringLiteral("KundenZahlBedIDa") : QStringLiteral("LieferantenZahlBedIDa");
    const QString lieferFeld =
        kunde ? QStringLiteral("KundenLieferBedIDa") : QStringLiteral("LieferantenLieferBedIDa");
    Table& adr = *dm_.TAdressenLink;
    const QVariant adresse = feld(beleg, "AdresseID").value();
    // Asks whether the term goes to the address; the term when it should.
    auto anbieten = [&](const QString& wert, bool an, const QString& adrFeld,
                        const QString& frage) -> QString {
        if (wert.isEmpty() || !an || adresse.isNull())
            return {};
        // An address that has a term of its own keeps it; the user is not even asked.
        if (!adr.findKey({adresse}) || !feld(adr, adrFeld).asString().isEmpty())
            return {};
        return ui::askYesNo(frage + QLatin1Char('"') + wert + QLatin1Char('"') +
                            QStringLiteral(" bei der Adresse hinterlegt werden?"))
                   ? wert
                   : QString();
    };
    // Both questions are put before the address is edited, so no record stays in edit state while
    // a dialog waits.
    const QString neuZahl = anbieten(zahl, kunde ? s.ZahlBedAAdresse : s.ZahlBedLAdresse, zahlFeld,
                                     QStringLiteral("Soll die Zahlungsbedingung "));
    const QString neuLiefer = anbieten(liefer, kunde ? s.LieferBedAAdresse : s.LieferBedLAdresse,
                                       lieferFeld, QStringLiteral("Soll die Lieferbedingung "));
    if (neuZahl.isEmpty() && neuLiefer.isEmpty())
        return true;
    try {
        // The cursor is placed again because the questions lie between the first look-up and this
        // write. If the address is gone by now, the throw ends in the report below.
        if (!adr.findKey({adresse}))
            throw std::runtime_error("Adresse nicht gefunden");
        adr.edit();
        if (!neuZahl.isEmpty())
            feld(adr, zahlFeld).setValue(neuZahl);
        if (!neuLiefer.isEmpty())
            feld(adr, lieferFeld).setValue(neuLiefer);
        adr.post();
    } catch (const std::exception& e) {
        if (bearbeitet(adr))
            adr.cancel();
        core::ReportError(
            QStringLiteral("Belege"), QStringLiteral("ZahlLfrBed->Adr"),
            QString::fromUtf8(e.what()) + QStringLiteral("|Fehler beim Abgleich der Bedingungen"));
    }
    // A failed write to the address is reported but does not hold up the document: its own terms
    // are complete.
    return true;
}

void BelegFelderPruefung::LocateBeleg(Table& t) {
    LocateGruppeID = qint16(feld(t, "GruppeID").asInteger());
    LocateID = feld(t, "ID").asInteger();
}

// Setting an order to status 5 gives its positions BelegStatus 5, Status 1 and Aktion 2; in other
// groups BelegStatus alone changes.
void BelegFelderPruefung::SetBelegStatus(int gruppe, int id, int status) {
    Table& p = *dm_.TBelegPosLink;
    // The range below is given as group and number, so the cursor must be on its unnamed index and
    // not on one sorted by other fields.
    if (!p.indexName().isEmpty())
        p.setIndexName(QString());
    // The order rule follows the document asked for, not the record the document cursor
    // happens to stand on after its caller's post.
    const bool auftrag = gruppe == 2;
    const auto [prodStatus, aktion] = produktion(status);
    p.setRange({gruppe, id}, {gruppe, id});
    struct Bereich {
        Table& t;
        // Lifts the range on each way out: the early return, the end of the loop and the rethrow.
        ~Bereich() { t.cancelRange(); }
    } bereich{p};
    // In one statement where no rule of the cursor asks for the positions one by one.
    QStringList felder{QStringLiteral("BelegStatus")};
    // Names and values are matched by place, so both lists must grow together.
    QVariantList werte{status};
    if (auftrag) {
        felder << QStringLiteral("Status") << QStringLiteral("Aktion");
        werte << prodStatus << aktion;
    }
    // An empty result means the single statement was not possible, and the loop below does the
    // same work record by record.
    if (p.updateAll(QStringLiteral("BelegStatus<>") + QString::number(status), felder, werte)
            .has_value())
        return;
    for (p.first(); !p.eof(); p.next()) {
        // A position already at the status is passed over with its production state too. A null
        // status is written even when the wanted one is 0.
        if (!feld(p, "BelegStatus").isNull() && feld(p, "BelegStatus").asInteger() == status)
            continue;
        p.edit();
        try {
            feld(p, "BelegStatus").setValue(status);
            if (auftrag) {
                feld(p, "Status").setValue(prodStatus);
                feld(p, "Aktion").setValue(aktion);
            }
            p.post();
        } catch (...) {
            if (bearbeitet(p))
                p.cancel();
            throw;
        }
    }
}

}  // namespace vx::documents
