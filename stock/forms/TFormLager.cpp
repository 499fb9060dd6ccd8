/*
 * Shows the places of a warehouse in the upper grid and the articles at the current place in the
 * lower one, and starts the actions on them. Everything works on the tables of the shared data
 * module m_, so the current record of TLager is what the menu actions and the delivery note refer
 * to. The constructor may link the article view to the places, showList applies the display
 * filter, and the destructor undoes both. A place taken is not stored as text: it is handed on as
 * the current record of TLager. Actions that change the selection or leave the window first call
 * postPending and stop if it fails.
 */
#include "stock/forms/TFormLager.h"

#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "stock/forms/LagerLieferscheinFenster.h"
#include "stock/forms/TDlgLager.h"
#include "stock/warehouse/LagerAnzeige.h"
#include "stock/warehouse/LagerLieferschein.h"
#include "stock/warehouse/LagerplatzAnlage.h"
#include "stock/warehouse/TDatenModulLager.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

vx::shell::ListFormSettings lagerSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 25100;
    s.objectText = QStringLiteral("diesen Lagerplatz");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.designSize = {620, 600};
    // This is a column number, so it depends on the order of the list given to setGridColumns.
    // Counted from zero, 6 is the remark column there; a column inserted before it shifts the
    // number.
    s.flexibleColumn = 6;
    return s;
}

}  // namespace

TFormLager::TFormLager(vx::stock::TDatenModulLager& m, QWidget* parent)
    : ListForm(QStringLiteral("TFormLager"), &m.DSLager, lagerSettings(), parent), m_(m) {
    setWindowTitle(QStringLiteral("Lagerplätze"));
    ToolButtonTake->setToolTip(QStringLiteral("Ausgewählten Lagerplatz übernehmen"));
    ButtonAnlegen = new QToolButton(ToolBar1);
    ButtonAnlegen->setObjectName(QStringLiteral("ButtonAnlegen"));
    ButtonAnlegen->setText(QStringLiteral("Neue Lagerplätze anlegen"));
    ButtonAnlegen->setToolTip(QStringLiteral("Neue Lagerplätze anlegen"));
    // The action returned by the tool bar is kept because a widget inside a QToolBar is shown and
    // hidden through its action, not by its own setVisible alone.
    anlegenAktion_ = ToolBar1->addWidget(ButtonAnlegen);
    vx::ui::connectGuarded(ButtonAnlegen, &QToolButton::clicked, this,
                           [this] { ButtonAnlegenClick(); });
    ButtonLieferschein = new QToolButton(ToolBar1);
    ButtonLieferschein->setObjectName(QStringLiteral("ButtonLieferschein"));
    ButtonLieferschein->setText(QStringLiteral("Lieferschein anlegen"));
    ButtonLieferschein->setToolTip(QStringLiteral("Lieferschein anlegen"));
    lieferscheinAktion_ = ToolBar1->addWidget(ButtonLieferschein);
    vx::ui::connectGuarded(ButtonLieferschein, &QToolButton::clicked, this,
                           [this] { ButtonLieferscheinClick(); });

    QGridLayout* g =
        addPanelGroup(QStringLiteral(" Lager-Platz "), QStringLiteral("GroupBoxPlatz"));
    EditRegal = addEdit(g, 0, 0, QStringLiteral("Regal / Schrank"), QStringLiteral("Regal"),
                        QStringLiteral("EditRegal"), true);
    EditBoden = addEdit(g, 0, 2, QStringLiteral("Boden / Fach"), QStringLiteral("Boden"),
                        QStringLiteral("EditBoden"), true);
    EditPlatz = addEdit(g, 0, 4, QStringLiteral("Platz"), QStringLiteral("Platz"),
                        QStringLiteral("EditPlatz"), true);
    EditBreite = addEdit(g, 1, 0, QStringLiteral("Breite"), QStringLiteral("PlatzX"),
                         QStringLiteral("EditBreite"));
    EditHoehe = addEdit(g, 1, 2, QStringLiteral("Höhe"), QStringLiteral("PlatzY"),
                        QStringLiteral("EditHoehe"));
    EditTiefe = addEdit(g, 1, 4, QStringLiteral("Tiefe"), QStringLiteral("PlatzZ"),
                        QStringLiteral("EditTiefe"));
    EditBemerkung = addEdit(g, 2, 0, QStringLiteral("Bemerkung"), QStringLiteral("Bemerkung"),
                            QStringLiteral("EditBemerkung"));
    g->addWidget(EditBemerkung, 2, 1, 1, 5);

    auto* anzeige = new QHBoxLayout;
    anzeige->addWidget(new QLabel(QStringLiteral("Plätze Anzeigen:"), Panel));
    auto* gruppe = new QButtonGroup(this);
    // Each entry carries the address of a member pointer, so the loop fills RadioAlle, RadioFreie
    // and RadioBelegt themselves. The three share one handler, which asks the buttons for their
    // state instead of being told which was clicked.
    for (auto [knopf, text, name] : {std::tuple{&RadioAlle, "alle", "RadioAlle"},
                                     {&RadioFreie, "nur freie", "RadioFreie"},
                                     {&RadioBelegt, "nur belegte", "RadioBelegt"}}) {
        *knopf = new QRadioButton(QString::fromUtf8(text), Panel);
        (*knopf)->setObjectName(QLatin1String(name));
        gruppe->addButton(*knopf);
        anzeige->addWidget(*knopf);
        vx::ui::connectGuarded(*knopf, &QRadioButton::clicked, this, [this] { AnzeigeClick(); });
    }
    // Checking a button in code emits no clicked signal, so nothing is filtered during
    // construction; the first filtering comes from showList.
    RadioAlle->setChecked(true);
    anzeige->addStretch();
    panelLayout()->addLayout(anzeige);
    // The articles at the current place.
    DBGridArtikel = vx::ui::named(new vx::ui::DbGrid(Panel), "DBGridArtikel");
    DBGridArtikel->setReadOnly(true);
    if (m.multiLager()) {
        // With several warehouses the lower grid is a detail view of the upper one. The four
        // master fields supply the key for LagerOrtIdx, in the order warehouse, shelf, level,
        // place, so that moving to another place brings up its rows. The destructor has to take
        // back all three settings.
        vx::db::Table& link = m.TLagerArtikelLink;
        link.setIndexName(QStringLiteral("LagerOrtIdx"));
        link.setMasterFields(QStringLiteral("LagerOrtIDa;Regal;Boden;Platz"));
        link.setMasterSource(&m.DSLager);
        DBGridArtikel->setDataSource(&m.DSLagerArtikelLink);
        DBGridArtikel->setGridLayout(vx::ui::designLayout({{"ArtikelIDa", 110, "Nummer"},
                                                           {"Suchbegriff", 200, "Artikel"},
                                                           {"Bestand", 80, "Bestand"},
                                                           {"Verpackt", 120, "Bevorratung"}}));
    } else {
        // Without several warehouses the lower grid reads its own source and TLagerArtikelLink
        // stays untouched, which is why the destructor checks multiLager too.
        DBGridArtikel->setDataSource(&m.DSArtikelImLager);
        DBGridArtikel->setGridLayout(vx::ui::designLayout(
            {{"IDa", 110, "Nummer"}, {"SuchBegriff", 200, "Artikel"}, {"Bestand", 80, "Bestand"}}));
    }
    panelLayout()->addWidget(DBGridArtikel, 1);
    ActionMerken = new QAction(QStringLiteral("Lagerplatz merken"), this);
    ActionMerken->setObjectName(QStringLiteral("Lagerplatzmerken1"));
    vx::ui::connectGuarded(ActionMerken, &QAction::triggered, this,
                           [this] { vx::stock::LagerplatzMerken(m_); });
    ActionVerlegen = new QAction(QStringLiteral("Zu gemerktem Lagerplatz verlegen"), this);
    ActionVerlegen->setObjectName(QStringLiteral("Zugemerktem1"));
    vx::ui::connectGuarded(ActionVerlegen, &QAction::triggered, this,
                           [this] { vx::stock::ZuGemerktemPlatzVerlegen(m_); });
    ActionLoeschen = new QAction(QStringLiteral("Lagerplatzzuweisung löschen"), this);
    ActionLoeschen->setObjectName(QStringLiteral("Lagerplatzzuweisunglschen1"));
    vx::ui::connectGuarded(ActionLoeschen, &QAction::triggered, this,
                           [this] { vx::stock::ZuweisungAmPlatzLoeschen(m_); });
    ActionWieviele = new QAction(QStringLiteral("Wieviele Artikel ...?"), this);
    ActionWieviele->setObjectName(QStringLiteral("WievieleArtikel1"));
    vx::ui::connectGuarded(ActionWieviele, &QAction::triggered, this,
                           [this] { vx::ui::showInformation(vx::stock::ArtikelAmPlatzText(m_)); });
    ActionEinheiten = new QAction(QStringLiteral("Wieviele Bedarfs-Einheiten ...?"), this);
    ActionEinheiten->setObjectName(QStringLiteral("WievieleBedarfsEinheiten1"));
    ActionEinheiten->setVisible(m.multiLager());
    vx::ui::connectGuarded(ActionEinheiten, &QAction::triggered, this, [this] {
        vx::ui::showInformation(vx::stock::BedarfsEinheitenText(m_));
    });
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu(this);
        menu.addAction(ActionMerken);
        // For a scroll area the requested position is in viewport coordinates, so it is mapped
        // through the viewport and not through the grid, whose frame and header would shift the
        // menu.
        menu.exec(DBGrid->viewport()->mapToGlobal(pos));
    });
    DBGridArtikel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridArtikel, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The remembered place can change between two openings, so text and state are worked out
        // anew each time. With nothing remembered the entry is disabled and keeps its general
        // wording; with a place X it reads "Zu Lagerplatz X verlegen".
        const QString gemerkt = vx::stock::GemerkterPlatzText(m_);
        ActionVerlegen->setEnabled(!gemerkt.isEmpty());
        ActionVerlegen->setText(gemerkt.isEmpty()
                                    ? QStringLiteral("Zu gemerktem Lagerplatz verlegen")
                                    : QStringLiteral("Zu Lagerplatz ") + gemerkt +
                                          QStringLiteral(" verlegen"));
        QMenu menu(this);
        menu.addAction(ActionLoeschen);
        menu.addAction(ActionVerlegen);
        menu.addSeparator();
        menu.addAction(ActionWieviele);
        menu.addAction(ActionEinheiten);
        menu.exec(DBGridArtikel->viewport()->mapToGlobal(pos));
    });
    setKeyEdit(EditRegal);
    setGridColumns({{"Regal", 50, "Regal"},
                    {"Boden", 50, "Boden"},
                    {"Platz", 50, "Platz"},
                    {"PlatzX", 60, "Breite"},
                    {"PlatzY", 60, "Höhe"},
                    {"PlatzZ", 60, "Tiefe"},
                    {"Bemerkung", 150, "Bemerkung"},
                    {"Belegt", 50, "Belegt"}});
    finishCreate();
}

// The link view goes back to numbering assignment rows.
TFormLager::~TFormLager() {
    // All places again, the place taken still current.
    vx::db::Table& lager = m_.TLager;
    // Without a range and with the default index no filter is in force, and the table is left
    // alone together with its current record.
    if (lager.hasRange() || !lager.indexName().isEmpty()) {
        // The key of the current place is read before the range is dropped, because cancelling the
        // range and changing the index may move the table to another record.
        const QVariantList platz = {
            lager.fieldByName("LagerOrtIDa").value(), lager.fieldByName("Regal").value(),
            lager.fieldByName("Boden").value(), lager.fieldByName("Platz").value()};
        // Noted while the range still holds: a filter that matched no place leaves no record to
        // return to, although the full table may well have rows afterwards.
        const bool leer = lager.isEmpty();
        lager.cancelRange();
        // The empty name selects the default index, and findKey below searches by it. The values
        // in platz therefore have to follow the field order of that index.
        lager.setIndexName(QString());
        if (!leer)
            lager.findKey(platz);
    }
    if (m_.multiLager()) {
        vx::db::Table& link = m_.TLagerArtikelLink;
        // The master source goes first, so that the view no longer follows the places while its
        // fields and index are reset.
        link.setMasterSource(nullptr);
        link.setMasterFields(QString());
        link.setIndexName(QString());
    }
}

void TFormLager::showList() {
    anlegenAktion_->setVisible(!takeMode());
    // The delivery note needs the edition switch, several warehouses and a window opened for
    // upkeep; in take mode both extra buttons are hidden.
    const bool lieferschein =
        vx::core::switches().EditionSorvanta && m_.multiLager() && !takeMode();
    lieferscheinAktion_->setVisible(lieferschein);
    // The tool bar hides its widget only at its next layout.
    ButtonLieferschein->setVisible(lieferschein);
    // Cleared on every showing, so that the first filtering after it starts with unpadded keys
    // assumed. Within one showing the flag is kept from click to click.
    gepolstert_ = false;
    AnzeigeClick();
}

void TFormLager::AnzeigeClick() {
    using vx::stock::PlatzAnzeige;
    // With neither of the two narrower buttons checked the display falls back to all places, which
    // is also the state set by the constructor.
    const PlatzAnzeige a = RadioFreie->isChecked()    ? PlatzAnzeige::NurFreie
                           : RadioBelegt->isChecked() ? PlatzAnzeige::NurBelegte
                                                      : PlatzAnzeige::Alle;
    // Filtering changes which records the table offers, so an open edit has to be settled before
    // the current record can move.
    if (!postPending())
        return;
    // When the filter reports failure the buttons are set back to "alle". As setChecked emits no
    // clicked signal, this does not start another filtering.
    if (!vx::stock::LagerAnzeigeFiltern(m_, a, gepolstert_))
        RadioAlle->setChecked(true);
}

void TFormLager::ButtonAnlegenClick() {
    if (!postPending())
        return;
    // The dialog has both this window as parent and the unique_ptr as owner. The member is
    // destroyed before the base class deletes its children, and the dialog then removes itself
    // from the parent, so it is deleted once.
    if (!anlegen_)
        anlegen_ = std::make_unique<TDlgLager>(this);
    if (vx::ui::runModal(*anlegen_) != vx::ui::DialogResult::Ok)
        return;
    vx::stock::LagerplaetzeAnlegen(m_, anlegen_->bereich());
    // The filter is applied again with the display choice unchanged, so that the list is built
    // from the table including the places just made.
    AnzeigeClick();
}

void TFormLager::ButtonLieferscheinClick() {
    if (!postPending())
        return;
    if (!vx::ui::askYesNo(QStringLiteral("Lieferschein für die Erstebestückung anlegen?")))
        return;
    vx::stock::LagerLieferscheinWahl wahl;
    // Without the settings module wahl keeps its default values, and the delivery note is still
    // created.
    if (const TDatenModulIni* ini = DatenModulIni()) {
        wahl.adresse = ini->Lager.LieferscheinAdresse;
        wahl.betreffPraefix = ini->Lager.BetreffPraefix;
    }
    // The editor lives on the stack and ends with this handler, so it serves this one call only.
    LagerLieferscheinFenster editor;
    vx::stock::LagerLieferscheinAnlegen(m_, editor, wahl);
}
