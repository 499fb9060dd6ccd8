/*
 * Lists the material booked on an order position and offers to add, change and delete bookings.
 * The constructor gets the rows from AuftragMaterialZeilen and shows them in a read-only grid; the
 * changes themselves go through the callbacks in dienste_ or through MaterialEntziehen. Where the
 * table or a needed callback is missing the button is disabled, and the click handlers check again
 * before they act.
 */
#include "worktime/entries/forms/TFormAuftragMaterial.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/ColumnLayout.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "worktime/entries/AuftragMaterial.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::worktime {

// dienste is moved into the member, so the body must read dienste_ and not the parameter.
// material_ may be null, and the form then opens with an empty grid.
TFormAuftragMaterial::TFormAuftragMaterial(TDatenModul& dm, db::Table& position,
                                           AuftragMaterialDienste dienste, QWidget* parent)
    : Form(QStringLiteral("TFormAuftragMaterial"), parent),
      dm_(dm),
      position_(position),
      dienste_(std::move(dienste)),
      material_(AuftragMaterialZeilen(dm, position)) {
    setWindowTitle(QStringLiteral("Auftrag-Material"));
    setHelpCode(35500);
    setSizeGripEnabled(true);
    DBGrid = new ui::DbGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setReadOnly(true);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    if (material_) {
        // The source holds a plain pointer to the table that material_ owns, so the table must not
        // be replaced while the grid shows it.
        source_ = std::make_unique<db::DataSource>(material_.get());
        DBGrid->setDataSource(source_.get());
    }
    ui::GridLayout columns;
    const struct {
        const char *field, *title;
        int width;
    } shown[] = {{"ArtikelIDa", "Artikel-Nr.", 90},   {"LosID", "Los", 50},
                 {"Bezeichnung", "Bezeichnung", 200}, {"Menge", "Menge", 60},
                 {"EinkaufsPreis", "EK-Preis", 70},   {"GesamtPreis", "Gesamt", 70}};
    for (const auto& s : shown) {
        // A column whose field the table lacks is left out. Without a table nothing can be
        // checked, and the full set of columns is laid out.
        if (material_ && !material_->findField(QString::fromLatin1(s.field)))
            continue;
        ui::ColumnLayout c;
        c.fieldName = QString::fromLatin1(s.field);
        c.title = QString::fromUtf8(s.title);
        c.width = s.width;
        columns << c;
    }
    DBGrid->setGridLayout(columns);
    DBGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    // Builds the three buttons that change data in one way, each with its click routed through
    // connectGuarded to the given method.
    const auto button = [this](const char* name, const QString& text, const QString& hint,
                               void (TFormAuftragMaterial::*f)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        // In a dialog, push buttons are auto-default, so Enter could trigger one of them; here
        // that could start a booking or a deletion.
        b->setAutoDefault(false);
        ui::connectGuarded(b, &QPushButton::clicked, this, [this, f] { (this->*f)(); });
        return b;
    };
    ButtonEinfuegen = button("ButtonEinfuegen", QStringLiteral("Einfügen"),
                             QStringLiteral("Material zum Auftrag buchen"),
                             &TFormAuftragMaterial::ButtonEinfuegenClick);
    ButtonAendern =
        button("ButtonAendern", QStringLiteral("Ändern"), QStringLiteral("Menge ändern"),
               &TFormAuftragMaterial::ButtonAendernClick);
    ButtonLoeschen = button("ButtonLoeschen", QStringLiteral("Löschen"),
                            QStringLiteral("Material dem Auftrag entziehen"),
                            &TFormAuftragMaterial::ButtonLoeschenClick);
    ButtonSchliessen = new QPushButton(QStringLiteral("Schließen"), this);
    ButtonSchliessen->setObjectName(QStringLiteral("ButtonSchliessen"));
    ButtonSchliessen->setAutoDefault(false);
    ui::connectGuarded(ButtonSchliessen, &QPushButton::clicked, this,
                       [this] { setModalResult(ui::DialogResult::Cancel); });
    // A step whose part of the order module is missing is not offered.
    const bool aendern = !core::NurLesen() && material_;
    // Tests only that the callback exists; whether the dialog is ready is asked at the click,
    // since that can change while the form is open.
    const bool dialog = bool(dienste_.dialogBereit);
    ButtonEinfuegen->setEnabled(aendern && dialog && dienste_.neueZeile);
    // Changing a quantity does not go through dialogBereit, so it needs only its own callback.
    ButtonAendern->setEnabled(aendern && dienste_.mengeAendern);
    ButtonLoeschen->setEnabled(aendern && dialog);

    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* b : {ButtonEinfuegen, ButtonAendern, ButtonLoeschen})
        knoepfe->addWidget(b);
    knoepfe->addStretch();
    knoepfe->addWidget(ButtonSchliessen);
    auto* box = new QVBoxLayout(this);
    box->addWidget(DBGrid);
    box->addLayout(knoepfe);
    resize(560, 320);
    setMinimumSize(560, 320);
}

TFormAuftragMaterial::~TFormAuftragMaterial() = default;

// Changing and deleting need a current row, so a missing, closed or empty table all count as no
// row.
bool TFormAuftragMaterial::zeileDa() const {
    return material_ && material_->isOpen() && !material_->isEmpty();
}

void TFormAuftragMaterial::ButtonEinfuegenClick() {
    if (!ButtonEinfuegen->isEnabled() || !dienste_.dialogBereit || !dienste_.dialogBereit())
        return;
    // The button is enabled only with a table, so the check above also covers this dereference.
    db::Table& m = *material_;
    // From here on the table is in insert state, so each way out must cancel the row or hand it to
    // neueZeile.
    m.append();
    // The new row takes its document key from the position, before the row goes to the calls
    // below.
    for (const char* f : {"BelegGruppeID", "BelegID", "Barcode"})
        m.fieldByName(f).setValue(position_.fieldByName(f).value());
    // nullopt ends the insertion, while false is a valid answer and goes on to neueZeile.
    const std::optional<bool> gebucht = MaterialBelegGebucht(dm_, m);
    if (!gebucht || !dienste_.neueZeile) {
        m.cancel();
        return;
    }
    // This method neither posts nor cancels the row after the call; finishing it is left to the
    // callback.
    dienste_.neueZeile(m, *gebucht);
}

void TFormAuftragMaterial::ButtonAendernClick() {
    if (ButtonAendern->isEnabled() && zeileDa() && dienste_.mengeAendern)
        dienste_.mengeAendern(*material_);
}

void TFormAuftragMaterial::ButtonLoeschenClick() {
    // Readiness is asked before the question, so the user does not confirm a deletion that then
    // cannot be carried out.
    if (!ButtonLoeschen->isEnabled() || !zeileDa() || !dienste_.dialogBereit ||
        !dienste_.dialogBereit())
        return;
    if (!ui::askYesNo(QStringLiteral("Materialbuchung löschen?")))
        return;
    MaterialEntziehen(dm_, *material_, dienste_.zurueckbuchen);
}

// Does not refuse to close; the request is used to release the dialog that dialogBereit was asked
// for.
bool TFormAuftragMaterial::canClose() {
    if (dienste_.dialogFreigeben)
        dienste_.dialogFreigeben();
    return true;
}

}  // namespace vx::worktime
