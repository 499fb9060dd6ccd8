/*
 * Books an inventory item from one whereabouts to another in three steps. buchungVorbereiten reads
 * from the item what the input form has to ask, buchungPruefen checks the answers against that,
 * and InventarBuchen writes them to the row. InventarBuchen does not repeat the check, so it has
 * to be made before. The old value of Einsatz decides which steps apply.
 */
#include "stock/inventory/InventarBuchung.h"

#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "stock/inventory/InventarTexte.h"
#include "stock/inventory/WerteSuche.h"

namespace vx::stock {

namespace {

int buchungsWert(db::Table& t, const char* name) {
    return t.fieldByName(name).asInteger();
}

// Text that is no number counts as 0, so buchungPruefen refuses it where a usage is required.
double nutzungVon(const BuchungsEingabe& e) {
    return leseZahl(e.nutzung).value_or(0);
}

}  // namespace

BuchungsVorlage buchungVorbereiten(db::Table& item) {
    BuchungsVorlage v;
    v.altEinsatz = buchungsWert(item, "Einsatz");
    QString kopf =
        item.fieldByName("Nummer").asString() + u' ' + item.fieldByName("Bezeichnung").asString();
    // Qt labels take a single & as the mark of a shortcut key; doubled, it is shown as a
    // character.
    v.kopf = kopf.replace(u'&', QStringLiteral("&&"));
    const bool unterwegs = v.altEinsatz == 1 || v.altEinsatz == 3;
    // -1 means that no condition is preselected. For the old values 1 and 3 buchungPruefen then
    // insists on a choice.
    v.zustand = unterwegs ? -1 : buchungsWert(item, "Zustand");
    const int melden = buchungsWert(item, "NutzungMelden");
    const int einheit = buchungsWert(item, "EinheitNutzung");
    v.nutzung = v.altEinsatz == 1 && melden > 0 && einheit > 0;
    v.nutzungName = melden == 1 ? QStringLiteral("Nutzung") : QStringLiteral("Zählerstand");
    v.einheit = u'[' + einheitText(einheit) + u']';
    return v;
}

BuchungsFehler buchungPruefen(const BuchungsVorlage& v, const BuchungsEingabe& e) {
    if (e.verbleib < 0 || e.verbleib > 4)
        return BuchungsFehler::Verbleib;
    if (v.nutzung && nutzungVon(e) < 0.001)
        return BuchungsFehler::Nutzung;
    if ((v.altEinsatz == 1 || v.altEinsatz == 3) && e.zustand < 0)
        return BuchungsFehler::Zustand;
    return BuchungsFehler::None;
}

QString buchungsFehlerText(BuchungsFehler f) {
    switch (f) {
        case BuchungsFehler::Verbleib:
            return QStringLiteral("Wählen Sie einen Verbleib!");
        case BuchungsFehler::Nutzung:
            return QStringLiteral("Geben Sie einen gültigen Wert für die Nutzung ein!");
        case BuchungsFehler::Zustand:
            return QStringLiteral("Wählen Sie einen Zustand aus!");
        case BuchungsFehler::None:
            break;
    }
    return {};
}

bool InventarBuchen(db::Table& item, const BuchungsEingabe& e,
                    const std::function<bool()>& nutzwertZuruecksetzen) {
    // Read before editing, so that the report can still name the item after the row has been
    // cancelled.
    const QString nummer = item.fieldByName("Nummer").asString();
    try {
        item.edit();
        const int alt = buchungsWert(item, "Einsatz");
        const int melden = buchungsWert(item, "NutzungMelden");
        db::Field& nutzWert = item.fieldByName("NutzWert");
        // Without a unit each booking counts as one use. Otherwise melden 1 adds the input and a
        // higher value replaces the total with it: from 120, an input of 5 gives 125 as usage,
        // while a meter reading of 130 gives 130.
        if (alt == 1 && melden > 0) {
            const double eingabe = nutzungVon(e);
            if (buchungsWert(item, "EinheitNutzung") == 0)
                nutzWert.setValue(nutzWert.asFloat() + 1);
            else if (eingabe > 0.0009)
                nutzWert.setValue(melden == 1 ? nutzWert.asFloat() + eingabe : eingabe);
        }
        if (alt == 1)
            item.fieldByName("LetzteNutzung").setValue(core::Clock::today());
        // Leaving state 2 dates the maintenance. The callback is asked just for added-up usage,
        // not for a meter reading, and may be empty; then the total stays.
        if (alt == 2 && e.verbleib != 2) {
            item.fieldByName("LetzteWartung").setValue(core::Clock::today());
            if (melden == 1 && nutzwertZuruecksetzen && nutzwertZuruecksetzen())
                nutzWert.clear();
        }
        item.fieldByName("Einsatz").setValue(e.verbleib);
        // A negative condition means none was chosen, and the stored one is kept.
        if (e.zustand >= 0)
            item.fieldByName("Zustand").setValue(e.zustand);
        item.post();
        return true;
    } catch (const std::exception& f) {
        // If edit() itself failed, the row is still in Browse and there is nothing to cancel.
        if (item.state() != db::State::Browse)
            item.cancel();
        const auto* d = dynamic_cast<const db::DbError*>(&f);
        // Aborted ends the booking without a report; the caller still gets false.
        if (!dynamic_cast<const db::Aborted*>(&f))
            core::ReportError(QStringLiteral("Inventar buchen"), nummer,
                              d ? d->message() : QString::fromLocal8Bit(f.what()));
        return false;
    }
}

}  // namespace vx::stock
