/*
 * Builds the price units form: key, description, quantity and a separate description of the
 * quantity, all bound to the data module's price unit table. The constructor does all the work and
 * the rest of the behaviour comes from the base class.
 */
#include "shell/lists/forms/TFormPreiseinheiten.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/ui/DbEdit.h"

#include <QGridLayout>
#include <QLabel>

namespace {

vx::shell::ListFormSettings preiseinheitenListSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 9730;
    s.objectText = QStringLiteral("diese Preiseinheit");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.keyFocusOnGridEdit = true;
    s.designSize = {480, 420};
    return s;
}

}  // namespace

// The data module has to exist already, since its pointer is used unchecked for the base class.
TFormPreiseinheiten::TFormPreiseinheiten(QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormPreiseinheiten"),
                      DatenModul()->dataSource(DatenModul()->TPreiseinheiten),
                      preiseinheitenListSettings(), parent) {
    setWindowTitle(QStringLiteral("Preiseinheiten"));
    QGridLayout* g = addPanelGroup();
    EditKennung = addEdit(g, 0, 0, QStringLiteral("Kennung"), QStringLiteral("IDa"),
                          QStringLiteral("EditKennung"), true);
    addEdit(g, 1, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
            QStringLiteral("EditBezeichnung"));
    addEdit(g, 2, 0, QStringLiteral("Menge"), QStringLiteral("Menge"), QStringLiteral("EditMenge"));
    addEdit(g, 3, 0, QStringLiteral("Bezeichnung Menge"), QStringLiteral("BezeichnungMenge"),
            QStringLiteral("EditBezeichnungMenge"));
    // Placed in row 3 beside the quantity description, to which the remark belongs; move both
    // together.
    g->addWidget(new QLabel(QStringLiteral("(für Auftragstasche)"), g->parentWidget()), 3, 2);
    // EditKennung must be assigned before this call. finishCreate() follows once the key edit and
    // the columns are set.
    setKeyEdit(EditKennung);
    setGridColumns({{"IDa", 60, "Kennung"},
                    {"Bezeichnung", 180, "Bezeichnung"},
                    {"Menge", 60, "Menge"},
                    {"BezeichnungMenge", 120, "Bezeichnung Menge"}});
    finishCreate();
}
