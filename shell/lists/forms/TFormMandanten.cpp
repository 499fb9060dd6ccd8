/*
 * Builds the clients form and manages the choice between a database of the client's own and shared
 * master data. That choice lives in two radio buttons that are not bound to a field:
 * DatenbankAnzeige() fills them from the record while nothing is being edited, and during editing
 * they hold the user's choice. EigeneDatenbankGewaehlt() lets other code read that choice without
 * having the form, through a pointer the constructor sets. showList() prepares the form for either
 * browsing or a record already being edited.
 */
#include "shell/lists/forms/TFormMandanten.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbNavigator.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

namespace {

// A QPointer turns null by itself when the form is destroyed, so the destructor has nothing to
// reset. The form constructed last is the one it points to.
QPointer<TFormMandanten> g_open;

vx::shell::ListFormSettings mandantenListSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 2000;
    s.objectText = QStringLiteral("diesen Mandanten");
    s.askTwice = true;
    s.saveQuestionNew = QStringLiteral("Neuen Mandanten speichern?");
    s.gridTakes = false;
    s.designSize = {600, 560};
    return s;
}

}  // namespace

TFormMandanten::TFormMandanten(QWidget* parent)
    : IntKeyListForm(QStringLiteral("TFormMandanten"),
                     DatenModul()->dataSource(DatenModul()->TMandanten), mandantenListSettings(),
                     parent) {
    setWindowTitle(QStringLiteral("Mandanten"));
    g_open = this;
    ToolButtonTake->setToolTip(QStringLiteral("Ausgewählten Mandanten übernehmen"));
    ToolBar1->addSeparator();
    ButtonCheckTables = new QToolButton(ToolBar1);
    ButtonCheckTables->setObjectName(QStringLiteral("ButtonCheckTables"));
    ButtonCheckTables->setText(QStringLiteral("Tabellen"));
    ButtonCheckTables->setToolTip(QStringLiteral("Existenz benötigter Tabellen prüfen"));
    ToolBar1->addWidget(ButtonCheckTables);
    // A database error is shown as a message here and ends the check; the form stays open.
    vx::ui::connectGuarded(ButtonCheckTables, &QToolButton::clicked, this, [] {
        try {
            DatenModul()->CheckTables(true);
        } catch (const vx::db::DbError& e) {
            vx::ui::showError(e.message());
        }
    });

    QGridLayout* m = addPanelGroup(QStringLiteral(" Mandant "));
    EditMandantenNr = addEdit(m, 0, 0, QStringLiteral("Nummer"), QStringLiteral("ID"),
                              QStringLiteral("EditMandantenNr"));
    // The limit counts characters: 1 allows numbers up to 9, 4 allows numbers up to 9999.
    // showList() can narrow it further.
    EditMandantenNr->setMaxLength(vx::core::switches().EditionSorvanta ? 1 : 4);
    addEdit(m, 1, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
            QStringLiteral("EditBezeichnung"));
    addEdit(m, 2, 0, QStringLiteral("Datenverzeichnis"), QStringLiteral("DatenVerzeichnis"),
            QStringLiteral("EditDatenverzeichnis"));

    QGridLayout* d = addPanelGroup(QStringLiteral(" Datenbank "));
    RadioButtonEigene =
        new QRadioButton(QStringLiteral("Komplett eigene Datenbank"), d->parentWidget());
    RadioButtonEigene->setObjectName(QStringLiteral("RadioButtonEigene"));
    RadioButtonGemeinsam =
        new QRadioButton(QStringLiteral("Gemeinsame Stammdaten"), d->parentWidget());
    RadioButtonGemeinsam->setObjectName(QStringLiteral("RadioButtonGemeinsam"));
    d->addWidget(RadioButtonEigene, 0, 0, 1, 2);
    d->addWidget(RadioButtonGemeinsam, 1, 0, 1, 2);
    EditHauptMandant =
        addEdit(d, 2, 0, QStringLiteral("Haupt-Mandant"), QStringLiteral("HauptMandantID"),
                QStringLiteral("EditHauptMandant"));
    // addEdit() returns only the edit, so its label is fetched from the grid. The cell must stay
    // in the row used for addEdit() above, because a failed cast gives null and the next line uses
    // the pointer.
    LabelHauptMandant = qobject_cast<QLabel*>(d->itemAtPosition(2, 0)->widget());
    LabelHauptMandant->setObjectName(QStringLiteral("LabelHauptMandant"));
    CheckBoxEigeneAdressen =
        addCheck(d, 3, 0, QStringLiteral("Eigene Adressen"), QStringLiteral("EigeneAdressen"),
                 QStringLiteral("CheckBoxEigeneAdressen"));
    CheckBoxEigeneArtikel =
        addCheck(d, 4, 0, QStringLiteral("Eigene Artikel"), QStringLiteral("EigeneArtikel"),
                 QStringLiteral("CheckBoxEigeneArtikel"));
    CheckBoxEigeneMwStSaetze =
        addCheck(d, 5, 0, QStringLiteral("Eigene USt-Sätze"), QStringLiteral("EigeneMwStSaetze"),
                 QStringLiteral("CheckBoxEigeneMwStSaetze"));
    // Both boxes start disabled and are enabled by DatenbankAnzeige() once shared master data is
    // chosen.
    CheckBoxEigeneAdressen->setEnabled(false);
    CheckBoxEigeneArtikel->setEnabled(false);
    // clicked comes from a user's click and not from setChecked(), so DatenbankAnzeige() can set
    // the buttons without calling itself again.
    for (QRadioButton* b : {RadioButtonEigene, RadioButtonGemeinsam})
        vx::ui::connectGuarded(b, &QRadioButton::clicked, this, [this] { DatenbankAnzeige(); });
    // Only a change without a particular field reloads the choice; edits to single fields leave
    // the radio buttons alone.
    connect(dataSource(), &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* f) {
        if (!f)
            DatenbankAnzeige();
    });

    setKeyEdit(EditMandantenNr);
    setGridColumns({{"ID", 60, "Nummer"},
                    {"Bezeichnung", 280, "Bezeichnung"},
                    {"DatenVerzeichnis", 160, "Datenverzeichnis"}});
    finishCreate();
}

TFormMandanten::~TFormMandanten() = default;

// Reads the radio button and not the record, so a choice that is not yet saved counts. Callers
// must keep nullopt, meaning no form exists, apart from false.
std::optional<bool> TFormMandanten::EigeneDatenbankGewaehlt() {
    if (!g_open)
        return std::nullopt;
    return g_open->RadioButtonEigene->isChecked();
}

void TFormMandanten::DatenbankAnzeige() {
    vx::db::Table* t = table();
    // While a record is being edited the buttons may differ from the stored value, and loading it
    // would discard the user's choice. A closed or empty table has no record to read, so the
    // buttons then stay as they are.
    if (!isEditing() && t && t->isOpen() && !t->isEmpty()) {
        const bool eigene = t->fieldByName(QStringLiteral("EigeneDatenbank")).asBoolean();
        // The buttons share a parent and therefore exclude each other, so the call that passes
        // true also clears the other button. For a stored false, the second call checks
        // RadioButtonGemeinsam and the four widgets below become enabled.
        RadioButtonEigene->setChecked(eigene);
        RadioButtonGemeinsam->setChecked(!eigene);
    }
    const bool gemeinsam = RadioButtonGemeinsam->isChecked();
    for (QWidget* w :
         {static_cast<QWidget*>(LabelHauptMandant), static_cast<QWidget*>(EditHauptMandant),
          static_cast<QWidget*>(CheckBoxEigeneAdressen),
          static_cast<QWidget*>(CheckBoxEigeneArtikel)})
        w->setEnabled(gemeinsam);
}

void TFormMandanten::showList() {
    // The navigator is for maintaining; choosing works through the take button alone.
    DBNavigator->setVisible(!takeMode());
    // The right is asked again at each showing, so a change of user takes effect the next time the
    // form opens.
    ButtonCheckTables->setEnabled(vx::core::MayEditEmployees());
    if (!isEditing()) {
        table()->refresh();
    } else {
        // A record already being edited when the form appears starts with shared master data, and
        // the cursor goes to the number. Refreshing is left to the other branch, where no input is
        // pending.
        RadioButtonGemeinsam->setChecked(true);
        EditMandantenNr->setFocus();
    }
    if (vx::core::switches().System.ZeitGlobal)
        EditMandantenNr->setMaxLength(1);
    // Comes last because setChecked() above does not emit clicked, so the dependent widgets would
    // otherwise keep their old enabled state.
    DatenbankAnzeige();
}
