/*
 * Fills the mail ports of the DPD and UPS parcel lists with callbacks that turn a parcel's
 * document into a direct-mail request. The callbacks capture the getter `kuvertix`, not the
 * module, so each call sees the module as it is at that moment. The DPD side gets the document
 * lookup and the mail start as two separate ports, and its start works from the order alone; the
 * UPS side does both in one callback. Both rely on the data module's document table being open.
 */
#include "apps/velmarix/DpdMailWiring.h"

#include "core/datamodule/TDatenModul.h"
#include "documents/BelegTexte.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "shipping/dpd/DpdMailPorts.h"
#include "shipping/mail/MailAnlass.h"
#include "shipping/mail/TDatenModulKuvertix.h"
#include "shipping/ups/UpsVersandPorts.h"

#include <memory>

namespace vx::app {

namespace {

// The document's address and contact; nothing after the message when it is missing. With
// `switchList` the document list shows its group and stands on it, as a user would find it.
std::optional<std::pair<int, int>> dpdMailDocument(int gruppe, int belegId, bool switchList) {
    TDatenModul* dm = DatenModul();
    // Without an open document table there is nothing to search, and the result is empty with no
    // message. The other branch below also takes its folder and table name from this table.
    if (!dm || !dm->TBelege || !dm->TBelege->isOpen())
        return std::nullopt;
    const QStringList felder{QStringLiteral("AdresseID"), QStringLiteral("AnprechpartnerID")};
    QVariantList werte;
    // A requested switch without an existing list form also falls through to the separate cursor,
    // so the document can still be found.
    if (TFormBelege* liste = switchList ? documents::formBelege() : nullptr) {
        if (liste->GetCheckedGruppe() != gruppe)
            liste->SwitchToBelegGruppe(gruppe);
        db::Table& b = *dm->TBelege;
        // This moves the shared cursor, which is what puts the list on the document. A miss leaves
        // `werte` empty and ends in the message below.
        if (b.locate(QStringLiteral("GruppeID;ID"), {gruppe, belegId}))
            werte = {b.fieldByName(felder[0]).value(), b.fieldByName(felder[1]).value()};
    } else {
        // A cursor of its own, so that the list keeps its place.
        db::Table b(*dm->database());
        b.setFolder(dm->TBelege->folder());
        b.setTableName(dm->TBelege->tableName());
        b.open();
        werte = b.lookup(QStringLiteral("GruppeID;ID"), {gruppe, belegId}, felder.join(u';'));
    }
    // A hit in either branch gives two values in the order of `felder`, address first; fewer mean
    // the document was not found.
    if (werte.size() < 2) {
        ui::showError(documents::BelegGruppeName(gruppe) + QStringLiteral(" Nummer ") +
                      QString::number(belegId) + QStringLiteral(" nicht gefunden!"));
        return std::nullopt;
    }
    return std::pair{werte[0].toInt(), werte[1].toInt()};
}

}  // namespace

void installDpdMail(std::function<shipping::mail::KuvertixModul*()> kuvertix) {
    shipping::dpd::DpdMailPorts& p = shipping::dpd::dpdMailPorts();
    p.available = [kuvertix] {
        shipping::mail::KuvertixModul* k = kuvertix();
        return k && k->featureAktiv();
    };
    p.documentAddress = &dpdMailDocument;
    p.startMail = [kuvertix](const shipping::dpd::ShippingMailOrder& order) {
        shipping::mail::KuvertixModul* k = kuvertix();
        if (!k)
            return;
        shipping::mail::MailAnlass anlass;
        anlass.AdresseID = order.addressId;
        anlass.AnsprechpartnerID = order.contactId;
        // Other kinds leave group and document at the defaults of `MailAnlass`.
        if (order.kind == shipping::dpd::kMailWithDocument) {
            anlass.BelegGruppeID = order.groupId;
            anlass.BelegID = order.documentId;
        }
        k->CheckDMKuvertix(0, order.kind, QStringLiteral("X"), anlass);
    };
}

void installUpsMail(std::function<shipping::mail::KuvertixModul*()> kuvertix) {
    shipping::ups::UpsVersandPorts& p = shipping::ups::upsVersandPorts();
    p.mailAngeboten = [kuvertix] {
        shipping::mail::KuvertixModul* k = kuvertix();
        return k && k->featureAktiv();
    };
    p.belegMail = [kuvertix](int gruppe, int belegId, bool listeWechseln) {
        shipping::mail::KuvertixModul* k = kuvertix();
        const auto found = dpdMailDocument(gruppe, belegId, listeWechseln);
        // The lookup has already run here, so the list may have switched or the message appeared
        // even when false is returned for want of a module.
        if (!k || !found)
            return false;
        shipping::mail::MailAnlass anlass;
        anlass.AdresseID = found->first;
        anlass.AnsprechpartnerID = found->second;
        anlass.BelegGruppeID = gruppe;
        anlass.BelegID = belegId;
        // Kind 4: the UPS shipping mail of a document.
        k->CheckDMKuvertix(0, 4, QStringLiteral("X"), anlass);
        return true;
    };
}

}  // namespace vx::app
