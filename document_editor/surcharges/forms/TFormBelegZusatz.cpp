/*
 * Builds the window in which surcharge rules are edited, and registers the command that opens it.
 * Edits, lookups and grid are bound to the module's rule table, so a choice from the country,
 * currency or article list is written to the record's field, not to the widget. The article number
 * gets extra care: the module remembers the last accepted one, CheckArtikelIDa compares against it
 * when the field loses focus, and ChooseArtikel falls back to it when nothing is chosen.
 */
#include "document_editor/surcharges/forms/TFormBelegZusatz.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/DatasetHelpers.h"
#include "document_editor/surcharges/TDatenModulBelegZusatz.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbText.h"
#include "platform/ui/WindowService.h"
#include "shell/lists/forms/TFormLaender.h"
#include "shell/lists/forms/TFormWaehrungen.h"
#include "shell/lists/forms/Waehlen.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

namespace {

vx::shell::ListFormSettings listSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 30300;
    s.objectText = QStringLiteral("diese Beleg-Zusatz");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.keyFocusOnGridEdit = true;
    s.designSize = {600, 480};
    return s;
}

}  // namespace

TFormBelegZusatz::TFormBelegZusatz(vx::beleg::TDatenModulBelegZusatz& module, QWidget* parent)
    : IntKeyListForm(QStringLiteral("TFormBelegZusatz"), module.DSBelegZusatz(), listSettings(),
                     parent),
      module_(module) {
    setWindowTitle(QStringLiteral("Vorlagen für Beleg-Zusatzpositionen"));
    // Dereferenced without a check, so the data module must exist before the form is built; the
    // command below returns early when it does not.
    TDatenModul& dm = *DatenModul();
    const QString moveHint = QStringLiteral("Position innerhalb der Länderkennung verschieben");
    ButtonHoch = new QToolButton(ToolBar1);
    ButtonHoch->setObjectName(QStringLiteral("ButtonHoch"));
    ButtonHoch->setText(QStringLiteral("▲"));
    ButtonHoch->setToolTip(moveHint);
    ButtonRunter = new QToolButton(ToolBar1);
    ButtonRunter->setObjectName(QStringLiteral("ButtonRunter"));
    ButtonRunter->setText(QStringLiteral("▼"));
    ButtonRunter->setToolTip(moveHint);
    ToolBar1->addWidget(ButtonHoch);
    ToolBar1->addWidget(ButtonRunter);

    QGridLayout* g = addPanelGroup(QStringLiteral(" Kennung "), QStringLiteral("GroupBoxKennung"));
    ButtonLand = button("ButtonLand", QStringLiteral("Land"));
    g->addWidget(ButtonLand, 0, 0);
    // The caption is empty because ButtonLand names the field. The callback clicks that button, so
    // the lookup and the button open the country list by the same path.
    ComboBoxLandIDa =
        addLookup(g, 0, 0, QString(), QStringLiteral("LandIDa"), QStringLiteral("ComboBoxLandIDa"),
                  dm.dataSource(dm.TLaender), QStringLiteral("IDa"),
                  QStringLiteral("IDa;Bezeichnung"), [this] { ButtonLand->click(); });
    ComboBoxLandIDa->setDropDownRows(10);
    auto* land = new vx::ui::DbText(g->parentWidget());
    land->setObjectName(QStringLiteral("TextLand"));
    land->setDataSource(dataSource());
    land->setDataField(QStringLiteral("Land"));
    g->addWidget(land, 0, 2, 1, 3);
    EditBezeichnung = addEdit(g, 1, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
                              QStringLiteral("EditBezeichnung"));
    ButtonArtikel = button("ButtonArtikel", QStringLiteral("Artikel"));
    g->addWidget(ButtonArtikel, 2, 0);
    EditArtikelIDa = addEdit(g, 2, 0, QString(), QStringLiteral("ArtikelIDa"),
                             QStringLiteral("EditArtikelIDa"), true);
    SpeedButtonArtikel = button("SpeedButtonArtikel", QStringLiteral("..."));
    SpeedButtonArtikel->setToolTip(QStringLiteral("Artikelstamm aufrufen [F5/F6]"));
    g->addWidget(SpeedButtonArtikel, 2, 2);
    // Needed for eventFilter to see the focus leave this field; without it a typed number would
    // not be checked.
    EditArtikelIDa->installEventFilter(this);
    addEdit(g, 3, 0, QStringLiteral("Gewicht von"), QStringLiteral("GewichtVon"),
            QStringLiteral("EditGewichtVon"));
    addEdit(g, 3, 2, QStringLiteral("bis"), QStringLiteral("GewichtBis"),
            QStringLiteral("EditGewichtBis"));
    g->addWidget(new QLabel(QStringLiteral("kg"), g->parentWidget()), 3, 4);
    addEdit(g, 4, 0, QStringLiteral("Beleg-Summe von"), QStringLiteral("BetragVon"),
            QStringLiteral("EditBetragVon"));
    addEdit(g, 4, 2, QStringLiteral("bis"), QStringLiteral("BetragBis"),
            QStringLiteral("EditBetragBis"));
    addCheck(g, 5, 1, QStringLiteral("Brutto-Summe"), QStringLiteral("BetragBrutto"),
             QStringLiteral("CheckBoxBetragBrutto"));
    ButtonWaehrungen = button("ButtonWaehrungen", QStringLiteral("Währung"));
    g->addWidget(ButtonWaehrungen, 6, 0);
    ComboBoxWaehrung = addLookup(g, 6, 0, QString(), QStringLiteral("WaehrungIDa"),
                                 QStringLiteral("ComboBoxWaehrung"), dm.dataSource(dm.TWaehrungen),
                                 QStringLiteral("IDa"), QStringLiteral("IDa;Bezeichnung"),
                                 [this] { ButtonWaehrungen->click(); });
    ComboBoxWaehrung->setDropDownRows(12);
    // Bound to NachRabatt but hidden, so the user cannot change the value here, although it still
    // shows in the Betrag column's text.
    addCheck(g, 7, 1, QStringLiteral("nach Belegrabatt"), QStringLiteral("NachRabatt"),
             QStringLiteral("CheckBoxNachRabatt"))
        ->hide();

    using vx::ui::connectGuarded;
    connectGuarded(ButtonHoch, &QToolButton::clicked, this, [this] { MoveRule(true); });
    connectGuarded(ButtonRunter, &QToolButton::clicked, this, [this] { MoveRule(false); });
    connectGuarded(ButtonLand, &QToolButton::clicked, this, [this] {
        pick(&LandWaehlen, QStringLiteral("LandIDa"),
             []() -> const QString& { return TFormLaender::TakeResult; });
    });
    connectGuarded(ButtonWaehrungen, &QToolButton::clicked, this, [this] {
        pick(&WaehrungWaehlen, QStringLiteral("WaehrungIDa"),
             []() -> const QString& { return TFormWaehrungen::TakeResult; });
    });
    connectGuarded(ButtonArtikel, &QToolButton::clicked, this, [this] { ChooseArtikel(0); });
    // Both article buttons search by number; the search code (index 1) is reached by F6 alone.
    connectGuarded(SpeedButtonArtikel, &QToolButton::clicked, this, [this] { ChooseArtikel(0); });

    setKeyEdit(ComboBoxLandIDa);
    // Gewicht and Betrag show a rule's bounds as one text each, such as "1,235 - 5 kg", while the
    // edits above write the separate Von and Bis fields.
    setGridColumns({{"LandIDa", 40, "Land"},
                    {"Bezeichnung", 160, "Bezeichnung"},
                    {"ArtikelIDa", 90, "Artikel-Nr."},
                    {"Gewicht", 124, "Gewicht"},
                    {"Betrag", 184, "Betrag"}});
    finishCreate();
}

TFormBelegZusatz::~TFormBelegZusatz() = default;

QToolButton* TFormBelegZusatz::button(const char* name, const QString& text) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    return b;
}

// Shared by the country and currency buttons. `chosen` is a function rather than a value because
// the list sets its result only while `waehlen` runs; a string fetched by the caller beforehand
// would be the previous choice. Outside an edit the list can still be opened, but the choice is
// dropped, as is an empty one.
void TFormBelegZusatz::pick(void (*waehlen)(QWidget*, bool), const QString& field,
                            const QString& (*chosen)()) {
    waehlen(this, isEditing());
    // The list's choice is read after it closed.
    if (isEditing() && !chosen().isEmpty())
        table()->fieldByName(field).setValue(chosen());
}

void TFormBelegZusatz::MoveRule(bool up) {
    // A pending edit that cannot be saved stops the move, so positions are swapped only between
    // stored rules.
    if (!postPending())
        return;
    // LandIDa is the group within which a neighbour is sought. The first German rule therefore
    // does not move up into the rules without a country; the call returns false and the user hears
    // the beep.
    if (!vx::core::MovePosition(*table(), up, QStringLiteral("LandIDa")))
        QApplication::beep();
}

// Runs on each loss of focus, so it has to end quickly when there is nothing to check. Example:
// the rule had MAUT and PORTO is typed; PORTO is found and becomes the remembered number. If
// GIBTSNICHT is typed next, the list opens, and leaving it without a choice brings back PORTO, not
// MAUT.
void TFormBelegZusatz::CheckArtikelIDa() {
    if (!isEditing())
        return;
    const QString text = EditArtikelIDa->text();
    // An unchanged number is accepted without a lookup, even if its article no longer exists. This
    // also lets the user leave the empty field of a new rule without the list opening.
    if (text == module_.ArtikelIDaAlt())
        return;
    TDatenModul* dm = DatenModul();
    // When the article table is not there to ask, the number counts as unknown and the list
    // decides.
    if (dm && dm->TArtikelLink &&
        !dm->TArtikelLink->lookup(QStringLiteral("IDa"), {text}, QStringLiteral("IDa")).isEmpty())
        module_.setArtikelIDaAlt(text);
    else
        ChooseArtikel(0);
}

void TFormBelegZusatz::ChooseArtikel(int suchIndex) {
    vx::ui::Catalogue& c = vx::ui::catalogue();
    // With no article picker registered nothing happens, and the typed number stays in the field
    // as it is.
    if (!c.hasPicker(QStringLiteral("ArtikelWaehlen")))
        return;
    EditArtikelIDa->setFocus();
    const std::optional<QString> chosen = c.pick(
        QStringLiteral("ArtikelWaehlen"), {this,
                                           isEditing(),
                                           {{QStringLiteral("index"), suchIndex},
                                            {QStringLiteral("suchtext"), EditArtikelIDa->text()}}});
    // Outside an edit the list serves for looking only; writing the field needs a record in edit
    // state.
    if (!isEditing())
        return;
    vx::db::Field& f = table()->fieldByName(QStringLiteral("ArtikelIDa"));
    if (chosen && !chosen->isEmpty()) {
        f.setValue(*chosen);
        // Field and remembered number have to change together. Otherwise the new number would be
        // looked up again on leaving the field, and a later search without a choice would bring
        // back an outdated one.
        module_.setArtikelIDaAlt(*chosen);
    } else {
        // The rejected text is replaced and the focus returns to the field, so the user can type
        // another number at once.
        f.setValue(module_.ArtikelIDaAlt());
        EditArtikelIDa->setFocus();
    }
}

bool TFormBelegZusatz::memberKeyDown(QKeyEvent& event) {
    // The keys work only without modifiers, during an edit and with the focus in the article
    // number; in other cases false is returned and the key counts as not handled.
    if (event.modifiers() != Qt::NoModifier || !isEditing() || !EditArtikelIDa->hasFocus())
        return false;
    if (event.key() == Qt::Key_F5) {
        ButtonArtikel->click();
        return true;
    }
    if (event.key() == Qt::Key_F6) {
        // F6 has no button whose guarded slot it could use, so the call is guarded here.
        vx::ui::guarded([this] { ChooseArtikel(1); });
        return true;
    }
    return false;
}

// The check runs before the base class sees the event, and the event is passed on in either case,
// so the edit still gets its own focus handling.
bool TFormBelegZusatz::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditArtikelIDa && event->type() == QEvent::FocusOut)
        vx::ui::guarded([this] { CheckArtikelIDa(); });
    return IntKeyListForm::eventFilter(watched, event);
}

namespace vx::beleg {

void registerSurchargeRules(ui::Catalogue& c) {
    c.addCommand(QStringLiteral("BelegZusatzpositionen1"), [](QWidget* origin) {
        TDatenModul* dm = DatenModul();
        if (!dm)
            return;
        // The module lives only as long as this command; a second run creates its own.
        core::OptionalModules modules(*dm);
        TDatenModulBelegZusatz* module = CheckDMBelegZusatz(modules);
        if (!module)
            return;
        {
            // The inner block destroys the form before FreeDM. The form keeps a reference to the
            // module and is bound to its data source, so it must not outlive it.
            TFormBelegZusatz form(*module, origin);
            // Opened for maintenance, not for choosing, so the action for taking a record is not
            // shown.
            form.setTakeMode(false);
            ui::runModal(form);
        }
        modules.FreeDM(core::OptionalModule::BelegZusatz);
    });
}

}  // namespace vx::beleg
