/*
 * Builds the list of translations over TSprachen from the shared TextKeyListForm: the settings and
 * the constructor supply texts, controls and grid columns, and the overridden hooks add what is
 * special to translations. The rules must already hold the kind and key of the translated text,
 * because a newly appended row is stamped from them. Language choice runs through one button
 * handler, and the memo's font follows the program settings when the list shows.
 */
#include "articles/languages/forms/TFormSprachen.h"

#include "articles/languages/LanguageRules.h"
#include "articles/languages/forms/LanguageMemoKeys.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace {

vx::shell::ListFormSettings listSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 81450;
    s.objectText = QStringLiteral("diesen Sprachtext");
    s.saveQuestionNew = QStringLiteral("Neuen Sprachtext speichern?");
    s.designSize = {560, 480};
    return s;
}

}  // namespace

TFormSprachen::TFormSprachen(vx::articles::LanguageRules& rules, QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormSprachen"),
                      rules.dataModule().dataSource(rules.dataModule().TSprachen), listSettings(),
                      parent),
      rules_(rules) {
    setWindowTitle(QStringLiteral("Sprachen"));
    TDatenModul& dm = rules.dataModule();
    QGridLayout* g = addPanelGroup(QStringLiteral(" Kennung "), QStringLiteral("GroupBoxKennung"));
    ButtonSprache = new QToolButton(g->parentWidget());
    ButtonSprache->setObjectName(QStringLiteral("ButtonSprache"));
    ButtonSprache->setText(QStringLiteral("Sprache"));
    g->addWidget(ButtonSprache, 0, 0);
    // The callback clicks ButtonSprache, so the lookup's own way to the input list and the button
    // run the same guarded handler.
    ComboBoxSprache = addLookup(g, 0, 0, QString(), QStringLiteral("SpracheIDa"),
                                QStringLiteral("ComboBoxSprache"), dm.dataSource(dm.TELLink),
                                QStringLiteral("IDa"), QStringLiteral("IDa;Bezeichnung"),
                                [this] { ButtonSprache->click(); });
    ComboBoxSprache->setDropDownRows(12);
    bindInputListCombo(ComboBoxSprache, 3);
    g->addWidget(new QLabel(QStringLiteral("Sprachversion"), g->parentWidget()), 1, 0,
                 Qt::AlignTop);
    MemoSprachtext =
        addMemo(g->parentWidget(), QStringLiteral("Sprachtext"), QStringLiteral("MemoSprachtext"));
    // A fixed-width start font at 12 pixels; showList replaces family and size where the settings
    // name others.
    MemoSprachtext->setFont(QFont(QStringLiteral("Courier New"), -1));
    QFont f = MemoSprachtext->font();
    f.setPixelSize(12);
    MemoSprachtext->setFont(f);
    MemoSprachtext->setTabChangesFocus(true);
    g->addWidget(MemoSprachtext, 1, 1, 1, 3);
    vx::ui::connectGuarded(ButtonSprache, &QToolButton::clicked, this, [this] {
        pickInputListKey(3, 3, QStringLiteral("Sprachen"), false, QStringLiteral("SpracheIDa"));
    });
    setKeyEdit(ComboBoxSprache);
    setGridColumns({{"SpracheIDa", 60, "Sprache"}, {"SprachtextGrid", 400, "Text"}});
    // Comes last, once the panel controls, the key edit and the grid columns are in place.
    finishCreate();
}

// Taking a row hands over its language key, not the translated text.
QString TFormSprachen::takenText() const {
    return vx::shell::fieldText(table(), QStringLiteral("SpracheIDa"));
}

// Without loaded settings the constructor's font stays. An empty family or a size of 0 or less
// likewise leaves that part unchanged.
void TFormSprachen::showList() {
    const TDatenModulIni* ini = DatenModulIni();
    if (!ini)
        return;
    const auto& s = ini->System;
    QFont f = MemoSprachtext->font();
    if (!s.FormularFont.isEmpty() && s.FormularFont != f.family())
        f.setFamily(s.FormularFont);
    // Qt reports a point size of -1 for a font sized in pixels, so after the constructor's 12
    // pixels any configured size, say 10, differs and is applied. On a later call 10 equals 10 and
    // nothing changes.
    if (s.FormularFontSize > 0 && s.FormularFontSize != f.pointSize())
        f.setPointSize(s.FormularFontSize);
    MemoSprachtext->setFont(f);
}

bool TFormSprachen::memberKeyDown(QKeyEvent& event) {
    if (focusWidget() != MemoSprachtext)
        return false;
    return vx::articles::languageMemoKey(*MemoSprachtext, event, isEditing(), false);
}

// A new row starts in the language lookup, its key edit; in other states the focus is not moved.
void TFormSprachen::afterDataSetKey() {
    if (table()->state() == vx::db::State::Insert)
        ComboBoxSprache->setFocus();
}
