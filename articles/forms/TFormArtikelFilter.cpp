// The filter page of the article list: the condition editor, its list, the filter files and
// the filter it builds.
#include "articles/forms/TFormArtikel.h"

#include "articles/forms/ArticleLookupList.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The caption is decoded as UTF-8 because captions such as "Hinzufügen" carry umlauts, while the
// object name must stay within Latin-1. The page becomes the parent and so owns the button.
QPushButton* button(QWidget* page, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), page);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Loading and saving share this request, so both start in the program folder and offer the same
// *.far files; the two differ in mode and caption.
vx::ui::FileRequest filterFiles(vx::ui::FileRequest::Mode mode, const QString& caption) {
    vx::ui::FileRequest r;
    r.mode = mode;
    r.caption = caption;
    r.folder = vx::os::programFolder();
    r.filter = QStringLiteral("Artikel-Filter (*.far)");
    return r;
}

}  // namespace

// Builds the controls once and wires them. The three value editors (text, Ja/Nein, lookup) are put
// in the same grid cell, so at most one may be visible at a time; comboBoxFeldChange makes that
// choice.
void TFormArtikel::buildFilterPage() {
    QWidget* page = PageControl->widget(TabSheetFilter);
    auto* grid = new QGridLayout(page);
    ComboBoxUnd = new QComboBox(page);
    ComboBoxUnd->setObjectName(QStringLiteral("ComboBoxUnd"));
    // The shown word itself is handed to BuildFilterLine as the connective, so these texts are
    // more than captions.
    ComboBoxUnd->addItems({QStringLiteral("und"), QStringLiteral("oder")});
    ComboBoxFeld = new QComboBox(page);
    ComboBoxFeld->setObjectName(QStringLiteral("ComboBoxFeld"));
    ComboBoxOperator = new QComboBox(page);
    ComboBoxOperator->setObjectName(QStringLiteral("ComboBoxOperator"));
    // The row number is used as the operator code: editorCondition stores it in op, and rows past
    // GroesserGleich count as operators without a value. The order must therefore match the
    // constants in vx::articles.
    ComboBoxOperator->addItems({QStringLiteral("gleich"), QStringLiteral("ungleich"),
                                QStringLiteral("kleiner als"), QStringLiteral("größer als"),
                                QStringLiteral("kleiner oder gleich"),
                                QStringLiteral("größer oder gleich"), QStringLiteral("ist leer"),
                                QStringLiteral("ist nicht leer")});
    EditFilter = new QLineEdit(page);
    EditFilter->setObjectName(QStringLiteral("EditFilter"));
    ComboBoxBoolean = new QComboBox(page);
    ComboBoxBoolean->setObjectName(QStringLiteral("ComboBoxBoolean"));
    ComboBoxBoolean->addItems(
        {QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Undefiniert")});
    // A row stays chosen here, because updateFilterButtons accepts a visible Ja/Nein box without
    // looking at its index.
    ComboBoxBoolean->setCurrentIndex(0);
    DBLookupComboBoxFilter = new QComboBox(page);
    DBLookupComboBoxFilter->setObjectName(QStringLiteral("DBLookupComboBoxFilter"));
    DBLookupComboBoxFilter->setMaxVisibleItems(8);
    DBLookupComboBoxFilter->setVisible(false);
    DBLookupComboBoxFilter->installEventFilter(this);
    ListBoxFilter = new QListWidget(page);
    ListBoxFilter->setObjectName(QStringLiteral("ListBoxFilter"));
    ButtonNeu = button(page, "ButtonNeu", "Hinzufügen");
    ButtonErsetzen = button(page, "ButtonErsetzen", "Ersetzen");
    ButtonEntfernen = button(page, "ButtonEntfernen", "Entfernen");
    ButtonLaden = button(page, "ButtonLaden", "Laden");
    ButtonSpeichern = button(page, "ButtonSpeichern", "Speichern");
    ButtonLoeschen = button(page, "ButtonLoeschen", "Neu");
    ButtonSetFilter = button(page, "ButtonSetFilter", "Übernehmen");
    ButtonSetFilter->setToolTip(QStringLiteral("geänderten Filter aktivieren"));
    grid->addWidget(ComboBoxUnd, 0, 0);
    grid->addWidget(ComboBoxFeld, 0, 1);
    grid->addWidget(ComboBoxOperator, 0, 2);
    grid->addWidget(EditFilter, 0, 3);
    grid->addWidget(ComboBoxBoolean, 0, 3);
    grid->addWidget(DBLookupComboBoxFilter, 0, 3);
    grid->addWidget(ListBoxFilter, 1, 0, 4, 4);
    QPushButton* const order[] = {ButtonNeu,       ButtonErsetzen, ButtonEntfernen, ButtonLaden,
                                  ButtonSpeichern, ButtonLoeschen, ButtonSetFilter};
    // Two buttons per row beside the list: ButtonEntfernen with i = 2 goes to row 1, column 4, and
    // ButtonSetFilter with i = 6 to row 3, column 4.
    for (int i = 0; i < int(std::size(order)); ++i)
        grid->addWidget(order[i], i / 2, 4 + i % 2);
    grid->setColumnStretch(3, 1);
    // The list spans rows 1 to 4 and the buttons end at row 3, so spare height goes into row 4 and
    // the button rows stay close together.
    grid->setRowStretch(4, 1);

    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // FillFilterFields and ClearFilterEditor can reset the box without running this handler.
    vx::ui::connectGuarded(ComboBoxFeld, &QComboBox::activated, this,
                           [this] { comboBoxFeldChange(); });
    vx::ui::connectGuarded(ComboBoxOperator, &QComboBox::activated, this, [this] {
        const bool value = ComboBoxOperator->currentIndex() <= vx::articles::GroesserGleich;
        // An operator without a value, such as "ist leer", empties the text and the lookup so that
        // no earlier value lingers in the condition.
        if (!value) {
            EditFilter->clear();
            DBLookupComboBoxFilter->setCurrentIndex(-1);
        }
        EditFilter->setEnabled(value);
        ComboBoxBoolean->setEnabled(value);
        DBLookupComboBoxFilter->setEnabled(value);
        updateFilterButtons();
    });
    connect(DBLookupComboBoxFilter, &QComboBox::activated, this, [this] { updateFilterButtons(); });
    // Unlike activated, textChanged also fires when the program changes the text, so clearing the
    // field re-evaluates the buttons too.
    connect(EditFilter, &QLineEdit::textChanged, this, [this] { updateFilterButtons(); });
    connect(ListBoxFilter, &QListWidget::currentRowChanged, this,
            [this] { updateFilterButtons(); });
    vx::ui::connectGuarded(ButtonNeu, &QPushButton::clicked, this, [this] { ButtonNeuClick(); });
    vx::ui::connectGuarded(ButtonErsetzen, &QPushButton::clicked, this,
                           [this] { ButtonErsetzenClick(); });
    vx::ui::connectGuarded(ButtonEntfernen, &QPushButton::clicked, this,
                           [this] { ButtonEntfernenClick(); });
    vx::ui::connectGuarded(ButtonLoeschen, &QPushButton::clicked, this,
                           [this] { ClearFilterEditor(); });
    vx::ui::connectGuarded(ButtonSetFilter, &QPushButton::clicked, this, [this] {
        ButtonSetFilterClick();
        DBGridArtikel->setFocus();
    });
    vx::ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this,
                           [this] { SaveFilterFile(); });
    vx::ui::connectGuarded(ButtonLaden, &QPushButton::clicked, this, [this] { LoadFilterFile(); });
}

// Fills ComboBoxFeld and filterFields_ in step: row i of the box shows the label of the field
// named in filterFields_[i]. Anything added to one must be added to the other, or conditions would
// name the wrong field.
void TFormArtikel::FillFilterFields() {
    vx::db::Table* t = artikel();
    ComboBoxFeld->clear();
    filterFields_.clear();
    if (!t)
        return;
    // The stored fields and the available stock; other calculated fields cannot be filtered.
    for (const vx::db::Field* f : t->fields()) {
        if (f->isCalculated() && f->fieldName() != vx::articles::kVerfuegbar)
            continue;
        filterFields_ << f->fieldName();
        ComboBoxFeld->addItem(f->displayLabel());
    }
    // Adding the first entry to an empty combo box selects it, so the choice is taken back here
    // and the page starts without a field.
    ComboBoxFeld->setCurrentIndex(-1);
}

// Puts the page back to its start state; the "Neu" button and LoadFilterFile both use it. No
// filter is applied to the table here, that is left to ButtonSetFilterClick.
void TFormArtikel::ClearFilterEditor() {
    ListBoxFilter->clear();
    ComboBoxUnd->setCurrentIndex(-1);
    ComboBoxFeld->setCurrentIndex(-1);
    ComboBoxOperator->setCurrentIndex(-1);
    // Emptying the list can run updateFilterButtons while a field is still chosen and enable the
    // add button, so the buttons are switched off after it.
    for (QWidget* w :
         std::initializer_list<QWidget*>{ComboBoxUnd, ButtonSetFilter, ButtonNeu, ButtonErsetzen,
                                         ButtonEntfernen, ButtonSpeichern, ComboBoxOperator})
        w->setEnabled(false);
    // The field and operator boxes already stand at -1, so the button update that this clearing
    // can trigger finds no field and leaves the add button off.
    EditFilter->clear();
    EditFilter->setEnabled(false);
    EditFilter->setVisible(true);
    ComboBoxBoolean->setVisible(false);
    DBLookupComboBoxFilter->setVisible(false);
    DBLookupComboBoxFilter->clear();
    // The stock condition is kept in filter_ beside the filter text, and ButtonSetFilterClick
    // hands it to the next build, so it has to be reset along with the lines.
    filter_.LagerFilterAktiv = false;
    filter_.LagerFilterOperator = 0;
    filter_.LagerFilterWert = 0;
}

// Picks the value editor that fits the chosen field: the lookup if its list could be filled, the
// Ja/Nein box for a Boolean field, otherwise the text field.
void TFormArtikel::comboBoxFeldChange() {
    const int i = ComboBoxFeld->currentIndex();
    if (i < 0 || i >= filterFields_.size())
        return;
    ComboBoxOperator->setEnabled(true);
    // The first field choice proposes "gleich"; an operator chosen earlier is kept when the field
    // changes.
    if (ComboBoxOperator->currentIndex() < 0)
        ComboBoxOperator->setCurrentIndex(0);
    // Field name and type are what is needed here. The condition's own lookupKind reflects whether
    // the lookup box is shown for the previous field, so the kind is asked for again below.
    const vx::articles::FilterBedingung b = editorCondition();
    // A lookup kind whose list is not there is a plain field.
    const int kind = lookupKind(b.feld);
    const bool lookup = kind > 0 && setupFilterLookup(kind);
    const bool jaNein = !lookup && b.typ == vx::db::FieldType::Boolean;
    EditFilter->setVisible(!jaNein && !lookup);
    ComboBoxBoolean->setVisible(jaNein);
    DBLookupComboBoxFilter->setVisible(lookup);
    // The operator may still be "ist leer" from the previous field; the editors then stay disabled
    // although the field is new.
    const bool value = ComboBoxOperator->currentIndex() <= vx::articles::GroesserGleich;
    EditFilter->setEnabled(value);
    ComboBoxBoolean->setEnabled(value);
    DBLookupComboBoxFilter->setEnabled(value);
    updateFilterButtons();
}

// A condition can be added when field and operator are chosen and the value is complete. With
// "gleich" and an empty text field neu is false; with "ist leer" it is true without any value.
void TFormArtikel::updateFilterButtons() {
    const int op = ComboBoxOperator->currentIndex();
    const bool feld = ComboBoxFeld->currentIndex() >= 0 && op >= 0;
    const bool ohneWert = op > vx::articles::GroesserGleich;
    // isHidden looks at the control's own flag, whereas isVisible would also be false while
    // another tab is in front and would give a wrong answer there.
    const bool lookup = !DBLookupComboBoxFilter->isHidden();
    const bool neu = feld && (ohneWert || !ComboBoxBoolean->isHidden() ||
                              (lookup && DBLookupComboBoxFilter->currentIndex() >= 0) ||
                              (!lookup && !EditFilter->text().isEmpty()));
    ButtonNeu->setEnabled(neu);
    const bool selected = ListBoxFilter->currentRow() >= 0;
    ButtonErsetzen->setEnabled(neu && selected);
    ButtonEntfernen->setEnabled(selected);
    ButtonSpeichern->setEnabled(ListBoxFilter->count() > 0);
}

// Without the settings object both list flags are passed as true.
int TFormArtikel::lookupKind(const QString& feld) {
    const TDatenModulIni* ini = DatenModulIni();
    return vx::articles::LookupKind(feld, !ini || ini->Artikel.Kennung2L,
                                    !ini || ini->Artikel.Kennung3L);
}

bool TFormArtikel::setupFilterLookup(int kind) {
    return vx::articles::fillArticleLookup(*DBLookupComboBoxFilter, kind, elFilter_);
}

// Reads the editor into one condition without checking whether it is complete. With no field
// chosen the default condition is returned, and a field missing from the table leaves typ at its
// default.
vx::articles::FilterBedingung TFormArtikel::editorCondition() const {
    vx::articles::FilterBedingung b;
    const int i = ComboBoxFeld->currentIndex();
    if (i < 0 || i >= filterFields_.size())
        return b;
    b.feld = filterFields_[i];
    if (const vx::db::Field* f = artikel() ? artikel()->findField(b.feld) : nullptr)
        b.typ = f->dataType();
    b.lookupKind = lookupKind(b.feld);
    b.op = ComboBoxOperator->currentIndex();
    // Taken from the text field first and replaced below when the lookup is shown.
    b.text = EditFilter->text();
    // The lookup's key; none chosen gives the empty key. A lookup not shown is a plain field.
    if (!DBLookupComboBoxFilter->isHidden())
        b.text = DBLookupComboBoxFilter->currentIndex() >= 0
                     ? DBLookupComboBoxFilter->currentData().toString()
                     : QString();
    else
        b.lookupKind = 0;
    // Stored for each field type, even while the Ja/Nein box is hidden, so the number has a
    // meaning just for a Boolean field.
    b.jaNein = ComboBoxBoolean->currentIndex();
    return b;
}

QStringList TFormArtikel::filterLines() const {
    QStringList lines;
    for (int i = 0; i < ListBoxFilter->count(); ++i)
        lines << ListBoxFilter->item(i)->text();
    return lines;
}

// Appends the editor's condition as a new line. The first line carries no connective; a later one
// is built with the word chosen in ComboBoxUnd.
void TFormArtikel::ButtonNeuClick() {
    const bool mitVerbindung = ListBoxFilter->count() > 0;
    // With no row chosen currentText is empty and the line would be joined without a connective,
    // so "und" is taken.
    if (mitVerbindung && ComboBoxUnd->currentIndex() < 0)
        ComboBoxUnd->setCurrentIndex(0);
    const std::optional<QString> line = vx::articles::BuildFilterLine(
        editorCondition(), mitVerbindung ? ComboBoxUnd->currentText() : QString());
    if (!line || line->isEmpty())
        return;
    ListBoxFilter->addItem(*line);
    // The new line becomes the current one, so replacing and removing act on it straight away.
    ListBoxFilter->setCurrentRow(ListBoxFilter->count() - 1);
    ButtonSetFilter->setEnabled(true);
    // The connective box is off while the list is empty and opens with "und" once the first line
    // is in.
    if (!ComboBoxUnd->isEnabled()) {
        ComboBoxUnd->setEnabled(true);
        ComboBoxUnd->setCurrentIndex(0);
    }
    updateFilterButtons();
}

void TFormArtikel::ButtonErsetzenClick() {
    const int row = ListBoxFilter->currentRow();
    if (row < 0)
        return;
    // Row 0 is rebuilt without a connective and later rows with the chosen one, the same rule as
    // for added lines.
    const std::optional<QString> line = vx::articles::BuildFilterLine(
        editorCondition(), row >= 1 ? ComboBoxUnd->currentText() : QString());
    // An unchanged line is no change to the filter, so the apply button is not enabled for it.
    if (!line || line->isEmpty() || *line == ListBoxFilter->item(row)->text())
        return;
    ListBoxFilter->item(row)->setText(*line);
    ButtonSetFilter->setEnabled(true);
}

void TFormArtikel::ButtonEntfernenClick() {
    const int row = ListBoxFilter->currentRow();
    if (row < 0)
        return;
    QStringList lines = filterLines();
    // The removal works on the whole list of texts, not on a single row, so the list box is
    // refilled from the result.
    vx::articles::removeFilterLine(lines, row);
    ListBoxFilter->clear();
    ListBoxFilter->addItems(lines);
    // The selection stays at the same place or moves up to the last line: if row 2 goes and two
    // lines remain, row 1 is chosen. An empty list gives -1, no selection.
    ListBoxFilter->setCurrentRow(qMin(row, int(lines.size()) - 1));
    ButtonSetFilter->setEnabled(!lines.isEmpty());
    updateFilterButtons();
}

// Builds the filter from the lines into local variables and takes it over after the build has
// succeeded, so a refused line leaves FilterText and filter_ as they were.
void TFormArtikel::ButtonSetFilterClick() {
    vx::db::Table* t = artikel();
    if (!t)
        return;
    vx::articles::LagerBedingung lager{filter_.LagerFilterAktiv, filter_.LagerFilterOperator,
                                       filter_.LagerFilterWert};
    vx::articles::ArtikelFilterText built;
    // A line the engine's grammar refuses shows its error; the old filter stays.
    if (!vx::ui::guarded(
            [&] { built = vx::articles::BuildArtikelFilter(filterLines(), *t, lager); }))
        return;
    FilterText = built.FilterText;
    filter_.LagerFilterAktiv = built.lager.aktiv;
    filter_.LagerFilterOperator = built.lager.op;
    filter_.LagerFilterWert = built.lager.wert;
    // The stock condition is held apart from FilterText, so it alone is enough to switch the
    // filter on when the text is empty.
    ApplyArtikelFilter(!FilterText.isEmpty() || filter_.LagerFilterAktiv);
    ButtonSetFilter->setEnabled(false);
}

void TFormArtikel::SaveFilterFile() {
    const QStringList files = vx::ui::dialogs().chooseFiles(
        filterFiles(vx::ui::FileRequest::Mode::Save, QStringLiteral("Artikel-Filter speichern")));
    if (files.isEmpty())
        return;
    QString path = files.first();
    // A name typed without the ending gets it: "schrauben" becomes "schrauben.far", while
    // "SCHRAUBEN.FAR" stays as typed.
    if (!path.endsWith(QLatin1String(".far"), Qt::CaseInsensitive))
        path += QStringLiteral(".far");
    // The qualified name calls the free function that writes the file, not this method.
    if (!vx::articles::SaveFilterFile(path, filterLines()))
        vx::ui::showError(QStringLiteral("Fehler beim Speichern des Filters!"));
}

// Loading fills the list but does not filter yet; the lines take effect with ButtonSetFilterClick.
void TFormArtikel::LoadFilterFile() {
    const QStringList files = vx::ui::dialogs().chooseFiles(
        filterFiles(vx::ui::FileRequest::Mode::Open, QStringLiteral("Artikel-Filter laden ...")));
    if (files.isEmpty())
        return;
    const std::optional<QStringList> lines = vx::articles::LoadFilterFile(files.first());
    vx::db::Table* t = artikel();
    if (!lines || !t)
        return;
    // A file with a line the grammar refuses is told and leaves the list as it was.
    if (!vx::ui::guarded([&] { vx::articles::BuildArtikelFilter(*lines, *t, {}, false); }))
        return;
    ClearFilterEditor();
    for (const QString& line : *lines) {
        ListBoxFilter->addItem(line);
        ListBoxFilter->setCurrentRow(ListBoxFilter->count() - 1);
    }
    // Selecting the rows ran updateFilterButtons, which enabled saving. The list now equals the
    // file, so saving is switched off again, and this must come after the loop.
    ButtonSpeichern->setEnabled(false);
    ButtonEntfernen->setEnabled(ListBoxFilter->currentRow() >= 0);
    ButtonSetFilter->setEnabled(ListBoxFilter->count() > 0);
    const bool selected = ListBoxFilter->currentRow() >= 0;
    ComboBoxUnd->setEnabled(selected);
    ComboBoxUnd->setCurrentIndex(selected ? 0 : -1);
}
