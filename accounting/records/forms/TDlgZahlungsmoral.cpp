/*
 * Builds the payment-behaviour dialog in code: a read-only grid over the caller's cursor, three
 * totals, a colour legend and two buttons. The grid asks a styler for each cell's look; the styler
 * reads the row's fields through the cursor model and leaves the choice of colour to
 * ZahlungsmoralFarbe. The legend uses the same colour table, so both show the same shades. The
 * caller supplies the totals as finished texts through Anzeigen, and the dialog result tells it
 * which button was pressed.
 */
#include "accounting/records/forms/TDlgZahlungsmoral.h"

#include "accounting/records/Zahlungsmoral.h"
#include "core/tools/Clock.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace r = vx::accounting::records;

// Makes one right-aligned value label, named so that it can be found by its object name.
QLabel* summe(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    // Without this the label would not paint its own background, and the red of an exceeded limit
    // in Anzeigen would not show.
    l->setAutoFillBackground(true);
    return l;
}

}  // namespace

TDlgZahlungsmoral::TDlgZahlungsmoral(vx::db::DataSource* posten, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgZahlungsmoral"), parent) {
    setWindowTitle(QStringLiteral("Zahlungsmoral"));
    setHelpCode(92700);
    setSizeGripEnabled(true);

    PanelHeadline = new QLabel(QStringLiteral("Bisherige Offene Posten inkl. Zahlstatus"), this);
    PanelHeadline->setObjectName(QStringLiteral("PanelHeadline"));
    PanelHeadline->setAlignment(Qt::AlignCenter);
    PanelHeadline->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QFont fett = PanelHeadline->font();
    fett.setBold(true);
    PanelHeadline->setFont(fett);

    DBGrid = new vx::ui::DbGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setReadOnly(true);
    DBGrid->setIndicator(false);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setDataSource(posten);
    vx::ui::GridLayout spalten = vx::ui::designLayout({{"Status", 45, "Status"},
                                                       {"ID", 50, "OP-Nr."},
                                                       {"BelegNummer", 80, "Beleg-Nr."},
                                                       {"BelegDatum", 85, "Belegdatum"},
                                                       {"Betrag", 80, "Betrag"},
                                                       {"NochOffen", 80, "noch offen"},
                                                       {"NettoDatum", 85, "Nettodatum"},
                                                       {"BezahltDatum", 85, "bezahlt am"}});
    // The positions of Betrag and NochOffen in the list above; inserting or moving a column there
    // means changing these too.
    for (int c : {4, 5})
        spalten[c].alignment = vx::ui::ColumnAlignment::Right;
    DBGrid->setGridLayout(spalten);
    DBGrid->setCellStyler([this](int row, int column, bool selected, bool focused) {
        vx::ui::CellStyle s;
        const vx::ui::CursorModel* m = DBGrid->cursorModel();
        // Without a cursor model there are no values to judge, so the cell keeps the grid's own
        // look.
        if (!m)
            return s;
        // Reads by row number, not from the cursor's current record, since the styler is asked
        // about any row. It also needs fields that have no column here, such as Valuta,
        // SkontoDatum and Mahnungen.
        const r::ZahlungsmoralZeile zeile =
            r::zahlungsmoralZeile([m, row](const QString& feld) { return m->value(row, feld); });
        // The date is taken afresh for each cell, so a dialog left open past midnight colours by
        // the new day when it is next painted.
        if (const std::optional<unsigned> farbe =
                r::ZahlungsmoralFarbe(zeile, vx::core::Clock::today(), m->fieldOf(column))) {
            // Returning here puts the rule's colour ahead of the selection look below, so the
            // meaning of the cell stays visible in a selected row.
            s.background = QColor::fromRgb(*farbe);
            return s;
        }
        // A selected row whose grid lacks the focus is drawn in the plain window colours, so it
        // does not stand out as active.
        if (selected && !focused) {
            s.foreground = palette().color(QPalette::WindowText);
            s.background = palette().color(QPalette::Window);
        }
        return s;
    });

    StaticTextOP = summe(this, "StaticTextOP");
    StaticTextAuftrag = summe(this, "StaticTextAuftrag");
    StaticTextKreditlimit = summe(this, "StaticTextKreditlimit");
    auto* summen = new QGridLayout;
    // Pairs each caption with its value label. The pointers are copied here, so the three labels
    // have to be created before.
    const struct {
        const char* text;
        QLabel* wert;
    } zeilen[] = {{"Offene Posten", StaticTextOP},
                  {"Auftragsvolumen", StaticTextAuftrag},
                  {"Kreditlimit", StaticTextKreditlimit}};
    int zeile = 0;
    for (const auto& z : zeilen) {
        auto* label = new QLabel(QString::fromUtf8(z.text), this);
        label->setBuddy(z.wert);
        summen->addWidget(label, zeile, 0);
        // The row number moves on only after the value is placed, which keeps caption and value
        // side by side.
        summen->addWidget(z.wert, zeile++, 1);
    }

    LabelTage = new QLabel(QStringLiteral("bis Tage"), this);
    LabelTage->setObjectName(QStringLiteral("LabelTage"));
    LabelTage->setToolTip(QStringLiteral("Farbkennung für verspätete Zahlung"));
    auto* legende = new QHBoxLayout;
    legende->addWidget(LabelTage);
    // Six texts for the six entries of kVerspaetungFarben and the six places in Legende; all three
    // must keep the same length and order.
    const char* texte[] = {"2", "4", "6", "8", "10", ">10"};
    for (int i = 0; i < 6; ++i) {
        auto* box = new QLabel(QString::fromLatin1(texte[i]), this);
        box->setObjectName(QStringLiteral("PanelTage%1").arg(i + 1));
        box->setAlignment(Qt::AlignCenter);
        box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        box->setMinimumWidth(28);
        box->setAutoFillBackground(true);
        QPalette p = box->palette();
        // The same table that colours the BezahltDatum cells, so a changed shade reaches the grid
        // and its legend together.
        p.setColor(QPalette::Window, QColor::fromRgb(r::kVerspaetungFarben[i]));
        // Fixed black, because the box colours are fixed too and a light text colour from the
        // user's theme could be hard to read on them.
        p.setColor(QPalette::WindowText, Qt::black);
        box->setPalette(p);
        // The first five boxes name an upper limit in days; the last one stands for everything
        // beyond 10.
        box->setToolTip(i < 5 ? QStringLiteral("bis %1 Tage zu spät ausgeglichen").arg(texte[i])
                              : QStringLiteral("über 10 Tage zu spät ausgeglichen"));
        Legende[i] = box;
        legende->addWidget(box);
    }
    legende->addStretch();

    ButtonGeheZu = new QPushButton(QStringLiteral("Gehe zu ..."), this);
    ButtonGeheZu->setObjectName(QStringLiteral("ButtonGeheZu"));
    // Starts hidden: a caller that can jump to an item has to show it through the public member.
    ButtonGeheZu->setVisible(false);
    ButtonSchliessen = new QPushButton(QStringLiteral("Schließen"), this);
    ButtonSchliessen->setObjectName(QStringLiteral("ButtonSchliessen"));
    ButtonSchliessen->setDefault(true);
    // The dialog does not jump itself. exec() returns Accepted for this button and Rejected for
    // the close button, and the caller acts on that.
    connect(ButtonGeheZu, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonSchliessen, &QPushButton::clicked, this, &QDialog::reject);

    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(ButtonGeheZu);
    knoepfe->addWidget(ButtonSchliessen);
    knoepfe->addStretch();
    auto* unten = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    links->addLayout(summen);
    links->addLayout(legende);
    unten->addLayout(links);
    unten->addStretch();
    unten->addLayout(knoepfe);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PanelHeadline);
    // The only stretch factor in this layout: additional height goes to the grid and not to the
    // totals.
    layout->addWidget(DBGrid, 1);
    layout->addLayout(unten);
    resize(680, 420);
}

void TDlgZahlungsmoral::Anzeigen(const QString& offenePosten, const QString& auftragsvolumen,
                                 const QString& kreditlimit, bool limitUeberschritten) {
    StaticTextOP->setText(offenePosten);
    StaticTextAuftrag->setText(auftragsvolumen);
    StaticTextKreditlimit->setText(kreditlimit);
    // Starts from the dialog's palette and not from the label's own, and sets both colours in
    // either case. A call with the limit kept therefore removes the red left by an earlier call.
    QPalette p = palette();
    p.setColor(QPalette::Window,
               limitUeberschritten ? QColor(Qt::red) : palette().color(QPalette::Midlight));
    p.setColor(QPalette::WindowText,
               limitUeberschritten ? QColor(Qt::white) : palette().color(QPalette::WindowText));
    StaticTextKreditlimit->setPalette(p);
}

// Fixes the size limits at the first showing only. If a user enlarges the window from 420 to 600
// and it is shown again, the early return keeps 600 from becoming the new minimum height.
void TDlgZahlungsmoral::formShow() {
    // Its width stays as laid out; it may only grow in height.
    if (groesseFest_)
        return;
    groesseFest_ = true;
    setMinimumWidth(width());
    setMaximumWidth(width());
    setMinimumHeight(height());
}
