#pragma once

#include "core/protocol/FieldProtocol.h"

#include <QString>

namespace vx::calendar {

// The record a caller links to (or, with Allgemein, all records of its kind): the six link
// values, a caption and the noun for messages, and whether the record has a valid key yet.
struct DatensatzKontext {
    bool Allgemein = false;
    int LinkTable = 0;
    int MandantID = 0;
    int LinkID = -1;
    QString LinkIDa = QStringLiteral("X");
    int LinkGruppeID = -1;
    int LinkBarcode = -1;
    QString KontextNomen;  // "den Artikel"
    QString KontextText;   // the caption
    bool Ungespeichert = false;
    bool OhneSchluessel = false;

    // The six link values as the other record-link users hold them.
    core::RecordContext link() const {
        return {MandantID, LinkTable, LinkID, LinkIDa, LinkGruppeID, LinkBarcode};
    }
};

// The link value that stands for all records of a kind, and the system-wide store's kind.
inline constexpr int kAlleDatensaetze = -10000;
inline const QString kAlleDatensaetzeText = QStringLiteral(").(");

}  // namespace vx::calendar
