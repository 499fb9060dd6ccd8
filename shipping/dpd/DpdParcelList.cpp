/*
 * Works on the current parcel or the current range of the shared parcel table TDPDPakete.
 * ApplyPaketRange selects what the table shows, and PrintUnprintedLabels walks exactly that range,
 * while TogglePaketStorno and ShippingMailOf read the record the cursor stands on. The Status
 * field links them: 1 is a printed parcel, 0 a cancelled one and -1 an imported one still without
 * a label.
 */
#include "shipping/dpd/DpdParcelList.h"

#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "shipping/dpd/TDatenModulDPD.h"

#include <vector>

namespace vx::shipping::dpd {

namespace {

int statusOf(db::Table& p) {
    return p.fieldByName("Status").asInteger();
}

}  // namespace

bool TogglePaketStorno(TDatenModulDPD& dpd) {
    db::Table& p = dpd.TDPDPakete;
    if (p.isEmpty())
        return false;
    const int status = statusOf(p);
    QString question;
    // 1 and -1 both lead to 0, and only 0 leads to 1. Another status ends without a question or a
    // change.
    int next = 0;
    if (status == 1) {
        question = QStringLiteral("Dieses Paket stornieren?");
    } else if (status == 0) {
        question = QStringLiteral("Dieses Paket reaktivieren?");
        next = 1;
    } else if (status == -1) {
        question = QStringLiteral(
            "Dies ist ein importiertes und noch ungedrucktes Paket!\r"
            "Stornieren?");
    } else {
        return false;
    }
    // Asked before edit(), so the record is not held in edit state while the dialog is open.
    if (!ui::askYesNo(question))
        return false;
    try {
        p.edit();
        p.fieldByName("Status").setValue(next);
        p.post();
    } catch (const db::DbError& e) {
        // Leaves edit state before the message is shown, so the table is usable again. An abort is
        // cleaned up the same way but stays silent.
        if (p.state() != db::State::Browse)
            p.cancel();
        ui::showError(e.message());
        return false;
    } catch (const db::Aborted&) {
        if (p.state() != db::State::Browse)
            p.cancel();
        return false;
    }
    return true;
}

int PrintUnprintedLabels(TDatenModulDPD& dpd) {
    db::Table& p = dpd.TDPDPakete;
    // The IDs are collected before the first label prints, so the walk does not depend on what
    // printing does to the cursor or to the records.
    std::vector<int> unprinted;
    for (p.first(); !p.eof(); p.next())
        if (statusOf(p) == -1)
            unprinted.push_back(p.fieldByName("ID").asInteger());
    if (unprinted.empty()) {
        ui::showError(QStringLiteral("Für diesen Tag liegen keine ungedruckten Etiketten vor!"));
        return 0;
    }
    if (!ui::askYesNo(QStringLiteral(
            "Es werden jeweils maximal 10 Etiketten gedruckt.\rSind weitere ungedruckte Etiketten "
            "vorhanden, wird eine Bestätigung für die nächsten Etiketten angefordert.\r"
            "Beginnen?")))
        return 0;
    int printed = 0;
    // Created only after the user agreed, and alive until the function returns, so it spans all
    // batches.
    const TDatenModulDPD::RouteRun run(dpd);
    for (std::size_t i = 0; i < unprinted.size(); ++i) {
        // Counts parcels tried, not labels printed. With 25 parcels the question comes before the
        // 11th and the 21st; with exactly 10 it never comes. A refusal keeps the count so far.
        if (i > 0 && i % kLabelBatch == 0 &&
            !ui::askYesNo(QStringLiteral("Die nächsten maximal 10 Etiketten drucken?")))
            break;
        // A parcel no longer found in the range, or one whose label fails, is skipped without
        // ending the run.
        if (p.locate(QStringLiteral("ID"), {unprinted[i]}) && dpd.PrintEtikett())
            ++printed;
    }
    return printed;
}

std::optional<TrackingTarget> TrackingOf(const QString& link, const QString& nummer) {
    QString text = link.trimmed();
    TrackingTarget target;
    // The number is percent-encoded so that its characters cannot alter the structure of the
    // address. Without an "@" the user has to paste it, hence the clipboard.
    if (text.contains(QLatin1Char('@')))
        text.replace(QLatin1Char('@'), QString::fromLatin1(QUrl::toPercentEncoding(nummer)));
    else
        target.clipboard = nummer;
    QUrl url(text, QUrl::StrictMode);
    // An address typed without a scheme is taken as http. The checks below run on the completed
    // address, so a file address or one without a host gives nothing.
    if (url.isValid() && url.scheme().isEmpty())
        url = QUrl(QStringLiteral("http://") + text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    target.url = url;
    return target;
}

void ApplyPaketRange(db::Table& p, const PaketRange& r) {
    // The old range is lifted before the index changes, since its key values belong to the old
    // index.
    p.cancelRange();
    if (r.mode == 1) {
        p.setIndexName(QStringLiteral("MandantDatumIdx"));
        // Equal lower and upper keys select exact matches. The values must stand in the field
        // order of the index.
        p.setRange({r.sender, r.day}, {r.sender, r.day});
    } else if (r.mode == 2) {
        p.setIndexName(QStringLiteral("AdresseIdx"));
        p.setRange({r.client, r.address}, {r.client, r.address});
    } else {
        p.setIndexName(QStringLiteral("BelegIdx"));
        p.setRange({r.client, r.group, r.document}, {r.client, r.group, r.document});
    }
    p.first();
}

ShippingMailOrder ShippingMailOf(TDatenModulDPD& dpd, int clientId) {
    db::Table& p = dpd.TDPDPakete;
    ShippingMailOrder order;
    // A client number of 0 passes this check, as no owner is recorded to compare with.
    const int client = p.fieldByName("MandantID").asInteger();
    // An address or document number of another client names someone else here.
    if (client > 0 && client != clientId) {
        order.error = QStringLiteral("Dieses Paket wurde für Mandant ") + QString::number(client) +
                      QStringLiteral(" versendet!");
        return order;
    }
    order.documentId = p.fieldByName("BelegID").asInteger();
    order.groupId = p.fieldByName("BelegGruppeID").asInteger();
    // The document takes precedence over the address. In the refusals `kind` stays 0, which tells
    // the caller that there is no mail to open.
    if (order.documentId > 0) {
        order.kind = kMailWithDocument;
        return order;
    }
    order.addressId = p.fieldByName("AdresseID").asInteger();
    if (order.addressId <= 0) {
        order.information = QStringLiteral("Diesem Paket ist keine Adresse zugeordnet!");
        return order;
    }
    order.contactId = p.fieldByName("AnsprechpartnerID").asInteger();
    order.kind = kMailWithoutDocument;
    return order;
}

}  // namespace vx::shipping::dpd
