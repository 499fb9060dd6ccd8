/*
 * Builds the window that maintains the form text modules on the store's table and can hand one
 * module's text back to a caller. The constructor lays out the buttons and bound fields and hooks
 * into record and key changes; Textbausteine() opens the store, runs the window modally and reads
 * the result from that same table. SprachAnzeige() is the one place that works out the language
 * mark, and it runs after showing, key changes and language editing. The store is only referenced,
 * so it has to outlive the window.
 */
#include "printforms/designaids/forms/TFormFormularTBS.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/MemoLinkKlick.h"
#include "platform/ui/WindowService.h"
#include "printforms/exchange/FormularTBS.h"
#include "shell/lists/forms/Waehlen.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// A free function, because the settings go to the base class constructor, before a member of this
// window exists.
vx::shell::ListFormSettings listSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 76000;
    s.objectText = QStringLiteral("diesen Textbaustein");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.keyFocusOnGridEdit = true;
    s.designSize = {620, 560};
    return s;
}

// Qt shows and hides a widget in a tool bar through the action that addWidget() returns, not
// through the widget. A caller that has to hide its button later therefore asks for that action.
QToolButton* toolButton(QToolBar* bar, const char* name, const QString& text, const QString& hint,
                        QAction** action = nullptr) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hint);
    QAction* a = bar->addWidget(b);
    if (action)
        *action = a;
    return b;
}

}  // namespace

TFormFormularTBS::TFormFormularTBS(vx::printforms::FormularTBS& store, QString dataFolder,
                                   vx::printforms::ExchangeWriter writer, QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormFormularTBS"), store.dataSource(), listSettings(),
                      parent),
      store_(store),
      dataFolder_(std::move(dataFolder)),
      writer_(std::move(writer)) {
    setWindowTitle(QStringLiteral("Formular-Textbausteine"));
    ButtonExport = toolButton(ToolBar1, "ButtonExport", QStringLiteral("Export"),
                              QStringLiteral("Textbaustein exportieren"));
    ButtonImport = toolButton(ToolBar1, "ButtonImport", QStringLiteral("Import"),
                              QStringLiteral("Textbaustein importieren"));
    ButtonSprachen =
        toolButton(ToolBar1, "ButtonSprachen", QStringLiteral("Sprachen"),
                   QStringLiteral("Texte in anderen Sprachen erfassen"), &sprachenAction_);
    vx::ui::connectGuarded(ButtonExport, &QToolButton::clicked, this,
                           [this] { ExportTextbaustein(); });
    vx::ui::connectGuarded(ButtonImport, &QToolButton::clicked, this,
                           [this] { ImportTextbaustein(); });
    vx::ui::connectGuarded(ButtonSprachen, &QToolButton::clicked, this,
                           [this] { ButtonSprachenClick(); });

    QGridLayout* g = addPanelGroup(QStringLiteral(" Textbaustein "), QStringLiteral("GroupBox1"));
    EditKennung = addEdit(g, 0, 0, QStringLiteral("Kennung"), QStringLiteral("IDa"),
                          QStringLiteral("EditKennung"));
    EditBezeichnung = addEdit(g, 0, 2, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
                              QStringLiteral("EditBezeichnung"));
    auto* formular = new QLabel(QStringLiteral("Formular"), g->parentWidget());
    g->addWidget(formular, 1, 0, Qt::AlignTop);
    MemoText = addMemo(g->parentWidget(), QStringLiteral("Text"), QStringLiteral("MemoText"));
    // Without wrapping, a line on screen is a line of the module, so its real breaks stay visible.
    MemoText->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Only a starting font: Textbausteine() replaces it with the caller's editor font.
    MemoText->setFont(QFont(QStringLiteral("Courier New")));
    g->addWidget(MemoText, 1, 1, 1, 3);
    // A double click on a word offers its links, to an employee who uses them.
    MemoText->viewport()->installEventFilter(new vx::ui::MemoLinkKlick(this, [] {
        // The right is asked for at the click and not once during construction, so it follows the
        // current user. Without a data module no links are offered.
        TDatenModul* dm = DatenModul();
        return dm && vx::core::MemoLinksErlaubt(dm->TBenutzerLink);
    }));
    CheckBoxMultilingual =
        addCheck(g, 2, 0, QStringLiteral("multilingual"), QStringLiteral("Multilingual"),
                 QStringLiteral("CheckBoxMultilingual"));
    // The stored values have to stay 1 and 0, since ButtonSprachenClick() compares the field with
    // the integer 1.
    CheckBoxMultilingual->setValueChecked(QStringLiteral("1"));
    CheckBoxMultilingual->setValueUnchecked(QStringLiteral("0"));
    // Bound again so that the record shown first reads with these values.
    CheckBoxMultilingual->setDataField(QStringLiteral("Multilingual"));
    LabelHinweis = new QLabel(QStringLiteral("[Strg]+[F9] fügt den Textbaustein ein, [Alt]+[F9] "
                                             "speichert den markierten Text."),
                              g->parentWidget());
    LabelHinweis->setObjectName(QStringLiteral("LabelHinweis"));
    g->addWidget(LabelHinweis, 3, 0, 1, 4);

    // A signal without a field may concern the key too, so it counts like a change of "IDa". Edits
    // of other fields, such as "Text", cannot change which language texts belong to the module and
    // are passed over. While the window is hidden nothing is looked up; showList() catches up.
    connect(dataSource(), &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* f) {
        if (isVisible() && (!f || f->fieldName() == QStringLiteral("IDa")))
            SprachAnzeige();
    });
    // The store holds one callback, so a store serves one such window at a time: a second would
    // take over the slot, and either destructor empties it.
    store_.keyMoved = [this] { SprachAnzeige(); };
    setKeyEdit(EditKennung);
    // Both layouts are 480 wide: 90 + 360 + 30 with the language column, 90 + 390 without it.
    if (vx::core::switches().System.Sprachen)
        setGridColumns({{"IDa", 90, "Kennung"},
                        {"Bezeichnung", 360, "Bezeichnung"},
                        {"MultilingualGrid", 30, "ML"}});
    else
        setGridColumns({{"IDa", 90, "Kennung"}, {"Bezeichnung", 390, "Bezeichnung"}});
    finishCreate();
}

// The callback captures this window and the store lives on, so a key move after the destruction
// would otherwise call into a dead object.
TFormFormularTBS::~TFormFormularTBS() {
    store_.keyMoved = nullptr;
}

// An empty optional covers three outcomes: the store did not open, the window ran for maintenance
// only, or the choice was cancelled. A chosen module without text gives an empty string instead,
// so callers can tell the two apart.
std::optional<QString> TFormFormularTBS::Textbausteine(vx::printforms::FormularTBS& store,
                                                       const QString& dataFolder,
                                                       const QFont& editorFont, bool takeMode,
                                                       QWidget* parent) {
    if (!store.OpenFormularTBS())
        return std::nullopt;
    TFormFormularTBS form(store, dataFolder, vx::printforms::ProgramExchangeWriter(), parent);
    form.setEditorFont(editorFont);
    form.setTakeMode(takeMode);
    const vx::ui::DialogResult r = vx::ui::runModal(form);
    if (!takeMode || r != vx::ui::DialogResult::Ok)
        return std::nullopt;
    // The window works on the store's own table, so after OK its cursor still rests on the chosen
    // module.
    return store.table().fieldByName(QStringLiteral("Text")).asString();
}

void TFormFormularTBS::setEditorFont(const QFont& font) {
    MemoText->setFont(font);
}

// With the language switch off, the flag and the icon keep their last state. A missing language
// table counts as having no texts.
void TFormFormularTBS::SprachAnzeige() {
    if (!vx::core::switches().System.Sprachen)
        return;
    vx::db::Table* sprachen = DatenModul()->TSprachen;
    sprachTexte_ = sprachen && vx::printforms::HatSprachTexte(
                                   *sprachen, vx::shell::fieldText(table(), QStringLiteral("IDa")));
    ButtonSprachen->setIcon(style()->standardIcon(sprachTexte_ ? QStyle::SP_DialogYesButton
                                                               : QStyle::SP_DialogNoButton));
}

// Editing is refused first, because the language texts hang on the key and an unsaved key or text
// can still change or be dropped. A record without a key has nothing to attach them to and is left
// silently.
void TFormFormularTBS::ButtonSprachenClick() {
    if (isEditing()) {
        vx::ui::showError(QStringLiteral("Speichern Sie zuerst den Textbaustein!"));
        return;
    }
    const QString ida = vx::shell::fieldText(table(), QStringLiteral("IDa"));
    if (ida.isEmpty())
        return;
    // Only a warning: the language editor opens afterwards all the same.
    if (table()->fieldByName(QStringLiteral("Multilingual")).asInteger() == 1)
        vx::ui::showWarning(
            QStringLiteral("Dieser Textbaustein ist als \"multilingual\" "
                           "markiert.\nAnderssprachige Texte werden beim Druck "
                           "ignoriert."));
    SprachenZuTextBearbeiten(ButtonSprachen, vx::printforms::kSpracheFormularTBS,
                             vx::shell::fieldText(table(), QStringLiteral("Text")), ida);
    // Texts may have been added or removed without a change to the module's own record, so no
    // signal would refresh the icon.
    SprachAnzeige();
}

void TFormFormularTBS::ExportTextbaustein() {
    // The qualification is needed: inside the class the plain name finds this method, which hides
    // the free function.
    vx::printforms::ExportTextbaustein(*table(), dataFolder_, writer_);
}

void TFormFormularTBS::ImportTextbaustein() {
    const vx::printforms::ImportResult r =
        vx::printforms::ImportTextbaustein(*table(), dataFolder_, DatenModul()->programDir());
    // A module appended under a taken key waits for the user to give it its own.
    if (r.status == vx::printforms::ImportStatus::Renamed)
        EditKennung->setFocus();
}

// Hides the language button by its action, as the tool bar requires, and works out the mark that
// was skipped while the window was hidden.
void TFormFormularTBS::showList() {
    const bool sprachen = vx::core::switches().System.Sprachen;
    sprachenAction_->setVisible(sprachen);
    CheckBoxMultilingual->setVisible(sprachen);
    SprachAnzeige();
}
