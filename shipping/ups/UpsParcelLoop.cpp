/*
 * Steps a shipment through one OK per parcel and decodes scanned dialog commands. The first
 * confirm checks the whole shipment and fixes the parcel count; later ones check only the
 * follow-up weight. Each parcel goes through write, and paketNr_ moves on only after the line was
 * appended.
 */
#include "shipping/ups/UpsParcelLoop.h"

#include "platform/ui/DialogService.h"

namespace vx::shipping::ups {

bool UpsParcelLoop::write(const UpsShipment& s, const QString& suffix, const QString& weight) {
    QString error;
    if (!file_.append(UpsExportLine(s, sender_, suffix, weight.trimmed(), csv_), csv_, error)) {
        ui::showError(error);
        return false;
    }
    exported_ = true;
    return true;
}

// With anzahl "3" the first call writes "-1" and returns NextParcel, the second writes "-2", the
// third writes "-3" and returns Close. A failed write leaves paketNr_ unchanged, so the next OK
// tries the same parcel again.
UpsStep UpsParcelLoop::confirm(const UpsShipment& s, const QString& gewicht, const QString& anzahl,
                               const QString& gewicht2) {
    focus_.clear();
    if (!followUp()) {
        if (const auto failed =
                CheckUpsShipment(s, gewicht, anzahl, sender_.land, strasseVersand_)) {
            ui::showError(failed->message);
            focus_ = failed->control;
            return UpsStep::Stay;
        }
        anzahl_ = UpsWholeNumber(anzahl);
        if (anzahl_ == 1)
            return write(s, QString(), gewicht) ? UpsStep::Close : UpsStep::Stay;
        if (!write(s, QStringLiteral("-1"), gewicht))
            return UpsStep::Stay;
        paketNr_ = 2;
        focus_ = QStringLiteral("EditGewicht2");
        return UpsStep::NextParcel;
    }
    if (const auto failed = CheckUpsFollowUpWeight(gewicht2)) {
        ui::showError(failed->message);
        focus_ = failed->control;
        return UpsStep::Stay;
    }
    if (!write(s, QStringLiteral("-") + QString::number(paketNr_), gewicht2))
        return UpsStep::Stay;
    if (paketNr_ >= anzahl_)
        return UpsStep::Close;
    ++paketNr_;
    focus_ = QStringLiteral("EditGewicht2");
    return UpsStep::NextParcel;
}

// With the command character # the code "#UG12,5" gives Gewicht and "12,5"; an unknown or too
// short code gives Keiner.
UpsScanCommand DecodeUpsScan(const QString& code, QChar commandChar) {
    if (code.size() < 3 || code.at(0) != commandChar)
        return {};
    const QString c = code.mid(1);
    if (c.startsWith(QStringLiteral("UA")))
        return {UpsScanCommand::Anzahl, c.mid(2)};
    if (c.startsWith(QStringLiteral("UG")))
        return {UpsScanCommand::Gewicht, c.mid(2)};
    if (c.startsWith(QStringLiteral("X3")))
        return {UpsScanCommand::Ok, {}};
    if (c.startsWith(QStringLiteral("X4")))
        return {UpsScanCommand::Abbrechen, {}};
    return {};
}

}  // namespace vx::shipping::ups
