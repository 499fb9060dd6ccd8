/*
 * Lets the user pick an address by moving the cursor of the data module's own address table, which
 * the grid shows directly. There is no separate result: sorting, searching and scrolling all act
 * on that table, and the caller reads its current record after OK. A row of the sort box is also
 * the position in AddressSorts(), which supplies both the table index and the form of the search
 * key. The order therefore has to be set before a search, and QuickSearch keeps to that sequence.
 */
#include "shipping/dpd/forms/TDlgVersandAdressen.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/FormRegistry.h"
#include "shell/search/forms/TDlgSchnellsuche.h"
#include "shipping/dpd/ShippingChoices.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The quick search's kind for addresses.
constexpr int kSuchArtAdressen = 1;

}  // namespace

TDlgVersandAdressen::TDlgVersandAdressen(TDatenModul& dm, QWidget* parent)
    : Form(QStringLiteral("TDlgVersandAdressen"), parent), dm_(dm) {
    setWindowTitle(QStringLiteral(" Adressen"));
    setKeyPreview(true);
    auto* top = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    auto* sortLabel = new QLabel(QStringLiteral("S&ortieren"), this);
    search->addWidget(sortLabel);
    ComboBoxSortieren = new QComboBox(this);
    sortLabel->setBuddy(ComboBoxSortieren);
    ComboBoxSortieren->setObjectName(QStringLiteral("ComboBoxSortieren"));
    // Filled in the sequence of AddressSorts(), since the row number is used as an index into it
    // without translation.
    for (const vx::shipping::dpd::AddressSort& s : vx::shipping::dpd::AddressSorts())
        ComboBoxSortieren->addItem(QString::fromUtf8(s.entry));
    // Adding items to an empty box selects the first one. Resetting to -1 marks that no order has
    // been applied yet, which formShow tests; otherwise the table would keep whatever index it
    // had.
    ComboBoxSortieren->setCurrentIndex(-1);
    search->addWidget(ComboBoxSortieren);
    search->addWidget(new QLabel(QStringLiteral("Suchtext"), this));
    EditSuchtext = new QLineEdit(this);
    EditSuchtext->setObjectName(QStringLiteral("EditSuchtext"));
    search->addWidget(EditSuchtext, 1);
    ButtonSuchen = new QPushButton(QStringLiteral("Suchen"), this);
    ButtonSuchen->setObjectName(QStringLiteral("ButtonSuchen"));
    search->addWidget(ButtonSuchen);
    top->addLayout(search);
    DBGrid = new vx::ui::DbGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setDataSource(dm.dataSource(dm.TAdressen));
    const auto column = [](const char* field, int width, const char* title) {
        vx::ui::ColumnLayout c;
        c.fieldName = QLatin1String(field);
        c.width = width;
        c.title = QString::fromUtf8(title);
        return c;
    };
    DBGrid->setGridLayout({column("MatchCode", 110, "Match-Code"), column("Name1", 180, "Name 1"),
                           column("Strasse", 140, "Straße"), column("LandIDa", 40, "Land"),
                           column("Plz", 60, "Plz"), column("Ort", 130, "Ort"),
                           column("ID", 60, "Nummer")});
    DBGrid->setReadOnly(true);
    top->addWidget(DBGrid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ButtonUebernehmen = new QPushButton(QStringLiteral("Übernehmen"), this);
    ButtonUebernehmen->setObjectName(QStringLiteral("ButtonUebernehmen"));
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    buttons->addWidget(ButtonUebernehmen);
    buttons->addWidget(ButtonAbbrechen);
    top->addLayout(buttons);
    // activated reports only choices made by the user, so the setCurrentIndex inside SetSortOrder
    // does not call back into it.
    connect(ComboBoxSortieren, &QComboBox::activated, this, [this](int i) { SetSortOrder(i); });
    connect(EditSuchtext, &QLineEdit::returnPressed, this, [this] { Search(); });
    vx::ui::connectGuarded(ButtonSuchen, &QPushButton::clicked, this, [this] { Search(); });
    vx::ui::connectGuarded(ButtonUebernehmen, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Ok); });
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    // Goes through the button, so a double click takes the same guarded path as pressing it.
    connect(DBGrid, &QAbstractItemView::doubleClicked, this,
            [this] { ButtonUebernehmen->click(); });
    // Taller only.
    const QSize design(760, 420);
    resize(design);
    setMinimumSize(design);
    setMaximumWidth(design.width());
    setStoredHeightKey(QStringLiteral("DlgVersandAdressen"));
}

// Only the first showing applies entry 0; an order chosen earlier stays when the form is shown
// again.
void TDlgVersandAdressen::formShow() {
    if (ComboBoxSortieren->currentIndex() < 0)
        SetSortOrder(0);
}

int TDlgVersandAdressen::sortOrder() const {
    return ComboBoxSortieren->currentIndex();
}

// An index outside the list changes neither box nor table: with eight orders, 7 is the last one
// accepted. While the table is closed only the box moves.
void TDlgVersandAdressen::SetSortOrder(int index) {
    const auto sorts = vx::shipping::dpd::AddressSorts();
    if (index < 0 || index >= int(sorts.size()))
        return;
    ComboBoxSortieren->setCurrentIndex(index);
    if (dm_.TAdressen && dm_.TAdressen->isOpen())
        dm_.TAdressen->setIndexName(QString::fromLatin1(sorts[std::size_t(index)].index));
}

void TDlgVersandAdressen::Search() {
    const int index = sortOrder();
    const auto sorts = vx::shipping::dpd::AddressSorts();
    // The order can still be -1 before the first showing, hence the range check ahead of the
    // element access. The client's country goes into the key together with the text.
    if (index >= 0 && index < int(sorts.size()) && dm_.TAdressen && dm_.TAdressen->isOpen())
        dm_.TAdressen->findNearest(vx::shipping::dpd::AddressSearchKey(
            sorts[std::size_t(index)], EditSuchtext->text(), dm_.Mandant.LandIDa));
    // Focus moves to the grid even if nothing was searched. Return in the search field thus
    // searches, and a second Return, now in the grid, takes the address.
    DBGrid->setFocus();
}

void TDlgVersandAdressen::QuickSearch() {
    TDlgSchnellsuche& dlg = DlgSchnellsuche();
    if (!vx::ui::mayOpenForm(&dlg, false)) {
        DBGrid->setFocus();
        return;
    }
    // Taken from the box itself, so that the row the quick search returns can be used as a sort
    // index here.
    QStringList labels;
    for (int i = 0; i < ComboBoxSortieren->count(); ++i)
        labels << ComboBoxSortieren->itemText(i);
    // An order of -1 is passed as 0, so the quick search starts on a valid row.
    if (runQuickSearch(kSuchArtAdressen, labels, false, qMax(0, sortOrder())) !=
        vx::ui::DialogResult::Ok) {
        DBGrid->setFocus();
        return;
    }
    // The order is switched before the search because Search builds its key from the current one.
    if (dlg.SearchRow != sortOrder())
        SetSortOrder(dlg.SearchRow);
    EditSuchtext->setText(dlg.SearchText);
    Search();
}

bool TDlgVersandAdressen::formKeyDown(QKeyEvent& event) {
    // Limited to the grid, so that Return in the search field still starts a search instead of
    // closing the dialog.
    if (event.modifiers() != Qt::NoModifier || !DBGrid->hasFocus())
        return false;
    if (event.key() == vx::ui::KeyLookup) {
        QuickSearch();
        return true;
    }
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        ButtonUebernehmen->click();
        return true;
    }
    return false;
}
