#pragma once

#include <QString>

namespace vx::shipping::dpd {

// The messages of label and list printing.
QString NoLabelPrinterText(const QString& senderIDa);
QString NoLabelFormText(const QString& senderIDa);
QString NoListFormText(const QString& senderIDa, const QString& bezeichnung);
QString LabelDepotMissingText(const QString& depot);
QString ServiceMissingText(const QString& code);
QString FormMissingText(const QString& key);
QString LabelStatusFailedText();

// The day lists: standard services, then guaranteed and express ones; the codes compare as text.
QString StandardListFilter();
QString ExpressListFilter();

}  // namespace vx::shipping::dpd
