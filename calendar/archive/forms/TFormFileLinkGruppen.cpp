/*
 * Builds the list window for the archive's groups on the module's TDateiGruppen table and runs it
 * modally, for maintenance or for taking one group. The constructor gives the shared list form its
 * settings, edits, key edit and grid columns before finishCreate() completes the setup. After that
 * stateChanged() decides from the table's state and current record whether the three edits accept
 * input.
 */
#include "calendar/archive/forms/TFormFileLinkGruppen.h"

#include "calendar/archive/TDatenModulFileLink.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/WindowService.h"

#include <QGridLayout>

namespace vx::calendar {

namespace {

shell::ListFormSettings gruppenSettings() {
    shell::ListFormSettings s;
    s.helpCode = 310;
    s.objectText = QStringLiteral("diese Gruppe");
    s.designSize = {520, 420};
    return s;
}

}  // namespace

TFormFileLinkGruppen::TFormFileLinkGruppen(TDatenModulFileLink& modul, QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormFileLinkGruppen"),
                      new db::DataSource(&modul.TDateiGruppen()), gruppenSettings(), parent) {
    // The data source comes from a plain new in the initialiser list; with the form as its parent,
    // Qt deletes it together with the form.
    dataSource()->setParent(this);
    setWindowTitle(QStringLiteral("Datei-Ablage Gruppen"));
    QGridLayout* g = addPanelGroup(QStringLiteral(" Gruppe "), QStringLiteral("GroupBoxGruppe"));
    ui::DbEdit* kennung = addEdit(g, 0, 0, QStringLiteral("Kennung"), QStringLiteral("IDa"),
                                  QStringLiteral("EditKennung"), true);
    addEdit(g, 1, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
            QStringLiteral("EditBezeichnung"));
    addEdit(g, 2, 0, QStringLiteral("Beschreibung"), QStringLiteral("Beschreibung"),
            QStringLiteral("EditBeschreibung"));
    setKeyEdit(kennung);
    setGridColumns({{"IDa", 80, "Kennung"}, {"Bezeichnung", 300, "Bezeichnung"}});
    finishCreate();
}

void TFormFileLinkGruppen::stateChanged() {
    // What the system files itself is found by the built-in group's code and texts.
    db::Table* t = table();
    // The open and empty checks come first, so the code is only read where a record exists. Other
    // states than Edit, such as inserting a new group, leave the edits open.
    const bool system = t && t->isOpen() && !t->isEmpty() &&
                        t->fieldByName(QStringLiteral("IDa"))
                                .asString()
                                .compare(kSystemGruppe, Qt::CaseInsensitive) == 0 &&
                        t->state() == db::State::Edit;
    // The flag is set both ways, so edits locked for the built-in group open again on another
    // record.
    for (const char* name : {"EditKennung", "EditBezeichnung", "EditBeschreibung"})
        if (auto* e = findChild<ui::DbEdit*>(QString::fromLatin1(name)))
            e->setReadOnly(system);
}

QString ShowGruppen(TDatenModulFileLink& modul, bool waehlen, QWidget* parent) {
    TFormFileLinkGruppen form(modul, parent);
    form.setTakeMode(waehlen);
    form.setWindowTitle(waehlen ? QStringLiteral("Datei-Ablage Gruppe auswählen")
                                : QStringLiteral("Datei-Ablage Gruppen"));
    ui::runModal(form);
    // In maintenance mode TakeResult is not consulted, so nothing it holds can pass for a choice.
    return waehlen ? TFormFileLinkGruppen::TakeResult : QString();
}

}  // namespace vx::calendar
