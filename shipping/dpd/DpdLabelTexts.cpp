/*
 * Builds the German messages of label and list printing and the two filters that divide the day
 * list. The message functions set a key into fixed wording and show nothing themselves; the caller
 * does that.
 */
#include "shipping/dpd/DpdLabelTexts.h"

namespace vx::shipping::dpd {

QString NoLabelPrinterText(const QString& senderIDa) {
    return QStringLiteral("Beim DPDMandanten \"") + senderIDa +
           QStringLiteral("\" ist kein Drucker für die Etiketten definiert!");
}

QString NoLabelFormText(const QString& senderIDa) {
    return QStringLiteral("Beim DPD-Mandanten \"") + senderIDa +
           QStringLiteral("\" ist kein Formular für den Etikettendruck hinterlegt!");
}

QString NoListFormText(const QString& senderIDa, const QString& bezeichnung) {
    return QStringLiteral("Beim DPD-Mandanten \"") + senderIDa + QStringLiteral(" - ") +
           bezeichnung + QStringLiteral("\" ist kein Formular für die Liste hinterlegt!");
}

QString LabelDepotMissingText(const QString& depot) {
    return QStringLiteral("DPD-Depot \"") + depot + QStringLiteral("\" nicht gefunden!");
}

QString ServiceMissingText(const QString& code) {
    return QStringLiteral("Service-Code \"") + code + QStringLiteral("\" nicht gefunden!");
}

QString FormMissingText(const QString& key) {
    return QStringLiteral("Formular ") + key + QStringLiteral(" nicht gefunden!");
}

QString LabelStatusFailedText() {
    return QStringLiteral("Fehler beim Setzen des Etiketten-Status!");
}

// Status 1 is what PrintEtikett sets once the label is printed, so parcels without a label stay
// off the list. Code 154 still falls here, 155 goes to ExpressListFilter.
QString StandardListFilter() {
    return QStringLiteral("Status=1 and ServiceCode<155");
}

QString ExpressListFilter() {
    return QStringLiteral("Status=1 and ServiceCode>154");
}

}  // namespace vx::shipping::dpd
