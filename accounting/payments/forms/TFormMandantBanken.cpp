/*
 * Sets up the list window for the client's own bank accounts: the constructor hands the data
 * source and settings to the base class, then adds the edit panel, the key edit and the grid
 * columns before finishCreate ends the set-up. There is no logic of its own after that.
 */
#include "accounting/payments/forms/TFormMandantBanken.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/ui/DbEdit.h"

#include <QGridLayout>

namespace {

vx::shell::ListFormSettings mandantBankenSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 2100;
    s.objectText = QStringLiteral("diese Bankverbindung");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.designSize = {560, 460};
    s.flexibleColumn = -1;
    return s;
}

}  // namespace

TFormMandantBanken::TFormMandantBanken(QWidget* parent)
    : BankListForm(QStringLiteral("TFormMandantBanken"),
                   DatenModul()->dataSource(DatenModul()->TMandantBanken), mandantBankenSettings(),
                   TakeResult, parent) {
    setWindowTitle(QStringLiteral("Mandant Bankverbindungen"));
    QGridLayout* g = addPanelGroup({}, QStringLiteral("GroupBoxBank"));
    // The ID is an ordinary edit here because the user enters the accounting account as the
    // record's key. Its pointer is kept for setKeyEdit; the other edits are reachable by object
    // name.
    EditID = addEdit(g, 0, 0, QStringLiteral("Fibu-Konto"), QStringLiteral("ID"),
                     QStringLiteral("EditID"));
    addBankArt(g, 0, 2);
    addEdit(g, 1, 0, QStringLiteral("Kontoinhaber"), QStringLiteral("Empfaenger"),
            QStringLiteral("EditEmpfaenger"));
    addEdit(g, 1, 2, QStringLiteral("Bank"), QStringLiteral("Bank"), QStringLiteral("EditBank"));
    addEdit(g, 2, 0, QStringLiteral("Konto-Nr."), QStringLiteral("KontoNr"),
            QStringLiteral("EditKontoNr"));
    addEdit(g, 2, 2, QStringLiteral("Blz"), QStringLiteral("Blz"), QStringLiteral("EditBlz"));
    // The last argument is the flag the other bank window calls `upper`; BIC and IBAN set it in
    // both.
    addEdit(g, 3, 0, QStringLiteral("BIC"), QStringLiteral("BIC"), QStringLiteral("EditBIC"), true);
    addEdit(g, 3, 2, QStringLiteral("IBAN"), QStringLiteral("IBAN"), QStringLiteral("EditIBAN"),
            true);
    setKeyEdit(EditID);
    setGridColumns({{"ID", 70, "Fibu-Konto"},
                    {"Bank", 150, "Bank"},
                    {"KontoNr", 90, "Konto-Nr."},
                    {"Blz", 80, "Blz"},
                    {"Empfaenger", 150, "Kontoinhaber"}});
    finishCreate();
}
