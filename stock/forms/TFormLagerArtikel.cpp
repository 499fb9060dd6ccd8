/*
 * Lists the articles at the places of the current warehouse, with a choice of sort order and a
 * search by article number. ShowLagerArtikel first ties the shared link view to the warehouse
 * through LinkAnOrt, then runs the form, and the view is released when both go out of scope.
 * Sorting means switching the index of that view, and Sortieren is the one method of the form that
 * does so. Suchen goes through it as well, because its key only fits the article order.
 */
#include "stock/forms/TFormLagerArtikel.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "stock/warehouse/LagerFormate.h"
#include "stock/warehouse/TDatenModulLager.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Indexed by the entry of the sort box, so the order here has to match addItems in the constructor
// and the range check in Sortieren: entry 1, for instance, is the place order and picks
// LagerOrtIdx.
const char* const kIndexe[] = {"LagerOrtArtikelIdx", "LagerOrtIdx", "FormatIdx"};

}  // namespace

TFormLagerArtikel::TFormLagerArtikel(vx::stock::TDatenModulLager& m, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TFormLagerArtikel"), parent), m_(m) {
    setWindowTitle(QStringLiteral("Lager-Artikel"));
    setHelpCode(25200);
    setKeyPreview(true);
    auto* column = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    ComboBoxSortieren = new QComboBox(this);
    ComboBoxSortieren->setObjectName(QStringLiteral("ComboBoxSortieren"));
    ComboBoxSortieren->addItems({QStringLiteral("Artikelnummer"),
                                 QStringLiteral("Regal/Boden/Platz"), QStringLiteral("Format")});
    auto* sortLabel = new QLabel(QStringLiteral("S&ortieren"), this);
    sortLabel->setBuddy(ComboBoxSortieren);
    EditSuchtext = new QLineEdit(this);
    EditSuchtext->setObjectName(QStringLiteral("EditSuchtext"));
    auto* suchLabel = new QLabel(QStringLiteral("Suchtext"), this);
    suchLabel->setBuddy(EditSuchtext);
    kopf->addWidget(sortLabel);
    kopf->addWidget(ComboBoxSortieren);
    kopf->addWidget(suchLabel);
    kopf->addWidget(EditSuchtext, 1);
    column->addLayout(kopf);
    DBGrid = vx::ui::named(new vx::ui::DbGrid(this), "DBGrid");
    DBGrid->setReadOnly(true);
    DBGrid->setDataSource(&m.DSLagerArtikelLink);
    DBGrid->setGridLayout(vx::ui::designLayout({{"ArtikelIDa", 100, "Nummer"},
                                                {"Suchbegriff", 180, "Artikel"},
                                                {"Regal", 45, "Regal"},
                                                {"Boden", 45, "Boden"},
                                                {"Platz", 45, "Platz"},
                                                {"Format", 80, "Format"},
                                                {"Verpackt", 110, "Bevorratung"},
                                                {"ID", 50, "ID"}}));
    column->addWidget(DBGrid, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    ButtonSchliessen =
        vx::ui::namedButton(this, "ButtonSchliessen", QStringLiteral("Schließen"), QString());
    knoepfe->addWidget(ButtonSchliessen);
    column->addLayout(knoepfe);
    connect(ButtonSchliessen, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    // QComboBox emits activated only for a choice by the user, so the setCurrentIndex calls inside
    // Sortieren do not call it again.
    vx::ui::connectGuarded(ComboBoxSortieren, &QComboBox::activated, this,
                           [this](int i) { Sortieren(i); });
    // Turns typed text into capitals, "ab1" into "AB1". QLineEdit emits textEdited for typing but
    // not for setText, so the handler does not trigger itself.
    connect(EditSuchtext, &QLineEdit::textEdited, EditSuchtext, [this](const QString& t) {
        if (t != t.toUpper())
            EditSuchtext->setText(t.toUpper());
    });
    vx::ui::connectGuarded(EditSuchtext, &QLineEdit::returnPressed, this, [this] { Suchen(); });
    resize(720, 480);
}

TFormLagerArtikel::~TFormLagerArtikel() = default;

void TFormLagerArtikel::Sortieren(int eintrag) {
    if (eintrag < 0 || eintrag > 2)
        return;
    // The format order needs the formats filled in first, which is done once per window. If that
    // fails the flag stays false, the list falls back to article order (entry 2 becomes 0), and
    // the next choice of "Format" tries again.
    if (eintrag == 2 && !formateBereit_) {
        // The formats come from the articles before the rows are ordered by them.
        m_.TLagerArtikelLink.setIndexName(QStringLiteral("LagerOrtIdx"));
        vx::ui::setHourglass(true);
        const bool ok = vx::stock::FormateAbgleichen(m_);
        vx::ui::setHourglass(false);
        if (!ok) {
            ComboBoxSortieren->setCurrentIndex(0);
            eintrag = 0;
        }
        formateBereit_ = ok;
    }
    // Needed for calls that do not come from the box: Suchen asks for entry 0 while the box may
    // still show another order.
    ComboBoxSortieren->setCurrentIndex(eintrag);
    m_.TLagerArtikelLink.setIndexName(QLatin1String(kIndexe[eintrag]));
}

void TFormLagerArtikel::Suchen() {
    const QString text = EditSuchtext->text().trimmed();
    if (!text.isEmpty()) {
        // The search key is the warehouse code followed by the article number, which only matches
        // LagerOrtArtikelIdx, the index of entry 0. A search therefore also changes the visible
        // sort order. Blank input skips this and just moves to the grid.
        Sortieren(0);
        m_.TLagerArtikelLink.findNearest({m_.TLagerOrte.fieldByName("IDa").asString(), text});
    }
    DBGrid->setFocus();
}

bool TFormLagerArtikel::formKeyDown(QKeyEvent& event) {
    if (event.modifiers() != Qt::NoModifier)
        return false;
    if (event.key() == Qt::Key_F5) {
        EditSuchtext->setFocus();
        return true;
    }
    // Escape leaves the search field first; pressed elsewhere it is reported as unhandled.
    if (event.key() == Qt::Key_Escape && EditSuchtext->hasFocus()) {
        DBGrid->setFocus();
        return true;
    }
    return false;
}

namespace {

// The link view on the warehouse while its window shows, given back to numbering afterwards.
class LinkAnOrt {
public:
    explicit LinkAnOrt(vx::stock::TDatenModulLager& m) : link_(m.TLagerArtikelLink) {
        // The same index as entry 0 of the sort box, which is the entry shown when the form opens,
        // so box and rows agree from the start.
        link_.setIndexName(QStringLiteral("LagerOrtArtikelIdx"));
        link_.setMasterFields(QStringLiteral("IDa"));
        link_.setMasterSource(&m.DSLagerOrte);
    }
    ~LinkAnOrt() {
        link_.setMasterSource(nullptr);
        link_.setMasterFields(QString());
        link_.setIndexName(QString());
    }
    // A copy would reset the view in its own destructor while the window still uses it.
    LinkAnOrt(const LinkAnOrt&) = delete;
    LinkAnOrt& operator=(const LinkAnOrt&) = delete;

private:
    vx::db::Table& link_;
};

}  // namespace

void ShowLagerArtikel(vx::stock::TDatenModulLager& m, QWidget* parent) {
    // Declared before the form and so destroyed after it: the grid is gone by the time the view
    // loses its master and index.
    LinkAnOrt anOrt(m);
    TFormLagerArtikel form(m, parent);
    form.setWindowTitle(QStringLiteral("Lager-Artikel: ") +
                        m.TLagerOrte.fieldByName("IDa").asString() + QStringLiteral(" - ") +
                        m.TLagerOrte.fieldByName("Bezeichnung").asString());
    vx::ui::runModal(form);
}
