/*
 * Shows one supplier row with its prices and saves or drops it. Most controls are bound to the
 * data source and follow the row themselves; the scale code boxes are not, so showCodes() copies
 * the row into them and codeChosen() writes a choice back. Speichern(), Abbrechen() and canClose()
 * are the ways out, and they share two flags: closing_ says that the row is settled, inClose_ that
 * a save was started by the closing question.
 */
#include "articles/suppliers/forms/TFormArtikelLieferant.h"

#include "articles/forms/SatelliteSave.h"
#include "articles/suppliers/SupplierRules.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/DbText.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/OkCancelButtons.h"
#include "platform/ui/RecordSave.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

vx::db::Field& field(vx::db::Table& t, const QString& name) {
    return t.fieldByName(name);
}

}  // namespace

TFormArtikelLieferant::TFormArtikelLieferant(vx::articles::SupplierRules& rules,
                                             vx::db::DataSource& source, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TFormArtikelLieferant"), parent), rules_(rules),
      source_(source) {
    setWindowTitle(QStringLiteral(" Lieferant und Preise"));
    setHelpCode(81350);
    setKeyPreview(true);
    // Makes an edit bound to field `f`. The dialog is its first parent; an edit placed in a group
    // box's layout is moved to that box by Qt.
    const auto edit = [this](const QString& f, const QString& name) {
        auto* e = new vx::ui::DbEdit(this);
        e->setObjectName(name);
        e->setDataSource(&source_);
        e->setDataField(f);
        return e;
    };
    auto* grid = new QGridLayout;
    ButtonLieferant = new QPushButton(QStringLiteral("Lieferant"), this);
    ButtonLieferant->setObjectName(QStringLiteral("ButtonLieferant"));
    ButtonLieferant->setToolTip(QStringLiteral("Lieferant auswählen"));
    EditLieferantID = edit(QStringLiteral("LieferantID"), QStringLiteral("EditLieferantID"));
    auto* lieferant = new vx::ui::DbText(this);
    lieferant->setObjectName(QStringLiteral("DBTextLieferant"));
    lieferant->setDataSource(&source_);
    lieferant->setDataField(QStringLiteral("Lieferant"));
    grid->addWidget(ButtonLieferant, 0, 0);
    grid->addWidget(EditLieferantID, 0, 1);
    grid->addWidget(lieferant, 0, 2, 1, 3);
    // The object name is derived from the field, so "Hersteller" gives "EditHersteller". The edit
    // spans columns 1 and 2, which leaves column 3 free for the check box beside the net price.
    const auto row = [this, grid, &edit](int r, const QString& label, const char* f) {
        grid->addWidget(new QLabel(label, this), r, 0);
        grid->addWidget(edit(QString::fromLatin1(f), QStringLiteral("Edit") + QLatin1String(f)),
                        r, 1, 1, 2);
    };
    row(1, QStringLiteral("Artikel-Nummer"), "LieferantIDa");
    row(2, QStringLiteral("Hersteller"), "Hersteller");
    row(3, QStringLiteral("Bemerkung"), "Bemerkung");
    row(4, QStringLiteral("Preis netto"), "PreisNetto");
    auto* aktiv = new vx::ui::DbCheckBox(this);
    aktiv->setObjectName(QStringLiteral("CheckBoxAktiv"));
    aktiv->setText(QStringLiteral("Preise aktiv"));
    aktiv->setDataSource(&source_);
    aktiv->setDataField(QStringLiteral("Aktiv"));
    aktiv->setValueChecked(QStringLiteral("1"));
    aktiv->setValueUnchecked(QStringLiteral("0"));
    grid->addWidget(aktiv, 4, 3);
    auto* note = new QLabel(QStringLiteral("Der Staffel-Code \"Fakt.M1\" bezeichnet einen Faktor, "
                                           "der sich auf Menge und Preis der ersten Staffel "
                                           "bezieht."),
                            this);
    note->setObjectName(QStringLiteral("LabelFaktM1"));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("font-weight: bold; color: maroon;"));
    grid->addWidget(note, 5, 0, 1, 5);

    RadioGroupPrioritaet = new vx::ui::DbRadioGroup(this);
    RadioGroupPrioritaet->setObjectName(QStringLiteral("RadioGroupPrioritaet"));
    RadioGroupPrioritaet->setTitle(QStringLiteral(" Lieferantenklasse "));
    RadioGroupPrioritaet->setItems({QStringLiteral("Exklusiv-Lieferant"),
                                    QStringLiteral("Stammlieferant"),
                                    QStringLiteral("Alternativ-Lieferant"),
                                    QStringLiteral("Potentieller Lieferant")});
    // Values pair with the items by position: "Stammlieferant" is second and stores 2. Reordering
    // one list without the other would change the meaning of saved rows.
    RadioGroupPrioritaet->setValues(
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    RadioGroupPrioritaet->setDataSource(&source_);
    RadioGroupPrioritaet->setDataField(QStringLiteral("Prioritaet"));

    auto* staffeln = new QGroupBox(QStringLiteral(" Staffelpreise "), this);
    staffeln->setObjectName(QStringLiteral("GroupBoxStaffeln"));
    auto* s = new QGridLayout(staffeln);
    s->addWidget(new QLabel(QStringLiteral("Menge"), staffeln), 0, 1);
    s->addWidget(new QLabel(QStringLiteral("Preis / Faktor"), staffeln), 0, 2);
    for (int n = 1; n <= 5; ++n) {
        auto* code = new QComboBox(staffeln);
        code->setObjectName(QStringLiteral("ComboBoxStaffelCode%1").arg(n));
        code->addItems({QStringLiteral("Menge"), QStringLiteral("Faktor")});
        // "Fakt.M1" refers to the first scale, so that scale does not offer it. The stored code is
        // the position plus one: Menge 1, Faktor 2, Fakt.M1 3; a new entry may therefore only go
        // at the end.
        if (n > 1)
            code->addItem(QStringLiteral("Fakt.M1"));
        ComboBoxStaffelCode[size_t(n - 1)] = code;
        // activated fires only on a choice by the user, not when showCodes() sets the index, so
        // showing a row never writes to it.
        connect(code, &QComboBox::activated, this, [this, n] { codeChosen(n); });
        s->addWidget(code, n, 0);
        s->addWidget(edit(QStringLiteral("StaffelMenge%1").arg(n),
                          QStringLiteral("EditStaffelMenge%1").arg(n)),
                     n, 1);
        s->addWidget(edit(QStringLiteral("StaffelPreis%1").arg(n),
                          QStringLiteral("EditStaffelPreis%1").arg(n)),
                     n, 2);
    }
    auto* aktion = new QGroupBox(QStringLiteral(" Aktionspreis "), this);
    auto* a = new QGridLayout(aktion);
    a->addWidget(new QLabel(QStringLiteral("Preis"), aktion), 0, 0);
    a->addWidget(edit(QStringLiteral("AktionsPreis"), QStringLiteral("EditAktionsPreis")), 0, 1);
    a->addWidget(new QLabel(QStringLiteral("von"), aktion), 1, 0);
    a->addWidget(edit(QStringLiteral("AktionVon"), QStringLiteral("EditAktionVon")), 1, 1);
    a->addWidget(new QLabel(QStringLiteral("bis"), aktion), 2, 0);
    a->addWidget(edit(QStringLiteral("AktionBis"), QStringLiteral("EditAktionBis")), 2, 1);

    ButtonSpeichern = new QPushButton(QStringLiteral("Speichern"), this);
    ButtonSpeichern->setObjectName(QStringLiteral("ButtonSpeichern"));
    ButtonSpeichern->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    vx::ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this, [this] { Speichern(); });
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });
    vx::ui::connectGuarded(ButtonLieferant, &QPushButton::clicked, this, [this] {
        const std::optional<QString> taken = vx::ui::catalogue().pick(
            QStringLiteral("AdresseWaehlen"), {ButtonLieferant, editing(), {}});
        // No choice and text that is no number both end as 0 and are ignored.
        const int id = taken ? taken->toInt() : 0;
        // The state is asked again after the pick, since setting a field needs a row in Edit or
        // Insert. The number is remembered at once, so it serves the next new row even if this one
        // is cancelled.
        if (id >= 1 && editing()) {
            rules_.LetzterLieferantID = id;
            field(*source_.dataSet(), QStringLiteral("LieferantID")).setValue(id);
            EditLieferantID->setFocus();
        }
    });
    // Without a field the whole row may have changed. Of the single fields only the scale codes
    // matter here, as the bound controls see to the others.
    connect(&source_, &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* f) {
        if (!f || f->fieldName().startsWith(u"StaffelCode"))
            showCodes();
    });

    auto* middle = new QHBoxLayout;
    middle->addWidget(RadioGroupPrioritaet);
    middle->addWidget(staffeln, 1);
    middle->addWidget(aktion);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(middle);
    layout->addLayout(vx::ui::buttonRow({ButtonSpeichern, ButtonAbbrechen}));
    resize(760, 420);
}

// True while the row can take values; Speichern(), codeChosen() and the supplier choice do nothing
// to the row otherwise.
bool TFormArtikelLieferant::editing() const {
    vx::db::Table* t = source_.dataSet();
    return t && (t->state() == vx::db::State::Edit || t->state() == vx::db::State::Insert);
}

void TFormArtikelLieferant::showCodes() {
    vx::db::Table* t = source_.dataSet();
    if (!t || !t->isOpen())
        return;
    for (int n = 1; n <= 5; ++n) {
        QComboBox* c = ComboBoxStaffelCode[size_t(n - 1)];
        const int code = field(*t, QStringLiteral("StaffelCode%1").arg(n)).asInteger();
        // A code outside the list leaves it as it is.
        if (code >= 1 && code <= c->count()) {
            const QSignalBlocker quiet(c);
            c->setCurrentIndex(code - 1);
        }
    }
}

void TFormArtikelLieferant::codeChosen(int scale) {
    // The box already shows the user's choice although the row cannot take it, so it is set back
    // to the stored code.
    if (!editing()) {
        showCodes();
        return;
    }
    field(*source_.dataSet(), QStringLiteral("StaffelCode%1").arg(scale))
        .setValue(ComboBoxStaffelCode[size_t(scale - 1)]->currentIndex() + 1);
}

// The row is usually begun before the dialog exists, so no change signal has filled the code boxes
// yet. Clearing closing_ makes the closing question work again if the form is shown a second time.
void TFormArtikelLieferant::formShow() {
    closing_ = false;
    showCodes();
}

// Returns true only if the row was posted. On false the dialog stays open with the input kept, and
// closing_ is left as it was.
bool TFormArtikelLieferant::Speichern() {
    vx::db::Table* t = source_.dataSet();
    if (!t || !editing())
        return false;
    // Brings a choice still held in the radio group into the row first; otherwise the check below
    // could miss a class just picked.
    if (!RadioGroupPrioritaet->link()->updateRecord())
        return false;
    if (field(*t, QStringLiteral("Prioritaet")).isNull()) {
        vx::ui::showError(QStringLiteral("Wählen Sie eine Lieferantenklasse aus!"));
        return false;
    }
    // Both are read before the post: a missing ID marks a new row, and afterwards that can no
    // longer be told.
    const bool neu = field(*t, QStringLiteral("ID")).isNull();
    const int klasse = field(*t, QStringLiteral("Prioritaet")).asInteger();
    if (!vx::ui::postBoundRecord(*t))
        return false;
    // Only a new row that was really saved sets the class for the next one; editing an old row
    // leaves it alone.
    if (neu)
        rules_.LetzteLieferantenklasse = klasse;
    // Set before the modal result, so that canClose() lets the window go without asking about a
    // row already saved.
    closing_ = true;
    // When canClose() started the save, the window is closing already and must not be told to
    // close again.
    if (!inClose_)
        setModalResult(vx::ui::DialogResult::Ok);
    return true;
}

// Drops the pending input without a question. closing_ is set before the modal result for the same
// reason as in Speichern().
void TFormArtikelLieferant::Abbrechen() {
    if (editing())
        source_.dataSet()->cancel();
    closing_ = true;
    setModalResult(vx::ui::DialogResult::Cancel);
}

// Asks only if neither button has settled the row. The two texts are for a new and for a changed
// row; the callback saves through Speichern(), so a missing class is reported here as well.
bool TFormArtikelLieferant::canClose() {
    vx::db::Table* t = source_.dataSet();
    if (closing_ || !t)
        return true;
    // Set only around the question, so that a later click on the save button sets the modal result
    // again.
    inClose_ = true;
    const bool mayClose = vx::articles::satelliteCloseQuery(
        *t, QStringLiteral("Neue Lieferanten-Preise speichern?"),
        QStringLiteral("Änderung speichern?"), [this] { return Speichern(); });
    inClose_ = false;
    return mayClose;
}

// F2 saves, but only without a modifier key. It counts as handled even if the save was refused, so
// the key is not passed on.
bool TFormArtikelLieferant::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier) {
        Speichern();
        return true;
    }
    return false;
}
