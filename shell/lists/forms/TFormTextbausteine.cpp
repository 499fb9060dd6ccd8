/*
 * Edits text blocks and shows, through the icon of a tool-bar button, whether the selected block
 * has an entry in the languages table. SprachAnzeige does that lookup and keeps the result in
 * translated_; it runs when the list is shown, when the record or its key changes, and after the
 * translations were edited. The System.Sprachen switch governs the feature: without it, both
 * tool-bar entries are hidden and the lookup is skipped.
 */
#include "shell/lists/forms/TFormTextbausteine.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "platform/db/DataSource.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbRadioGroup.h"
#include "shell/lists/LanguageTexts.h"
#include "shell/lists/forms/Waehlen.h"

#include <QGridLayout>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

vx::shell::ListFormSettings textbausteineListSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 9610;
    s.objectText = QStringLiteral("diesen Textbaustein");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.keyFocusOnGridEdit = true;
    s.designSize = {600, 600};
    return s;
}

}  // namespace

TFormTextbausteine::TFormTextbausteine(QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormTextbausteine"),
                      DatenModul()->dataSource(DatenModul()->TTextbausteine),
                      textbausteineListSettings(), parent) {
    setWindowTitle(QStringLiteral("Textbausteine"));
    TrennerSprache = new QToolButton(ToolBar1);
    TrennerSprache->setObjectName(QStringLiteral("TrennerSprache"));
    // A disabled button without text serves as the gap before the language button.
    TrennerSprache->setEnabled(false);
    // The action is kept because a widget placed in a QToolBar is shown and hidden through its
    // action, not through the widget's own setVisible.
    trennerSpracheAction_ = ToolBar1->addWidget(TrennerSprache);
    ButtonSprachen = new QToolButton(ToolBar1);
    ButtonSprachen->setObjectName(QStringLiteral("ButtonSprachen"));
    ButtonSprachen->setText(QStringLiteral("Sprachen"));
    ButtonSprachen->setToolTip(QStringLiteral("Texte in anderen Sprachen erfassen"));
    sprachenAction_ = ToolBar1->addWidget(ButtonSprachen);
    vx::ui::connectGuarded(ButtonSprachen, &QToolButton::clicked, this, [this] {
        // Translations are filed under the record's key, and during editing key and text may still
        // differ from what is stored, so saving comes first.
        if (isEditing()) {
            vx::ui::showError(QStringLiteral("Speichern Sie zuerst den Textbaustein!"));
            return;
        }
        // Without a current record the key is empty and there is nothing to attach translations
        // to.
        const QString ida = vx::shell::fieldText(table(), QStringLiteral("IDa"));
        if (ida.isEmpty())
            return;
        SprachenZuTextBearbeiten(ButtonSprachen, vx::shell::kSpracheTextbaustein,
                                 vx::shell::fieldText(table(), QStringLiteral("DruckText")), ida);
        // The editing may have added the first translation or removed the last, so the icon is
        // looked up again.
        SprachAnzeige();
    });

    QGridLayout* g = addPanelGroup();
    EditKennung = addEdit(g, 0, 0, QStringLiteral("Kennung"), QStringLiteral("IDa"),
                          QStringLiteral("EditKennung"), true);
    addEdit(g, 0, 2, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
            QStringLiteral("EditBezeichnung"));
    PageControl = new QTabWidget(g->parentWidget());
    PageControl->setObjectName(QStringLiteral("PageControl"));
    MemoDruckText =
        addMemo(PageControl, QStringLiteral("DruckText"), QStringLiteral("MemoDruckText"));
    PageControl->addTab(MemoDruckText, QStringLiteral("Drucktext"));
    auto* optionen = new QWidget(PageControl);
    auto* ol = new QVBoxLayout(optionen);
    ol->addWidget(addRadio(
        optionen,
        QStringLiteral(" Übernahme, wenn Textbaustein manuell auf einen Beleg gesetzt wurde "),
        QStringLiteral("Uebernahme"), QStringLiteral("RadioGroupUebernahme"),
        {QStringLiteral("keine Übernahme"),
         QStringLiteral("nur in Belege der gleichen Gruppe übernehmen (z.B. Angebot -> Angebot)"),
         QStringLiteral("immer mit übernehmen")},
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    // The stored values do not follow the display order: the first choice stores 1, the second 2
    // and the third 0. Both lists must be changed together.
    ol->addWidget(addRadio(optionen, QStringLiteral(" bei Konflikt ... "),
                           QStringLiteral("Vorrang"), QStringLiteral("RadioGroupVorrang"),
                           {QStringLiteral("Textbaustein des Beleges hat Vorrang"),
                            QStringLiteral("Textbaustein des Mitarbeiters hat Vorrang"),
                            QStringLiteral("Konflikt melden und fragen")},
                           {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0")}));
    PageControl->addTab(optionen, QStringLiteral("Optionen"));
    PageControl->setCurrentIndex(0);
    g->addWidget(PageControl, 1, 0, 1, 4);

    // A null field stands for a change of more than one field, such as a move to another record.
    // While the form is hidden the lookup is spared; showList catches up on it.
    connect(dataSource(), &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* f) {
        if (isVisible() && (!f || f->fieldName() == QStringLiteral("IDa")))
            SprachAnzeige();
    });
    setKeyEdit(EditKennung);
    setGridColumns({{"IDa", 90, "Kennung"}, {"Bezeichnung", 320, "Bezeichnung"}});
    finishCreate();
}

TFormTextbausteine::~TFormTextbausteine() = default;

void TFormTextbausteine::SprachAnzeige() {
    // With the switch off, translated_ keeps its last value, which is false from the start.
    if (!vx::core::switches().System.Sprachen)
        return;
    vx::db::Table& sprachen = *DatenModul()->TSprachen;
    const QString ida = vx::shell::fieldText(table(), QStringLiteral("IDa"));
    // The open test comes first, so a closed languages table counts as "no translation" and is not
    // searched. Otherwise one hit for this table code and key, under MandantID 0, is enough; the
    // language itself is not part of the search.
    translated_ = sprachen.isOpen() &&
                  !sprachen
                       .lookup(QStringLiteral("MandantID;Table;IDa"),
                               {0, vx::shell::kSpracheTextbaustein, ida}, QStringLiteral("IDa"))
                       .isEmpty();
    ButtonSprachen->setIcon(style()->standardIcon(translated_ ? QStyle::SP_DialogYesButton
                                                              : QStyle::SP_DialogNoButton));
}

void TFormTextbausteine::showList() {
    // Read on each showing rather than in the constructor, so a changed switch takes effect the
    // next time the list is shown.
    const bool sprachen = vx::core::switches().System.Sprachen;
    trennerSpracheAction_->setVisible(sprachen);
    sprachenAction_->setVisible(sprachen);
    SprachAnzeige();
}
