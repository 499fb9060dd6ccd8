/*
 * Runs the dialog that picks a print form and the settings for printing, exporting or importing
 * with it. SetMode decides which groups are visible and fills the list of forms; prepareForm then
 * reads the chosen form's row and rebuilds the extra fields and radio selections from it. All of
 * this shares one form table and its cursor, so a method that reads form columns first calls
 * locateChosen to put the cursor back on the chosen row. The form table has to be set before
 * SetMode, and the printer items before propose. action checks the input and either prints labels
 * through a hook with the dialog still open, or closes with Ok; formClose hands the last settings
 * to the engine.
 */
#include "printforms/forms/TDlgEtiketten.h"

#include "core/employees/EmployeeRights.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowHelpers.h"
#include "printforms/FormulareRules.h"
#include "printforms/Formulartyp.h"
#include "printforms/engine/EngineState.h"
#include "shell/search/forms/TDlgHilfe.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace vx::printforms;

namespace {

// A column the table lacks reads as empty text, which prepareForm in turn treats as a field or
// selection that the form does not use.
QString text(vx::db::Table& t, const QString& name) {
    const vx::db::Field* f = t.findField(name);
    return f ? f->asString() : QString();
}

// A missing column reads as 0, the same as a stored zero, so callers cannot tell the two apart.
int number(vx::db::Table& t, const QString& name) {
    const vx::db::Field* f = t.findField(name);
    return f ? f->asInteger() : 0;
}

// The range clamps typed and programmatic values alike. Boxes created with minimum 1 can therefore
// never deliver a zero count or start position.
QSpinBox* spin(QWidget* parent, const char* name, int minimum = 0) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(minimum, 99999);
    return box;
}

using vx::ui::named;

}  // namespace

// Builds every control once; later methods only show, hide, relabel or refill them. The exceptions
// are the radio buttons inside the GroupAuswahl boxes, which buildSelection creates anew for each
// form.
TDlgEtiketten::TDlgEtiketten(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgEtiketten"), parent) {
    setWindowTitle(QStringLiteral(" ") + QApplication::applicationName());
    auto* main = new QVBoxLayout(this);
    LabelHeadline = named(new QLabel(this), "LabelHeadline");
    QFont bold = LabelHeadline->font();
    bold.setBold(true);
    LabelHeadline->setFont(bold);
    main->addWidget(LabelHeadline);

    auto* top = new QGridLayout;
    ButtonFormular = named(new QPushButton(QStringLiteral("Formular"), this), "ButtonFormular");
    ComboBoxFormular = named(new QComboBox(this), "ComboBoxFormular");
    LabelDrucker = named(new QLabel(QStringLiteral("Drucker"), this), "LabelDrucker");
    ComboBoxDrucker = named(new QComboBox(this), "ComboBoxDrucker");
    top->addWidget(ButtonFormular, 0, 0);
    top->addWidget(ComboBoxFormular, 0, 1);
    top->addWidget(LabelDrucker, 1, 0);
    top->addWidget(ComboBoxDrucker, 1, 1);
    ButtonDrucker =
        named(new QPushButton(QStringLiteral("Druckerzuweisung"), this), "ButtonDrucker");
    top->addWidget(ButtonDrucker, 1, 2);
    main->addLayout(top);
    CheckBoxAktuell =
        named(new QCheckBox(
                  QStringLiteral("Mit aktuellem Datensatz beginnen, nicht zum Anfang gehen"), this),
              "CheckBoxAktuell");
    CheckBoxRueckwaerts =
        named(new QCheckBox(QStringLiteral("rückwärts"), this), "CheckBoxRueckwaerts");
    LabelTabelle = named(new QLabel(this), "LabelTabelle");
    main->addWidget(CheckBoxAktuell);
    main->addWidget(CheckBoxRueckwaerts);
    main->addWidget(LabelTabelle);

    GroupMengen = named(new QGroupBox(QStringLiteral("Mengen"), this), "GroupMengen");
    auto* mengen = new QGridLayout(GroupMengen);
    EditVerpackt = spin(GroupMengen, "EditVerpackt", 1);
    EditRest = spin(GroupMengen, "EditRest");
    EditTeilen = spin(GroupMengen, "EditTeilen");
    int row = 0;
    for (auto [caption, box] :
         {std::pair{"verpackt zu", EditVerpackt}, std::pair{"Rest mitpacken bis", EditRest},
          std::pair{"teilen bis", EditTeilen}}) {
        mengen->addWidget(new QLabel(QString::fromUtf8(caption), GroupMengen), row, 0);
        // The row advances only here, after the label was placed, so caption and box share a row.
        mengen->addWidget(box, row++, 1);
    }
    main->addWidget(GroupMengen);

    GroupAnzahl = named(new QGroupBox(QStringLiteral("Anzahl"), this), "GroupAnzahl");
    auto* anzahl = new QGridLayout(GroupAnzahl);
    EditAnzahl = spin(GroupAnzahl, "EditAnzahl", 1);
    EditStart = spin(GroupAnzahl, "EditStart", 1);
    ButtonGanzeBoegen =
        named(new QPushButton(QStringLiteral("ganze Bögen"), GroupAnzahl), "ButtonGanzeBoegen");
    anzahl->addWidget(new QLabel(QStringLiteral("Anzahl je Datensatz"), GroupAnzahl), 0, 0);
    anzahl->addWidget(EditAnzahl, 0, 1);
    anzahl->addWidget(ButtonGanzeBoegen, 0, 2);
    anzahl->addWidget(new QLabel(QStringLiteral("Beginnend mit Etikett"), GroupAnzahl), 1, 0);
    anzahl->addWidget(EditStart, 1, 1);
    main->addWidget(GroupAnzahl);

    GroupDatensaetze = named(new QGroupBox(QStringLiteral("Datensätze"), this), "GroupDatensaetze");
    auto* records = new QVBoxLayout(GroupDatensaetze);
    RadioAktuell =
        named(new QRadioButton(QStringLiteral("nur aktuellen Datensatz")), "RadioAktuell");
    RadioAlle = named(new QRadioButton(QStringLiteral("alle Datensätze")), "RadioAlle");
    RadioEinzeln =
        named(new QRadioButton(QStringLiteral("Datensätze einzeln auswählen")), "RadioEinzeln");
    // The radio buttons are created without a parent and get GroupDatensaetze as theirs through
    // its layout. Sharing that parent is what makes them exclude each other.
    for (QRadioButton* r : {RadioAktuell, RadioAlle, RadioEinzeln})
        records->addWidget(r);
    RadioAlle->setChecked(true);
    main->addWidget(GroupDatensaetze);

    GroupFormat = named(new QGroupBox(QStringLiteral("Etikettenformat"), this), "GroupFormat");
    auto* format = new QVBoxLayout(GroupFormat);
    LabelFormat = named(new QLabel(GroupFormat), "LabelFormat");
    LabelAnzahlBogen = named(new QLabel(GroupFormat), "LabelAnzahlBogen");
    format->addWidget(LabelFormat);
    format->addWidget(LabelAnzahlBogen);
    main->addWidget(GroupFormat);

    GroupZusatzfelder =
        named(new QGroupBox(QStringLiteral("Zusatzfelder"), this), "GroupZusatzfelder");
    auto* extra = new QGridLayout(GroupZusatzfelder);
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        LabelFeld[i] = new QLabel(GroupZusatzfelder);
        LabelFeld[i]->setObjectName(QStringLiteral("LabelFeld") + n);
        EditFeld[i] = new QLineEdit(GroupZusatzfelder);
        EditFeld[i]->setObjectName(QStringLiteral("EditFeld") + n);
        CheckFeld[i] = new QCheckBox(GroupZusatzfelder);
        CheckFeld[i]->setObjectName(QStringLiteral("CheckFeld") + n);
        ComboFeld[i] = new QComboBox(GroupZusatzfelder);
        ComboFeld[i]->setObjectName(QStringLiteral("ComboFeld") + n);
        ButtonLeeren[i] = new QPushButton(QStringLiteral("X"), GroupZusatzfelder);
        ButtonLeeren[i]->setObjectName(QStringLiteral("ButtonLeeren") + n);
        extra->addWidget(LabelFeld[i], i, 0);
        // Edit, check box and combo box share one grid cell on purpose: buildManualField hides all
        // three and then shows at most the one that fits the field's kind.
        extra->addWidget(EditFeld[i], i, 1);
        extra->addWidget(CheckFeld[i], i, 1);
        extra->addWidget(ComboFeld[i], i, 1);
        extra->addWidget(ButtonLeeren[i], i, 2);
        vx::ui::connectGuarded(ButtonLeeren[i], &QPushButton::clicked, this, [this, i] {
            // Setting the index from code does not emit activated, so the button has to be
            // disabled by hand here.
            ComboFeld[i]->setCurrentIndex(-1);
            ButtonLeeren[i]->setEnabled(false);
        });
        vx::ui::connectGuarded(ComboFeld[i], &QComboBox::activated, this,
                               [this, i] { ButtonLeeren[i]->setEnabled(true); });
    }
    main->addWidget(GroupZusatzfelder);
    for (int g = 0; g < 2; ++g) {
        GroupAuswahl[g] = new QGroupBox(this);
        GroupAuswahl[g]->setObjectName(QStringLiteral("GroupAuswahl%1").arg(g + 1));
        // The group box owns this grid, and buildSelection gets it back through box->layout() with
        // a cast to QGridLayout. A different layout type here would break that cast.
        new QGridLayout(GroupAuswahl[g]);
        groups_[g] = new QButtonGroup(this);
        main->addWidget(GroupAuswahl[g]);
    }

    auto* buttons = new QHBoxLayout;
    CheckBoxSpeichern =
        named(new QCheckBox(QStringLiteral("Änderungen speichern"), this), "CheckBoxSpeichern");
    ButtonAktion = named(new QPushButton(QStringLiteral("Drucken"), this), "ButtonAktion");
    ButtonAbbrechen = named(new QPushButton(QStringLiteral("Abbrechen"), this), "ButtonAbbrechen");
    ButtonHilfe = named(new QPushButton(QStringLiteral("Hilfe"), this), "ButtonHilfe");
    buttons->addWidget(CheckBoxSpeichern);
    buttons->addWidget(ButtonHilfe);
    buttons->addStretch();
    buttons->addWidget(ButtonAktion);
    buttons->addWidget(ButtonAbbrechen);
    main->addLayout(buttons);
    ButtonAktion->setDefault(true);

    vx::ui::connectGuarded(ButtonAktion, &QPushButton::clicked, this, [this] { action(); });
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    vx::ui::connectGuarded(ButtonGanzeBoegen, &QPushButton::clicked, this,
                           [this] { wholeSheets(); });
    vx::ui::connectGuarded(ButtonFormular, &QPushButton::clicked, this, [this] { chooseForm(); });
    vx::ui::connectGuarded(ButtonHilfe, &QPushButton::clicked, this, [this] { showHelp(); });
    // The employee's printer assignment, as the configuration menu opens it.
    vx::ui::connectGuarded(ButtonDrucker, &QPushButton::clicked, this, [this] {
        vx::ui::catalogue().run(QStringLiteral("Druckerzuweisung1"), this);
    });
    // activated fires only on a choice by the user. Code that changes the index itself, such as
    // propose or chooseForm, must call prepareForm on its own.
    vx::ui::connectGuarded(ComboBoxFormular, &QComboBox::activated, this,
                           [this] { prepareForm(false); });
    // A switch between two radio buttons toggles both, so the handler ignores the sender and asks
    // RadioAlle. Reverse order can be chosen only while all records are selected.
    for (QRadioButton* r : {RadioAktuell, RadioAlle, RadioEinzeln})
        vx::ui::connectGuarded(r, &QRadioButton::toggled, this,
                               [this] { CheckBoxRueckwaerts->setEnabled(RadioAlle->isChecked()); });
}

// Only stores the pointer and the client number; the list is not refilled here. Call it before
// SetMode, because fillForms leaves the list empty without a table.
void TDlgEtiketten::setFormTable(vx::db::Table* formulare, int activeClient) {
    formulare_ = formulare;
    activeClient_ = activeClient;
}

// Each item has to start with its one-digit slot number, since propose and action read the slot
// from the first character.
void TDlgEtiketten::setPrinterItems(const QStringList& items) {
    ComboBoxDrucker->clear();
    ComboBoxDrucker->addItems(items);
    // Filling an empty combo box selects its first item. Clearing that makes the user choose a
    // printer unless propose finds one.
    ComboBoxDrucker->setCurrentIndex(-1);
}

// Preselects form and printer, then forces the form's presets. A name that is not in the list
// leaves no form selected, though chosenForm_ keeps the proposed name.
void TDlgEtiketten::propose(const QString& form, int slot) {
    chosenForm_ = form;
    chosenSlot_ = slot;
    int at = ComboBoxFormular->findText(form);
    // A proposed name longer than the form key is found as the key holds it.
    const int width = formulare_ && formulare_->isOpen()
                          ? formulare_->fieldByName(QStringLiteral("IDa")).size()
                          : 0;
    // The exact name is tried first and the shortened one only if that fails. With a key size of
    // 20, a 25-character name is sought by its first 20 characters. A missing or closed table
    // gives width 0 and skips this step.
    if (at < 0 && width > 0 && form.size() > width)
        at = ComboBoxFormular->findText(form.left(width));
    ComboBoxFormular->setCurrentIndex(at);
    ComboBoxDrucker->setCurrentIndex(-1);
    for (int i = 0; i < ComboBoxDrucker->count(); ++i)
        if (ComboBoxDrucker->itemText(i).left(1).toInt() == slot && slot > 0)
            ComboBoxDrucker->setCurrentIndex(i);
    prepareForm(true);
}

// Switches the dialog to a form type, table and mode. The three members are set first because
// fillForms filters by them, and prepareForm comes last because it works on the selection that
// fillForms leaves.
void TDlgEtiketten::SetMode(int formType, int tableNumber, int mode) {
    mode_ = mode;
    tableNumber_ = tableNumber;
    art_ = etikettenArt(formType);
    CheckBoxAktuell->setChecked(false);
    const bool labels = art_.labels;
    GroupMengen->setVisible(art_.packing);
    // Packing types take their quantities from GroupMengen instead, so the count and record groups
    // stay hidden for them even if they are labels.
    GroupAnzahl->setVisible(labels && !art_.packing);
    GroupDatensaetze->setVisible(labels && !art_.packing);
    GroupFormat->setVisible(labels);

    const bool exporting = mode == int(EtikettenModus::Export);
    const bool importing = mode == int(EtikettenModus::Import);
    if (exporting || importing) {
        ButtonFormular->setText(QStringLiteral("Format"));
        ButtonAktion->setText(exporting ? QStringLiteral("Export") : QStringLiteral("Import"));
        LabelHeadline->setText(FormulartypName(art_.typ));
    } else if (labels) {
        LabelHeadline->setText(QStringLiteral("Etiketten"));
        ButtonFormular->setText(QStringLiteral("Etikettenformat"));
        ButtonAktion->setText(QStringLiteral("Drucken"));
    } else {
        ButtonFormular->setText(QStringLiteral("Formular"));
        LabelHeadline->setText(FormulartypName(art_.typ));
        ButtonAktion->setText(QStringLiteral("Drucken"));
    }
    const bool printers = !exporting && !importing;
    LabelDrucker->setVisible(printers);
    ComboBoxDrucker->setVisible(printers);
    ButtonDrucker->setVisible(printers);
    LabelTabelle->setVisible(importing);
    // Neither importing nor printing leaves export alone, so this box appears only there, and not
    // for types 20 and 23.
    CheckBoxAktuell->setVisible(!importing && !printers && art_.typ != 20 && art_.typ != 23);
    // Offered only when printing types 3 and 4. Later code tests visibility as well as the check
    // mark, so a mark left on a hidden box has no effect.
    CheckBoxRueckwaerts->setVisible(printers && !importing && (art_.typ == 3 || art_.typ == 4));
    ButtonFormular->setToolTip(etikettenHinweis(art_.typ, tableNumber, mode));
    setHelpCode(etikettenHilfe(mode, art_));
    fillForms();
    prepareForm(true);
}

// Refills the list with the forms that suit the current type, table, mode and client, and
// reselects the previous one by name if it is still accepted. The loop leaves the shared cursor at
// the end of the table, so SetMode and chooseForm both follow with prepareForm, which locates the
// row again.
void TDlgEtiketten::fillForms() {
    const QString keep = ComboBoxFormular->currentText();
    ComboBoxFormular->clear();
    if (!formulare_)
        return;
    const FormularAuswahl auswahl = etikettenAuswahl(art_.typ, tableNumber_, mode_);
    // A cursor view of its own would do as well; the chosen form is sought again at the end.
    vx::db::Table& t = *formulare_;
    for (t.first(); !t.eof(); t.next()) {
        FormularKeys k;
        k.aktiv = number(t, QStringLiteral("Aktiv"));
        k.dateiAusgabe = number(t, QStringLiteral("DateiAusgabe"));
        k.typId = number(t, QStringLiteral("TypID"));
        k.tabellenNummer = number(t, QStringLiteral("TabellenNummer"));
        k.mandantId = number(t, QStringLiteral("MandantID"));
        if (acceptForAuswahl(auswahl, k, activeClient_))
            ComboBoxFormular->addItem(text(t, QStringLiteral("IDa")));
    }
    // findText gives -1 for a form that dropped out, which clears the selection instead of leaving
    // the first item selected.
    ComboBoxFormular->setCurrentIndex(ComboBoxFormular->findText(keep));
}

bool TDlgEtiketten::formChosen() const {
    return ComboBoxFormular->currentIndex() >= 0;
}

// Besides answering, this moves the shared cursor to the chosen form. Callers may read columns of
// formulare_ only after it returned true.
bool TDlgEtiketten::locateChosen() {
    return formulare_ && formChosen() &&
           formulare_->locate(QStringLiteral("IDa"), {ComboBoxFormular->currentText()});
}

// Rebuilds everything that depends on the chosen form. After a change from form A to B the presets
// of B are loaded; picking B again without forceDefaults keeps the entries. Without a located form
// all captions are empty, so the fields vanish and ButtonAktion is disabled.
void TDlgEtiketten::prepareForm(bool forceDefaults) {
    const bool chosen = locateChosen();
    const QString form = chosen ? ComboBoxFormular->currentText() : QString();
    // The same form again keeps what the user typed; another one starts from its presets.
    const bool keepText = !forceDefaults && form == preparedForm_;
    preparedForm_ = form;
    // Cleared before the rebuild because buildManualField sets an entry only when it reaches its
    // end. Otherwise fields of the previous form would still report values.
    shown_ = {};
    bool anyField = false;
    const int typ = chosen ? number(*formulare_, QStringLiteral("TypID")) : 0;
    // For these four types the TabText columns are not taken as captions and presets, so all five
    // extra fields stay hidden.
    const bool fields = chosen && typ != 6 && typ != 7 && typ != 11 && typ != 12;
    for (int i = 0; i < 5; ++i) {
        // Captions come from TabText11 to TabText15 and their presets from TabText16 to TabText20.
        // For i = 2 that is TabText13 with TabText18.
        const QString caption =
            fields ? text(*formulare_, QStringLiteral("TabText%1").arg(11 + i)) : QString();
        const QString preset =
            fields ? text(*formulare_, QStringLiteral("TabText%1").arg(16 + i)) : QString();
        buildManualField(i, caption, preset, keepText);
        anyField = anyField || shown_[i];
    }
    for (int g = 0; g < 2; ++g) {
        const QString caption =
            chosen ? text(*formulare_, QStringLiteral("AuswahlFeld%1").arg(g + 1)) : QString();
        buildSelection(
            g, caption,
            chosen ? text(*formulare_, QStringLiteral("Auswahl%1").arg(g + 1)) : QString());
    }
    // Types 15 and 16 hide only the group. Their fields are still built and marked as shown, so
    // manualFieldText goes on returning their presets.
    GroupZusatzfelder->setVisible(chosen && typ != 15 && typ != 16 && anyField);
    ButtonAktion->setEnabled(chosen);
    ButtonHilfe->setEnabled(helpAvailable());
    if (chosen) {
        LabelTabelle->setText(QStringLiteral("Tabelle ") +
                              text(*formulare_, QStringLiteral("TabellenNummer")));
        LabelFormat->setText(text(*formulare_, QStringLiteral("Tab11")) + QStringLiteral(" x ") +
                             text(*formulare_, QStringLiteral("Tab12")) + QStringLiteral(" mm"));
        LabelAnzahlBogen->setText(text(*formulare_, QStringLiteral("Tab13")) +
                                  QStringLiteral(" x ") +
                                  text(*formulare_, QStringLiteral("Tab14")));
    }
}

// Sets up one extra field from its preset, which determines both the kind of control and the
// default. Each early return leaves the row hidden and shown_[i] false, so manualFieldText reports
// no value for it.
void TDlgEtiketten::buildManualField(int i, const QString& caption, const QString& preset,
                                     bool keepText) {
    LabelFeld[i]->setVisible(false);
    EditFeld[i]->setVisible(false);
    CheckFeld[i]->setVisible(false);
    ComboFeld[i]->setVisible(false);
    ButtonLeeren[i]->setVisible(false);
    if (caption.isEmpty())
        return;
    const ManualField f = manualFieldOf(preset);
    kinds_[i] = f.kind;
    if (f.kind == ManualField::Lookup) {
        const std::optional<LookupSpec> spec = lookupSpecFor(f.table);
        if (!spec) {
            vx::ui::showError(invalidLookupMessage(preset));
            return;
        }
        // The hook is optional; if it is not set, the check is skipped and the lookup is offered.
        if (f.table == 54 && hooks_.projectsWindowVisible && hooks_.projectsWindowVisible()) {
            vx::ui::showError(
                QStringLiteral("Bei Ausführung dieses Formulars dürfen die Projekte "
                               "nicht geöffnet sein!"));
            return;
        }
        // With keepText the list filled earlier stays as it is, together with the user's choice,
        // and the lookup table is not read again.
        if (!keepText) {
            ComboFeld[i]->clear();
            vx::db::Table* t = hooks_.lookupTable ? hooks_.lookupTable(f.table) : nullptr;
            if (t) {
                const QStringList shown = spec->shownFields.split(u';');
                for (t->first(); !t->eof(); t->next()) {
                    QStringList parts;
                    for (const QString& s : shown)
                        parts << text(*t, s);
                    // The item shows the listed columns joined by semicolons, for example "x;y"
                    // for two of them, and carries the key as its data. manualFieldText returns
                    // that key, not the visible text.
                    ComboFeld[i]->addItem(parts.join(u';'), text(*t, spec->keyField));
                }
            }
            // An unknown default key gives index -1, which also undoes the automatic selection of
            // the first item.
            ComboFeld[i]->setCurrentIndex(ComboFeld[i]->findData(f.defaultKey));
        }
        ComboFeld[i]->setVisible(true);
        ButtonLeeren[i]->setVisible(true);
        // Derived from the index because the changes above come from code and do not emit
        // activated.
        ButtonLeeren[i]->setEnabled(ComboFeld[i]->currentIndex() >= 0);
    } else if (f.kind == ManualField::Check) {
        if (!keepText)
            CheckFeld[i]->setChecked(f.checked);
        CheckFeld[i]->setVisible(true);
    } else {
        // An emptied edit field gets its preset back even when entries are kept.
        if (!keepText || EditFeld[i]->text().isEmpty())
            EditFeld[i]->setText(preset);
        EditFeld[i]->setVisible(true);
    }
    LabelFeld[i]->setText(caption);
    LabelFeld[i]->setVisible(true);
    shown_[i] = true;
}

// Rebuilds one group of radio buttons from a semicolon-separated list. It takes no account of kept
// input: every rebuild starts with the first entry checked.
void TDlgEtiketten::buildSelection(int g, const QString& caption, const QString& items) {
    QGroupBox* box = GroupAuswahl[g];
    // buttons() returns a list of its own, so removing from the group inside the loop does not
    // disturb the iteration. Deleting a button also takes it out of the grid.
    for (QAbstractButton* b : groups_[g]->buttons()) {
        groups_[g]->removeButton(b);
        delete b;
    }
    box->setVisible(!caption.isEmpty());
    if (caption.isEmpty())
        return;
    box->setTitle(QStringLiteral(" ") + caption + QStringLiteral(" "));
    const QStringList entries = items.split(u';');
    const int columns = selectionColumns(int(entries.size()), g == 1);
    auto* grid = static_cast<QGridLayout*>(box->layout());
    // Rounds up so that the last entries get a row too. Seven entries in three columns make (7 +
    // 2) / 3 = 3 rows. The division requires a column count of at least 1.
    const int rows = (int(entries.size()) + columns - 1) / columns;
    for (int i = 0; i < entries.size(); ++i) {
        auto* r = new QRadioButton(entries.at(i), box);
        r->setObjectName(QStringLiteral("Auswahl%1_%2").arg(g + 1).arg(i + 1));
        // The id is the zero-based position that selection() returns, whereas the object name
        // counts from 1.
        groups_[g]->addButton(r, i);
        // Fills column by column: with three rows, entry 4 lands in row 1, column 1.
        grid->addWidget(r, i % rows, i / rows);
    }
    if (QAbstractButton* first = groups_[g]->button(0))
        first->setChecked(true);
}

// Fields count from 1 to 5. No value means the field is out of range or not in use by this form;
// an empty string means it is in use but nothing is entered or chosen. A check box yields "1" or
// "0".
std::optional<QString> TDlgEtiketten::manualFieldText(int field) const {
    const int i = field - 1;
    if (i < 0 || i >= 5 || !shown_[i])
        return std::nullopt;
    switch (kinds_[i]) {
        case ManualField::Check:
            return CheckFeld[i]->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        case ManualField::Lookup:
            return ComboFeld[i]->currentIndex() < 0 ? QString()
                                                    : ComboFeld[i]->currentData().toString();
        default:
            return EditFeld[i]->text();
    }
}

// Writes to text fields only. For check boxes, lookups and unused fields the call does nothing.
void TDlgEtiketten::setManualFieldText(int field, const QString& value) {
    const int i = field - 1;
    if (i >= 0 && i < 5 && shown_[i] && kinds_[i] == ManualField::Edit)
        EditFeld[i]->setText(value);
}

// Groups count from 1, but the result is the zero-based entry: the second button of group 1 gives
// 1. A group that is hidden or out of range gives -1.
int TDlgEtiketten::selection(int group) const {
    // Read also after the dialog closed, while its run goes on.
    if (group < 1 || group > 2 || !GroupAuswahl[group - 1]->isVisibleTo(this))
        return -1;
    return groups_[group - 1]->checkedId();
}

int TDlgEtiketten::labelCount() const {
    return EditAnzahl->value();
}
int TDlgEtiketten::labelStart() const {
    return EditStart->value();
}

// Needs the row located first, since the sheet dimensions come from Tab13 and Tab14. The result is
// clamped to the range of EditAnzahl.
void TDlgEtiketten::wholeSheets() {
    if (!locateChosen())
        return;
    EditAnzahl->setValue(ganzeBoegen(EditAnzahl->value(), EditStart->value(),
                                     number(*formulare_, QStringLiteral("Tab13")),
                                     number(*formulare_, QStringLiteral("Tab14"))));
}

// Checks the input step by step and returns at the first problem with the dialog still open. The
// form must be located before anything else, because the sheet check reads its columns.
void TDlgEtiketten::action() {
    if (!formChosen()) {
        vx::ui::showError(QStringLiteral("Wählen Sie ein Formular aus!"));
        return;
    }
    if (!locateChosen()) {
        vx::ui::showError(QStringLiteral("Formular \"") + ComboBoxFormular->currentText() +
                          QStringLiteral("\" nicht gefunden!"));
        ComboBoxFormular->setCurrentIndex(-1);
        prepareForm(true);
        return;
    }
    // Logged before the remaining checks, so an attempt that they turn down is recorded as well.
    if (hooks_.activityLog)
        hooks_.activityLog(etikettenProtokoll(mode_, art_.typ, tableNumber_,
                                              ComboBoxFormular->currentText(),
                                              ComboBoxDrucker->currentText()));
    if (art_.packing) {
        const PackingCheck check =
            checkPacking(EditVerpackt->value(), EditRest->value(), EditTeilen->value());
        if (check.field != PackingCheck::None) {
            vx::ui::showError(check.message);
            (check.field == PackingCheck::Rest ? EditRest : EditTeilen)->setFocus();
            return;
        }
    }
    if (engine_) {
        engine_->Running = true;
    }
    if (art_.labels) {
        if (const auto message =
                sheetCheck(number(*formulare_, QStringLiteral("Tab13")),
                           number(*formulare_, QStringLiteral("Tab14")), EditStart->value())) {
            vx::ui::showError(*message);
            EditStart->setFocus();
            return;
        }
    }
    // The printer list is hidden for export and import, so a printer is required only when
    // printing.
    if (ComboBoxDrucker->isVisibleTo(this) && ComboBoxDrucker->currentIndex() < 0) {
        vx::ui::showError(QStringLiteral("Wählen Sie einen Drucker aus!"));
        ComboBoxDrucker->setFocus();
        return;
    }
    chosenForm_ = ComboBoxFormular->currentText();
    // An item starting with "2" gives slot 2. For export and import the slot given to propose
    // stays in place.
    if (ComboBoxDrucker->isVisibleTo(this))
        chosenSlot_ = ComboBoxDrucker->currentText().left(1).toInt();
    saveChoices_ = CheckBoxSpeichern->isChecked();
    // Packing labels and individually chosen records skip this branch and close the dialog with Ok
    // like the other forms.
    if (art_.labels && !art_.packing && !RadioEinzeln->isChecked()) {
        // Labels print from here, and the dialog stays open for the next sheet.
        ButtonAktion->setEnabled(false);
        // Set here because this path prints before formClose runs, which otherwise passes the
        // order on.
        if (engine_)
            engine_->ReverseOrder = CheckBoxRueckwaerts->isVisibleTo(this) &&
                                    CheckBoxRueckwaerts->isEnabled() &&
                                    CheckBoxRueckwaerts->isChecked();
        // True only while the hook runs, so it marks the time in which a label job is in progress.
        labelJobOpen_ = true;
        const bool printed = hooks_.printLabels && hooks_.printLabels(*this);
        labelJobOpen_ = false;
        // 1 stands for a print and 2 for none; without a hook the result is also 2. formShow
        // starts with the same 2.
        printRequested_ = printed ? 1 : 2;
        ButtonAktion->setEnabled(true);
        return;
    }
    printRequested_ = 1;
    setModalResult(vx::ui::DialogResult::Ok);
}

// The form selection, for an employee who may design forms; the chosen form is then prepared,
// keeping what was typed.
void TDlgEtiketten::chooseForm() {
    if (!vx::core::BenutzerRechte().ModulFormulare) {
        vx::ui::showError(QStringLiteral("Ihnen fehlen die nötigen Rechte."));
        return;
    }
    vx::ui::PickRequest r;
    r.control = ButtonFormular;
    const std::optional<QString> key =
        vx::ui::catalogue().pick(QStringLiteral("FormularWaehlen"), r);
    // Refilled whether or not a key came back, so the list shows the table as it stands after the
    // selection.
    fillForms();
    if (key) {
        // The picked form may not pass the filter of the current type and client. Then at is -1,
        // and both the selection and chosenForm_ are cleared.
        const int at = ComboBoxFormular->findText(*key);
        ComboBoxFormular->setCurrentIndex(at);
        chosenForm_ = at >= 0 ? *key : QString();
    }
    prepareForm(false);
}

bool TDlgEtiketten::helpAvailable() {
    return formulare_ &&
           vx::printforms::FormularHilfeDa(*formulare_, ComboBoxFormular->currentText());
}

void TDlgEtiketten::showHelp() {
    if (!formulare_)
        return;
    vx::printforms::FormularHilfe(*formulare_, ComboBoxFormular->currentText(),
                                  [this](const QString& text) { ShowHilfe(text, this); });
}

// Plain F1 counts as handled even when the form has no help, so it goes no further. F1 with a
// modifier key is left to others.
bool TDlgEtiketten::formKeyDown(QKeyEvent& e) {
    if (e.key() != Qt::Key_F1 || e.modifiers() != Qt::NoModifier)
        return false;
    if (ButtonHilfe->isEnabled())
        ButtonHilfe->click();
    return true;
}

// Resets the results at each showing, so a dialog that is cancelled at once reports 2 and no wish
// to save.
void TDlgEtiketten::formShow() {
    printRequested_ = 2;
    saveChoices_ = false;
}

// Passes the final settings to the engine however the dialog was closed, Cancel included. If no
// form can be located, TextFileMode keeps its earlier value.
void TDlgEtiketten::formClose() {
    if (!engine_)
        return;
    if (locateChosen())
        engine_->TextFileMode = number(*formulare_, QStringLiteral("DateiAusgabe")) == 1;
    engine_->StartAtCurrent = CheckBoxAktuell->isVisibleTo(this) && CheckBoxAktuell->isChecked();
    // All three tests count: the box must be offered for this type, enabled by RadioAlle and
    // checked.
    engine_->ReverseOrder = CheckBoxRueckwaerts->isVisibleTo(this) &&
                            CheckBoxRueckwaerts->isEnabled() && CheckBoxRueckwaerts->isChecked();
}

// False covers both all records and individually chosen ones; this method does not tell those two
// apart.
bool TDlgEtiketten::currentRecordOnly() const {
    return RadioAktuell->isChecked();
}
