#include "articles/stocktaking/forms/TFormArtikelInventur.h"

#include "articles/stocktaking/EntryGridSearch.h"
#include "articles/stocktaking/StockTakingActions.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/FormRegistry.h"
#include "shell/search/forms/TDlgSchnellsuche.h"

#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using vx::ui::ColumnAlignment;
using vx::ui::ColumnLayout;
using vx::ui::GridLayout;

namespace {

constexpr int kSuchArtArtikel = 2;

struct Column {
    const char* field;
    int width;
    bool readOnly;
    const char* title;
};

ColumnLayout layoutOf(const Column& c) {
    return {QLatin1String(c.field), c.width, true, ColumnAlignment::Left,
            QString::fromUtf8(c.title)};
}

// Titled like the article list and the article editor; the grid would show bare field names.
const Column kFixed[] = {{"IDa", 96, true, "Artikel-Nr."},
                         {"SuchCode", 80, true, "Such-Code"},
                         {"ArtikelTyp", 56, true, "Typ"},
                         {"BezeichnungGrid", 439, true, "Bezeichnung"}};

const Column kZaehlung[] = {{"Bestand", 64, true, "Bestand"},
                            {"InventurBestandNeu", 85, false, "Inventur-Bestand"},
                            {"LagerOrtIDa", 64, false, "Lagerort"}};

const Column kBestellwesen[] = {{"Bestand", 64, true, "Bestand"},
                                {"MeldeBestand", 72, false, "Meldebestand"},
                                {"MindestBestand", 80, false, "Mindestbestand"},
                                {"NotBestand", 64, false, "Notbestand"},
                                {"BestellMenge", 68, false, "Bestellmenge"}};

// The price columns in their order; the title is the check box of the price dialog.
const Column kPreise[] = {{"EKDurchschnitt", 64, true, "Durchschnitts EK"},
                          {"EKLetzter", 64, true, "Letzter EK"},
                          {"VKNetto", 64, false, "Netto VK"},
                          {"VKInklusive", 64, true, "VK inkl. MwSt"},
                          {"VKBrutto", 64, false, "Brutto VK"},
                          {"EKNetto", 64, false, "Netto EK"},
                          {"NeuEKNetto", 64, false, "neuer Netto EK"},
                          {"LieferantRabatt", 64, true, "Lieferant-Rabatt"},
                          {"EKRabatt1", 64, false, "EK Rabatt-1"},
                          {"EKRabatt2", 64, false, "EK Rabatt-2"},
                          {"EKRabatt3", 64, false, "EK Rabatt-3"},
                          {"EKRabatt4", 64, false, "EK Rabatt-4"},
                          {nullptr, 64, true, "errechneter Netto EK"},
                          {"NeuVKNetto", 64, false, "neuer Netto VK"},
                          {"NeuVKInklusive", 64, true, "neuer VK inkl. MwSt"},
                          {"NeuVKBrutto", 64, false, "neuer Brutto VK"}};

const char* const kSortierungen[] = {"Artikelnummer", "Such-Code", "Suchbegriff", "EAN-Code"};

}  // namespace

TFormArtikelInventur::TFormArtikelInventur(vx::db::DataSource& source,
                                           vx::batch::BatchRunner& runner,
                                           vx::articles::EntryGridPrinting printing,
                                           QWidget* parent)
    : StockTakingForm(QStringLiteral("TFormArtikelInventur"), source, runner, parent),
      printing_(std::move(printing)) {
    setHelpCode(20200);
    setSizeGripEnabled(true);
    ComboBoxSortieren = new QComboBox(this);
    ComboBoxSortieren->setObjectName(QStringLiteral("ComboBoxSortieren"));
    ComboBoxSortieren->setToolTip(QStringLiteral("Artikel sortieren nach ..."));
    for (const char* s : kSortierungen)
        ComboBoxSortieren->addItem(QLatin1String(s));
    connect(ComboBoxSortieren, &QComboBox::activated, this, [this](int i) { SetSortOrder(i); });
    ButtonReset = new QPushButton(QStringLiteral("Zurücksetzen"), this);
    ButtonReset->setObjectName(QStringLiteral("ButtonReset"));
    ButtonReset->setToolTip(QStringLiteral("alle Inventurbestände zurücksetzen"));
    ButtonReset->setAutoDefault(false);
    ButtonDrucken = new QPushButton(QStringLiteral("Drucken"), this);
    ButtonDrucken->setObjectName(QStringLiteral("ButtonDrucken"));
    ButtonDrucken->setToolTip(QStringLiteral("Inventur-Liste drucken"));
    ButtonDrucken->setCheckable(true);
    ButtonDrucken->setAutoDefault(false);
    ButtonDrucken->setEnabled(printing_.present());
    PopupMenuDruck = new QMenu(this);
    PopupMenuDruck->setObjectName(QStringLiteral("PopupMenuDruck"));
    const auto item = [this](const char* name, const QString& text, bool present,
                             void (TFormArtikelInventur::*slot)()) {
        QAction* a = PopupMenuDruck->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setEnabled(present);
        vx::ui::connectGuarded(a, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
    };
    item("DruckListe", QStringLiteral("Liste"), bool(printing_.liste),
         &TFormArtikelInventur::PrintList);
    item("DruckEtiketten", QStringLiteral("Etiketten"), bool(printing_.etiketten),
         &TFormArtikelInventur::PrintLabels);
    item("DruckFormular", QStringLiteral("Formular"),
         printing_.formularWaehlen && printing_.formularBeschreibung && printing_.formularDrucken,
         &TFormArtikelInventur::PrintForm);
    vx::ui::connectGuarded(ButtonReset, &QPushButton::clicked, this, [this] { ResetClick(); });
    vx::ui::connectGuarded(ButtonDrucken, &QPushButton::clicked, this, [this] { PrintClick(); });
    vx::ui::connectGuarded(DBGrid, &QAbstractItemView::doubleClicked, this,
                           [this] { gridDoubleClicked(); });

    auto* top = new QHBoxLayout;
    auto* sortLabel = new QLabel(QStringLiteral("S&ortieren"), this);
    sortLabel->setBuddy(ComboBoxSortieren);
    auto* searchLabel = new QLabel(QStringLiteral("Suchtext"), this);
    searchLabel->setBuddy(EditSuchtext);
    top->addWidget(sortLabel);
    top->addWidget(ComboBoxSortieren);
    top->addSpacing(12);
    top->addWidget(searchLabel);
    top->addWidget(EditSuchtext);
    top->addStretch();
    top->addWidget(ButtonReset);
    top->addWidget(ButtonDrucken);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid, 1);
    resize(980, 560);
    setMinimumSize(700, 400);
}

TFormArtikelInventur::~TFormArtikelInventur() = default;

void TFormArtikelInventur::SetMode(int mode, const QStringList& priceColumns) {
    if (mode == mode_ || mode < 1 || mode > 3)
        return;
    mode_ = mode;
    GridLayout columns;
    QStringList editable;
    const auto add = [&](const Column& c) {
        columns << layoutOf(c);
        if (!c.readOnly)
            editable << QLatin1String(c.field);
    };
    for (const Column& c : kFixed)
        add(c);
    switch (mode) {
        case 1:
            setWindowTitle(QStringLiteral("Artikel - Inventurbestände erfassen"));
            for (const Column& c : kZaehlung)
                add(c);
            break;
        case 2: {
            setWindowTitle(QStringLiteral("Artikel - Preise bearbeiten"));
            const bool neuerEK = priceColumns.contains(QStringLiteral("neuer Netto EK"));
            for (const Column& c : kPreise) {
                const QString title = QString::fromUtf8(c.title);
                if (!priceColumns.contains(title))
                    continue;
                if (c.field) {
                    add(c);
                } else {
                    // The reckoned price follows the new purchase price when that is shown.
                    add({neuerEK ? "NeuEKNettoRech" : "EKNettoRech", c.width, true, c.title});
                }
            }
            break;
        }
        default:
            setWindowTitle(QStringLiteral("Artikel - Bestände für Bestellwesen anpassen"));
            for (const Column& c : kBestellwesen)
                add(c);
            break;
    }
    setColumns(columns, editable);
    ButtonReset->setVisible(mode != 2);
    ButtonDrucken->setVisible(mode != 2);
}

void TFormArtikelInventur::SetSortOrder(int order) {
    if (order < 0 || order >= ComboBoxSortieren->count())
        return;
    ComboBoxSortieren->setCurrentIndex(order);
    vx::db::Table& t = table();
    const QString index = vx::articles::entryGridIndex(vx::articles::EntryGridOrder(order));
    if (t.isOpen() && t.indexName() != index)
        t.setIndexName(index);
}

int TFormArtikelInventur::sortOrder() const {
    return ComboBoxSortieren->currentIndex();
}

void TFormArtikelInventur::formShow() {
    DBGrid->setFocus();
    selectColumn(DBGrid->cursorModel()->columnCount() - 1);
}

void TFormArtikelInventur::formClose() {
    if (picking())
        EndPicking(false);
}

void TFormArtikelInventur::Search() {
    vx::db::Table& t = table();
    if (!t.isOpen())
        return;
    const int column = DBGrid->currentIndex().column();
    vx::articles::entryGridSearch(t, vx::articles::EntryGridOrder(qMax(0, sortOrder())),
                                  EditSuchtext->text());
    DBGrid->setFocus();
    selectColumn(column);
}

void TFormArtikelInventur::escapeElsewhere() {
    TDlgSchnellsuche& dlg = DlgSchnellsuche();
    if (!vx::ui::mayOpenForm(&dlg, false)) {
        DBGrid->setFocus();
        return;
    }
    QStringList labels;
    for (int i = 0; i < ComboBoxSortieren->count(); ++i)
        labels << ComboBoxSortieren->itemText(i);
    if (runQuickSearch(kSuchArtArtikel, labels, false, qMax(0, sortOrder())) !=
        vx::ui::DialogResult::Ok) {
        DBGrid->setFocus();
        return;
    }
    if (dlg.SearchRow != sortOrder() && dlg.SearchRow >= 0 &&
        dlg.SearchRow < ComboBoxSortieren->count())
        SetSortOrder(dlg.SearchRow);
    EditSuchtext->setText(dlg.SearchText);
    Search();
}

vx::ui::CellStyle TFormArtikelInventur::cellStyle(int row, int column, bool selected) {
    if (picking() && !selected)
        return {QColor(Qt::cyan), {}};
    return StockTakingForm::cellStyle(row, column, selected);
}

void TFormArtikelInventur::ResetClick() {
    ResetCounts(vx::articles::kInventurArtikel);
}

void TFormArtikelInventur::PrintClick() {
    if (picking()) {
        EndPicking(true);
        return;
    }
    ButtonDrucken->setChecked(false);
    PopupMenuDruck->popup(QCursor::pos());
}

void TFormArtikelInventur::PrintList() {
    if (printing_.liste)
        printing_.liste(QStringLiteral("LiInventur"), table());
}

void TFormArtikelInventur::PrintLabels() {
    if (!printing_.etiketten || picking())
        return;
    std::unique_ptr<vx::articles::LabelPrinting> dlg =
        printing_.etiketten(QStringLiteral("EtInventur"), table());
    if (!dlg || !dlg->picking())
        return;  // printed at once, the dialog goes with it
    labels_ = std::move(dlg);
    ButtonDrucken->setChecked(true);
    DBGrid->viewport()->update();
}

void TFormArtikelInventur::EndPicking(bool ask) {
    if (!labels_)
        return;
    std::unique_ptr<vx::articles::LabelPrinting> dlg = std::move(labels_);
    ButtonDrucken->setChecked(false);
    DBGrid->viewport()->update();
    if (ask && vx::ui::askYesNo(QStringLiteral("Etiketten drucken?")))
        dlg->printCollected();
}

void TFormArtikelInventur::gridDoubleClicked() {
    if (labels_ && labels_->addLabel())
        EndPicking(false);
}

void TFormArtikelInventur::PrintForm() {
    if (!RunnerMayOpen() || !printing_.formularWaehlen || !printing_.formularBeschreibung ||
        !printing_.formularDrucken)
        return;
    const std::optional<QString> name = printing_.formularWaehlen();
    if (!name || name->isEmpty())
        return;
    const std::optional<QString> beschreibung = printing_.formularBeschreibung(*name);
    if (!beschreibung) {
        vx::ui::showError(QStringLiteral("Formular ") + *name + QStringLiteral(" nicht gefunden!"));
        return;
    }
    QString caption = *beschreibung;
    printing_.formularDrucken(*name, caption.replace(u'&', QStringLiteral("&&")));
}
