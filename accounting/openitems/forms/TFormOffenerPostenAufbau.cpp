// The controls of the open-item editor.
#include "accounting/openitems/forms/TFormOffenerPosten.h"

#include "accounting/openitems/forms/ZahlStatusAuswahl.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/RecordSave.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Builds the editor's controls from top to bottom: navigator and calendar button in a tool row,
// then three columns of group boxes. The local lambdas create a control under a fixed object name;
// those for entry fields and lookups also bind it to source_, which therefore has to be set before
// this runs. Controls that may write the item are collected in schreibbar_, and display-only ones
// stay out of it. Clicks reach the form's handlers through connectGuarded. The controls for
// receivables and for payables are both created, whatever the kind of the item.
void TFormOffenerPosten::buildControls() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    auto* tools = new QHBoxLayout;
    column->addLayout(tools);
    DBNavigator = new vx::ui::DbNavigator(this);
    DBNavigator->setObjectName(QStringLiteral("DBNavigator"));
    DBNavigator->setHints(vx::ui::navigatorHintText());
    DBNavigator->setDataSource(source_);
    // Saving goes through postBoundRecord instead of the navigator's own post; setting cancel
    // keeps the navigator from posting the same record a second time. Other buttons, and Post
    // while posten() returns null, leave cancel untouched and take the navigator's normal way.
    DBNavigator->beforeAction = [this](vx::ui::DbNavigator::Button b, bool& cancel) {
        if (b == vx::ui::DbNavigator::Post && posten()) {
            vx::ui::postBoundRecord(*posten());
            cancel = true;
        }
    };
    tools->addWidget(DBNavigator);
    ButtonKalender = new QToolButton(this);
    ButtonKalender->setObjectName(QStringLiteral("ButtonKalender"));
    ButtonKalender->setText(QStringLiteral("Kalender"));
    ButtonKalender->setToolTip(QStringLiteral("Termine zum Offenen Posten"));
    vx::ui::connectGuarded(ButtonKalender, &QToolButton::clicked, this,
                           [this] { ButtonKalenderClick(); });
    tools->addWidget(ButtonKalender);
    tools->addStretch();

    // The box is a child of the form at once, but it has no place in the window until its
    // addWidget call at the end of its block.
    const auto gruppe = [this](const QString& title, const char* name) {
        auto* g = new QGroupBox(title, this);
        g->setObjectName(QLatin1String(name));
        return g;
    };
    // The object name is derived from the field: "OPArt" gives "EditOPArt". A field shown in two
    // places would therefore give two controls of one name, and the second needs a name of its
    // own. A read-only edit is left out of schreibbar_, so a loop over that list that switches
    // writing on or off does not touch it.
    const auto edit = [this](QWidget* parent, const char* field, bool ro = false) {
        auto* e = new vx::ui::DbEdit(parent);
        e->setObjectName(QStringLiteral("Edit") + QLatin1String(field));
        e->setDataSource(source_);
        e->setDataField(QLatin1String(field));
        if (ro)
            e->setReadOnly(true);
        else
            schreibbar_.push_back(e);
        return e;
    };
    // For labels that are kept in a member. QFormLayout sets the buddy itself only when it creates
    // the label from a string; for a finished QLabel it does not, and neither does a grid, so it
    // is set here.
    const auto caption = [](QWidget* parent, const QString& text, const char* name,
                            QWidget* buddy) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QLatin1String(name));
        l->setBuddy(buddy);
        return l;
    };
    // These labels have no data binding and start empty. They show nothing until code sets their
    // text, and they do not follow a record change by themselves.
    const auto staticText = [](QWidget* parent, const char* name) {
        auto* l = new QLabel(parent);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    // A flat button that takes the place of a row's label, so that the caption itself can be
    // clicked.
    const auto knopf = [this](QWidget* parent, const QString& text, const char* name) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QLatin1String(name));
        b->setFlat(true);
        return b;
    };
    // NoFocus leaves the keyboard focus where it was when the mouse presses the button, so the
    // control being edited does not lose it. Both indicators, the one beside the currency too, run
    // the same handler, ComboBoxKZahlBedDropDown.
    const auto indikator = [this](QWidget* parent, const char* name) {
        auto* b = new QToolButton(parent);
        b->setObjectName(QLatin1String(name));
        b->setText(QStringLiteral("x"));
        b->setFocusPolicy(Qt::NoFocus);
        vx::ui::connectGuarded(b, &QToolButton::clicked, this,
                               [this] { ComboBoxKZahlBedDropDown(); });
        return b;
    };
    // Binds a list to the item's key field: the value stored in the field is looked up in the
    // list's IDa column, and listFields decides what the user sees. Without a data module or a
    // list table the control is still created and bound, just without a list source, so the
    // members are never left null.
    const auto lookup = [this](QWidget* parent, const char* name, const char* field,
                               vx::db::Table* list, const QString& listFields) {
        auto* c = new vx::ui::DbLookupComboBox(parent);
        c->setObjectName(QLatin1String(name));
        c->setDataSource(source_);
        c->setDataField(QLatin1String(field));
        TDatenModul* dm = DatenModul();
        if (dm && list)
            c->setListSource(dm->dataSource(list));
        c->setKeyField(QStringLiteral("IDa"));
        c->setListFields(listFields);
        // The form sees the list's events before the list does, in eventFilter. A lookup created
        // without this call would be passed over there.
        c->installEventFilter(this);
        schreibbar_.push_back(c);
        return c;
    };
    // May be null. The list tables below are then passed as null, which the lookup lambda accepts.
    TDatenModul* dm = DatenModul();

    // Three columns: the document, the terms with their dates, the amounts with the dunning.
    auto* oben = new QHBoxLayout;
    column->addLayout(oben);
    auto* spalte0 = new QVBoxLayout;
    auto* spalte1 = new QVBoxLayout;
    auto* spalte2 = new QVBoxLayout;
    // An equal stretch of 1 shares spare width evenly among the columns; a column still gets at
    // least the minimum width its controls ask for.
    for (QVBoxLayout* sp : {spalte0, spalte1, spalte2})
        oben->addLayout(sp, 1);

    GroupBoxBeleg = gruppe(QStringLiteral(" Beleg "), "GroupBoxBeleg");
    {
        auto* f = new QFormLayout(GroupBoxBeleg);
        // The item's number and kind are shown only, as are the document's date and number further
        // down. The address, match code, account and posting text can be typed in and so enter
        // schreibbar_.
        EditID = edit(GroupBoxBeleg, "ID", true);
        f->addRow(QStringLiteral("OP-Nummer"), EditID);
        EditOPArt = edit(GroupBoxBeleg, "OPArt", true);
        f->addRow(QStringLiteral("OP-Art"), EditOPArt);
        EditAdresseID = edit(GroupBoxBeleg, "AdresseID");
        f->addRow(QStringLiteral("Adress-Nr."), EditAdresseID);
        EditMatchCode = edit(GroupBoxBeleg, "MatchCode");
        EditMatchCode->setUpperCase(true);
        f->addRow(QStringLiteral("Match-Code"), EditMatchCode);
        EditDebKredKonto = edit(GroupBoxBeleg, "DebKredKonto");
        // Kept in a member so that the caption can be reached after the build. Where addRow
        // receives a string, the layout owns the label and the form has no pointer to it.
        LabelDebKredKonto = caption(GroupBoxBeleg, QStringLiteral("Debitor.Konto"),
                                    "LabelDebKredKonto", EditDebKredKonto);
        f->addRow(LabelDebKredKonto, EditDebKredKonto);
        EditBelegDatum = edit(GroupBoxBeleg, "BelegDatum", true);
        f->addRow(QStringLiteral("Beleg-Datum"), EditBelegDatum);
        EditBelegNummer = edit(GroupBoxBeleg, "BelegNummer", true);
        f->addRow(QStringLiteral("Beleg-Nr."), EditBelegNummer);
        EditBemerkung = edit(GroupBoxBeleg, "Bemerkung");
        f->addRow(QStringLiteral("Buchungstext"), EditBemerkung);
    }
    spalte0->addWidget(GroupBoxBeleg);

    GroupBoxZahlungsbedingung =
        gruppe(QStringLiteral(" Zahlungsbedingung "), "GroupBoxZahlungsbedingung");
    {
        auto* f = new QFormLayout(GroupBoxZahlungsbedingung);
        ButtonKunZahlBed = knopf(GroupBoxZahlungsbedingung, QStringLiteral("Zahlungsbedingung"),
                                 "ButtonKunZahlBed");
        vx::ui::connectGuarded(ButtonKunZahlBed, &QPushButton::clicked, this,
                               [this] { ButtonKunZahlBedClick(); });
        ComboBoxKZahlBed =
            lookup(GroupBoxZahlungsbedingung, "ComboBoxKZahlBed", "ZahlungsbedingungIDa",
                   dm ? dm->TZahlungsbedingungen : nullptr, QStringLiteral("IDa;Bezeichnung"));
        // Sits beside the list in a nested row. The list has stretch 1 and the indicator none, so
        // extra width goes to the list.
        ButtonDelZahlBed = indikator(GroupBoxZahlungsbedingung, "ButtonDelZahlBed");
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(ComboBoxKZahlBed, 1);
        zeile->addWidget(ButtonDelZahlBed);
        f->addRow(ButtonKunZahlBed, zeile);
        // Percentage and days are for display. What can be changed in this group is the terms key
        // through the list, the value date, and the payment type through its click handler.
        EditSkontoProzent = edit(GroupBoxZahlungsbedingung, "SkontoProzent", true);
        f->addRow(QStringLiteral("Skonto Prozent"), EditSkontoProzent);
        EditSkontoTage = edit(GroupBoxZahlungsbedingung, "SkontoTage", true);
        LabelSkontoTage = caption(GroupBoxZahlungsbedingung, QStringLiteral("Skonto Tage"),
                                  "LabelSkontoTage", EditSkontoTage);
        f->addRow(LabelSkontoTage, EditSkontoTage);
        EditNettoTage = edit(GroupBoxZahlungsbedingung, "NettoTage", true);
        LabelNettoTage = caption(GroupBoxZahlungsbedingung, QStringLiteral("Netto Tage"),
                                 "LabelNettoTage", EditNettoTage);
        f->addRow(LabelNettoTage, EditNettoTage);
        EditValuta = edit(GroupBoxZahlungsbedingung, "Valuta");
        f->addRow(QStringLiteral("Valuta"), EditValuta);
        RadioGroupBankeinzug = new vx::ui::DbRadioGroup(GroupBoxZahlungsbedingung);
        RadioGroupBankeinzug->setObjectName(QStringLiteral("RadioGroupBankeinzug"));
        RadioGroupBankeinzug->setTitle(QStringLiteral(" Zahl-Art "));
        // Values and items pair up by position, and the positions do not equal the stored values:
        // the second button, index 1, reads "Vorkasse" and stands for "3", while index 2 is
        // "Bankeinzug" with "1". A new payment type needs an entry in both lists at the same
        // place, and the loop below needs a higher bound.
        RadioGroupBankeinzug->setValues(
            {QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")});
        RadioGroupBankeinzug->setItems({QStringLiteral("normal"), QStringLiteral("Vorkasse"),
                                        QStringLiteral("Bankeinzug"),
                                        QStringLiteral("Kreditkarte")});
        // Written by the change handler, which knows whether the item is being edited.
        RadioGroupBankeinzug->setReadOnly(true);
        RadioGroupBankeinzug->setDataSource(source_);
        RadioGroupBankeinzug->setDataField(QStringLiteral("Bankeinzug"));
        // The handler receives the button's position, not the field value: a click on
        // "Kreditkarte" passes 3, although its value is "2". The index is captured by value, as
        // the loop variable is gone when a click arrives. The buttons are found by name, so
        // setItems has to run first; a button that isn't found is skipped and its clicks have no
        // effect here.
        for (int i = 0; i < 4; ++i) {
            if (auto* b = RadioGroupBankeinzug->findChild<QAbstractButton*>(
                    QStringLiteral("RadioGroupBankeinzugItem") + QString::number(i)))
                vx::ui::connectGuarded(b, &QAbstractButton::clicked, this,
                                       [this, i] { RadioGroupBankeinzugChange(i); });
        }
        f->addRow(RadioGroupBankeinzug);
    }
    spalte1->addWidget(GroupBoxZahlungsbedingung);

    // Qt's default tab order follows the creation of the widgets, not their place in the layouts.
    // Tab therefore goes from the terms to the amounts and the dunning before it returns to the
    // middle column for the dates and notes. Moving a block changes that order.
    GroupBoxZahlung = gruppe(QStringLiteral(" Zahlung "), "GroupBoxZahlung");
    {
        auto* f = new QFormLayout(GroupBoxZahlung);
        StaticTextStatus = staticText(GroupBoxZahlung, "StaticTextStatus");
        f->addRow(QStringLiteral("Status"), StaticTextStatus);
        ButtonWaehrungen = knopf(GroupBoxZahlung, QStringLiteral("Währung"), "ButtonWaehrungen");
        vx::ui::connectGuarded(ButtonWaehrungen, &QPushButton::clicked, this,
                               [this] { ButtonWaehrungenClick(); });
        // The list shows only the currency's key, which is also the value stored in the item; the
        // terms list shows a description as well.
        ComboBoxWaehrung = lookup(GroupBoxZahlung, "ComboBoxWaehrung", "WaehrungIDa",
                                  dm ? dm->TWaehrungen : nullptr, QStringLiteral("IDa"));
        ButtonDelWaehrung = indikator(GroupBoxZahlung, "ButtonDelWaehrung");
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(ComboBoxWaehrung, 1);
        zeile->addWidget(ButtonDelWaehrung);
        f->addRow(ButtonWaehrungen, zeile);
        // The captions read as a sum: 100.00 plus 5.00 fees, less 60.00 paid and 2.00 discount,
        // leaves 43.00 open. Nothing is added up here. Each control shows its own field of the
        // record, and only the amount and the fees accept input.
        EditBetrag = edit(GroupBoxZahlung, "Betrag");
        f->addRow(QStringLiteral("Betrag"), EditBetrag);
        EditGebuehren = edit(GroupBoxZahlung, "Gebuehren");
        f->addRow(QStringLiteral("+ Gebühren"), EditGebuehren);
        EditBisherBezahlt = edit(GroupBoxZahlung, "BisherBezahlt", true);
        f->addRow(QStringLiteral("- Bisher Bezahlt"), EditBisherBezahlt);
        EditBisherBezahltSkonto = edit(GroupBoxZahlung, "BisherBezahltSkonto", true);
        f->addRow(QStringLiteral("- Bisher Bezahlt Skonto"), EditBisherBezahltSkonto);
        EditNochOffen = edit(GroupBoxZahlung, "NochOffen", true);
        f->addRow(QStringLiteral("= Noch Offen"), EditNochOffen);
        ButtonOPBank = new QPushButton(QStringLiteral("Bankverbindung"), GroupBoxZahlung);
        ButtonOPBank->setObjectName(QStringLiteral("ButtonOPBank"));
        ButtonOPBank->setToolTip(QStringLiteral("Bankverbindung zum Einzug zuweisen"));
        vx::ui::connectGuarded(ButtonOPBank, &QPushButton::clicked, this,
                               [this] { ButtonOPBankClick(); });
        // With a single widget the row spans both the label and the field column.
        f->addRow(ButtonOPBank);
    }
    spalte2->addWidget(GroupBoxZahlung);

    GroupBoxMahnung = gruppe(QStringLiteral(" Mahnung "), "GroupBoxMahnung");
    {
        auto* g = new QVBoxLayout(GroupBoxMahnung);
        // The dunning fields have a panel of their own, so one call can hide them together while
        // the release texts and the payment choice, which sit directly in the group box, stay
        // visible.
        PanelMahnung = new QWidget(GroupBoxMahnung);
        PanelMahnung->setObjectName(QStringLiteral("PanelMahnung"));
        auto* f = new QFormLayout(PanelMahnung);
        // The group box's layout already leaves a margin; a second one would indent these rows
        // further than the controls below the panel.
        f->setContentsMargins(0, 0, 0, 0);
        EditMaxAnzahlMahnungen = edit(PanelMahnung, "MaxAnzahlMahnungen");
        f->addRow(QStringLiteral("Mahnungen maximal"), EditMaxAnzahlMahnungen);
        EditMahnungen = edit(PanelMahnung, "Mahnungen", true);
        f->addRow(QStringLiteral("Mahnungen"), EditMahnungen);
        EditMahnStufe = edit(PanelMahnung, "MahnStufe");
        f->addRow(QStringLiteral("Mahnstufe"), EditMahnStufe);
        EditLetzteMahnung = edit(PanelMahnung, "LetzteMahnung", true);
        f->addRow(QStringLiteral("Letzte Mahnung"), EditLetzteMahnung);
        EditNaechsteFaelligkeit = edit(PanelMahnung, "NaechsteFaelligkeit");
        f->addRow(QStringLiteral("Nächste Fälligkeit"), EditNaechsteFaelligkeit);
        EditNaechsteMahnung = edit(PanelMahnung, "NaechsteMahnung");
        f->addRow(QStringLiteral("Nächste Mahnung"), EditNaechsteMahnung);
        EditZinsenDatum = edit(PanelMahnung, "ZinsenDatum");
        f->addRow(QStringLiteral("Zinsen ab"), EditZinsenDatum);
        EditZinsenProzent = edit(PanelMahnung, "ZinsenProzent");
        f->addRow(QStringLiteral("Zinsen %"), EditZinsenProzent);
        CheckBoxMahnbescheid = new vx::ui::DbCheckBox(PanelMahnung);
        CheckBoxMahnbescheid->setObjectName(QStringLiteral("CheckBoxMahnbescheid"));
        CheckBoxMahnbescheid->setText(QStringLiteral("Mahnbescheid beantragt"));
        CheckBoxMahnbescheid->setDataSource(source_);
        CheckBoxMahnbescheid->setDataField(QStringLiteral("Mahnbescheid"));
        // Controls that don't come from the edit or lookup lambda have to be added by hand.
        // Without this the box would stay writable for an employee who may only read.
        schreibbar_.push_back(CheckBoxMahnbescheid);
        f->addRow(CheckBoxMahnbescheid);
        g->addWidget(PanelMahnung);
        StaticTextFreigabe = staticText(GroupBoxMahnung, "StaticTextFreigabe");
        g->addWidget(StaticTextFreigabe);
        StaticTextFibuStatus = staticText(GroupBoxMahnung, "StaticTextFibuStatus");
        g->addWidget(StaticTextFibuStatus);
        // The radio group comes from a helper that is given the parent and the data source, so
        // only its entry in schreibbar_ and its place in the layout are left to do here.
        RadioGroupAktion = vx::accounting::openitems::zahlStatusAuswahl(
            GroupBoxMahnung, source_, QStringLiteral("wurde bezahlt"));
        schreibbar_.push_back(RadioGroupAktion);
        g->addWidget(RadioGroupAktion);
    }
    spalte2->addWidget(GroupBoxMahnung);

    GroupBoxFristen = gruppe(QStringLiteral(" Zahlungsfristen "), "GroupBoxFristen");
    {
        // A grid instead of a form layout, because each line has three cells: caption, date and
        // amount. The caption's buddy is the date.
        auto* f = new QGridLayout(GroupBoxFristen);
        EditSkontoDatum = edit(GroupBoxFristen, "SkontoDatum", true);
        EditSkontoBetrag = edit(GroupBoxFristen, "SkontoBetrag", true);
        LabelSkontoDatum = caption(GroupBoxFristen, QStringLiteral("Skonto bis Datum"),
                                   "LabelSkontoDatum", EditSkontoDatum);
        f->addWidget(LabelSkontoDatum, 0, 0);
        f->addWidget(EditSkontoDatum, 0, 1);
        f->addWidget(EditSkontoBetrag, 0, 2);
        EditNettoDatum = edit(GroupBoxFristen, "NettoDatum", true);
        EditNettoBetrag = edit(GroupBoxFristen, "NochOffen", true);
        // This is the second control on the field "NochOffen", and the lambda has just named it
        // "EditNochOffen" like the one among the amounts. The new name keeps a search by object
        // name unambiguous. Both show the same value, as the net amount due is what is still open.
        EditNettoBetrag->setObjectName(QStringLiteral("EditNettoBetrag"));
        LabelNettoDatum = caption(GroupBoxFristen, QStringLiteral("Netto bis Datum"),
                                  "LabelNettoDatum", EditNettoDatum);
        f->addWidget(LabelNettoDatum, 1, 0);
        f->addWidget(EditNettoDatum, 1, 1);
        f->addWidget(EditNettoBetrag, 1, 2);
    }
    spalte1->addWidget(GroupBoxFristen);

    GroupBoxNotizen = gruppe(QStringLiteral(" Notizen "), "GroupBoxNotizen");
    {
        auto* g = new QVBoxLayout(GroupBoxNotizen);
        MemoNotizen = new vx::ui::DbMemo(GroupBoxNotizen);
        MemoNotizen->setObjectName(QStringLiteral("MemoNotizen"));
        MemoNotizen->setDataSource(source_);
        MemoNotizen->setDataField(QStringLiteral("Notizen"));
        // Limits the notes to 72 pixels; a text edit would otherwise take up the spare height of
        // the column.
        MemoNotizen->setMaximumHeight(72);
        schreibbar_.push_back(MemoNotizen);
        g->addWidget(MemoNotizen);
    }
    spalte1->addWidget(GroupBoxNotizen);
    GroupBoxBearbeitung = gruppe(QStringLiteral(" Bearbeitung "), "GroupBoxBearbeitung");
    {
        auto* f = new QFormLayout(GroupBoxBearbeitung);
        StaticTextErfasst = staticText(GroupBoxBearbeitung, "StaticTextErfasst");
        f->addRow(QStringLiteral("Erfasst"), StaticTextErfasst);
        StaticTextGeaendert = staticText(GroupBoxBearbeitung, "StaticTextGeaendert");
        f->addRow(QStringLiteral("Geändert"), StaticTextGeaendert);
    }
    // The column is chosen by this call and the position by its order among the addWidget calls,
    // so this box lands below the document although it is built last.
    spalte0->addWidget(GroupBoxBearbeitung);
    // The stretch at the end takes up the spare height, so the boxes of a shorter column stay
    // together at the top instead of being spread out.
    for (QVBoxLayout* sp : {spalte0, spalte1, spalte2})
        sp->addStretch();
    // Captions stay beside their fields: the window's height does not follow its narrowest width.
    for (QFormLayout* f : findChildren<QFormLayout*>())
        f->setRowWrapPolicy(QFormLayout::DontWrapRows);
}
