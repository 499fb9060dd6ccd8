// The handlers of the position area: the grid's colours and pop-up menu, the buttons of the
// position page, the date keys, the rounding of the price edits, the article-number menu and
// the additional page.

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "document_editor/ArtikelInPosition.h"
#include "document_editor/AuftragSeite.h"
#include "document_editor/PositionBearbeiten.h"
#include "document_editor/forms/EreignisBeobachter.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/PageControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using vx::documents::bearbeitet;
using vx::documents::feld;

namespace {

// The handlers of this page report their faults themselves and let the event go on.
EreignisBeobachter* beobachter(QObject* parent, EreignisBeobachter::Handler handler) {
    // The result is assigned only when the handler returns normally. If it throws, verbraucht
    // keeps its false, and the event reaches the widget as if nobody had looked at it.
    return new EreignisBeobachter(parent, [handler](QObject* o, QEvent* e) {
        bool verbraucht = false;
        vx::ui::guarded([&] { verbraucht = handler(o, e); });
        return verbraucht;
    });
}

}  // namespace

// What the position page keeps between events. The form holds it through a shared pointer, so the
// struct can stay private to this source, and the lambdas of connectPositionen refer into it.
struct TFormBeleg::PositionTeile {
    PositionTeile(vx::beleg::Kontext& k) : bearbeiten(k), auftrag(k, bearbeiten) {}

    // Has to stay declared before auftrag: members are built in the order of declaration, and
    // auftrag is given a reference to this one.
    vx::beleg::PositionBearbeiten bearbeiten;
    vx::beleg::AuftragSeite auftrag;
    // Null until the first click that opens the menu. The edit owns the menu and the menu owns
    // zuletzt, so neither is deleted here.
    QMenu* artNrMenue = nullptr;
    QAction* zuletzt = nullptr;
};

// Usable only after connectPositionen has created the parts; the pointer is not tested. The same
// goes for auftragSeite.
vx::beleg::PositionBearbeiten& TFormBeleg::positionBearbeiten() {
    return positionTeile_->bearbeiten;
}

vx::beleg::AuftragSeite& TFormBeleg::auftragSeite() {
    return positionTeile_->auftrag;
}

// Creates the parts first, then the widgets and handlers that work on them. Many of the handlers
// hold the references t and b, so positionTeile_ must keep pointing to the same object for as long
// as the connections live.
void TFormBeleg::connectPositionen() {
    positionTeile_ = std::make_shared<PositionTeile>(kontext_);
    PositionTeile& t = *positionTeile_;
    vx::beleg::PositionBearbeiten& b = t.bearbeiten;

    // Sorts and elements stand out from their position.
    DBGridPositionen->setCellStyler([this](int row, int, bool selected, bool) {
        // A row with a value in ID2 belongs to a position above it. The value is taken from the
        // cursor model by row number, because the grid paints many rows while the table stands on
        // only one.
        const bool unterzeile =
            !DBGridPositionen->cursorModel()->value(row, QStringLiteral("ID2")).isNull();
        const vx::beleg::ZeilenFarbe f = vx::beleg::PositionZeilenFarbe(unterzeile, selected);
        return vx::ui::CellStyle{f.hintergrund, f.text};
    });

    auto* popup = add(new QMenu(DBGridPositionen), "PopupMenuGrid");
    QAction* elemente = popup->addAction(QStringLiteral("Elemente ausblenden"));
    elemente->setObjectName(QStringLiteral("Baugruppeneinblenden1"));
    QAction* einfuegen = popup->addAction(QStringLiteral("Position einfügen"));
    einfuegen->setObjectName(QStringLiteral("PositionEinfuegen"));
    einfuegen->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Insert));
    einfuegen->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The form takes the action as well as the menu, so the shortcut is live while the focus is in
    // the form and the menu is closed.
    addAction(einfuegen);
    DBGridPositionen->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridPositionen, &QWidget::customContextMenuRequested, popup,
            [this, popup](QPoint at) { popup->popup(DBGridPositionen->mapToGlobal(at)); });
    // Caption and state depend on the current position, so they are refreshed just before the menu
    // appears.
    connect(popup, &QMenu::aboutToShow, this, [this, &b, elemente] {
        elemente->setText(b.ElementeItemText());
        UpdatePositionEinfuegenItem();
    });
    vx::ui::connectGuarded(elemente, &QAction::triggered, this, [&b] { b.Baugruppeneinblenden(); });
    vx::ui::connectGuarded(einfuegen, &QAction::triggered, this, [this, &b] {
        UpdatePositionEinfuegenItem();
        b.PositionEinfuegen();
    });
    // Alt+Insert outside the grid, as the menu item allows it.
    keys_.setAction(QStringLiteral("PositionEinfuegen"), [this, &b, einfuegen] {
        // The item may still show the state of an earlier position, so it is refreshed before it
        // is asked. A hidden or disabled item blocks the key as well.
        UpdatePositionEinfuegenItem();
        if (einfuegen->isVisible() && einfuegen->isEnabled())
            b.PositionEinfuegen();
    });
    connect(positionen_, &vx::db::DataSource::stateChanged, this,
            [this] { UpdatePositionEinfuegenItem(); });
    // A change without a field is taken as one of the whole record. Otherwise only ID2 matters, so
    // typing in the other fields does not refresh the item.
    connect(positionen_, &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* field) {
        if (!field || field->fieldName() == u"ID2")
            UpdatePositionEinfuegenItem();
    });

    // The buttons of the position page, in a row below its fields.
    auto* grid = qobject_cast<QGridLayout*>(GroupBoxPosition->layout());
    auto* reihe = new QHBoxLayout;
    grid->addLayout(reihe, grid->rowCount(), 0, 1, grid->columnCount());
    // Here a null hint means no tooltip; an empty string would be set as one.
    const auto knopf = [&](const char* name, const char* text, const char* hint) {
        auto* k = add(new QPushButton(QString::fromUtf8(text), GroupBoxPosition), name);
        if (hint)
            k->setToolTip(QString::fromUtf8(hint));
        reihe->addWidget(k);
        return k;
    };
    auto* sorten = knopf("ButtonSorten", "Sorte", "Neue Sorte hinzufügen");
    sorten->setVisible(false);
    auto* nummer = knopf("ButtonID", "+1", "Positionsnummer erhöhen");
    auto* mwst = knopf("ButtonMwStPos", "USt-Satz", nullptr);
    // The position's VAT rate from the client's rates; reached by the mouse, not by Tab.
    auto* satz = add(new vx::ui::DbLookupComboBox(GroupBoxPosition), "ComboBoxMwStSatzPos");
    satz->setDataSource(positionen_);
    satz->setDataField(QStringLiteral("MwStSatzID"));
    // Without the table of rates the box stays bound to MwStSatzID but has no list to choose from.
    if (TDatenModul& dm = kontext_.dm(); dm.TMwStSaetze) {
        satz->setListSource(dm.dataSource(dm.TMwStSaetze));
        satz->setKeyField(QStringLiteral("ID"));
        satz->setListFields(QStringLiteral("ID;Bezeichnung"));
    }
    satz->setFocusPolicy(Qt::ClickFocus);
    reihe->addWidget(satz);
    auto* pe = knopf("ButtonPE", "Preiseinheit", nullptr);
    auto* fibu = knopf("ButtonFibuKonto", "Fibu-Konto", nullptr);
    fibu->setVisible(false);
    auto* abgabe = knopf("ButtonAbgabe", "Abgabe", "Abgabe herausnehmen");
    abgabe->setVisible(false);
    // The name matters beyond the layout: the date filter below compares the edit with the control
    // of this name to choose between MHDatum and FixDatum.
    auto* mhd = add(new vx::ui::DbEdit(GroupBoxPosition), "EditMHDatum");
    mhd->setDataSource(positionen_);
    mhd->setDataField(QStringLiteral("MHDatum"));
    mhd->setMaximumWidth(90);
    auto* mhdLabel = add(new QLabel(QStringLiteral("MHD"), GroupBoxPosition), "LabelMHDatum");
    mhdLabel->setBuddy(mhd);
    labels_.insert(mhdLabel->objectName(), mhdLabel);
    reihe->addWidget(mhdLabel);
    reihe->addWidget(mhd);
    // The lot of a lot article: chosen from the article's lots, shown where the layout says.
    auto* losKnopf = knopf("ButtonLosID", "Los", nullptr);
    auto* los = add(new vx::ui::DbEdit(GroupBoxPosition), "EditLosID");
    los->setDataSource(positionen_);
    los->setDataField(QStringLiteral("LosID"));
    // The lot is not typed. It comes from LosWaehlen, which both lot buttons call.
    los->setReadOnly(true);
    los->setMaximumWidth(90);
    reihe->addWidget(los);
    auto* losSuche = knopf("SpeedButtonLosID", "...", "Artikel-Los auswählen");
    for (QWidget* w : {static_cast<QWidget*>(losKnopf), static_cast<QWidget*>(los),
                       static_cast<QWidget*>(losSuche)})
        w->setVisible(false);
    reihe->addStretch(1);
    for (QPushButton* k : {losKnopf, losSuche})
        vx::ui::connectGuarded(k, &QPushButton::clicked, this, [this] { LosWaehlen(); });

    vx::ui::connectGuarded(sorten, &QPushButton::clicked, this, [&b] { b.ButtonSortenClick(); });
    vx::ui::connectGuarded(nummer, &QPushButton::clicked, this, [&b] { b.ButtonIDClick(); });
    vx::ui::connectGuarded(mwst, &QPushButton::clicked, this, [&b] { b.ButtonMwStClick(); });
    vx::ui::connectGuarded(pe, &QPushButton::clicked, this, [&b] { b.ButtonPEClick(); });
    vx::ui::connectGuarded(fibu, &QPushButton::clicked, this, [&b] { b.ButtonFibuKontoClick(); });
    vx::ui::connectGuarded(abgabe, &QPushButton::clicked, this, [&b] { b.ButtonAbgabeClick(); });

    // Leaving a price edit rounds what was typed; the edits write their field first.
    const std::pair<vx::ui::DbEdit*, const char*> runden[] = {{EditPosRabatt, "Rabatt"},
                                                              {EditEinzelPreis, "EinzelPreis"},
                                                              {EditEKNetto, "Einkaufspreis"}};
    for (const auto& [edit, name] : runden) {
        // Copied into the handler, which outlives the loop. Leaving EditEKNetto, for instance,
        // calls FeldRunden with "Einkaufspreis".
        const QString feldName = QString::fromLatin1(name);
        vx::ui::connectGuarded(edit, &QLineEdit::editingFinished, this,
                               [&b, feldName] { b.FeldRunden(feldName); });
    }

    // A price the user types is his: the discount re-run leaves it.
    vx::ui::connectGuarded(EditEinzelPreis, &QLineEdit::textEdited, this,
                           [this] { artikel().rabatt.PreisGetippt(true); });

    // "+" and "-" move a date of the position by a day; any key first starts editing.
    auto* daten = beobachter(this, [this, &b](QObject* o, QEvent* e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        // Tab, Shift+Tab and keys that give no text, such as the arrows, only move about, so they
        // must not put the position into edit mode.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->text().isEmpty())
            return false;
        // Runs before the test for the signs, so a digit also starts editing and then goes on to
        // the edit as usual.
        b.bearbeiten();
        const QString text = k->text();
        if (text != u"+" && text != u"-")
            return false;
        // A lot's best-before date stays as the lot has it.
        if (!static_cast<vx::ui::DbEdit*>(o)->isReadOnly())
            b.DatumVerschieben(o == control(QStringLiteral("EditMHDatum"))
                                   ? QStringLiteral("MHDatum")
                                   : QStringLiteral("FixDatum"),
                               text == u"+" ? 1 : -1);
        // The sign is swallowed even when the edit is read-only, so it never ends up as text in a
        // date. "+" in EditMHDatum moves MHDatum by 1, "-" in EditFixDatum moves FixDatum by -1.
        return true;
    });
    // The filter casts the watched object to DbEdit without a test, so it may be installed only on
    // edits of that type.
    mhd->installEventFilter(daten);
    if (QWidget* fix = control(QStringLiteral("EditFixDatum")))
        fix->installEventFilter(daten);

    // Ctrl with plus or minus types the marks "{+}" and "{-}" into the description.
    auto* marken = beobachter(this, [this, &b](QObject*, QEvent* e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        // Ctrl is tested as one bit among the modifiers, so Ctrl with Shift counts too, which some
        // keyboards need for a plus. If the data source does not allow automatic editing, the key
        // goes on untouched.
        if (!(k->modifiers() & Qt::ControlModifier) ||
            (k->key() != Qt::Key_Plus && k->key() != Qt::Key_Minus) || !positionen_->autoEdit())
            return false;
        // Editing starts first, so that the inserted mark changes a record already in edit mode.
        // Returning true then keeps the memo from handling the same key.
        b.bearbeiten();
        MemoBezeichnung->insertPlainText(k->key() == Qt::Key_Plus ? QStringLiteral("{+}")
                                                                  : QStringLiteral("{-}"));
        return true;
    });
    MemoBezeichnung->installEventFilter(marken);

    // The article-number menu opens on a click into the number, built at its first use.
    auto* artNr = beobachter(this, [this, &t](QObject*, QEvent* e) {
        if (e->type() != QEvent::MouseButtonPress)
            return false;
        // The settings are asked at each click, so switching the option off takes effect at once.
        // The entries, however, are read only when the menu is first built, and later changes to
        // the list do not reach an existing menu.
        const TDatenModulIni* ini = DatenModulIni();
        if (!ini || !ini->Belege.ArtikelNrAendern || ini->ArtIDaAend.Anzahl < 1)
            return false;
        if (!t.artNrMenue) {
            t.artNrMenue = add(new QMenu(EditArtikelIDa), "PopupMenuArtNrAend");
            for (const vx::beleg::ArtNrEintrag& eintrag :
                 vx::beleg::ArtNrMenueEintraege(ini->ArtIDaAend)) {
                QAction* a = t.artNrMenue->addAction(eintrag.caption);
                // The number is copied for the handler, since the entry it comes from is gone once
                // the loop has ended.
                const QString nr = eintrag.nummer;
                vx::ui::connectGuarded(a, &QAction::triggered, this, [this, &t, nr] {
                    t.bearbeiten.ArtNrGewaehlt(artikel(), nr);
                });
            }
        }
        t.artNrMenue->popup(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
        // Not consumed, so the click still places the cursor in the edit.
        return false;
    });
    EditArtikelIDa->installEventFilter(artNr);
    // Keeps one entry at the top of the menu for the number last reported. As long as the menu has
    // not been built there is nowhere to put it, and the change is not remembered.
    artikel().hooks.nummerGeaendert = [this, &t](const QString& alt) {
        if (!t.artNrMenue)
            return;
        const vx::beleg::ArtNrEintrag e = vx::beleg::ArtNrZuletztEintrag(alt);
        if (!t.zuletzt) {
            t.zuletzt = new QAction(t.artNrMenue);
            // value(0) gives null for an empty menu, and insertAction then simply appends.
            t.artNrMenue->insertAction(t.artNrMenue->actions().value(0), t.zuletzt);
            // The number is read from the action when it is chosen, so this one connection serves
            // later changes too; they only replace caption and data.
            vx::ui::connectGuarded(t.zuletzt, &QAction::triggered, this, [this, &t] {
                t.bearbeiten.ArtNrGewaehlt(artikel(), t.zuletzt->data().toString());
            });
        }
        t.zuletzt->setText(e.caption);
        t.zuletzt->setData(e.nummer);
    };

    // The additional page and the order page below the position.
    auto* pc = add(new vx::ui::PageControl(GroupBoxPosition->parentWidget()), "PageControlPos");
    pc->setMaximumHeight(170);
    qobject_cast<QVBoxLayout*>(GroupBoxPosition->parentWidget()->layout())->addWidget(pc);
    auto* zusatz = add(new QWidget(pc), "TabSheetZusatz");
    pc->addTab(zusatz, QStringLiteral("Zusatz"));
    auto* z = new QGridLayout(zusatz);
    auto* multiplikator =
        add(new QCheckBox(QStringLiteral("Multiplikator"), zusatz), "CheckBoxMultiplikator");
    const auto box = [&](const char* name, const char* text, const char* field) {
        auto* c = add(new vx::ui::DbCheckBox(zusatz), name);
        c->setText(QString::fromUtf8(text));
        c->setDataSource(positionen_);
        c->setDataField(QString::fromLatin1(field));
        return c;
    };
    auto* skonto = box("CheckBoxSkonto", "skontofähig", "SkontoFaehig");
    auto* rabatt = box("CheckBoxRabatt", "rabattfähig", "RabattFaehig");
    auto* widerruf = add(new QComboBox(zusatz), "ComboBoxWiderruf");
    // zeigen uses the field Bestellen as an index into these entries: 0 Preisnachlass, 1 Widerruf,
    // 2 Abschreibung. Their order must therefore stay as it is.
    widerruf->addItems({QStringLiteral("Preisnachlass"), QStringLiteral("Widerruf"),
                        QStringLiteral("Abschreibung")});
    auto* rest = add(new QLabel(QStringLiteral("Rest"), zusatz), "LabelWiderruf");
    rest->setBuddy(widerruf);
    z->addWidget(multiplikator, 0, 0);
    z->addWidget(skonto, 1, 0);
    z->addWidget(rabatt, 2, 0);
    z->addWidget(rest, 0, 1);
    z->addWidget(widerruf, 0, 2);

    auto* uebernahmeLabel =
        add(new QLabel(QStringLiteral("Übernommen aus"), zusatz), "LabelUebernahme");
    auto* uebernahme = add(new vx::ui::DbEdit(zusatz), "EditUebernahme");
    uebernahme->setDataSource(positionen_);
    uebernahme->setDataField(QStringLiteral("Uebernahme"));
    uebernahme->setReadOnly(true);
    uebernahmeLabel->setBuddy(uebernahme);
    auto* gruppe = add(new QComboBox(zusatz), "ComboBoxGruppe");
    // The index of the chosen entry is what gets written to UebernahmeGruppeID below, so the order
    // of the list carries meaning.
    gruppe->addItems(vx::beleg::UebernahmeGruppen());
    auto* beleg = add(new vx::ui::DbEdit(zusatz), "EditUebernommenBeleg");
    beleg->setDataSource(positionen_);
    beleg->setDataField(QStringLiteral("UebernahmeBelID"));
    auto* posId = add(new vx::ui::DbEdit(zusatz), "EditUebernommenID");
    posId->setDataSource(positionen_);
    posId->setDataField(QStringLiteral("UebernahmeID"));
    // Hidden until the button beside them is pressed; up to then the read-only text shows where
    // the position came from.
    for (QWidget* w : std::initializer_list<QWidget*>{gruppe, beleg, posId})
        w->setVisible(false);
    auto* uebernommen = add(new QPushButton(QStringLiteral("..."), zusatz), "ButtonUebernommen");
    uebernommen->setToolTip(QStringLiteral("Übernahme ändern"));
    auto* link = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{uebernahme, gruppe, beleg, posId})
        link->addWidget(w);
    link->addWidget(uebernommen);
    z->addWidget(uebernahmeLabel, 1, 1);
    z->addLayout(link, 1, 2);
    z->setColumnStretch(3, 1);
    z->setRowStretch(3, 1);

    // Brings the two controls that have no data binding into line with the current position. With
    // the table closed or at its end there is no record to read, and they keep what they show.
    const auto zeigen = [this, multiplikator, widerruf] {
        vx::db::Table& p = kontext_.TBelegPositionen;
        if (!p.isOpen() || p.eof())
            return;
        // Keeps the programmed change from sending signals as if the user had made it; the same
        // holds for the combo box below.
        const QSignalBlocker still(multiplikator);
        multiplikator->setChecked(feld(p, "MultiplikatorJN").asBoolean());
        const QSignalBlocker ruhig(widerruf);
        // An empty field gives -1, which shows no entry. With three entries a stored 2 selects the
        // last one, while a stored 5 is out of range and also shows none.
        const int i = feld(p, "Bestellen").isNull() ? -1 : feld(p, "Bestellen").asInteger();
        widerruf->setCurrentIndex(i < widerruf->count() ? i : -1);
    };
    connect(positionen_, &vx::db::DataSource::dataChanged, this, zeigen);
    vx::ui::connectGuarded(multiplikator, &QCheckBox::clicked, this, [&b, multiplikator](bool an) {
        // The method returns the state to show, which need not be the one clicked, so the box is
        // set again from the result.
        const bool gezeigt = b.MultiplikatorClick(an, vx::core::switches().EditionSorvanta);
        const QSignalBlocker still(multiplikator);
        multiplikator->setChecked(gezeigt);
    });
    vx::ui::connectGuarded(skonto, &QCheckBox::clicked, this,
                           [&b](bool an) { b.SkontoFaehigClick(an); });
    vx::ui::connectGuarded(rabatt, &QCheckBox::clicked, this,
                           [&b](bool an) { b.RabattFaehigClick(an); });
    vx::ui::connectGuarded(widerruf, &QComboBox::activated, this, [&b, widerruf](int index) {
        // As with the multiplier, the returned index decides what the box shows, not the user's
        // choice.
        const int gezeigt = b.WiderrufChange(index);
        const QSignalBlocker still(widerruf);
        widerruf->setCurrentIndex(gezeigt);
    });
    vx::ui::connectGuarded(
        uebernommen, &QPushButton::clicked, this,
        [&b, uebernahme, gruppe, beleg, posId, uebernommen] {
            // A group outside the list falls back to the first entry: -1 gives 0, while a valid 2
            // stays 2.
            const int g = b.UebernahmeAendern();
            gruppe->setCurrentIndex(g >= 0 && g < gruppe->count() ? g : 0);
            uebernahme->setVisible(false);
            for (QWidget* w : std::initializer_list<QWidget*>{gruppe, beleg, posId})
                w->setVisible(true);
            // The change from text to edits goes one way: nothing in this function hides the edits
            // or enables the button again.
            uebernommen->setEnabled(false);
        });
    vx::ui::connectGuarded(gruppe, &QComboBox::activated, this, [this](int index) {
        vx::db::Table& p = kontext_.TBelegPositionen;
        // The box is not bound to the field, so the choice is written by hand, and only while the
        // position is being edited.
        if (bearbeitet(p))
            feld(p, "UebernahmeGruppeID").setValue(index);
    });

    connectAuftragSeite();
}

// Also called by data and state changes, which can arrive before the menu or the parts exist; then
// there is nothing to update. The item's visible and enabled states set here also decide whether
// the Alt+Insert key action inserts.
void TFormBeleg::UpdatePositionEinfuegenItem() {
    auto* popup = qobject_cast<QMenu*>(control(QStringLiteral("PopupMenuGrid")));
    if (!popup || !positionTeile_)
        return;
    const vx::beleg::EinfuegenItem item = positionTeile_->bearbeiten.PositionEinfuegenItem(
        vx::core::switches().EditionSorvanta, vx::core::NurLesen());
    for (QAction* a : popup->actions()) {
        // Found by object name, because the caption is rewritten here and cannot identify the
        // item.
        if (a->objectName() != u"PositionEinfuegen")
            continue;
        a->setText(item.text);
        a->setVisible(item.sichtbar);
        a->setEnabled(item.aktiv);
    }
}
