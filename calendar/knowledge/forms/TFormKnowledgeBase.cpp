#include "calendar/knowledge/forms/TFormKnowledgeBase.h"

#include "calendar/knowledge/KnowledgeTexts.h"
#include "calendar/knowledge/TDatenModulKnowledgeBase.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/WindowService.h"
#include "shell/lists/forms/TFormSuchCode.h"
#include "shell/lists/forms/Waehlen.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace vx::calendar::knowledge {

namespace {

const QString kKnowledgeIndexTexteRule = QStringLiteral("knowledge.indexTexte");

shell::ListFormSettings knowledgeSettings() {
    shell::ListFormSettings s;
    s.helpCode = 9740;
    s.objectText = QStringLiteral("diesen Eintrag");
    s.saveQuestionNew = QStringLiteral("Neuen Eintrag speichern?");
    s.designSize = {640, 560};
    s.gridTakes = false;
    return s;
}

}  // namespace

// The headline and source the index search shows of each keyword row, read through a cursor
// of its own on the entries, attached while the dialog runs.
class TFormKnowledgeBase::IndexTexte {
public:
    explicit IndexTexte(TDatenModulKnowledgeBase& m) : index_(m.TKnowledgeBaseIndex) {
        db::Table& entries = m.TKnowledgeBase;
        link_ = std::make_unique<db::Table>(entries.database());
        link_->setFolder(entries.folder());
        link_->setTableName(entries.tableName());
        link_->open();
        if (!index_.findField(QStringLiteral("Bezeichnung")))
            index_.addCalculatedField(QStringLiteral("Bezeichnung"), db::FieldType::String, 200);
        if (!index_.findField(QStringLiteral("Quelle")))
            index_.addCalculatedField(QStringLiteral("Quelle"), db::FieldType::String, 23);
        index_.onCalcFields.add(
            kKnowledgeIndexTexteRule, db::RulePhase::Check, [this](db::Table& t) {
                const bool found = link_->findKey({t.fieldByName(QStringLiteral("ID")).value()});
                t.fieldByName(QStringLiteral("Bezeichnung"))
                    .setValue(found ? link_->fieldByName(QStringLiteral("Headline")).value()
                                    : QVariant());
                t.fieldByName(QStringLiteral("Quelle"))
                    .setValue(found ? QuelleText(*link_, false) : QString());
            });
        index_.setIndexName(QStringLiteral("SuchtextIdx"));
    }
    ~IndexTexte() {
        index_.onCalcFields.remove(kKnowledgeIndexTexteRule);
        index_.setIndexName(QString());
    }
    IndexTexte(const IndexTexte&) = delete;
    IndexTexte& operator=(const IndexTexte&) = delete;

private:
    db::Table& index_;
    std::unique_ptr<db::Table> link_;
};

TFormKnowledgeBase::TFormKnowledgeBase(TDatenModulKnowledgeBase& module,
                                       KnowledgeBaseDienste dienste, QWidget* parent)
    : IntKeyListForm(QStringLiteral("TFormKnowledgeBase"), module.DSKnowledgeBase(),
                     knowledgeSettings(), parent),
      m_(module),
      dienste_(std::move(dienste)) {
    setWindowTitle(QStringLiteral("Knowledge-Base"));

    auto* sortLabel = new QLabel(QStringLiteral("S&ortieren"), this);
    ComboSortieren = new QComboBox(this);
    ComboSortieren->setObjectName(QStringLiteral("ComboSortieren"));
    ComboSortieren->addItems({QStringLiteral("Such-Code"), QStringLiteral("Nummer")});
    ComboSortieren->setToolTip(QStringLiteral("Einträge sortieren nach ..."));
    ComboSortieren->setProperty("tag", -1000);
    sortLabel->setBuddy(ComboSortieren);
    ToolBar1->addWidget(sortLabel);
    ToolBar1->addWidget(ComboSortieren);
    ui::connectGuarded(ComboSortieren, &QComboBox::activated, this, [this](int i) {
        sortieren(i);
        DBGrid->setFocus();
    });

    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu"));
    menu->setNativeMenuBar(false);
    layout()->setMenuBar(menu);
    QMenu* konfiguration = menu->addMenu(QStringLiteral("&Konfiguration"));
    QAction* schliessen = konfiguration->addAction(QStringLiteral("KnowledgeBase &schließen"));
    schliessen->setObjectName(QStringLiteral("KnowledgeBaseschlieen1"));
    connect(schliessen, &QAction::triggered, this, &QWidget::close);
    QMenu* suche = menu->addMenu(QStringLiteral("&Suche"));
    QAction* index = suche->addAction(QStringLiteral("Index-Suche"));
    index->setObjectName(QStringLiteral("IndexSuche1"));
    index->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    index->setEnabled(bool(dienste_.indexSuche));
    ui::connectGuarded(index, &QAction::triggered, this, [this] { IndexSearch(); });
    QMenu* datenbank = menu->addMenu(QStringLiteral("&Datenbank"));
    QAction* codes = datenbank->addAction(QStringLiteral("Such-Code"));
    codes->setObjectName(QStringLiteral("SuchCode1"));
    ui::connectGuarded(codes, &QAction::triggered, this,
                       [this] { SuchCodeWaehlen(this, QString(), false, true); });

    QGridLayout* g = addPanelGroup(QStringLiteral(" Kennung "), QStringLiteral("GroupBoxKennung"));
    EditSuchCode = addEdit(g, 0, 0, QStringLiteral("Such-Code"), QStringLiteral("SuchCode"),
                           "EditSuchCode", true);
    ButtonSuchCode = new QToolButton(this);
    ButtonSuchCode->setObjectName(QStringLiteral("ButtonSuchCode"));
    ButtonSuchCode->setText(QStringLiteral("..."));
    ButtonSuchCode->setToolTip(QStringLiteral("Such-Code auswählen"));
    g->addWidget(ButtonSuchCode, 0, 6);
    ui::connectGuarded(ButtonSuchCode, &QToolButton::clicked, this,
                       [this] { ButtonSuchCodeClick(); });
    ui::DbEdit* nummer =
        addEdit(g, 0, 2, QStringLiteral("Nummer"), QStringLiteral("ID"), "EditNummer");
    nummer->setReadOnly(true);
    addCheck(g, 0, 4, QStringLiteral("Archiv"), QStringLiteral("Archiv"), "CheckBoxArchiv");
    addEdit(g, 1, 0, QStringLiteral("Überschrift"), QStringLiteral("Headline"), "EditHeadline");
    addEdit(g, 2, 0, QStringLiteral("Schlagwörter"), QStringLiteral("Schlagworte"),
            "EditSchlagworte");
    addEdit(g, 3, 0, QStringLiteral("Quelle"), QStringLiteral("QuelleIDa"), "EditQuelle");
    addEdit(g, 3, 2, QStringLiteral("Ausgabe"), QStringLiteral("Ausgabe"), "EditAusgabe");
    addEdit(g, 4, 0, QStringLiteral("Seite"), QStringLiteral("Seite"), "EditSeite");
    addCheck(g, 4, 2, QStringLiteral("abgeheftet"), QStringLiteral("Abgeheftet"),
             "CheckBoxAbgeheftet");
    auto* beschreibung = new QLabel(QStringLiteral("Beschreibung"), this);
    g->addWidget(beschreibung, 5, 0);
    g->addWidget(addMemo(this, QStringLiteral("Beschreibung"), "MemoBeschreibung"), 5, 1, 1, 5);
    setKeyEdit(EditSuchCode);
    setGridColumns(
        {{"SuchCode", 126, "Such-Code"}, {"Headline", 303, "Headline"}, {"Quelle", 103, "Quelle"}});
    finishCreate();
}

TFormKnowledgeBase::~TFormKnowledgeBase() = default;

void TFormKnowledgeBase::showList() {
    letzterSuchtext_.clear();
    sortieren(0);
}

void TFormKnowledgeBase::sortieren(int item) {
    db::Table& t = m_.TKnowledgeBase;
    const int current = aktuellerEintrag();
    t.setIndexName(item == 0 ? QStringLiteral("SuchCodeIdx") : QString());
    ComboSortieren->setCurrentIndex(item);
    if (current > 0)
        zeigeEintrag(current);
    else
        t.first();
}

void TFormKnowledgeBase::ButtonSuchCodeClick() {
    const bool editing = isEditing();
    SuchCodeWaehlen(EditSuchCode, EditSuchCode->text(), editing, false);
    if (!editing || !isEditing() || TFormSuchCode::TakeResult.isEmpty())
        return;
    m_.TKnowledgeBase.fieldByName(QStringLiteral("SuchCode")).setValue(TFormSuchCode::TakeResult);
    EditSuchCode->setFocus();
    EditSuchCode->end(false);
}

bool TFormKnowledgeBase::memberKeyDown(QKeyEvent& event) {
    // F5 in the search code while editing opens the search codes.
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (event.key() == Qt::Key_F5 && plain && isEditing() && EditSuchCode->hasFocus()) {
        ButtonSuchCodeClick();
        return true;
    }
    return false;
}

bool TFormKnowledgeBase::zeigeEintrag(int id) {
    return id > 0 && m_.TKnowledgeBase.locate(QStringLiteral("ID"), {id});
}

int TFormKnowledgeBase::aktuellerEintrag() const {
    db::Table& t = m_.TKnowledgeBase;
    if (!t.isOpen() || t.isEmpty() || t.state() == db::State::Insert)
        return 0;
    return t.fieldByName(QStringLiteral("ID")).asInteger();
}

void TFormKnowledgeBase::IndexSearch() {
    if (!dienste_.indexSuche || !postPending())
        return;
    int id = 0;
    {
        const IndexTexte texte(m_);
        id = dienste_.indexSuche(m_.TKnowledgeBaseIndex, letzterSuchtext_);
    }
    if (id > 0)
        zeigeEintrag(id);
    DBGrid->setFocus();
}

int ShowKnowledgeBase(TDatenModulKnowledgeBase& module, const KnowledgeBaseDienste& dienste,
                      int eintrag, QWidget* parent) {
    TFormKnowledgeBase form(module, dienste, parent ? parent->window() : nullptr);
    form.setTakeMode(false);
    if (!form.zeigeEintrag(eintrag))
        module.TKnowledgeBase.first();
    ui::runModal(form);
    const int shown = form.aktuellerEintrag();
    module.TKnowledgeBase.setIndexName(QString());
    return shown;
}

}  // namespace vx::calendar::knowledge
