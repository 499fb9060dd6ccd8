/*
 * Lists the document positions of one article and turns the controls above the grid into the state
 * of the record filter. Control changes take the same path: applyState() settles the boxes and
 * writes the shared state, then refresh() ranges and rereads the position table. That order
 * matters, because the filter must find the new state when the records are read. refresh() does
 * nothing until setAktiv() has shown the page for an article, while applyState() works at any
 * time.
 */
#include "articles/pages/forms/TArtikelPositionenSeite.h"

#include "articles/ArticleFilters.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::articles {

namespace {

// The order of the rows is the order of the grid columns. To add a column, add a row with the
// field name of the position table.
ui::GridLayout positionColumns() {
    using ui::ColumnAlignment;
    const struct {
        const char* field;
        int width;
        ColumnAlignment align;
        const char* title;
    } cols[] = {{"BG", 20, ColumnAlignment::Center, "BG"},
                {"BelegArtID", 24, ColumnAlignment::Right, "Art"},
                {"BelegID", 64, ColumnAlignment::Right, "Beleg"},
                {"Belegdatum", 78, ColumnAlignment::Left, "Datum"},
                {"MatchCode", 90, ColumnAlignment::Left, "Match-Code"},
                {"StatusText", 53, ColumnAlignment::Left, "Status"},
                {"Pos", 40, ColumnAlignment::Left, "Pos."},
                {"MengeGrid", 66, ColumnAlignment::Right, "Menge"},
                {"MengeneinheitIDa", 40, ColumnAlignment::Left, "ME"},
                {"Multiplikator", 65, ColumnAlignment::Right, "Multiplikator"},
                {"Geliefert", 64, ColumnAlignment::Right, "Geliefert"},
                {"EinzelPreis", 72, ColumnAlignment::Right, "Einzelpreis"},
                {"WaehrungIDa", 40, ColumnAlignment::Left, "Whg."},
                {"MwStSatzID", 34, ColumnAlignment::Right, "MwSt"},
                {"Rabatt", 45, ColumnAlignment::Right, "Rabatt"}};
    ui::GridLayout out;
    for (const auto& c : cols)
        out.append(
            {QString::fromLatin1(c.field), c.width, true, c.align, QString::fromUtf8(c.title)});
    return out;
}

}  // namespace

TArtikelPositionenSeite::TArtikelPositionenSeite(Umgebung umgebung, QWidget* parent)
    : QWidget(parent), u_(std::move(umgebung)) {
    setObjectName(QStringLiteral("PanelBelege"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Beleg-Gruppe anzeigen"), this);
    top->addWidget(label);
    ComboBoxBelegGruppe = new QComboBox(this);
    ComboBoxBelegGruppe->setObjectName(QStringLiteral("ComboBoxBelegGruppe"));
    // Starts with the full list of groups; FillBelegGruppeFilter() cuts it down to the readable
    // ones after login.
    ComboBoxBelegGruppe->addItems(alleBelegGruppenEintraege());
    label->setBuddy(ComboBoxBelegGruppe);
    top->addWidget(ComboBoxBelegGruppe);
    // Adds each box to the top row as it is created, so the order of the calls is the order on
    // screen. Caption and hint are read as UTF-8 because they may hold umlauts, the object name as
    // Latin-1.
    const auto box = [this, top](const char* name, const char* caption, const char* hint) {
        auto* b = new QCheckBox(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(hint));
        top->addWidget(b);
        return b;
    };
    CheckBoxLagerkontrolle = box("CheckBoxLagerkontrolle", "Lagerkontrolle",
                                 "Lieferschein / Lieferschein&Rechnung / Barverkaufsrechnung");
    CheckBoxBaugruppen =
        box("CheckBoxBaugruppen", "auch Elemente", "Gesamtmenge abhängig von Baugruppen-Kopf");
    CheckBoxBuchung = box("CheckBoxBuchung", "keine stornierten Belege",
                          "nicht erfasst / gedruckt, auch nicht storniert");
    // Set before applyState() runs below, so the filter starts with cancelled documents left out.
    CheckBoxBuchung->setChecked(true);
    top->addStretch();
    ButtonBelPosExport = new QPushButton(QStringLiteral("Exportieren"), this);
    ButtonBelPosExport->setObjectName(QStringLiteral("ButtonBelPosExport"));
    top->addWidget(ButtonBelPosExport);
    layout->addLayout(top);
    DBGridBelege = new ui::DbGrid(this);
    DBGridBelege->setObjectName(QStringLiteral("DBGridBelege"));
    DBGridBelege->setReadOnly(true);
    DBGridBelege->setCellStyler([this](int row, int column, bool selected, bool) {
        return statusStyle(row, column, selected);
    });
    layout->addWidget(DBGridBelege, 1);

    // activated fires only on a user's choice, so refilling the box in FillBelegGruppeFilter()
    // does not trigger it; that method calls the handler itself.
    ui::connectGuarded(ComboBoxBelegGruppe, &QComboBox::activated, this,
                       [this] { ComboBoxBelegGruppeChange(); });
    ui::connectGuarded(CheckBoxLagerkontrolle, &QCheckBox::clicked, this,
                       [this] { CheckBoxLagerkontrolleClick(); });
    for (QCheckBox* b : {CheckBoxBaugruppen, CheckBoxBuchung})
        ui::connectGuarded(b, &QCheckBox::clicked, this, [this] {
            applyState();
            refresh();
        });
    // The text of the chosen group is passed on as the default name for the export.
    ui::connectGuarded(ButtonBelPosExport, &QPushButton::clicked, this, [this] {
        if (u_.exportieren)
            u_.exportieren(ComboBoxBelegGruppe->currentText());
    });
    bind();
    // Comes last because it reads and changes the widgets built above. It publishes the starting
    // state; no records are read yet, as the page is not active.
    applyState();
}

// Without a data module or position table the grid stays without source and columns, and refresh()
// returns early for the same reason.
void TArtikelPositionenSeite::bind() {
    db::Table* t = u_.dm ? u_.dm->TArtikelBelegPositionen : nullptr;
    if (!t)
        return;
    DBGridBelege->setDataSource(u_.dm->dataSource(t));
    DBGridBelege->setGridLayout(positionColumns());
}

void TArtikelPositionenSeite::FillBelegGruppeFilter() {
    const QStringList eintraege = BelegGruppenEintraege(u_.darfLesen);
    QStringList shown;
    for (int i = 0; i < ComboBoxBelegGruppe->count(); ++i)
        shown << ComboBoxBelegGruppe->itemText(i);
    // The box is refilled only if the entries differ, so a login with the same rights keeps the
    // chosen group. After a refill the first entry is current, or none if the list is empty.
    if (shown != eintraege) {
        ComboBoxBelegGruppe->clear();
        ComboBoxBelegGruppe->addItems(eintraege);
    }
    // Needed even if the entries are unchanged, since the rights also decide whether stock control
    // is visible.
    ComboBoxBelegGruppeChange();
}

void TArtikelPositionenSeite::ComboBoxBelegGruppeChange() {
    applyState();
    refresh();
}

void TArtikelPositionenSeite::CheckBoxLagerkontrolleClick() {
    applyState();
    refresh();
}

// Brings the boxes into a valid combination first and passes the result on afterwards. With stock
// control ticked, "auch Elemente" and "keine stornierten Belege" are forced on and locked, and the
// filter state receives true for both.
void TArtikelPositionenSeite::applyState() {
    const QString wahl = ComboBoxBelegGruppe->currentText();
    const bool alle = wahl == u"Alle";
    const bool sichtbar = LagerkontrolleSichtbar(alle, u_.darfLesen);
    CheckBoxLagerkontrolle->setVisible(sichtbar);
    // The tick is removed along with the box, so stock control does not come back switched on when
    // the box is shown again later.
    if (!sichtbar)
        CheckBoxLagerkontrolle->setChecked(false);
    const bool lager = sichtbar && CheckBoxLagerkontrolle->isChecked();
    // Stock control counts every element and only booked documents.
    if (lager) {
        // setChecked() does not emit clicked, so these lines do not start another applyState().
        // The ticks remain when stock control is switched off; the boxes just become changeable
        // again.
        CheckBoxBaugruppen->setChecked(true);
        CheckBoxBuchung->setChecked(true);
    }
    CheckBoxBaugruppen->setEnabled(!lager);
    CheckBoxBuchung->setEnabled(!lager);
    QPalette p = DBGridBelege->palette();
    // The yellow background shows that the list is in stock control; otherwise it is a pale
    // yellow.
    p.setColor(QPalette::Base, lager ? QColor(Qt::yellow) : QColor(0xff, 0xff, 0xe1));
    DBGridBelege->setPalette(p);
    // Only these two values are handed over for storing; group, elements and cancelled documents
    // go to the filter state alone.
    if (u_.merken)
        u_.merken(alle, lager);
    // Written after the forced ticks above, so the filter works with exactly what the boxes show.
    // Without a state object this step is left out.
    if (PositionenSeite* z = u_.zustand ? u_.zustand() : nullptr) {
        z->listeVorhanden = true;
        z->AlleGruppen = alle;
        z->Lagerkontrolle = lager;
        z->gruppenWahl = wahl;
        z->auchElemente = CheckBoxBaugruppen->isChecked();
        z->keineStornierten = CheckBoxBuchung->isChecked();
        z->darfLesen = u_.darfLesen;
    }
}

// Hiding the page only clears the flag and keeps the last article. Coming back to article A after
// A was read costs no new read, whereas a change to B ranges and reads again.
void TArtikelPositionenSeite::setAktiv(bool aktiv, const QString& artikel) {
    aktiv_ = aktiv;
    if (!aktiv)
        return;
    if (artikel_ == artikel && aufgefrischt_)
        return;
    artikel_ = artikel;
    // Cleared before the call because refresh() can return early; the next call for the same
    // article then tries again instead of taking the list as read.
    aufgefrischt_ = false;
    refresh();
}

void TArtikelPositionenSeite::refresh() {
    db::Table* t = u_.dm ? u_.dm->TArtikelBelegPositionen : nullptr;
    // An index below 0 means that the group box is empty, so there is no group to filter by.
    if (!t || !aktiv_ || ComboBoxBelegGruppe->currentIndex() < 0)
        return;
    if (!t->isOpen())
        t->open();
    // The range applies to the fields of the active index, so the article index must be set before
    // setRange().
    if (t->indexName() != u"ArtikelIdx")
        t->setIndexName(QStringLiteral("ArtikelIdx"));
    // The same value as start and end limits the range to this one article.
    t->setRange({artikel_}, {artikel_});
    t->setFiltered(true);
    // Rereads even if the range is the same as before: after a click on a box only the filter
    // state has changed.
    t->refresh();
    aufgefrischt_ = true;
}

// Colours the status column only. The colour comes from document type and status of the row, not
// from the text shown, so those two fields must be in the table even though BelegStatus has no
// column.
ui::CellStyle TArtikelPositionenSeite::statusStyle(int row, int column, bool selected) const {
    ui::CursorModel* m = DBGridBelege->cursorModel();
    if (!m || m->fieldOf(column) != u"StatusText")
        return {};
    const StatusFarbe f = PositionStatusFarbe(m->value(row, QStringLiteral("BelegArtID")).toInt(),
                                              m->value(row, QStringLiteral("BelegStatus")).toInt());
    ui::CellStyle s;
    // Selected cells are marked through the background and others through the text colour: a
    // Lagerwirksam row has dark green text and, once selected, black text on green.
    switch (f) {
        case StatusFarbe::Rechnung:
            if (selected)
                s.background = Qt::magenta;
            else
                s.foreground = QColor(0x80, 0x00, 0x80);
            break;
        case StatusFarbe::Lagerwirksam:
            if (selected) {
                s.background = Qt::green;
                s.foreground = Qt::black;
            } else {
                s.foreground = QColor(0x00, 0x80, 0x00);
            }
            break;
        case StatusFarbe::NichtLagerwirksam:
            if (selected) {
                s.background = Qt::red;
                s.foreground = Qt::black;
            } else {
                s.foreground = Qt::red;
            }
            break;
        // Keeps the empty style, so the cell looks like its neighbours.
        case StatusFarbe::Standard:
            break;
    }
    return s;
}

}  // namespace vx::articles
