/*
 * Chooses the table behind a lookup kind and fills a combo box from it. Master lists are taken
 * straight from the data module; input lists share one table and are told apart by a range on the
 * caller's cursor.
 */
#include "articles/forms/ArticleLookupList.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/KeyListBox.h"

#include <QComboBox>

namespace vx::articles {

// The box is filled only on the way to returning true; on false it has not been touched. A kind
// without a case, such as 5, leaves both `list` and `eingabeliste` unset and ends in false.
bool fillArticleLookup(QComboBox& box, int kind, std::unique_ptr<db::Table>& eingabelisten) {
    TDatenModul* dm = DatenModul();
    if (!dm)
        return false;
    const QStringList idaBezeichnung{QStringLiteral("IDa"), QStringLiteral("Bezeichnung")};
    db::Table* list = nullptr;
    QStringList shown = idaBezeichnung;
    QString key = QStringLiteral("IDa");
    int eingabeliste = 0;
    switch (kind) {
        case 1:
            list = dm->TWarengruppen;
            break;
        case 2:
            if (core::switches().EditionSorvanta)
                list = dm->TPreiseinheiten;
            else
                eingabeliste = 11;
            break;
        case 3:
            list = dm->TWaehrungen;
            break;
        case 4:
            eingabeliste = 3;
            break;
        case 6:
            list = dm->TMwStSaetze;
            // This list is keyed by ID instead of IDa, so the shown columns and the key must
            // change together.
            shown = {QStringLiteral("ID"), QStringLiteral("Bezeichnung")};
            key = QStringLiteral("ID");
            break;
        case 7:
            list = dm->TPreisfindung;
            break;
        case 8:
            list = dm->TBenutzer;
            shown = {QStringLiteral("ID"), QStringLiteral("Name")};
            key = QStringLiteral("ID");
            break;
        case 9:
            list = dm->TLaender;
            break;
        case 10:
            eingabeliste = 15;
            break;
        case 11:
            eingabeliste = 22;
            break;
        case 12:
            eingabeliste = 23;
            break;
        default:
            break;
    }
    if (eingabeliste > 0 && dm->TELLink) {
        // The input lists through the caller's cursor, opened in the client's folder.
        if (!eingabelisten)
            eingabelisten =
                std::make_unique<db::Table>(*dm->database(), QStringLiteral("TELFilter"));
        // The cursor is kept between calls and reopened only when TELLink has moved to another
        // folder; otherwise it would go on showing the lists of the old one.
        if (!eingabelisten->isOpen() || eingabelisten->folder() != dm->TELLink->folder()) {
            eingabelisten->close();
            eingabelisten->setFolder(dm->TELLink->folder());
            eingabelisten->setTableName(dm->TELLink->tableName());
            eingabelisten->open();
            eingabelisten->setIndexName(QStringLiteral("KennungIDaIdx"));
        }
        // Set on each call, as the same cursor may still be on another list. Kind 10 gives the
        // range 15 to 15, so just the records of list 15 remain. The range works on the index
        // chosen when the cursor was opened.
        eingabelisten->setRange({eingabeliste}, {eingabeliste});
        list = eingabelisten.get();
    }
    if (!list || !list->isOpen())
        return false;
    ui::fillKeyList(box, *list, shown, key);
    return true;
}

}  // namespace vx::articles
