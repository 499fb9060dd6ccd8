/*
 * Describes how a number range is shown for its code, words the question before deleting one, and
 * saves an edited range. Layout and saving both treat code 2 as the document numbers, and the
 * position of a label matches the number field it describes.
 */
#include "shell/einstellungen/Nummernkreise.h"

#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::shell {

NummernkreisLayout nummernkreisLayout(int code) {
    NummernkreisLayout l;
    if (code == 2) {
        l.caption = QStringLiteral("Beleg-Nummern");
        l.labels = {QStringLiteral("Angebot"),
                    QStringLiteral("Auftrag"),
                    QStringLiteral("Lieferschein"),
                    QStringLiteral("Rechnung"),
                    QStringLiteral("Gutschrift"),
                    QStringLiteral("Preisanfrage"),
                    QStringLiteral("Bestellung"),
                    QStringLiteral("Stornierung"),
                    QStringLiteral("Wareneingangs-Lieferschein"),
                    QStringLiteral("Schnell-Brief")};
        // Also what belegNummern() returns, so setting it for another code would make that record
        // count as document numbers.
        l.gemeinsamSichtbar = true;
        l.hilfeCode = 2210;
    } else {
        l.caption = QStringLiteral("Nummern für Verbindlichkeiten");
        // Only two rows are filled; the other eight labels stay empty and their rows hidden.
        l.labels[0] = QStringLiteral("Jahr");
        l.labels[1] = QStringLiteral("Laufende Nummer");
        l.notizErsteZeile = QStringLiteral("(optional)");
        l.hilfeCode = code == 3 ? 2211 : 2210;
    }
    return l;
}

QString nummernkreisLoeschFrage(int code) {
    return (code == 2 ? QStringLiteral("Beleg") : QStringLiteral("Verbindlichkeiten")) +
           QStringLiteral("-Nummernkreis wirklich löschen?");
}

QString ohneDatumText() {
    return QStringLiteral("Geben Sie ein Datum für die Gültigkeit ein!");
}

bool speichereNummernkreis(db::Table& t) {
    // Checked before anything is changed, so a refusal leaves the record's fields as the user
    // entered them.
    if (t.fieldByName(QStringLiteral("AbDatum")).isNull()) {
        ui::showError(ohneDatumText());
        return false;
    }
    // Nummer5 is the credit-note number, the fifth label of the layout. It has to be cleared
    // before the post, or the old number would be stored beside the shared range.
    if (t.fieldByName(QStringLiteral("Code")).asInteger() == 2 &&
        t.fieldByName(QStringLiteral("GutschriftWieRechnung")).asInteger() == 1)
        t.fieldByName(QStringLiteral("Nummer5")).clear();
    try {
        t.post();
    } catch (const db::Aborted&) {
        return false;  // the table's own handler has told the user
    } catch (const db::DbError& e) {
        // A duplicate key gets a wording of its own; other database errors show their own message.
        ui::showError(e.code() == db::ErrorCode::KeyViolation
                          ? QStringLiteral("Es existiert bereits ein Eintrag mit dieser Kennung!")
                          : e.message());
        return false;
    }
    return true;
}

}  // namespace vx::shell
