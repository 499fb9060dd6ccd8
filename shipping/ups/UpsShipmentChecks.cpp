/*
 * Validates the dialog's texts and returns the first failure as the edit to focus plus a message,
 * or nothing when the input passes. CheckUpsShipment serves the first parcel,
 * CheckUpsFollowUpWeight the later ones; neither shows a box itself.
 */
#include "shipping/ups/UpsShipmentChecks.h"

#include <QRegularExpression>

namespace vx::shipping::ups {

namespace {

QString filled(const char* field) {
    return QStringLiteral("Feld \"%1\" muß einen Wert haben!").arg(QString::fromUtf8(field));
}

}  // namespace

// Zero doubles as the answer for unreadable text: " 3 " gives 3, "3x" gives 0. The checks below
// refuse results under 1.
int UpsWholeNumber(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

std::optional<UpsCheckFailure> CheckUpsShipment(const UpsShipment& s, const QString& gewicht,
                                                const QString& anzahl, const QString& homeCountry,
                                                bool strasseVersand) {
    const auto empty = [](const QString& v) { return v.trimmed().isEmpty(); };
    const bool foreign = s.land.trimmed() != homeCountry.trimmed();
    // The conditions are all evaluated here, but only the first true one is reported, so the row
    // order is the order in which the user meets the messages. strasseVersand decides which of the
    // two address rows can fail.
    const struct {
        bool fails;
        const char* control;
        QString message;
    } checks[] = {
        {empty(s.name), "EditName", filled("Firma oder Name")},
        {!strasseVersand && empty(s.adresse1), "EditAdresse1", filled("Adresse 1")},
        {strasseVersand && empty(s.adresse3), "EditAdresse3",
         QStringLiteral("Feld \"Adresse 3\" muß die Straße enthalten!")},
        {empty(s.land), "EditLandGebiet", filled("Land/Gebiet")},
        {empty(s.plz), "EditPostleitzahl", filled("Postleitzahl")},
        {empty(s.stadt), "EditStadt", filled("Stadt")},
        {empty(s.versender), "EditVersender", filled("Versender")},
        {foreign && empty(s.zHd), "EditZHd",
         QStringLiteral("Für Auslandssendungen muß ein Ansprechpartner im Feld \"Z. Hd. von\" "
                        "definiert sein!")},
        {foreign && empty(s.telefon), "EditTelefon",
         QStringLiteral("Für Auslandssendungen muß eine Telefonnummer angegeben werden!")},
        {empty(gewicht) || UpsWholeNumber(gewicht) < 1, "EditGewicht",
         QStringLiteral("Feld \"Sendung\" muß das Gewicht enthalten!")},
        {empty(anzahl) || UpsWholeNumber(anzahl) < 1, "EditAnzahl",
         QStringLiteral("Feld \"Anzahl\" muß die Anzahl der Pakete der Sendung enthalten!")},
    };
    for (const auto& c : checks)
        if (c.fails)
            return UpsCheckFailure{QLatin1String(c.control), c.message};
    return std::nullopt;
}

std::optional<UpsCheckFailure> CheckUpsFollowUpWeight(const QString& gewicht) {
    static const QRegularExpression number(QStringLiteral("^[0-9]+(,[0-9]+)?$"));
    const QString t = gewicht.trimmed();
    if (number.match(t).hasMatch() && QString(t).replace(u',', u'.').toDouble() > 0)
        return std::nullopt;
    return UpsCheckFailure{
        QStringLiteral("EditGewicht2"),
        QStringLiteral("Feld \"Gewicht Folgepakete\" muß das Gewicht enthalten!")};
}

}  // namespace vx::shipping::ups
