/*
 * Edits one record through a single set of controls that serves two tables. SetMode picks the data
 * source, rebinds the controls to that table's fields and swaps the captions; saving, cancelling
 * and closing then act on whichever source the mode selects. The caller must have put the record
 * into edit or insert beforehand, because saving refuses any other state. Each way out ends the
 * edit: a save posts it, while cancelling or closing drops it.
 */
#include "articles/forms/TDlgArtikelCode.h"

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/OkCancelButtons.h"
#include "platform/ui/RecordSave.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Guards each post and cancel below, so a record that is merely being browsed is neither written
// nor cancelled.
bool editing(const vx::db::Table& t) {
    return t.state() == vx::db::State::Edit || t.state() == vx::db::State::Insert;
}

}  // namespace

TDlgArtikelCode::TDlgArtikelCode(vx::db::DataSource& parts, vx::db::DataSource& values,
                                 QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgArtikelCode"), parent), parts_(parts), values_(values) {
    setHelpCode(81000);
    GroupBoxCode = new QGroupBox(this);
    GroupBoxCode->setObjectName(QStringLiteral("GroupBoxCode"));
    LabelNummer = new QLabel(GroupBoxCode);
    LabelNummer->setObjectName(QStringLiteral("LabelNummer"));
    EditNummer = new vx::ui::DbEdit(GroupBoxCode);
    EditNummer->setObjectName(QStringLiteral("EditNummer"));
    EditNummer->setUpperCase(true);
    // The dot separates the parts of a composed number.
    EditNummer->installEventFilter(this);
    CheckBoxGenau = new vx::ui::DbCheckBox(GroupBoxCode);
    CheckBoxGenau->setText(QStringLiteral("genau"));
    CheckBoxGenau->setObjectName(QStringLiteral("CheckBoxGenau"));
    EditBezeichnung = new vx::ui::DbEdit(GroupBoxCode);
    EditBezeichnung->setObjectName(QStringLiteral("EditBezeichnung"));
    CheckBoxEigene = new vx::ui::DbCheckBox(GroupBoxCode);
    CheckBoxEigene->setObjectName(QStringLiteral("CheckBoxEigene"));
    auto* g = new QGridLayout(GroupBoxCode);
    g->addWidget(LabelNummer, 0, 0);
    g->addWidget(EditNummer, 0, 1);
    g->addWidget(CheckBoxGenau, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Bezeichnung"), GroupBoxCode), 1, 0);
    g->addWidget(EditBezeichnung, 1, 1, 1, 2);
    g->addWidget(CheckBoxEigene, 2, 1, 1, 2);

    ButtonSpeichern = new QPushButton(QStringLiteral("Speichern"), this);
    ButtonSpeichern->setObjectName(QStringLiteral("ButtonSpeichern"));
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    vx::ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this, [this] { Speichern(); });
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBoxCode);
    layout->addLayout(vx::ui::buttonRow({ButtonSpeichern, ButtonAbbrechen}));
    // Gives the controls captions and bindings at once, so that the dialog is usable even if the
    // caller never sets a mode. A later call simply rebinds them.
    SetMode(1);
    resize(420, 180);
}

// Reads mode_ on each call, so saving and cancelling follow the latest SetMode without a stored
// pointer that could go stale.
vx::db::DataSource& TDlgArtikelCode::source() const {
    return mode_ == 2 ? values_ : parts_;
}

void TDlgArtikelCode::SetMode(int mode, bool nummerReadOnly) {
    // Anything but 2 falls back to 1: a call with 0 or 7 gives the part mode. source() relies on
    // this having been set before it is asked below.
    mode_ = mode == 2 ? 2 : 1;
    const bool teil = mode_ == 1;
    setWindowTitle(teil ? QStringLiteral(" Teilartikelnummer definieren")
                        : QStringLiteral(" Möglichen Wert eingeben"));
    GroupBoxCode->setTitle(teil ? QStringLiteral(" Artikel-Code ") : QStringLiteral(" Artikel "));
    LabelNummer->setText(teil ? QStringLiteral("Länge") : QStringLiteral("Teil-Nummer"));
    CheckBoxEigene->setText(teil ? QStringLiteral("Eigene Preise")
                                 : QStringLiteral("Eigene Zeile"));
    vx::db::DataSource* s = &source();
    EditNummer->setDataSource(s);
    EditNummer->setDataField(teil ? QStringLiteral("Laenge") : QStringLiteral("TeilIDa"));
    EditNummer->setReadOnly(nummerReadOnly);
    CheckBoxGenau->setVisible(teil);
    // In mode 2 the hidden box is also detached from its source and field. Left bound, it would
    // still refer to LaengeGenau of the parts while the other controls edit a value.
    CheckBoxGenau->setDataSource(teil ? s : nullptr);
    CheckBoxGenau->setDataField(teil ? QStringLiteral("LaengeGenau") : QString());
    EditBezeichnung->setDataSource(s);
    EditBezeichnung->setDataField(QStringLiteral("Bezeichnung"));
    CheckBoxEigene->setDataSource(s);
    CheckBoxEigene->setDataField(teil ? QStringLiteral("EigenePreise")
                                      : QStringLiteral("EigeneZeile"));
}

bool TDlgArtikelCode::eventFilter(QObject* watched, QEvent* event) {
    // Comparing the typed text instead of a key code catches the dot from the main keys and from
    // the number pad alike. Returning true keeps the character from reaching the edit.
    if (watched == EditNummer && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == u".") {
        QApplication::beep();
        return true;
    }
    return Form::eventFilter(watched, event);
}

bool TDlgArtikelCode::Speichern() {
    vx::db::Table* t = source().dataSet();
    // The order matters: the pointer is tested before it is dereferenced, and the post is tried
    // only on a record being edited. A failed post leaves the modal result unset, so the dialog
    // stays open with the input intact.
    if (!t || !editing(*t) || !vx::ui::postBoundRecord(*t))
        return false;
    setModalResult(vx::ui::DialogResult::Ok);
    return true;
}

void TDlgArtikelCode::Abbrechen() {
    // The cancel comes before the result is set, so the record is already out of edit when the
    // caller gets control back.
    if (vx::db::Table* t = source().dataSet(); t && editing(*t))
        t->cancel();
    setModalResult(vx::ui::DialogResult::Cancel);
}

void TDlgArtikelCode::formClose() {
    // Closed without a button: the record is given up as by "Abbrechen".
    if (vx::db::Table* t = source().dataSet(); t && editing(*t))
        t->cancel();
}
