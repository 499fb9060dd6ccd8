/*
 * Finds the records the open-items window has to show for a booked invoice or credit note.
 * Statuses that have no booking to show are turned away first with a message; then the open item
 * is searched on a cursor opened for this call, and for a credit note the payment as well. Each
 * way out without a result shows its own message, so the caller only has to stop on an empty
 * optional.
 */
#include "documents/booking/BuchungsZiel.h"

#include "core/datamodule/TDatenModul.h"
#include "documents/FeldZugriff.h"
#include "documents/booking/BuchungsDienste.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <QVariantList>
#include <memory>

namespace vx::documents {

namespace {

// A cursor of its own on `name`: the open-items window keeps its range and place.
std::unique_ptr<db::Table> eigene(TDatenModul& dm, db::Table* vorbild, const QString& name) {
    // Without the module's table there is no folder to open; the null result is then treated like
    // a search that found nothing.
    if (!vorbild)
        return nullptr;
    auto t = std::make_unique<db::Table>(*dm.database());
    t->setFolder(vorbild->folder());
    t->setTableName(name);
    t->open();
    return t;
}

// The first receivable of the range `von` on `index` whose status is among `status` ('O'
// open, 'E' settled, 'S' cancelled); 0 when there is none.
int postenIn(db::Table& op, const QString& index, const QVariantList& von, const QString& status) {
    // The index comes before the range, because the range values are matched against the key
    // fields of the current index.
    op.setIndexName(index);
    op.setRange(von, von);
    for (op.first(); !op.eof(); op.next())
        if (status.contains(feld(op, "Status").asString().left(1)))
            return feld(op, "ID").asInteger();
    return 0;
}

}  // namespace

// Group 4 needs only an open item, group 5 an open item of the customer and a payment. The status
// checks come first, so a refused document opens no table.
std::optional<BuchungsPosten> buchungsPosten(TDatenModul& dm, const BelegDaten& b) {
    if (b.Status < 8) {
        ui::showInformation(QStringLiteral("Der Beleg wurde noch nicht gebucht!"));
        return std::nullopt;
    }
    if (b.GruppeID == 5 && b.Status == 20) {
        ui::showInformation(QStringLiteral("Die Gutschrift wurde storniert!"));
        return std::nullopt;
    }
    if (b.GruppeID == 4 && b.Status == 10) {
        ui::showInformation(QStringLiteral("Anzeige des Kassenbucheintrages noch nicht fertig!"));
        return std::nullopt;
    }
    std::unique_ptr<db::Table> op = eigene(dm, dm.TOffenePosten, QStringLiteral("OffenePosten"));
    if (b.GruppeID == 4) {
        // Both ends of the range are the same key, the letter O with the document's number.
        // Cancelled items are left out here, unlike in the search by customer below.
        const int id = op ? postenIn(*op, QStringLiteral("BelegIdx"), {QStringLiteral("O"), b.ID},
                                     QStringLiteral("OE"))
                          : 0;
        if (id <= 0)
            ui::showError(QStringLiteral("Zugehöriger Offener-Posten nicht gefunden!"));
        return id > 0 ? std::optional<BuchungsPosten>({id, 0}) : std::nullopt;
    }
    // A credit note is looked up by customer, not by document: any item of the customer will do,
    // even a cancelled one, since it only leads to the customer's payments.
    const int kunde = op ? postenIn(*op, QStringLiteral("AdresseDatumIdx"),
                                    {QStringLiteral("O"), b.AdresseID}, QStringLiteral("OES"))
                         : 0;
    if (kunde <= 0) {
        ui::showError(QStringLiteral(
            "Der Kunde hat keinen Offenen-Posten (offen, erledigt oder storniert), der angezeigt "
            "werden könnte!\rSomit kann auch die Gutschriftbuchung nicht angesprungen werden."));
        return std::nullopt;
    }
    // The credit note's payment record, open or settled.
    std::unique_ptr<db::Table> z = eigene(dm, dm.TZahlungen, QStringLiteral("Zahlungen"));
    bool zahlung = false;
    if (z) {
        z->setIndexName(QStringLiteral("BelegIdx"));
        // A hit leaves the cursor on the payment, and the result below reads its ID from there.
        zahlung = z->findKey({QStringLiteral("O"), b.ID});
    }
    if (!zahlung) {
        ui::showError(QStringLiteral("Keine Buchung zu dieser Gutschrift gefunden!"));
        return std::nullopt;
    }
    return BuchungsPosten{kunde, feld(*z, "ID").asInteger()};
}

}  // namespace vx::documents
