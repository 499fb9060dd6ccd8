/*
 * Carries body measures between a customer's record and an order position's record, both rows of
 * the table AdresseMasse. MasseFragen comes before the booking and turns the user's answer into a
 * choice; MasseInAdresseSchreiben then acts on that choice, reading the position's row, merging it
 * with MasseZusammenfuehren and saving the customer's row. The two Kunden functions work the other
 * way, copying from the customer's row into the position's on cursors the caller supplies. They
 * set field values and leave saving to the caller.
 */
#include "production/measures/MasseUebernahme.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"

#include <memory>

namespace vx::production {

using documents::MasseUebernahme;

namespace {

// Field names count from 1 and lists from 0, so the value of field Mass n stands at index n - 1.
constexpr int kWerte = 55;

QString massFeld(int i) {
    return QStringLiteral("Mass") + QString::number(i);
}

std::unique_ptr<db::Table> masseTabelle(db::Database& db, const QString& folder) {
    auto t = std::make_unique<db::Table>(db);
    t->setFolder(folder);
    t->setTableName(QStringLiteral("AdresseMasse"));
    t->open();
    return t;
}

}  // namespace

QList<int> MassWerte(const QVariantList& felder) {
    QList<int> werte;
    for (int i = 0; i < kWerte; ++i) {
        // A list shorter than 55 is filled up with null values, which become -1 like empty fields,
        // so the result has 55 entries whatever comes in.
        const QVariant v = i < felder.size() ? felder.at(i) : QVariant();
        werte << (v.isNull() ? -1 : v.toInt());
    }
    return werte;
}

QVariantList MasseZusammenfuehren(const QVariantList& kunde, const QList<int>& position,
                                  MasseUebernahme wahl) {
    QVariantList neu = kunde;
    // A customer without a record comes in as an empty list; the padding makes every index up to
    // 54 valid for the loop and for the caller.
    while (neu.size() < kWerte)
        neu << QVariant();
    for (int i = 0; i < kWerte && i < position.size(); ++i) {
        // Zero counts as a measured value and is written. With customer 500, 510 and position -1,
        // 520, Ergaenzen gives 500, 520, while Ueberschreiben gives an empty field and 520.
        if (position.at(i) > -1)
            neu[i] = position.at(i);
        else if (wahl == MasseUebernahme::Ueberschreiben)
            neu[i] = QVariant();
    }
    return neu;
}

MasseUebernahme MasseFragen(db::Database& db, const QString& folder, int gruppe, int belegId,
                            int barcode, const QString& text) {
    const auto t = masseTabelle(db, folder);
    // Without a record for the position there is nothing to take over, so no box appears and the
    // booking goes on.
    if (!t->findKey({gruppe, belegId, barcode}))
        return MasseUebernahme::Ignorieren;
    const ui::DialogResult r = ui::askWithButtons(
        QStringLiteral("Zur Position \"") + text +
            QStringLiteral("\" sind Maße hinterlegt.\rWie sollen diese im Kundenstamm "
                           "hinterlegt werden?"),
        ui::MessageKind::Confirmation,
        {ui::DialogResult::Yes, ui::DialogResult::No, ui::DialogResult::Ignore,
         ui::DialogResult::Cancel},
        // In the box's order: Yes, No, Cancel, Ignore.
        {QStringLiteral("&Überschreiben"), QStringLiteral("&Ergänzen"), QStringLiteral("Abbrechen"),
         QStringLiteral("&Ignorieren")});
    switch (r) {
        case ui::DialogResult::Yes:
            return MasseUebernahme::Ueberschreiben;
        case ui::DialogResult::No:
            return MasseUebernahme::Ergaenzen;
        case ui::DialogResult::Ignore:
            return MasseUebernahme::Ignorieren;
        // Whatever is not one of the three answers above counts as Abbrechen, so an unexpected
        // result writes no measures.
        default:
            return MasseUebernahme::Abbrechen;
    }
}

bool MasseInAdresseSchreiben(db::Database& db, const QString& folder, int gruppe, int code,
                             int belegId, int barcode, int empfaengerId, MasseUebernahme wahl,
                             QString& fehler) {
    // Ignorieren and Abbrechen write nothing and count as success, so false is left for a failed
    // save.
    if (wahl != MasseUebernahme::Ueberschreiben && wahl != MasseUebernahme::Ergaenzen)
        return true;
    const auto t = masseTabelle(db, folder);
    if (!t->findKey({gruppe, belegId, barcode}))
        return true;
    // The position's values are copied out before the next findKey, because the same cursor then
    // moves on to the customer's record.
    QVariantList position;
    for (int i = 1; i <= kWerte; ++i)
        position << t->fieldByName(massFeld(i)).value();
    try {
        QVariantList kunde;
        if (t->findKey({code, empfaengerId, 0})) {
            t->edit();
            for (int i = 1; i <= kWerte; ++i)
                kunde << t->fieldByName(massFeld(i)).value();
        } else {
            // Here kunde stays empty. The new record is keyed by the recipient with PosID 0, which
            // sets it apart from a record belonging to a position.
            t->append();
            t->fieldByName("Code").setValue(code);
            t->fieldByName("ID").setValue(empfaengerId);
            t->fieldByName("PosID").setValue(0);
        }
        const QVariantList neu = MasseZusammenfuehren(kunde, MassWerte(position), wahl);
        for (int i = 1; i <= kWerte; ++i)
            t->fieldByName(massFeld(i)).setValue(neu.at(i - 1));
        t->post();
    } catch (const std::exception& e) {
        // A failure may come while the record is still being edited or appended; the pending
        // change is dropped then, and the reason goes back through fehler.
        if (t->state() != db::State::Browse)
            t->cancel();
        fehler = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void KundenMasseImportieren(db::Table& position, db::Table& kunde) {
    QStringList felder;
    for (int i = 1; i <= kWerte; ++i)
        felder << massFeld(i);
    felder << QStringLiteral("Bemerkung");
    for (const QString& f : felder) {
        const db::Field& k = kunde.fieldByName(f);
        // Null and the empty string both count as empty and leave the position's value as it is,
        // while a measure of 0 is copied.
        if (!k.isNull() && !(k.value().typeId() == QMetaType::QString && k.asString().isEmpty()))
            position.fieldByName(f).setValue(k.value());
    }
}

void KundenMassUebernehmen(db::Table& position, db::Table& kunde, const QString& feld) {
    position.fieldByName(feld).setValue(kunde.fieldByName(feld).value());
}

}  // namespace vx::production
