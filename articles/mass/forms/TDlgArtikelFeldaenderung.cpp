/*
 * Collects the assignments of a mass field change as text lines in a list box, which the caller
 * reads back through lines(). The field box is refilled from the article cursor at each show. A
 * chosen field and its typed value go through BuildChangeLine, and the add and replace handlers
 * put the result into the list. The three list handlers end in UpdateChangeButtons, which keeps OK
 * disabled while the list is empty. No article is changed here: OK just closes the dialog after
 * two confirmations.
 */
#include "articles/mass/forms/TDlgArtikelFeldaenderung.h"

#include "articles/mass/FeldAenderung.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/OkCancelButtons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TDlgArtikelFeldaenderung::TDlgArtikelFeldaenderung(vx::db::Table& artikel, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgArtikelFeldaenderung"), parent), artikel_(artikel) {
    setWindowTitle(QStringLiteral(" Artikel-Feldänderung"));
    setHelpCode(81100);
    PanelHeadline = new QLabel(QStringLiteral("Feldänderung"), this);
    PanelHeadline->setObjectName(QStringLiteral("PanelHeadline"));
    PanelHeadline->setStyleSheet(
        QStringLiteral("QLabel { background: grey; color: white; font-weight: bold; }"));
    auto* note = new QLabel(
        QStringLiteral("Achten Sie genau auf die Schreibweise der Inhalte (besonders Groß- und "
                       "Kleinschreibung). Es wird nicht geprüft, ob Einträge in den jeweiligen "
                       "Auswahllisten existieren. Bei logischen Feldern verwenden Sie für "
                       "\"wahr\" eine 1 ein und für \"unwahr\" eine 0."),
        this);
    note->setObjectName(QStringLiteral("Label2"));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("QLabel { color: maroon; font-weight: bold; }"));
    ComboBoxFeld = new QComboBox(this);
    ComboBoxFeld->setObjectName(QStringLiteral("ComboBoxFeld"));
    ComboBoxFeld->setMaxVisibleItems(30);
    EditNeu = new QLineEdit(this);
    EditNeu->setObjectName(QStringLiteral("EditNeu"));
    const auto button = [this](const char* text, const char* name, const char* hint) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(hint));
        // All three start disabled. Adding waits for a chosen field, replacing and removing wait
        // for a selected line.
        b->setEnabled(false);
        return b;
    };
    ButtonNeu = button("Hinzufügen", "ButtonNeu", "neue Feldänderung hinzufügen");
    ButtonErsetzen = button("Ersetzen", "ButtonErsetzen", "markierte Feldänderung ersetzen");
    ButtonEntfernen = button("Entfernen", "ButtonEntfernen", "markierte Feldänderung entfernen");
    ListBoxFilter = new QListWidget(this);
    ListBoxFilter->setObjectName(QStringLiteral("ListBoxFilter"));
    const vx::ui::OkCancelButtons buttons =
        vx::ui::okCancelButtons(this, QStringLiteral("Ausführen"), QStringLiteral("ButtonOK"));
    ButtonOK = buttons.ok;
    ButtonOK->setEnabled(false);
    ButtonAbbrechen = buttons.cancel;

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Feld"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Inhalt"), this), 0, 1);
    grid->addWidget(ComboBoxFeld, 1, 0);
    grid->addWidget(EditNeu, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Inhalt setzen auf"), this), 2, 0);
    auto* rowButtons = new QHBoxLayout;
    for (QPushButton* b : {ButtonNeu, ButtonErsetzen, ButtonEntfernen})
        rowButtons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PanelHeadline);
    layout->addWidget(note);
    layout->addLayout(grid);
    layout->addLayout(rowButtons);
    layout->addWidget(ListBoxFilter);
    layout->addLayout(vx::ui::buttonRow(buttons));

    // Index -1 stands for no chosen field. Clearing or resetting the box therefore switches the
    // add button off through the same signal.
    vx::ui::connectGuarded(ComboBoxFeld, &QComboBox::currentIndexChanged, this,
                           [this](int i) { ButtonNeu->setEnabled(i >= 0); });
    vx::ui::connectGuarded(ButtonNeu, &QPushButton::clicked, this, [this] { ButtonNeuClick(); });
    vx::ui::connectGuarded(ButtonErsetzen, &QPushButton::clicked, this,
                           [this] { ButtonErsetzenClick(); });
    vx::ui::connectGuarded(ButtonEntfernen, &QPushButton::clicked, this,
                           [this] { ButtonEntfernenClick(); });
    vx::ui::connectGuarded(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

void TDlgArtikelFeldaenderung::setHeadline(const QString& text) {
    PanelHeadline->setText(text);
}

QStringList TDlgArtikelFeldaenderung::lines() const {
    QStringList out;
    for (int i = 0; i < ListBoxFilter->count(); ++i)
        out << ListBoxFilter->item(i)->text();
    return out;
}

void TDlgArtikelFeldaenderung::formShow() {
    // Refills the field box alone; assignment lines already in the list stay.
    FillChangeFields();
}

void TDlgArtikelFeldaenderung::FillChangeFields() {
    ComboBoxFeld->clear();
    // The number is the article's key: it is not offered.
    bool first = true;
    for (const vx::db::Field* f : artikel_.fields()) {
        // Calculated fields are passed over before `first` is looked at, so the field left out is
        // the first one that isn't calculated. With the fields X (calculated), Nr and Name, only
        // Name is offered.
        if (f->isCalculated())
            continue;
        // The user sees the label, while the item's data keeps the field name that BuildChangeLine
        // looks up.
        if (!first)
            ComboBoxFeld->addItem(f->displayLabel(), f->fieldName());
        first = false;
    }
    // Qt selects the first item added to an empty box by itself. Taking that back forces a
    // deliberate choice and disables ButtonNeu again.
    ComboBoxFeld->setCurrentIndex(-1);
}

QString TDlgArtikelFeldaenderung::BuildChangeLine() {
    QString wert = EditNeu->text();
    // Trailing blanks go, leading ones stay: " ab  " becomes " ab", and a value of blanks alone
    // becomes empty. The shortened text is written back, so the user sees what the line will
    // contain.
    while (!wert.isEmpty() && wert.back().isSpace())
        wert.chop(1);
    EditNeu->setText(wert);
    const vx::db::Field* f = artikel_.findField(ComboBoxFeld->currentData().toString());
    if (!f)
        return {};
    // The qualified name is needed, since inside the class a plain BuildChangeLine would find this
    // member function. No result means that the value doesn't suit a logical field.
    const std::optional<QString> line = vx::articles::BuildChangeLine(*f, wert);
    if (!line) {
        vx::ui::showError(QStringLiteral("Ungültiger Wert für ein logisches Feld!"));
        return {};
    }
    return *line;
}

void TDlgArtikelFeldaenderung::ButtonNeuClick() {
    const QString line = BuildChangeLine();
    if (!line.isEmpty()) {
        ListBoxFilter->addItem(line);
        // Selecting the new line lets it be replaced or removed at once.
        ListBoxFilter->setCurrentRow(ListBoxFilter->count() - 1);
    }
    UpdateChangeButtons();
}

void TDlgArtikelFeldaenderung::ButtonErsetzenClick() {
    const QString line = BuildChangeLine();
    const int row = ListBoxFilter->currentRow();
    // The list is touched only if a valid line came back, a row is selected and the text really
    // differs.
    if (!line.isEmpty() && row >= 0 && ListBoxFilter->item(row)->text() != line) {
        // takeItem hands the item's ownership to the caller, hence the delete. Taking it also
        // moves the selection, so the row is set again after the insert.
        delete ListBoxFilter->takeItem(row);
        ListBoxFilter->insertItem(row, line);
        ListBoxFilter->setCurrentRow(row);
    }
    UpdateChangeButtons();
}

void TDlgArtikelFeldaenderung::ButtonEntfernenClick() {
    const int row = ListBoxFilter->currentRow();
    if (row >= 0) {
        delete ListBoxFilter->takeItem(row);
        // The selection stays at the same position or moves up to the new last line. Removing row
        // 2 of three lines selects row 1, removing row 0 selects the line that moved up into row
        // 0.
        if (ListBoxFilter->count() > 0)
            ListBoxFilter->setCurrentRow(std::min(row, ListBoxFilter->count() - 1));
    }
    UpdateChangeButtons();
}

// The list's own selection signals aren't connected, so a handler that changes the list has to
// call this at its end.
void TDlgArtikelFeldaenderung::UpdateChangeButtons() {
    const bool selected = ListBoxFilter->currentRow() >= 0;
    ButtonErsetzen->setEnabled(selected);
    ButtonEntfernen->setEnabled(selected);
    ButtonOK->setEnabled(ListBoxFilter->count() > 0);
}

bool TDlgArtikelFeldaenderung::ButtonOKClick() {
    // The second question is asked only after a yes to the first. Either refusal leaves the dialog
    // open with its lines.
    if (!vx::ui::askYesNo(QStringLiteral("Feldänderungen durchführen?")) || !vx::ui::frageNochmal())
        return false;
    setModalResult(vx::ui::DialogResult::Ok);
    return true;
}
