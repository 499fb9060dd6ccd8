/*
 * Shows either the services in the positions view or the contracts in the documents table, both in
 * the same grid. SetMode decides on the data source, the columns and the visible buttons, and the
 * cell styler and the handlers consult the same mode later. The result reaches the caller in two
 * ways: as the modal result, and as the address read from the current row when the user chooses to
 * go there. Marks are written straight to the positions table, so they are already there when the
 * dialog closes.
 */
#include "document_editor/forms/TDlgAdresseLeistungen.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "document_editor/Markierung.h"
#include "document_editor/forms/DialogKnoepfe.h"
#include "document_editor/forms/MarkenStil.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"

#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

using vx::ui::DialogResult;

namespace {

constexpr int kHelpCode = 80400;
constexpr int kDesignWidth = 760;
constexpr int kDesignHeight = 320;

// The widths add up to 760, which is kDesignWidth. MatchCode must stay the first column, since
// mode 2 hides column 0.
vx::ui::GridLayout leistungsSpalten() {
    return vx::ui::designLayout({{"MatchCode", 90, "Kunde"},
                                 {"FixDatum", 72, "Datum"},
                                 {"ArtikelIDa", 100, "Artikel"},
                                 {"BezeichnungGrid", 358, "Bezeichnung"},
                                 {"Menge", 50, "Menge"},
                                 {"GesamtPreis", 62, "Gesamt"},
                                 {"Auto", 28, "Auto"}});
}

// These widths add up to 827, more than the 760 of the dialog, whose width is fixed.
vx::ui::GridLayout vertragsSpalten() {
    return vx::ui::designLayout({{"AdresseID", 64, "Adresse"},
                                 {"MatchCode", 90, "Kunde"},
                                 {"VG", 23, "VG"},
                                 {"ID", 64, "Nummer"},
                                 {"Belegdatum", 72, "Datum"},
                                 {"BetragBruttoGrid", 80, "Betrag"},
                                 {"VertragTurnus", 40, "Turnus"},
                                 {"VertragErstellung", 40, "Erst."},
                                 {"VertragErster", 50, "Erster"},
                                 {"VertragZuletzt", 50, "Zuletzt"},
                                 {"VertragNext", 72, "Nächster"},
                                 {"VertragKuendigung", 72, "Gekündigt"},
                                 {"VertragLetzter", 50, "Letzter"},
                                 {"StatusText", 60, "Status"}});
}

}  // namespace

TDlgAdresseLeistungen::TDlgAdresseLeistungen(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgAdresseLeistungen"), parent) {
    setWindowTitle(QStringLiteral(" Unberechnete Leistungen"));
    setHelpCode(kHelpCode);
    setKeyPreview(true);
    setStoredHeightKey(QStringLiteral("DlgAdresseLeistungenHoehe"));
    auto* spalte = new QVBoxLayout(this);
    TDatenModul* dm = DatenModul();
    // Without a data module the source has no table, which is why leistungen() can answer nullptr
    // and its callers check for it.
    dsBelegPosSumme_ = new vx::db::DataSource(dm ? dm->TBelegPosSumme : nullptr, this);
    DBGrid = new vx::ui::DbGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setDataSource(dsBelegPosSumme_);
    DBGrid->setGridLayout(leistungsSpalten());
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setAlwaysShowSelection(true);
    // The styler reads modus_ each time a cell is drawn, so SetMode need not install another one.
    // Mode 1 keeps the plain style.
    DBGrid->setCellStyler([this](int row, int, bool selected, bool) {
        if (modus_ == 2)
            return vx::beleg::markenStil(
                DBGrid->cursorModel()->value(row, QStringLiteral("Checked")).toBool(), palette());
        if (modus_ == 10)
            return vertragStil(row, selected);
        return vx::ui::CellStyle{};
    });
    spalte->addWidget(DBGrid, 1);

    auto* zeile = new QHBoxLayout;
    const auto knopf = [this, zeile](const char* name, const char* text) {
        return vx::beleg::knopfInZeile(this, zeile, name, text);
    };
    ButtonAll = knopf("ButtonAll", "Alle");
    ButtonNone = knopf("ButtonNone", "Keine");
    // Marking exists only in mode 2, which shows these two buttons again.
    ButtonAll->setVisible(false);
    ButtonNone->setVisible(false);
    zeile->addStretch(1);
    ButtonGeheZu = knopf("ButtonGeheZu", "Gehe zu ...");
    ButtonGeheZu->setToolTip(QStringLiteral("Zur Adresse wechseln"));
    ButtonBerechnen = knopf("ButtonBerechnen", "&Berechnen");
    ButtonAbbrechen = knopf("ButtonAbbrechen", "Abbrechen");
    spalte->addLayout(zeile);

    vx::ui::connectGuarded(DBGrid, &QAbstractItemView::clicked, this, [this] { ToggleMark(); });
    // A double click stands for the button, so in mode 2, where ButtonGeheZu is hidden, it leads
    // nowhere.
    vx::ui::connectGuarded(DBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (ButtonGeheZu->isVisible())
            ButtonGeheZu->click();
    });
    vx::ui::connectGuarded(ButtonAll, &QPushButton::clicked, this, [this] { MarkAll(true); });
    vx::ui::connectGuarded(ButtonNone, &QPushButton::clicked, this, [this] { MarkAll(false); });
    connect(ButtonBerechnen, &QPushButton::clicked, this,
            &TDlgAdresseLeistungen::ButtonBerechnenClick);
    connect(ButtonGeheZu, &QPushButton::clicked, this, &TDlgAdresseLeistungen::ButtonGeheZuClick);
    connect(ButtonAbbrechen, &QPushButton::clicked, this, &TDlgAdresseLeistungen::reject);

    // Only the height may change.
    resize(kDesignWidth, kDesignHeight);
    // Equal minimum and maximum widths fix the width at 760, while the height can grow from 320
    // but not shrink below it.
    setMinimumSize(kDesignWidth, kDesignHeight);
    setMaximumWidth(kDesignWidth);
}

// Meant to be called once per dialog, before it is shown: a mode changes only what differs from
// the constructor's state and does not undo another mode. After mode 2, for example, a call with 1
// would leave ButtonGeheZu hidden. An unknown mode is stored but changes nothing visible.
void TDlgAdresseLeistungen::SetMode(int modus) {
    modus_ = modus;
    switch (modus) {
        case 1:
            ButtonBerechnen->setVisible(false);
            break;
        case 2:
            ButtonAll->setVisible(true);
            ButtonNone->setVisible(true);
            ButtonGeheZu->setVisible(false);
            ButtonBerechnen->setText(QStringLiteral("Übernehmen"));
            DBGrid->setColumnHidden(0, true);
            break;
        case 10: {
            setWindowTitle(QStringLiteral("Übersicht Verträge"));
            ButtonBerechnen->setVisible(false);
            TDatenModul* dm = DatenModul();
            // The grid is detached while the columns change, so that the contract columns never
            // meet the positions table, nor the service columns the documents table.
            DBGrid->setDataSource(nullptr);
            DBGrid->setGridLayout(vertragsSpalten());
            DBGrid->setDataSource(dm ? dm->dataSource(dm->TBelege) : nullptr);
            break;
        }
        default:
            break;
    }
}

vx::db::Table* TDlgAdresseLeistungen::leistungen() const {
    return dsBelegPosSumme_->dataSet();
}

void TDlgAdresseLeistungen::ToggleMark() {
    if (modus_ != 2)
        return;
    if (vx::db::Table* t = leistungen())
        vx::beleg::MarkeUmschalten(*t);
}

void TDlgAdresseLeistungen::MarkAll(bool wert) {
    if (modus_ != 2)
        return;
    if (vx::db::Table* t = leistungen())
        vx::beleg::AlleMarkieren(*t, wert);
}

vx::ui::CellStyle TDlgAdresseLeistungen::vertragStil(int row, bool selected) const {
    vx::ui::CellStyle s;
    const vx::ui::CursorModel* m = DBGrid->cursorModel();
    const vx::db::Table* belege = DBGrid->dataSource() ? DBGrid->dataSource()->dataSet() : nullptr;
    // Rows without a document number, and a grid without an open table, keep the plain style.
    if (!belege || !belege->isOpen() || m->value(row, QStringLiteral("ID")).isNull())
        return s;
    const bool aktiv = m->value(row, QStringLiteral("aktiv")).toBool();
    // A contract without a next run date is due, as one whose date has come.
    const QDate naechste = m->value(row, QStringLiteral("VertragNext")).toDate();
    // With today the 10th, a next date of the 10th or earlier is due and the 11th is not.
    const bool faellig = !naechste.isValid() || naechste <= vx::core::Clock::today();
    // An inactive contract is red even if it is due. Selected rows carry the colour in the
    // background under black text, the others in the text itself, with darker shades for due and
    // not due so that they stay readable.
    if (selected) {
        s.foreground = QColor(Qt::black);
        s.background = !aktiv ? QColor(Qt::red) : faellig ? QColor(Qt::yellow) : QColor(0, 255, 0);
    } else {
        s.foreground = !aktiv ? QColor(Qt::red) : faellig ? QColor(Qt::blue) : QColor(0, 128, 0);
    }
    return s;
}

void TDlgAdresseLeistungen::formShow() {
    // Clears the address of an earlier showing, so that ErgebnisAdresse cannot answer an old one.
    adresse_ = 0;
}

void TDlgAdresseLeistungen::ButtonBerechnenClick() {
    // Answering no leaves the dialog open with its marks unchanged.
    if (vx::ui::askYesNo(QStringLiteral("Markierte Leistungen in aktuelle Rechnung übernehmen?")))
        setModalResult(DialogResult::Yes);
}

void TDlgAdresseLeistungen::ButtonGeheZuClick() {
    vx::db::DataSource* quelle = DBGrid->dataSource();
    vx::db::Table* t = quelle ? quelle->dataSet() : nullptr;
    // The address is read only from a real current row. On an empty table adresse_ stays 0, yet
    // the dialog still closes with Ok, so the caller has to check for 0.
    if ((modus_ == 1 || modus_ == 10) && t && t->isOpen() && !t->eof())
        adresse_ = t->fieldByName(QStringLiteral("AdresseID")).asInteger();
    setModalResult(DialogResult::Ok);
}

bool TDlgAdresseLeistungen::formKeyDown(QKeyEvent& event) {
    // The Enter key of the number pad arrives with KeypadModifier, so that one modifier is let
    // through here; F2 below asks for none at all.
    if (event.modifiers() != Qt::NoModifier && event.modifiers() != Qt::KeypadModifier)
        return false;
    if ((event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
        focusWidget() == DBGrid) {
        // Outside mode 2 this marks nothing, but the key still counts as handled.
        ToggleMark();
        return true;
    }
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier) {
        // Where the button is hidden there is nothing to take.
        if (ButtonBerechnen->isVisibleTo(this))
            ButtonBerechnen->click();
        return true;
    }
    return false;
}

void TDlgAdresseLeistungen::reject() {
    // Cancelling ends with Abort, which the caller can tell from the Yes of taking over and the Ok
    // of going to the address.
    done(int(DialogResult::Abort));
}
