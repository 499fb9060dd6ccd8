/*
 * Runs the shared index search dialog on the address or the phone word index and returns the key
 * of the entry taken. Each search first attaches the calculated texts, then lets runIndexSearch
 * set up and show the dialog, and last reads the result fields of its mode. Those fields hold only
 * until the dialog is shown again.
 */
#include "calendar/forms/AdressenIndexSuche.h"

#include "addresses/IndexSearchTexts.h"
#include "calendar/forms/IndexSucheLauf.h"
#include "calendar/forms/TDlgIndexSuche.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"

#include <QLineEdit>
#include <QScopeGuard>

namespace vx::calendar {

bool runIndexSearch(db::Table& index, const QString& caption, int mode, const QString& secondColumn,
                    QString& suchtext) {
    TDlgIndexSuche& dlg = DlgIndexSuche();
    if (!index.isOpen() || !ui::mayOpenForm(&dlg, false))
        return false;
    // Set up before the first change, so an exception during the run also detaches the table and
    // resets its order.
    const auto restore = qScopeGuard([&] {
        dlg.setIndexTable(nullptr);
        index.setIndexName({});
    });
    index.setIndexName(QStringLiteral("SuchtextIdx"));
    dlg.setWindowTitle(caption);
    dlg.IndexMode = mode;
    dlg.setSecondColumnField(secondColumn);
    dlg.setIndexTable(&index);
    // The table is attached by now, so a changed text already moves it to the nearest word through
    // the dialog's text handler.
    dlg.EditSuchtext->setText(suchtext);
    ui::runModal(dlg);
    suchtext = dlg.EditSuchtext->text();
    return true;
}

// The dialog is the program's single instance and keeps no owner, so `parent` is not used.
int adressenIndexSuche(QWidget*, QString& suchtext) {
    TDatenModul* dm = DatenModul();
    if (!dm)
        return 0;
    const addresses::IndexSearchTexts texts(*dm);
    if (!runIndexSearch(*dm->TAdressenIndex, QStringLiteral("Adressen Index-Suche"),
                        TDlgIndexSuche::Adressen, QStringLiteral("ID"), suchtext))
        return 0;
    // After a cancel this is still 0, because showing the dialog cleared it.
    return DlgIndexSuche().IndexResultID;
}

TelefonTreffer telefonIndexSuche(QWidget*, QString& suchtext) {
    TDatenModul* dm = DatenModul();
    if (!dm)
        return {};
    const addresses::IndexSearchTexts texts(*dm);
    if (!runIndexSearch(*dm->TTelefonIndex, QStringLiteral("Telefonnummern-Suche"),
                        TDlgIndexSuche::Telefon, QStringLiteral("TypText"), suchtext))
        return {};
    const TDlgIndexSuche& dlg = DlgIndexSuche();
    return {dlg.IndexResultTableNr, dlg.IndexResultID};
}

}  // namespace vx::calendar
