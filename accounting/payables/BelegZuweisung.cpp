/*
 * Charges a payable to a document by copying its archive links and, if wanted, appending a
 * material record. BelegZuweisungSpeichern opens its cursors first and then does all writing
 * inside one transaction. It collects the payable's entries with eintraegeVon before it calls
 * linkSchreiben, since both set ranges on the same cursor. Without a link table the links are
 * skipped and the material is still booked.
 */
#include "accounting/payables/BelegZuweisung.h"

#include "accounting/payables/KatalogCursor.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"

#include <QLocale>
#include <vector>

namespace vx::accounting::payables {

namespace {

// These values are stored in LinkTable and searched for again, so changing one would leave the
// links already written unfound.
constexpr int kLinkVerbindlichkeit = 40, kLinkBeleg = 30, kLinkPosition = 31;

struct DateiLinkSchluessel {
    int entry = 0, mandant = 0, linkTable = 0, linkId = 0;
    QString linkIDa;
    int gruppe = 0, barcode = 0;
};

db::Field& zf(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// The archive entries linked to the payable `opId` of client `mandant`.
std::vector<int> eintraegeVon(db::Table& links, int mandant, int opId) {
    links.setIndexName(QStringLiteral("LinkIdx"));
    // Only four of the six values that linkSchreiben uses with this index are given, so group and
    // barcode do not narrow the search.
    links.setRange({mandant, kLinkVerbindlichkeit, opId, QStringLiteral("V")},
                   {mandant, kLinkVerbindlichkeit, opId, QStringLiteral("V")});
    std::vector<int> ids;
    for (links.first(); !links.eof(); links.next())
        ids.push_back(zf(links, "ID").asInteger());
    links.cancelRange();
    return ids;
}

// Appends the link `k` unless that exact link is there.
void linkSchreiben(db::Table& links, const DateiLinkSchluessel& k) {
    links.setIndexName(QStringLiteral("LinkIdx"));
    const QVariantList key{k.mandant, k.linkTable, k.linkId, k.linkIDa, k.gruppe, k.barcode};
    // The key does not contain the entry's ID, and several entries may share one document, so the
    // loop has to compare the ID of each link in the range.
    links.setRange(key, key);
    bool da = false;
    for (links.first(); !links.eof() && !da; links.next())
        da = zf(links, "ID").asInteger() == k.entry;
    links.cancelRange();
    if (da)
        return;
    links.append();
    zf(links, "ID").setValue(k.entry);
    zf(links, "MandantID").setValue(k.mandant);
    zf(links, "LinkTable").setValue(k.linkTable);
    zf(links, "LinkID").setValue(k.linkId);
    zf(links, "LinkIDa").setValue(k.linkIDa);
    zf(links, "LinkGruppeID").setValue(k.gruppe);
    zf(links, "LinkBarcode").setValue(k.barcode);
    zf(links, "Anzeige").setValue(0);
    links.post();
}

void materialSchreiben(db::Table& m, const ZuweisungPosten& op, const BelegWahl& wahl,
                       const MaterialBuchung& material, int mandant) {
    const int benutzer = core::toolsGlobals().CurrentUserID;
    m.append();
    zf(m, "MandantID").setValue(mandant);
    zf(m, "BelegMandantID").setValue(mandant);
    zf(m, "BelegGruppeID").setValue(wahl.gruppe);
    zf(m, "BelegID").setValue(wahl.belegId);
    zf(m, "BelegPosID").setValue(wahl.positionId);
    zf(m, "Barcode").setValue(wahl.barcode);
    zf(m, "BenutzerID").setValue(benutzer);
    zf(m, "Datum").setValue(op.belegDatum);
    zf(m, "Bezeichnung").setValue(material.bezeichnung.left(50));
    zf(m, "Beleg").setValue(material.beleg.left(50));
    // Quantity and multiplier are 1, so the unit price carries the whole amount; OPID leads back
    // to the payable.
    zf(m, "Menge").setValue(1.0);
    zf(m, "Multiplikator").setValue(1.0);
    zf(m, "MultiplikatorJN").setValue(false);
    zf(m, "EinzelPreis").setValue(material.betrag);
    zf(m, "OPID").setValue(op.id);
    m.post();
}

}  // namespace

// A dot counts as a thousands mark wherever it stands: "1.234,50" gives 1234.5 and "12.50" gives
// 1250. Empty text gives nullopt.
std::optional<double> ZuweisungBetragLesen(const QString& text) {
    QString t = text.trimmed();
    t.remove(u'.');
    bool ok = false;
    const double v = QLocale(QLocale::German).toDouble(t, &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

bool BelegZuweisungSpeichern(TDatenModul& dm, const ZuweisungPosten& op, const BelegWahl& wahl,
                             const std::optional<MaterialBuchung>& material) {
    const int mandant = core::toolsGlobals().CurrentMandantID;
    std::unique_ptr<db::Table> links = katalogCursor(dm, QStringLiteral("DateiLink"));
    // Without material, or with an amount of 0 or less, ZeitMaterial is not even opened and only
    // links are written.
    const bool materialBuchen = material && material->betrag > 0;
    std::unique_ptr<db::Table> zeit =
        materialBuchen ? katalogCursor(dm, QStringLiteral("ZeitMaterial")) : nullptr;
    // Checked before the transaction begins, so a missing table leaves no links behind either.
    if (materialBuchen && !zeit) {
        ui::showError(QStringLiteral("Die Tabelle ZeitMaterial ist nicht vorhanden!"));
        return false;
    }
    db::Transaction tx(*dm.database());
    try {
        if (links) {
            for (int entry : eintraegeVon(*links, mandant, op.id)) {
                // Both links carry the document's ID; the table code and the barcode tell them
                // apart. For document 200, group 2 and barcode 7 the keys are 30, 200, X, 2, -1
                // and 31, 200, X, 2, 7.
                linkSchreiben(*links, {entry, mandant, kLinkBeleg, wahl.belegId,
                                       QStringLiteral("X"), wahl.gruppe, -1});
                if (wahl.positionId > 0)
                    linkSchreiben(*links, {entry, mandant, kLinkPosition, wahl.belegId,
                                           QStringLiteral("X"), wahl.gruppe, wahl.barcode});
            }
        }
        if (materialBuchen)
            materialSchreiben(*zeit, op, wahl, *material, mandant);
        tx.commit();
        return true;
    } catch (const db::Aborted&) {
        // A rule refused and said why.
    } catch (const db::DbError& e) {
        // Ends the transaction before the message is shown.
        tx.rollback();
        ui::showError(e.message());
        return false;
    }
    return false;
}

}  // namespace vx::accounting::payables
