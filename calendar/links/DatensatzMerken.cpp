/*
 * Remembers the record on which the active list stands, so that it can be found again later. The
 * list kind decides which table is read and whether the key is a number, a text or both; the list
 * window then adds its sort order, page and view. An early return leaves the record remembered
 * before in place and shows no message.
 */
#include "calendar/links/RecordLinks.h"

#include "core/datamodule/DatenModulFlags.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "shell/search/ScanResult.h"

namespace vx::calendar {

namespace {

// One null result covers a missing, closed or empty table and an unknown field.
const db::Field* currentField(db::Table* t, const char* name) {
    return t && t->isOpen() && !t->isEmpty() ? t->findField(QString::fromLatin1(name)) : nullptr;
}

constexpr int kSchnellBrief = 10;

}  // namespace

void RecordLinks::DatensatzMerken() {
    const int kind = core::datenModulFlags().ActiveListKind;
    shell::RememberedRecord r;
    r.MandantID = dm_.Mandant.ID;
    r.Kind = kind;
    // Continues "Aktuelle" in the message, so it begins with the ending the noun needs: "r Beleg"
    // gives "Aktueller Beleg gemerkt!".
    const char* word = nullptr;
    switch (kind) {
        case 10:
        case 40: {
            const db::Field* id =
                currentField(kind == 10 ? dm_.TAdressen : dm_.TOffenePosten, "ID");
            if (!id || id->isNull())
                return;
            r.Number = id->asInteger();
            word = kind == 10 ? " Adresse" : "r Offener Posten";
            break;
        }
        case 20: {
            const db::Field* ida = currentField(dm_.TArtikel, "IDa");
            if (!ida || ida->isNull())
                return;
            r.KeyText = ida->asString();
            word = "r Artikel";
            break;
        }
        case 30: {
            const db::Field* id = currentField(dm_.TBelege, "ID");
            const db::Field* gruppe = currentField(dm_.TBelege, "GruppeID");
            if (!id || id->isNull() || !gruppe)
                return;
            r.Number = id->asInteger();
            // Group 10 is remembered as the letter A, any other group as its number.
            r.KeyText = gruppe->asInteger() == kSchnellBrief ? QStringLiteral("A")
                                                             : QString::number(gruppe->asInteger());
            word = "r Beleg";
            break;
        }
        default:
            return;
    }
    if (ports_.listState) {
        const ListState state = ports_.listState(kind);
        r.ListIndex = state.sortChoice;
        r.ListPage = state.tabIndex;
        // Only the document and open-item lists keep a view option.
        if (kind == 30 || kind == 40)
            r.ListFilter = state.viewOption;
    }
    // Replaced as a whole, once the key is known to be valid.
    shell::rememberedRecord() = r;
    ui::showInformation(QStringLiteral("Aktuelle") + QString::fromUtf8(word) +
                        QStringLiteral(" gemerkt!"));
}

}  // namespace vx::calendar
