/*
 * Builds the edit panel and the grid for bank connections and fits the panel to the bank kind of
 * the current record. The constructor places the controls on the data module's source;
 * UpdateBankArtFields then settles which of them are visible, how they are labelled and whether
 * one is masked. It runs on showing through showList, and, while the window is visible, when the
 * record or its bank kind changes.
 */
#include "accounting/payments/forms/TFormBankverbindungen.h"

#include "accounting/payments/BankArtFelder.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"

#include <QGridLayout>
#include <QLabel>

namespace {

vx::shell::ListFormSettings bankverbindungenSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 13000;
    s.objectText = QStringLiteral("diese Bankverbindung");
    s.saveQuestionNew = QStringLiteral("Neue Bankverbindung speichern?");
    s.designSize = {560, 460};
    s.flexibleColumn = 2;
    return s;
}

// Names the caption in a grid cell and returns it for later relabelling. The cell must already
// hold a QLabel: itemAtPosition gives null for an empty cell, and the cast gives null for another
// kind of widget.
QLabel* bankLabel(QGridLayout* g, int row, int column, const char* name) {
    auto* l = qobject_cast<QLabel*>(g->itemAtPosition(row, column)->widget());
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

}  // namespace

TFormBankverbindungen::TFormBankverbindungen(QWidget* parent)
    : BankListForm(QStringLiteral("TFormBankverbindungen"),
                   DatenModul()->dataSource(DatenModul()->TBankverbindungen),
                   bankverbindungenSettings(), TakeResult, parent) {
    setWindowTitle(QStringLiteral("Bankverbindungen"));
    QGridLayout* g = addPanelGroup({}, QStringLiteral("GroupBoxBank"));
    addBankArt(g, 0, 0);
    // One entry drives one addEdit call, and the two member pointers receive the edit and its
    // caption, so both can be reached later by name. The IBAN entry, for example, has its caption
    // at row 4, column 2.
    const struct {
        int row, column;
        const char *label, *field, *edit, *labelName;
        vx::ui::DbEdit** target;
        QLabel** labelTarget;
        bool upper;
    } edits[] = {
        {1, 0, "Kontoinhaber", "Empfaenger", "EditEmpfaenger", "LabelEmpfaenger", &EditEmpfaenger,
         &LabelEmpfaenger, false},
        {2, 0, "Bank", "Bank", "EditBank", "LabelBank", &EditBank, &LabelBank, false},
        {3, 0, "Konto-Nr", "KontoNr", "EditKontoNr", "LabelKontoNr", &EditKontoNr, &LabelKontoNr,
         false},
        {3, 2, "Blz", "Blz", "EditBlz", "LabelBlz", &EditBlz, &LabelBlz, false},
        {4, 0, "BIC", "BIC", "EditBIC", "LabelBIC", &EditBIC, &LabelBIC, true},
        {4, 2, "IBAN", "IBAN", "EditIBAN", "LabelIBAN", &EditIBAN, &LabelIBAN, true},
    };
    for (const auto& e : edits) {
        *e.target = addEdit(g, e.row, e.column, QString::fromUtf8(e.label), QLatin1String(e.field),
                            QLatin1String(e.edit), e.upper);
        *e.labelTarget = bankLabel(g, e.row, e.column, e.labelName);
    }
    // Holder and bank name take the whole row.
    for (vx::ui::DbEdit* wide : {EditEmpfaenger, EditBank}) {
        // The edit leaves its single cell and comes back at column 1 spanning three columns, 1 to
        // 3.
        g->removeWidget(wide);
        g->addWidget(wide, wide == EditEmpfaenger ? 1 : 2, 1, 1, 3);
    }
    setKeyEdit(ComboBoxBankArt);
    setGridColumns({{"BankArtIDa", 60, "Bank-Art"},
                    {"Empfaenger", 150, "Kontoinhaber"},
                    {"Bank", 150, "Bank"},
                    {"BlzGrid", 80, "Blz"},
                    {"KontoNr", 90, "Konto-Nr"}});
    // A move to another connection, or another bank kind, relabels the panel at once.
    connect(dataSource(), &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* f) {
        // A null field stands for the whole record. Nothing is done while the window is hidden,
        // because showList updates the panel on showing.
        if (isVisible() && (!f || f->fieldName() == QStringLiteral("BankArtIDa")))
            UpdateBankArtFields();
    });
    finishCreate();
}

void TFormBankverbindungen::UpdateBankArtFields() {
    vx::db::Table* t = table();
    // Without an open table the kind is an empty text, and bankArtFelder still supplies the
    // captions.
    const QString art =
        t && t->isOpen() ? t->fieldByName(QStringLiteral("BankArtIDa")).asString() : QString();
    const vx::accounting::payments::BankArtFelder f = vx::accounting::payments::bankArtFelder(art);
    // One flag switches holder, BIC and IBAN together; hiding them leaves the record's values as
    // they are. The list type is spelled out because edits and labels are different pointer types.
    for (QWidget* w : std::initializer_list<QWidget*>{EditEmpfaenger, LabelEmpfaenger, EditBIC,
                                                      LabelBIC, EditIBAN, LabelIBAN})
        w->setVisible(f.kontoinhaber);
    LabelBank->setText(f.bank);
    LabelKontoNr->setText(f.kontoNr);
    LabelBlz->setText(f.blz);
    // The check code is typed unseen.
    EditBlz->setEchoMode(f.karte ? QLineEdit::Password : QLineEdit::Normal);
}

void TFormBankverbindungen::showList() {
    UpdateBankArtFields();
}
