/*
 * Edits the amount to collect and its discount directly in the current open item, through edits
 * bound to the caller's source. The item must already be in edit or insert state when the dialog
 * is shown, otherwise "Speichern" stays disabled. Typing an amount writes a matching discount into
 * the record; saving then transfers the texts, checks the values, sets the mark and posts. Cancel
 * only closes the dialog and does not reset the record, which is up to the caller.
 */
#include "accounting/payments/forms/TDlgTeilzahlung.h"

#include "accounting/payments/EingabePruefungen.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/OkCancelButtons.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace p = vx::accounting::payments;

namespace {

vx::db::Field& tfeld(vx::db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

}  // namespace

// The source is kept by reference and must outlive the dialog.
TDlgTeilzahlung::TDlgTeilzahlung(vx::db::DataSource& offenePosten, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgTeilzahlung"), parent), source_(offenePosten) {
    setHelpCode(89900);
    auto* grid = new QGridLayout;
    int row = 0;
    // Adds one labelled, bound edit per call. The label uses the current row and the edit the same
    // one before the increment takes effect: the first call fills row 0 and leaves 1 for the next.
    // It captures locals by reference, so it may only be used inside this constructor.
    const auto bound = [&](const char* field, const char* name, const QString& label) {
        auto* e = new vx::ui::DbEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setDataSource(&source_);
        e->setDataField(QString::fromLatin1(field));
        e->setAccessibleName(label);
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(e, row++, 1);
        return e;
    };
    EditNochOffen = bound("NochOffen", "EditNochOffen", QStringLiteral("Noch Offen"));
    EditNochOffen->setReadOnly(true);
    EditSkontoProzent =
        bound("SkontoProzent", "EditSkontoProzent", QStringLiteral("Skonto Prozent"));
    EditAbbuchenBetrag =
        bound("AbbuchenBetrag", "EditAbbuchenBetrag", QStringLiteral("Abbuchen Betrag"));
    EditAbbuchenBetragSkonto =
        bound("AbbuchenBetragSkonto", "EditAbbuchenBetragSkonto", QStringLiteral("Skonto Betrag"));
    ButtonSpeichern = new QPushButton(QStringLiteral("Speichern"), this);
    ButtonSpeichern->setObjectName(QStringLiteral("ButtonSpeichern"));
    ButtonSpeichern->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    vx::ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this,
                           [this] { ButtonSpeichernClick(); });
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    // textEdited comes only from the user's typing and not from text set by the program, so
    // loading the record into the edit does not overwrite a stored discount.
    connect(EditAbbuchenBetrag, &QLineEdit::textEdited, this,
            [this](const QString& text) { EditAbbuchenBetragChange(text); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(vx::ui::buttonRow({ButtonSpeichern, ButtonAbbrechen}));
}

// Asks the source each time instead of keeping the table. The result may be null, which the
// callers test.
vx::db::Table* TDlgTeilzahlung::posten() const {
    return source_.dataSet();
}

// Insert counts like Edit, since fields can be written in both; no table counts as not being
// edited.
bool TDlgTeilzahlung::bearbeitet() const {
    vx::db::Table* t = posten();
    return t && (t->state() == vx::db::State::Edit || t->state() == vx::db::State::Insert);
}

// Forderung has to be set before showing, as it is read here for the title. The button reflects
// the record's state at this moment only, so ButtonSpeichernClick tests it again.
void TDlgTeilzahlung::formShow() {
    setWindowTitle(Forderung ? QStringLiteral(" Lastschrift - Teilzahlung")
                             : QStringLiteral(" Überweisung - Teilbetrag"));
    ButtonSpeichern->setEnabled(bearbeitet());
    EditAbbuchenBetrag->setFocus();
}

// Works on the text handed over, because the bound field need not hold the new amount while the
// user is still typing.
void TDlgTeilzahlung::EditAbbuchenBetragChange(const QString& text) {
    vx::db::Table* t = posten();
    if (!t || !bearbeitet())
        return;
    const double prozent = tfeld(*t, "SkontoProzent").asFloat();
    // A rate up to 0.009 counts as no discount and leaves the discount field alone, so an amount
    // entered there by hand is kept. A rate of 0.01 already triggers the calculation.
    if (prozent <= 0.009)
        return;
    TDatenModul* dm = DatenModul();
    // Uses the client's currency decimals, or 2 when there is no data module.
    const std::optional<double> skonto =
        p::TeilzahlungSkonto(text, prozent, dm ? dm->Mandant.NachKommaWaehrung : 2);
    // When no discount results, an empty value is written, so the one belonging to the previous
    // amount does not remain.
    tfeld(*t, "AbbuchenBetragSkonto").setValue(skonto ? QVariant(*skonto) : QVariant());
}

bool TDlgTeilzahlung::ButtonSpeichernClick() {
    vx::db::Table* t = posten();
    if (!t || !bearbeitet())
        return false;
    // Return or a shortcut can trigger saving while an edit still has the focus, so the texts are
    // moved into the record before the checks read it. If the amount is refused, the discount is
    // not tried.
    if (!EditAbbuchenBetrag->link()->updateRecord() ||
        !EditAbbuchenBetragSkonto->link()->updateRecord())
        return false;
    const QString fehler = p::TeilzahlungFehler(tfeld(*t, "AbbuchenBetrag").asFloat(),
                                                tfeld(*t, "AbbuchenBetragSkonto").asFloat(),
                                                tfeld(*t, "NochOffen").asFloat());
    if (!fehler.isEmpty()) {
        vx::ui::showError(fehler);
        // The focus moves to the amount only when it is below one cent, for example 0.00. With
        // other errors it stays where it is.
        if (tfeld(*t, "AbbuchenBetrag").asFloat() < 0.01)
            EditAbbuchenBetrag->setFocus();
        return false;
    }
    // Set only after the checks and before the post, so the amounts and the mark are saved
    // together.
    tfeld(*t, "Abbuchen").setValue(true);
    try {
        // A database error is shown with its message, an abort ends silently. In both cases the
        // dialog stays open.
        t->post();
    } catch (const vx::db::DbError& e) {
        vx::ui::showError(e.message());
        return false;
    } catch (const vx::db::Aborted&) {
        return false;
    }
    setModalResult(vx::ui::DialogResult::Ok);
    return true;
}
