/*
 * Asks how a separated text file is built and which table its rows go to, and hands the answers
 * back as plain values. Fragen fills in the file path and preview, runs the dialog modally and
 * reads the widgets through the getters once it has ended with Ok. The widgets themselves hold the
 * state: changes to them enable or lock the fields that depend on them, and ButtonFormularClick
 * refuses contradictory or incomplete choices before it sets Ok. A separate flag, closeAllowed_,
 * tells a deliberate end through a button from any other attempt to close.
 */
#include "printforms/designaids/forms/TDlgImportAssistent.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using vx::ui::named;

QRadioButton* radio(QWidget* parent, const char* name, const QString& text) {
    return named(new QRadioButton(text, parent), name);
}

// Limited to one character because GetTrenner and GetMaske deliver no more than that.
QLineEdit* oneCharacter(QWidget* parent, const char* name) {
    auto* e = named(new QLineEdit(parent), name);
    e->setMaxLength(1);
    e->setFixedWidth(30);
    return e;
}

}  // namespace

// Builds the widgets and sets their defaults first, then connects the signals, so the defaults
// trigger no handler while other widgets are still missing.
TDlgImportAssistent::TDlgImportAssistent(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgImportAssistent"), parent) {
    setWindowTitle(QStringLiteral(" Import-Assistent"));
    setHelpCode(85700);
    auto* top = new QVBoxLayout(this);

    auto* datei = new QHBoxLayout;
    EditDatei = named(new QLineEdit(this), "EditDatei");
    EditDatei->setReadOnly(true);
    LabelCut = named(new QLabel(QStringLiteral("(limitiert)"), this), "LabelCut");
    // Hidden until Fragen learns whether the preview was cut.
    LabelCut->hide();
    datei->addWidget(EditDatei);
    datei->addWidget(LabelCut);
    top->addLayout(datei);
    MemoInhalt = named(new QPlainTextEdit(this), "MemoInhalt");
    MemoInhalt->setReadOnly(true);
    MemoInhalt->setLineWrapMode(QPlainTextEdit::NoWrap);
    top->addWidget(MemoInhalt, 1);

    auto* row = new QHBoxLayout;
    auto* trenner = named(new QGroupBox(QStringLiteral(" Trennzeichen "), this), "GroupBoxTrenner");
    auto* tl = new QGridLayout(trenner);
    RadioButtonT1 = radio(trenner, "RadioButtonT1", QStringLiteral("Tabulator"));
    RadioButtonT2 = radio(trenner, "RadioButtonT2", QStringLiteral("Semikolon"));
    RadioButtonT3 = radio(trenner, "RadioButtonT3", QStringLiteral("Komma"));
    RadioButtonT4 = radio(trenner, "RadioButtonT4", QStringLiteral("Leerzeichen"));
    RadioButtonT5 = radio(trenner, "RadioButtonT5", QStringLiteral("Anderes:"));
    EditTrenner = oneCharacter(trenner, "EditTrenner");
    int r = 0;
    // The plain choices span both columns in rows 0 to 3; the last one shares row 4 with its input
    // field.
    for (QRadioButton* b : {RadioButtonT1, RadioButtonT2, RadioButtonT3, RadioButtonT4})
        tl->addWidget(b, r++, 0, 1, 2);
    tl->addWidget(RadioButtonT5, r, 0);
    tl->addWidget(EditTrenner, r, 1);
    RadioButtonT2->setChecked(true);
    row->addWidget(trenner);

    auto* maske =
        named(new QGroupBox(QStringLiteral(" Maskierungszeichen "), this), "GroupBoxMaske");
    auto* ml = new QGridLayout(maske);
    RadioButtonM1 = radio(maske, "RadioButtonM1", QStringLiteral("keine"));
    RadioButtonM2 = radio(maske, "RadioButtonM2", QStringLiteral("Anführungszeichen (\")"));
    RadioButtonM3 = radio(maske, "RadioButtonM3", QStringLiteral("Hochkomma (')"));
    RadioButtonM4 = radio(maske, "RadioButtonM4", QStringLiteral("Anderes:"));
    EditMaske = oneCharacter(maske, "EditMaske");
    r = 0;
    for (QRadioButton* b : {RadioButtonM1, RadioButtonM2, RadioButtonM3})
        ml->addWidget(b, r++, 0, 1, 2);
    ml->addWidget(RadioButtonM4, r, 0);
    ml->addWidget(EditMaske, r, 1);
    RadioButtonM2->setChecked(true);
    row->addWidget(maske);

    auto* index = named(new QGroupBox(QStringLiteral(" Index "), this), "GroupBoxIndex");
    auto* il = new QGridLayout(index);
    RadioButtonI1 = radio(index, "RadioButtonI1", QStringLiteral("Neu zuweisen"));
    RadioButtonI2 = radio(index, "RadioButtonI2", QStringLiteral("Neu mit Protokolldatei"));
    RadioButtonI3 = radio(index, "RadioButtonI3", QStringLiteral("Spalte:"));
    EditSpalte = named(new QSpinBox(index), "EditSpalte");
    // Columns are counted from 1, as are the start lines further down.
    EditSpalte->setRange(1, 999);
    EditSpalte->setValue(1);
    il->addWidget(RadioButtonI1, 0, 0, 1, 2);
    il->addWidget(RadioButtonI2, 1, 0, 1, 2);
    il->addWidget(RadioButtonI3, 2, 0);
    il->addWidget(EditSpalte, 2, 1);
    // The index group starts with nothing chosen: the user decides how keys arise.
    auto* indexGroup = new QButtonGroup(this);
    for (QRadioButton* b : {RadioButtonI1, RadioButtonI2, RadioButtonI3})
        indexGroup->addButton(b);
    row->addWidget(index);

    // The doubled ampersand shows as one; a single one would mark a shortcut letter in the title.
    auto* tabelle =
        named(new QGroupBox(QStringLiteral(" Tabelle && Optionen "), this), "GroupBoxTabelle");
    auto* gl = new QGridLayout(tabelle);
    ComboBoxTable = named(new QComboBox(tabelle), "ComboBoxTable");
    ComboBoxTable->addItems({QStringLiteral("Adressen"), QStringLiteral("- Ansprechpartner"),
                             QStringLiteral("- Zusatzadressen"), QStringLiteral("Artikel")});
    // No table is preselected, so ButtonFormularClick can tell that the user has not chosen yet.
    ComboBoxTable->setCurrentIndex(-1);
    EditZeile = named(new QSpinBox(tabelle), "EditZeile");
    EditZeile->setRange(1, 999);
    EditZeile->setValue(1);
    CheckBoxAppend = named(new QCheckBox(QStringLiteral("neue Datensätze importieren"), tabelle),
                           "CheckBoxAppend");
    CheckBoxEdit = named(new QCheckBox(QStringLiteral("vorhandene Datensätze ändern"), tabelle),
                         "CheckBoxEdit");
    gl->addWidget(ComboBoxTable, 0, 0, 1, 2);
    gl->addWidget(new QLabel(QStringLiteral("Startzeile"), tabelle), 1, 0);
    gl->addWidget(EditZeile, 1, 1);
    gl->addWidget(CheckBoxAppend, 2, 0, 1, 2);
    gl->addWidget(CheckBoxEdit, 3, 0, 1, 2);
    row->addWidget(tabelle);
    top->addLayout(row);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ButtonFormular =
        named(new QPushButton(QStringLiteral("Formular erstellen"), this), "ButtonFormular");
    ButtonFormular->setDefault(true);
    ButtonAbbrechen = named(new QPushButton(QStringLiteral("Abbrechen"), this), "ButtonAbbrechen");
    buttons->addWidget(ButtonFormular);
    buttons->addWidget(ButtonAbbrechen);
    top->addLayout(buttons);

    // A change in a group fires for the button going off and for the one going on. followRadios
    // just reads the present state again, so the second run changes nothing.
    for (QRadioButton* b :
         {RadioButtonT1, RadioButtonT2, RadioButtonT3, RadioButtonT4, RadioButtonT5, RadioButtonM1,
          RadioButtonM2, RadioButtonM3, RadioButtonM4, RadioButtonI1, RadioButtonI2, RadioButtonI3})
        connect(b, &QRadioButton::toggled, this, [this] { followRadios(); });
    connect(ComboBoxTable, &QComboBox::currentIndexChanged, this,
            [this] { ComboBoxTableChange(); });
    vx::ui::connectGuarded(ButtonFormular, &QPushButton::clicked, this,
                           [this] { ButtonFormularClick(); });
    // Cancelling by the button is deliberate, so the flag is set before the result and canClose
    // does not ask again.
    connect(ButtonAbbrechen, &QPushButton::clicked, this, [this] {
        closeAllowed_ = true;
        setModalResult(vx::ui::DialogResult::Cancel);
    });
    // Brings the dependent fields in line with the defaults, which were set before the signals
    // were connected.
    followRadios();
    resize(760, 480);
}

std::optional<TDlgImportAssistent::Antworten> TDlgImportAssistent::Fragen(const QString& path,
                                                                          const QString& preview,
                                                                          bool cut,
                                                                          QWidget* parent) {
    // The dialog lives only for this call; the answers are copied out of its widgets before it is
    // destroyed.
    TDlgImportAssistent dlg(parent);
    dlg.EditDatei->setText(path);
    dlg.MemoInhalt->setPlainText(preview);
    dlg.LabelCut->setVisible(cut);
    // Any result other than Ok counts as cancelled, so the getters are read only after
    // ButtonFormularClick has accepted the input.
    if (vx::ui::runModal(dlg) != vx::ui::DialogResult::Ok)
        return std::nullopt;
    return Antworten{dlg.GetTrenner(), dlg.GetMaske(), dlg.GetIndex(), dlg.GetStartZeile(),
                     dlg.GetTabelle()};
}

// Clears the flag left by an earlier run, so that a dialog shown again asks once more before it is
// abandoned.
void TDlgImportAssistent::formShow() {
    closeAllowed_ = false;
    followRadios();
}

// Derives the state of the three dependent input fields from the radio buttons alone. It keeps no
// memory of its own and may be called at any time.
void TDlgImportAssistent::followRadios() {
    // An input field is white; one that takes nothing now shows the info colour.
    const auto input = [](QWidget* w, bool on) {
        w->setEnabled(on);
        QPalette p = w->palette();
        p.setColor(QPalette::Base, on ? QColor(Qt::white) : p.color(QPalette::ToolTipBase));
        w->setPalette(p);
    };
    input(EditTrenner, RadioButtonT5->isChecked());
    input(EditMaske, RadioButtonM4->isChecked());
    const bool spalte = RadioButtonI3->isChecked();
    // Without the column option the spin box is read-only and out of the tab order as well as
    // disabled; its value is kept for when the option is chosen again.
    EditSpalte->setReadOnly(!spalte);
    EditSpalte->setFocusPolicy(spalte ? Qt::StrongFocus : Qt::NoFocus);
    input(EditSpalte, spalte);
}

// Limits the options to what the chosen table permits. Index 0 (addresses) and 3 (articles) may
// get newly assigned keys and changes to existing records; for 1 and 2 both are locked.
void TDlgImportAssistent::ComboBoxTableChange() {
    const int t = ComboBoxTable->currentIndex();
    const bool ownKeys = t == 0 || t == 3;
    RadioButtonI1->setEnabled(ownKeys);
    RadioButtonI2->setEnabled(ownKeys);
    CheckBoxEdit->setEnabled(ownKeys);
    // Disabling a button does not uncheck it, so the permitted combination has to be set
    // explicitly. It stays set when the user goes back to addresses or articles, where it is valid
    // too.
    if (t == 1 || t == 2) {
        // Contact persons and extra addresses come only as new records of an address number.
        RadioButtonI3->setChecked(true);
        CheckBoxAppend->setChecked(true);
        CheckBoxEdit->setChecked(false);
    }
}

// Checks the answers in turn and stops at the first problem with a message, leaving the dialog
// open. The getters rely on these checks: they do not report a missing choice themselves.
void TDlgImportAssistent::ButtonFormularClick() {
    const auto refuse = [](const QString& text) { vx::ui::showError(text); };
    // Trimmed, so a blank typed here is refused; the blank has its own radio button. The masking
    // character below is not trimmed and may be a blank.
    if (RadioButtonT5->isChecked() && EditTrenner->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Wählen Sie einen Trenner aus!"));
    if (RadioButtonM4->isChecked() && EditMaske->text().isEmpty())
        return refuse(QStringLiteral("Wählen Sie ein Maskierungszeichen aus!"));
    if (!RadioButtonI1->isChecked() && !RadioButtonI2->isChecked() && !RadioButtonI3->isChecked())
        return refuse(QStringLiteral("Wählen Sie einen Index für den Primärschlüssel aus!"));
    if (ComboBoxTable->currentIndex() < 0) {
        refuse(QStringLiteral(
            "Wählen Sie eine Tabelle aus, in die die Daten importiert werden sollen!"));
        ComboBoxTable->setFocus();
        return;
    }
    // Matters just for keys from a column: with newly assigned keys GetIndex does not look at the
    // two options, so both may stay unticked.
    if (RadioButtonI3->isChecked() && !CheckBoxAppend->isChecked() && !CheckBoxEdit->isChecked())
        return refuse(QStringLiteral("Wählen Sie zumindest eine der Optionen \"") +
                      CheckBoxAppend->text() + QStringLiteral("\" und \"") + CheckBoxEdit->text() +
                      QStringLiteral("\" aus!"));
    // Changing a record needs a key that leads to it, and a newly assigned key cannot do that.
    if (CheckBoxEdit->isChecked() && !RadioButtonI3->isChecked())
        return refuse(
            QStringLiteral("Vorhandene Datensätze können nur geändert werden, wenn "
                           "sich der Index aus einer Spalte ergibt!"));
    // Has to come before the modal result, so that canClose agrees without asking.
    closeAllowed_ = true;
    setModalResult(vx::ui::DialogResult::Ok);
}

// Without a preceding button click the user must confirm, since the entries would be lost.
bool TDlgImportAssistent::canClose() {
    if (closeAllowed_)
        return true;
    return vx::ui::askYesNo(QStringLiteral("Import-Assistent abbrechen?"));
}

// F2 without modifiers runs the same checks as the button. True reports the key as handled, even
// when the input was refused.
bool TDlgImportAssistent::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier) {
        ButtonFormularClick();
        return true;
    }
    return false;
}

// Falls through to the free input field when none of the fixed separators is chosen. An empty
// field yields a blank, which matters only for calls made before ButtonFormularClick has checked
// the input.
QChar TDlgImportAssistent::GetTrenner() const {
    if (RadioButtonT1->isChecked())
        return QChar(9);
    if (RadioButtonT2->isChecked())
        return u';';
    if (RadioButtonT3->isChecked())
        return u',';
    if (RadioButtonT4->isChecked())
        return u' ';
    const QString t = EditTrenner->text();
    return t.isEmpty() ? QChar(u' ') : t.at(0);
}

// An empty string means that no masking character is used.
QString TDlgImportAssistent::GetMaske() const {
    if (RadioButtonM2->isChecked())
        return QStringLiteral("\"");
    if (RadioButtonM3->isChecked())
        return QStringLiteral("'");
    if (RadioButtonM4->isChecked())
        return EditMaske->text().left(1);
    return {};
}

// Packs the key rule into a short text: "n" for newly assigned keys, "N" for the same with a log
// file, otherwise the column number. It also returns the column when no index option is chosen, so
// that case has to be refused beforehand.
QString TDlgImportAssistent::GetIndex() const {
    if (RadioButtonI1->isChecked())
        return QStringLiteral("n");
    if (RadioButtonI2->isChecked())
        return QStringLiteral("N");
    QString index = QString::number(EditSpalte->value());
    // A suffix is added only if exactly one option is ticked: column 3 gives "3;A" for new records
    // alone, "3;E" for changes alone and plain "3" for both.
    if (CheckBoxAppend->isChecked() != CheckBoxEdit->isChecked())
        index += CheckBoxAppend->isChecked() ? QStringLiteral(";A") : QStringLiteral(";E");
    return index;
}

int TDlgImportAssistent::GetStartZeile() const {
    return EditZeile->value();
}

// Gives -1 while no table is chosen; the positions 0 to 3 follow the order in which the
// constructor adds the entries.
int TDlgImportAssistent::GetTabelle() const {
    return ComboBoxTable->currentIndex();
}
