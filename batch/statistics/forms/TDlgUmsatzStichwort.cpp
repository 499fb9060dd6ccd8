/*
 * Asks for the keyword and the two limits of an assignment and closes with OK only when the
 * entries pass. The constructor fills the keyword list from the table and wires the buttons.
 * "Ausführen" copies the raw entries into a StichwortEingabe, lets StichwortEingabePruefen judge
 * them and keeps the resulting order for the caller. The assignment itself is not run here; the
 * caller reads auftrag() after the dialog has closed.
 */
#include "batch/statistics/forms/TDlgUmsatzStichwort.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vx::batch::statistics {

TDlgUmsatzStichwort::TDlgUmsatzStichwort(TDatenModul& dm, int jahr, int preset, QWidget* parent)
    : ui::Form(QStringLiteral("TDlgUmsatzStichwort"), parent), jahr_(jahr) {
    setWindowTitle(QStringLiteral(" Stichwort zuweisen"));
    setHelpCode(90300);
    auto* g = new QGridLayout(this);
    const auto label = [this](const char* text) {
        return new QLabel(QString::fromUtf8(text), this);
    };
    ComboBoxStichwort = new QComboBox(this);
    ComboBoxStichwort->setObjectName(QStringLiteral("ComboBoxStichwort"));
    // The blank first entry carries the ID 0, which the check receives when no keyword is chosen.
    ComboBoxStichwort->addItem(QString(), 0);
    if (dm.TStichworte) {
        std::unique_ptr<db::Table> own;
        // The cursor comes through own, which has to live until the loop is done.
        db::Table& s = core::ownCursor(own, *dm.TStichworte);
        s.setIndexName(QStringLiteral("StichwortIdx"));
        for (s.first(); !s.eof(); s.next())
            ComboBoxStichwort->addItem(s.fieldByName("Stichwort").asString(),
                                       s.fieldByName("ID").asInteger());
    }
    // findData gives -1 for a keyword that is not in the list; the max turns this into index 0,
    // the blank entry.
    if (preset > 0)
        ComboBoxStichwort->setCurrentIndex(std::max(0, ComboBoxStichwort->findData(preset)));
    EditBetrag = new QLineEdit(this);
    EditBetrag->setObjectName(QStringLiteral("EditBetrag"));
    EditAnzahl = new QLineEdit(this);
    EditAnzahl->setObjectName(QStringLiteral("EditAnzahl"));
    CheckBoxMitzaehlen =
        new QCheckBox(QStringLiteral("bereits vorhandene Zuweisungen mitzählen)."), this);
    CheckBoxMitzaehlen->setObjectName(QStringLiteral("CheckBoxMitzaehlen"));
    CheckBoxMitzaehlen->setChecked(true);
    // Counting existing links matters only with a limit on the addresses, so the box is locked
    // while the count is empty. Its check mark stays and is passed on even then.
    CheckBoxMitzaehlen->setEnabled(false);
    g->addWidget(label("Weise das Stichwort"), 0, 0);
    g->addWidget(ComboBoxStichwort, 0, 1, 1, 2);
    g->addWidget(label("allen Adressen zu,"), 1, 0);
    g->addWidget(label("deren Jahresumsatz mindestens"), 2, 0);
    g->addWidget(EditBetrag, 2, 1);
    g->addWidget(label("Euro beträgt,"), 2, 2);
    g->addWidget(label("jedoch maximal"), 3, 0);
    g->addWidget(EditAnzahl, 3, 1);
    g->addWidget(label("Adressen"), 3, 2);
    g->addWidget(CheckBoxMitzaehlen, 4, 0, 1, 3);
    ButtonAusfuehren = new QPushButton(QStringLiteral("Ausführen"), this);
    ButtonAusfuehren->setObjectName(QStringLiteral("ButtonAusfuehren"));
    ButtonAusfuehren->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    g->addWidget(ButtonAusfuehren, 5, 1);
    g->addWidget(ButtonAbbrechen, 5, 2);
    // Blanks alone do not count as an entry: " " keeps the box locked, "5" frees it.
    connect(EditAnzahl, &QLineEdit::textChanged, this,
            [this](const QString& t) { CheckBoxMitzaehlen->setEnabled(!t.trimmed().isEmpty()); });
    ui::connectGuarded(ButtonAusfuehren, &QPushButton::clicked, this,
                       &TDlgUmsatzStichwort::ButtonAusfuehrenClick);
    ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                       [this] { setModalResult(ui::DialogResult::Cancel); });
}

void TDlgUmsatzStichwort::ButtonAusfuehrenClick() {
    StichwortEingabe e;
    e.stichwortId = ComboBoxStichwort->currentData().toInt();
    e.stichwort = ComboBoxStichwort->currentText();
    e.betrag = EditBetrag->text();
    e.anzahl = EditAnzahl->text();
    e.mitzaehlen = CheckBoxMitzaehlen->isChecked();
    const StichwortPruefung p = StichwortEingabePruefen(e, jahr_);
    // A refused entry leaves the dialog open with the cursor in the field concerned, so the other
    // entries are kept.
    if (!p.auftrag) {
        ui::showError(p.fehler);
        // A field number other than 1 or 2 leads to the count. The casts give the three widget
        // types the common type that the conditional operator needs.
        QWidget* feld = p.feld == 1   ? static_cast<QWidget*>(ComboBoxStichwort)
                        : p.feld == 2 ? static_cast<QWidget*>(EditBetrag)
                                      : static_cast<QWidget*>(EditAnzahl);
        feld->setFocus();
        return;
    }
    // Answering no returns to the open dialog, where a limit can still be entered.
    if (!p.frage.isEmpty() && !ui::askYesNo(p.frage))
        return;
    // Stored before the dialog closes, because the caller takes the order once the modal run has
    // ended.
    auftrag_ = *p.auftrag;
    setModalResult(ui::DialogResult::Ok);
}

}  // namespace vx::batch::statistics
