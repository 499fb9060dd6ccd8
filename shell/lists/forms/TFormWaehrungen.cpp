/*
 * Builds the edit form and grid for currencies and tells an outside listener when the form closes.
 * The constructor binds the edits to their fields, names the key edit and the grid columns, and
 * ends with finishCreate; the base class does the rest of the list handling.
 */
#include "shell/lists/forms/TFormWaehrungen.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/ui/DbEdit.h"

#include <QGridLayout>

namespace {

vx::shell::ListFormSettings waehrungenListSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 9530;
    s.objectText = QStringLiteral("diese Währung");
    s.saveQuestionNew = QStringLiteral("Neue Währung speichern?");
    s.designSize = {520, 460};
    return s;
}

}  // namespace

TFormWaehrungen::TFormWaehrungen(QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormWaehrungen"),
                      DatenModul()->dataSource(DatenModul()->TWaehrungen), waehrungenListSettings(),
                      parent) {
    setWindowTitle(QStringLiteral("Währungen"));
    QGridLayout* g = addPanelGroup();
    EditKennung = addEdit(g, 0, 0, QStringLiteral("Kennung"), QStringLiteral("IDa"),
                          QStringLiteral("EditKennung"), true);
    addEdit(g, 1, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
            QStringLiteral("EditBezeichnung"));
    addEdit(g, 2, 0, QStringLiteral("Umrechnung"), QStringLiteral("Umrechnung"),
            QStringLiteral("EditUmrechnung"));
    addEdit(g, 2, 2, QStringLiteral("Nachkommastellen"), QStringLiteral("NachkommaStellen"),
            QStringLiteral("EditNachkommaStellen"));
    addEdit(g, 3, 0, QStringLiteral("Kleinste Einheit"), QStringLiteral("KleinsteEinheit"),
            QStringLiteral("EditKleinsteEinheit"));
    addEdit(g, 3, 2, QStringLiteral("internationale Abkürzung"), QStringLiteral("InternationalIDa"),
            QStringLiteral("EditInternationalIDa"), true);
    // Key edit and columns are set before finishCreate, the same order the other list forms keep.
    setKeyEdit(EditKennung);
    setGridColumns({{"IDa", 60, "Kennung"},
                    {"Bezeichnung", 220, "Bezeichnung"},
                    {"Umrechnung", 90, "Umrechnung"},
                    {"InternationalIDa", 60, "Int."}});
    finishCreate();
}

void TFormWaehrungen::formClose() {
    // The hook is static, so one listener serves every instance of the form. It may be unset, and
    // calling an empty std::function throws std::bad_function_call, hence the test.
    if (Geschlossen)
        Geschlossen();
}
