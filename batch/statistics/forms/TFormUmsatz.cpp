/*
 * Shows the turnover of customers or suppliers on three pages: the addresses of one year, a grid
 * of month sums per year, and a chart of the same years. The address page works directly on the
 * data module's turnover table, narrowed by ApplyYearRange, and formClose lifts that range again.
 * The other two pages draw on jahre_, which is filled on the first visit and grows by a year per
 * click. Each year added there gets one grid row, and the chart is rebuilt from the whole list.
 * Exports, keyword assignment and printing start from the buttons.
 */
#include "batch/statistics/forms/TFormUmsatz.h"

#include "batch/reports/ReportTable.h"
#include "batch/statistics/StichwortZuweisen.h"
#include "batch/statistics/UmsatzExport.h"
#include "batch/statistics/forms/TDlgUmsatzStichwort.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/NumberText.h"
#include "platform/db/Table.h"
#include "platform/print/PrintDevice.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace vx::batch::statistics {

namespace {

// Held as UTF-8 and read through fromUtf8. The order has to match the fields Monat1 to Monat12,
// since the index is used for both.
const char* const kMonatsNamen[] = {"Januar",    "Februar", "März",     "April",
                                    "Mai",       "Juni",    "Juli",     "August",
                                    "September", "Oktober", "November", "Dezember"};

// The numbers of the year grid with thousands separators and two decimals; a text that is no
// number is drawn empty.
class ZahlDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The cells keep plain numbers, and the formatting happens only while drawing. Column 0 holds
    // the year, which must not get separators or decimals and so takes the standard path.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (index.column() == 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem o = option;
        // Fills the option with the cell's font, colours and raw text; the text is then replaced,
        // so this call has to come first.
        initStyleOption(&o, index);
        bool ok = false;
        // zelle writes a decimal point, but a comma is accepted too: "12,5" and "12.5" both read
        // as 12.5.
        const double v = index.data(Qt::DisplayRole).toString().replace(u',', u'.').toDouble(&ok);
        o.text = ok ? core::FormatNumber(v, 2) : QString();
        o.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        // Moves the right edge in by 5 pixels, so right-aligned figures do not touch the grid
        // line.
        o.rect.adjust(0, 0, -5, 0);
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
    }
};

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    return b;
}

// The position in items becomes the button's id, which FillChart reads through checkedId. The list
// must not be empty, because button 0 is checked at the end. The group belongs to the box and goes
// with it.
QButtonGroup* radios(QWidget* parent, QBoxLayout* into, const char* name, const QString& title,
                     const QStringList& items) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    auto* l = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], box);
        r->setObjectName(QLatin1String(name) + QString::number(i));
        group->addButton(r, i);
        l->addWidget(r);
    }
    group->button(0)->setChecked(true);
    into->addWidget(box);
    return group;
}

// The amount as plain decimal text, as the grid's cells hold it.
QString zelle(double v) {
    // Up to 15 digits with a point, so the delegate can read the value back and round it only for
    // display.
    return QString::number(v, 'g', 15);
}

}  // namespace

// Builds the three pages and connects the signals last. The day is read once for jahre_, so its
// current year and average stay the same while the window is open.
TFormUmsatz::TFormUmsatz(TDatenModul& dm, int art, UmsatzFensterDienste dienste, QWidget* parent)
    : ui::Form(QStringLiteral("TFormUmsatz"), parent),
      dm_(dm),
      dienste_(std::move(dienste)),
      jahre_(dm, art, core::Clock::today()) {
    setWindowTitle(jahre_.name() + QStringLiteral("-Umsätze"));
    setHelpCode(16000);
    setSizeGripEnabled(true);
    resize(760, 480);
    setMinimumSize(760, 480);
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl);

    TabSheetAdressen = new QWidget(PageControl);
    TabSheetAdressen->setObjectName(QStringLiteral("TabSheetAdressen"));
    auto* a = new QVBoxLayout(TabSheetAdressen);
    auto* aTop = new QHBoxLayout;
    SpinEditJahr = new QSpinBox(TabSheetAdressen);
    SpinEditJahr->setObjectName(QStringLiteral("SpinEditJahr"));
    SpinEditJahr->setRange(0, 3000);
    // A shared year above 0 wins: 2019 there opens 2019, while 0 or no shared value opens the
    // current year.
    SpinEditJahr->setValue(dienste_.jahr && *dienste_.jahr > 0 ? *dienste_.jahr
                                                               : core::Clock::today().year());
    SpinEditJahr->setPrefix(QStringLiteral("Jahr "));
    ButtonStichwort =
        button(TabSheetAdressen, "ButtonStichwort", QStringLiteral("Stichwort zuweisen"),
               QStringLiteral("Adressen ein Stichwort zuweisen"));
    ButtonExportAdressen =
        button(TabSheetAdressen, "ButtonExportAdressen", QStringLiteral("Liste exportieren"),
               QStringLiteral("Inhalt in csv-Datei schreiben"));
    aTop->addWidget(SpinEditJahr);
    aTop->addWidget(ButtonStichwort);
    aTop->addWidget(ButtonExportAdressen);
    aTop->addStretch();
    a->addLayout(aTop);
    DBGridUmsatz = new ui::DbGrid(TabSheetAdressen);
    DBGridUmsatz->setObjectName(QStringLiteral("DBGridUmsatz"));
    ui::GridLayout columns{
        {QStringLiteral("Adresse"), 220, true, ui::ColumnAlignment::Left,
         QStringLiteral("Adresse")},
        {QStringLiteral("Summe"), 90, true, ui::ColumnAlignment::Right, QStringLiteral("Summe")}};
    // Field numbers start at 1 and the names at 0: m = 0 binds "Monat1" under the title "Januar".
    for (int m = 0; m < 12; ++m)
        columns.append({QStringLiteral("Monat%1").arg(m + 1), 80, true, ui::ColumnAlignment::Right,
                        QString::fromUtf8(kMonatsNamen[m])});
    DBGridUmsatz->setReadOnly(true);
    if (dm.TUmsatz)
        DBGridUmsatz->setDataSource(dm.dataSource(dm.TUmsatz));
    DBGridUmsatz->setGridLayout(columns);
    a->addWidget(DBGridUmsatz, 1);
    PageControl->addTab(TabSheetAdressen, jahre_.name() + QStringLiteral(" nach Umsatz"));

    TabSheetJahre = new QWidget(PageControl);
    TabSheetJahre->setObjectName(QStringLiteral("TabSheetJahre"));
    auto* j = new QVBoxLayout(TabSheetJahre);
    auto* jTop = new QHBoxLayout;
    ButtonJahrHinzufuegen =
        button(TabSheetJahre, "ButtonJahrHinzufuegen", QStringLiteral("Jahr hinzufügen"),
               QStringLiteral("weiteres Jahr hinzufügen"));
    ButtonExportJahre =
        button(TabSheetJahre, "ButtonExportJahre", QStringLiteral("Liste exportieren"),
               QStringLiteral("Inhalt in csv-Datei schreiben"));
    jTop->addWidget(ButtonJahrHinzufuegen);
    jTop->addWidget(ButtonExportJahre);
    jTop->addStretch();
    j->addLayout(jTop);
    // The 15 columns are year, total, average and twelve months; the header, the width loops and
    // addGridRow rely on this layout.
    StringGridUmsatz = new QTableWidget(0, 15, TabSheetJahre);
    StringGridUmsatz->setObjectName(QStringLiteral("StringGridUmsatz"));
    QStringList header{QString(), QStringLiteral("Summe"), QStringLiteral("Schnitt")};
    for (const char* m : kMonatsNamen)
        header << QString::fromUtf8(m);
    StringGridUmsatz->setHorizontalHeaderLabels(header);
    StringGridUmsatz->verticalHeader()->hide();
    StringGridUmsatz->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridUmsatz->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The view does not own its delegate, so the grid is also given as parent to have it deleted.
    StringGridUmsatz->setItemDelegate(new ZahlDelegate(StringGridUmsatz));
    const QFontMetrics fm = StringGridUmsatz->fontMetrics();
    StringGridUmsatz->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral("99999")) + 8);
    // Only a starting width; addGridRow widens the columns when an amount needs more and does not
    // narrow them.
    for (int c = 1; c < 15; ++c)
        StringGridUmsatz->setColumnWidth(c,
                                         fm.horizontalAdvance(QStringLiteral("999.999,999")) + 8);
    j->addWidget(StringGridUmsatz, 1);
    PageControl->addTab(TabSheetJahre, QStringLiteral("Monate / Jahre"));

    TabSheetGrafik = new QWidget(PageControl);
    TabSheetGrafik->setObjectName(QStringLiteral("TabSheetGrafik"));
    auto* g = new QVBoxLayout(TabSheetGrafik);
    auto* gTop = new QHBoxLayout;
    RadioGroupAnzeige =
        radios(TabSheetGrafik, gTop, "RadioGroupAnzeige", QStringLiteral(" Anzeige "),
               {QStringLiteral("Jahre"), QStringLiteral("Monate")});
    RadioGroupDarstellung =
        radios(TabSheetGrafik, gTop, "RadioGroupDarstellung", QStringLiteral(" Darstellung "),
               {QStringLiteral("Balken"), QStringLiteral("Linien")});
    CheckBox3D = new QCheckBox(QStringLiteral("3D"), TabSheetGrafik);
    CheckBox3D->setObjectName(QStringLiteral("CheckBox3D"));
    gTop->addWidget(CheckBox3D);
    ButtonGrafikDrucken =
        button(TabSheetGrafik, "ButtonGrafikDrucken", QStringLiteral("Grafik drucken"),
               QStringLiteral("Grafik drucken"));
    gTop->addWidget(ButtonGrafikDrucken);
    gTop->addStretch();
    g->addLayout(gTop);
    // The view takes over the chart and deletes it with itself.
    ChartView = new QChartView(new QChart, TabSheetGrafik);
    ChartView->setObjectName(QStringLiteral("ChartView"));
    ChartView->setRenderHint(QPainter::Antialiasing);
    g->addWidget(ChartView, 1);
    PageControl->addTab(TabSheetGrafik, QStringLiteral("Grafik"));

    // Connected only now, because setting the year and adding the first tab above already send
    // these signals, at a time when not all widgets exist.
    connect(SpinEditJahr, &QSpinBox::valueChanged, this, [this] { ApplyYearRange(); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int i) { pageChanged(i); });
    ui::connectGuarded(ButtonJahrHinzufuegen, &QPushButton::clicked, this,
                       &TFormUmsatz::ButtonJahrHinzufuegenClick);
    ui::connectGuarded(ButtonStichwort, &QPushButton::clicked, this,
                       &TFormUmsatz::ButtonStichwortClick);
    ui::connectGuarded(ButtonExportAdressen, &QPushButton::clicked, this,
                       &TFormUmsatz::ButtonExportAdressenClick);
    ui::connectGuarded(ButtonExportJahre, &QPushButton::clicked, this,
                       &TFormUmsatz::ButtonExportJahreClick);
    ui::connectGuarded(ButtonGrafikDrucken, &QPushButton::clicked, this,
                       &TFormUmsatz::ButtonGrafikDruckenClick);
    const auto neu = [this] {
        // A hidden chart need not follow the options, as pageChanged rebuilds it on the next visit
        // to its page.
        if (PageControl->currentWidget() == TabSheetGrafik) {
            PrepareChart();
            FillChart();
        }
    };
    connect(RadioGroupAnzeige, &QButtonGroup::idClicked, this, neu);
    connect(RadioGroupDarstellung, &QButtonGroup::idClicked, this, neu);
    connect(CheckBox3D, &QCheckBox::toggled, this, neu);
}

TFormUmsatz::~TFormUmsatz() = default;

QChart* TFormUmsatz::chart() const {
    return ChartView->chart();
}

// The range is applied by hand, because no page change is signalled when the address page is
// already the current one.
void TFormUmsatz::formShow() {
    PageControl->setCurrentWidget(TabSheetAdressen);
    ApplyYearRange();
}

void TFormUmsatz::formClose() {
    // Leaves the year for the next window that gets the same pointer; without a pointer the choice
    // ends with this window.
    if (dienste_.jahr)
        *dienste_.jahr = SpinEditJahr->value();
    if (db::Table* u = dm_.TUmsatz; u && u->isOpen()) {
        // The table belongs to the data module and outlives the window, so other users must not
        // find it limited to one kind and year.
        u->cancelRange();
        u->setIndexName(QString());
    }
}

void TFormUmsatz::ApplyYearRange() {
    db::Table* u = dm_.TUmsatz;
    if (!u || !u->isOpen())
        return;
    // The index has to be chosen before the range, whose values are matched against its key
    // fields. With both ends equal, just the records of this kind and year remain.
    u->setIndexName(QStringLiteral("UmsatzIdx"));
    u->setRange({art(), SpinEditJahr->value()}, {art(), SpinEditJahr->value()});
    u->first();
}

// Brings the page being shown up to date. The address page gets its range again; the grid and
// chart pages make sure that a first year has been tried.
void TFormUmsatz::pageChanged(int index) {
    QWidget* page = PageControl->widget(index);
    if (page == TabSheetAdressen) {
        ApplyYearRange();
        return;
    }
    // An empty grid means that no year had turnover so far, so the last year tried is asked for
    // again. With rows present nothing is read, which keeps that year from being added twice.
    if (StringGridUmsatz->rowCount() == 0)
        AddYear(jahre_.letztesJahr());
    if (page == TabSheetGrafik) {
        PrepareChart();
        FillChart();
    }
}

bool TFormUmsatz::AddYear(int jahr) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool added = jahre_.AddYear(jahr);
    QApplication::restoreOverrideCursor();
    // A row is added only for a year that jahre_ accepted, so grid rows and jahre_.zeilen() stay
    // in step.
    if (added)
        addGridRow(jahre_.zeilen().back());
    return added;
}

// Appends one year below the existing rows and fits the column widths to it. Amounts pass through
// fromCents, except the average, which is already in the currency.
void TFormUmsatz::addGridRow(const UmsatzJahr& z) {
    const int row = StringGridUmsatz->rowCount();
    StringGridUmsatz->insertRow(row);
    const auto set = [this, row](int c, const QString& t) {
        // The grid takes ownership of the new item.
        StringGridUmsatz->setItem(row, c, new QTableWidgetItem(t));
    };
    set(0, QString::number(z.jahr));
    set(1, zelle(reports::fromCents(z.summe)));
    set(2, zelle(z.schnitt));
    for (int m = 0; m < 12; ++m)
        set(3 + m, zelle(reports::fromCents(z.monate[std::size_t(m)])));
    // The widest amount so far decides the width of the amount columns.
    const QFontMetrics fm = StringGridUmsatz->fontMetrics();
    // Measures the text as the delegate draws it, with room for two more digits and 8 pixels of
    // margin.
    const auto breite = [&fm](double v) {
        return fm.horizontalAdvance(core::FormatNumber(v, 2) + QStringLiteral("99")) + 8;
    };
    // The total has its own width, as it is usually longer than a single month.
    StringGridUmsatz->setColumnWidth(
        1, std::max(StringGridUmsatz->columnWidth(1), breite(reports::fromCents(z.summe))));
    qint64 groesster = 0;
    for (qint64 m : z.monate)
        groesster = std::max(groesster, m);
    // The present width takes part in the comparison, so a later year with small amounts cannot
    // squeeze the earlier rows. The average needs no measuring of its own, since it is never above
    // the largest month.
    const int monat =
        std::max(StringGridUmsatz->columnWidth(2), breite(reports::fromCents(groesster)));
    for (int c = 2; c < 15; ++c)
        StringGridUmsatz->setColumnWidth(c, monat);
}

void TFormUmsatz::ButtonJahrHinzufuegenClick() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Each click moves one year further back, also past a year without turnover, which adds no
    // row.
    const bool added = jahre_.JahrHinzufuegen();
    QApplication::restoreOverrideCursor();
    if (added)
        addGridRow(jahre_.zeilen().back());
}

// Empties the chart and must run before FillChart, which only adds series and axes; without it the
// old ones would pile up.
void TFormUmsatz::PrepareChart() {
    QChart* c = chart();
    c->removeAllSeries();
    // The chart gives up a removed axis: it goes with its series.
    for (QAbstractAxis* axis : c->axes()) {
        // axes() returns a list of its own, so taking axes out of the chart does not disturb the
        // loop.
        c->removeAxis(axis);
        delete axis;
    }
    c->setTitle(jahre_.name() + QStringLiteral("-Umsatz"));
}

// Draws one of four charts: bars or lines, over the months or over the years. In each branch a
// series joins the chart before its axes are attached, as attachAxis works only for series and
// axes the chart already has. maximum collects the highest amount on the way for the scale at the
// end.
void TFormUmsatz::FillChart() {
    QChart* c = chart();
    const std::vector<UmsatzJahr>& zeilen = jahre_.zeilen();
    const bool monate = RadioGroupAnzeige->checkedId() == 1;
    const bool balken = RadioGroupDarstellung->checkedId() == 0;
    const bool raised = CheckBox3D->isChecked();
    c->setDropShadowEnabled(raised);
    double maximum = 0;
    const auto shade = [raised](QBarSet* set) {
        if (!raised)
            return;
        // In object mode the gradient runs from 0 to 1 across each bar, whatever its size: lighter
        // at the left edge, darker at the right.
        QLinearGradient g(0, 0, 1, 0);
        g.setCoordinateMode(QGradient::ObjectMode);
        g.setColorAt(0, set->color().lighter(150));
        g.setColorAt(1, set->color().darker(130));
        set->setBrush(g);
    };
    // One value axis serves all branches. Each of them adds it to the chart, which then owns it,
    // and its range waits until the highest amount is known.
    auto* values = new QValueAxis;
    if (monate) {
        QStringList namen;
        // Cut after the conversion, so three letters are taken and not three bytes: "März" gives
        // "Mär".
        for (const char* m : kMonatsNamen)
            namen << QString::fromUtf8(m).left(3);
        if (balken) {
            auto* series = new QBarSeries;
            // The oldest year first.
            for (auto it = zeilen.rbegin(); it != zeilen.rend(); ++it) {
                // One set per year with twelve values, which line up by position with the twelve
                // month names on the axis.
                auto* set = new QBarSet(QString::number(it->jahr));
                for (qint64 m : it->monate) {
                    *set << reports::fromCents(m);
                    maximum = std::max(maximum, reports::fromCents(m));
                }
                series->append(set);
                shade(set);
            }
            c->addSeries(series);
            auto* months = new QBarCategoryAxis;
            months->append(namen);
            c->addAxis(months, Qt::AlignBottom);
            series->attachAxis(months);
            c->addAxis(values, Qt::AlignLeft);
            series->attachAxis(values);
        } else {
            auto* months = new QValueAxis;
            // Twelve ticks over 1 to 12 lie exactly 1 apart, so each label is a whole month.
            months->setRange(1, 12);
            months->setTickCount(12);
            months->setLabelFormat(QStringLiteral("%d"));
            c->addAxis(months, Qt::AlignBottom);
            c->addAxis(values, Qt::AlignLeft);
            for (auto it = zeilen.rbegin(); it != zeilen.rend(); ++it) {
                auto* series = new QLineSeries;
                series->setName(QString::number(it->jahr));
                for (int m = 0; m < 12; ++m) {
                    // The x value is the month number from 1 to 12, while the array starts at 0.
                    series->append(m + 1, reports::fromCents(it->monate[std::size_t(m)]));
                    maximum = std::max(maximum, reports::fromCents(it->monate[std::size_t(m)]));
                }
                c->addSeries(series);
                series->attachAxis(months);
                series->attachAxis(values);
            }
        }
    } else if (balken) {
        auto* series = new QBarSeries;
        // One set holds a bar per year; totals and year labels are appended in the same loop, so
        // their positions agree.
        auto* set = new QBarSet(jahre_.name());
        QStringList years;
        for (auto it = zeilen.rbegin(); it != zeilen.rend(); ++it) {
            *set << reports::fromCents(it->summe);
            years << QString::number(it->jahr);
            maximum = std::max(maximum, reports::fromCents(it->summe));
        }
        series->append(set);
        shade(set);
        series->setLabelsVisible(true);
        c->addSeries(series);
        auto* axis = new QBarCategoryAxis;
        axis->append(years);
        c->addAxis(axis, Qt::AlignBottom);
        series->attachAxis(axis);
        c->addAxis(values, Qt::AlignLeft);
        series->attachAxis(values);
    } else {
        auto* series = new QLineSeries;
        series->setName(jahre_.name());
        for (auto it = zeilen.rbegin(); it != zeilen.rend(); ++it) {
            // The year itself is the x value, so a skipped year leaves a gap: 2003 and 2005 stand
            // two units apart, where the bars would stand side by side.
            series->append(it->jahr, reports::fromCents(it->summe));
            maximum = std::max(maximum, reports::fromCents(it->summe));
        }
        series->setPointLabelsVisible(true);
        // The placeholder stands for the point's y value, here the year's total.
        series->setPointLabelsFormat(QStringLiteral("@yPoint"));
        c->addSeries(series);
        auto* axis = new QValueAxis;
        // Years without separators.
        axis->setLabelFormat(QStringLiteral("%.0f"));
        // The rows run from newest to oldest, so back() is the lower end. The half year on each
        // side keeps the points off the edge and gives a single year a width: 2005 alone spans
        // 2004.5 to 2005.5.
        if (!zeilen.empty())
            axis->setRange(zeilen.back().jahr - 0.5, zeilen.front().jahr + 0.5);
        c->addAxis(axis, Qt::AlignBottom);
        series->attachAxis(axis);
        c->addAxis(values, Qt::AlignLeft);
        series->attachAxis(values);
    }
    // Leaves a tenth of free space above the highest amount: 2000 gives 0 to 2200. Without a
    // positive amount the axis runs from 0 to 1, so its range is not empty.
    values->setRange(0, maximum > 0 ? maximum * 1.1 : 1);
}

// Asks where to save and returns the full path, or an empty text when the dialog was cancelled;
// the callers then stop without a message.
QString TFormUmsatz::exportFile(const QString& name) {
    ui::FileRequest request;
    request.mode = ui::FileRequest::Mode::Save;
    request.caption = QStringLiteral("CSV-Datei speichern ...");
    request.folder = dienste_.exportFolder;
    request.filter = QStringLiteral("CSV-Dateien (*.csv)");
    request.fileName = name;
    request.profile = QStringLiteral("csv");
    const QStringList chosen = ui::dialogs().chooseFiles(request);
    if (chosen.isEmpty())
        return {};
    QString path = chosen.first();
    // "Umsatz 2005" becomes "Umsatz 2005.csv", while a name that has an extension, such as
    // "liste.txt", stays as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    return path;
}

namespace {

CsvZeichen programmZeichen() {
    const TDatenModulIni* ini = DatenModulIni();
    // Read anew for each export, so changed settings count at once. Without settings the defaults
    // of CsvZeichen apply, the double quote and the semicolon.
    return ini ? csvZeichen(ini->Csv.Maske, ini->Csv.Trenner) : CsvZeichen{};
}

}  // namespace

void TFormUmsatz::ButtonExportAdressenClick() {
    db::Table* u = dm_.TUmsatz;
    if (!u || !u->isOpen())
        return;
    // The year in the proposed name matches the exported records, because each change of the spin
    // box sets the range again.
    const QString path = exportFile(AdressExportName(art(), SpinEditJahr->value()));
    if (path.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The result is not needed here, as a failed export has already shown its message.
    ExportAdressUmsatz(*u, programmZeichen(), path);
    QApplication::restoreOverrideCursor();
}

void TFormUmsatz::ButtonExportJahreClick() {
    // The file name is built from the first and last row, so without rows there is nothing to name
    // or write.
    if (jahre_.zeilen().empty())
        return;
    const QString path = exportFile(jahre_.ExportName());
    if (path.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ExportJahre(jahre_, programmZeichen(), path);
    QApplication::restoreOverrideCursor();
}

void TFormUmsatz::ButtonStichwortClick() {
    TDlgUmsatzStichwort dialog(dm_, SpinEditJahr->value());
    // Anything but OK leaves before the order is read, which then still holds its default values.
    if (ui::runModal(dialog) != ui::DialogResult::Ok)
        return;
    const std::optional<StichwortErgebnis> e =
        StichwortZuweisen(dm_, art(), SpinEditJahr->value(), dialog.auftrag());
    // Set again whether the run succeeded or not, so the grid shows the chosen year from its first
    // record whatever happened to the table meanwhile.
    ApplyYearRange();
    // An empty result means that the reason has been shown already, so no second message follows.
    if (e)
        ui::showInformation(StichwortMeldung(*e));
}

void TFormUmsatz::ButtonGrafikDruckenClick() {
    // The device is asked for only when printing. A missing provider and a null device both end
    // the click quietly.
    print::PrintDevice* device = dienste_.device ? dienste_.device() : nullptr;
    if (!device)
        return;
    if (!device->start(QStringLiteral("Velmarix Grafik"), true)) {
        ui::showError(QStringLiteral("Printer-Error!"));
        return;
    }
    // The metrics are read after the start and give the image the shape of the page: a printable
    // area of 2000 by 2800 leads to 1600 by 2240 pixels. The lower bound of 1 prevents a division
    // by zero.
    const print::DeviceMetrics m = device->metrics();
    // Drawn at a screen-like size and scaled onto the page.
    QImage image(1600, 1600 * m.printable.height() / std::max(1, m.printable.width()),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is handed to the device; an image should not
        // be read while it is still being painted on.
        QPainter p(&image);
        // render keeps the proportions of the view, so a wide chart leaves white space on an
        // upright page.
        ChartView->render(&p);
    }
    // Scales the image from the page's origin onto the whole printable area; the matching
    // proportions keep it undistorted.
    device->drawImage(QRect(QPoint(0, 0), m.printable), image);
    // A failed finish without an error text ends without a message.
    if (!device->finish(print::FinishMode::Print) && !device->errorText().isEmpty())
        ui::showError(device->errorText());
}

}  // namespace vx::batch::statistics
