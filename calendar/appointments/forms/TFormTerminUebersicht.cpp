/*
 * Lists the appointments and contacts of one document in a modal window, with buttons to add,
 * change, delete and complete them and to open the week calendar. The form has its own cursor on
 * the appointment table, limited by a key range, and grid and memo both read it through one data
 * source. prepare opens that cursor and must run before the window is shown. Adding, changing and
 * completing are left to the appointment module, after which the cursor is refreshed to show the
 * result.
 */
#include "calendar/appointments/forms/TFormTerminUebersicht.h"

#include "calendar/appointments/TDatenModulTermin.h"
#include "calendar/appointments/TerminTexte.h"
#include "calendar/appointments/forms/TFormKalender.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"

#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::calendar {

namespace {

db::Field& uebersichtFeld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// True for Yes only; any other way of ending the question counts as no.
bool uebersichtJa(const QString& text) {
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Confirmation;
    r.text = text;
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    return ui::dialogs().message(r) == ui::DialogResult::Yes;
}

// A negative number means no colour and gives an invalid QColor. Other values are read as
// 0xRRGGBB, so 255 is blue and 0 is a real black.
QColor uebersichtFarbe(int rgb) {
    return rgb < 0 ? QColor() : QColor::fromRgb(QRgb(rgb));
}

}  // namespace

TFormTerminUebersicht::TFormTerminUebersicht(TDatenModulTermin& modul, QWidget* parent)
    : Form(QStringLiteral("TFormTerminUebersicht"), parent), modul_(modul) {
    setWindowTitle(QStringLiteral("Übersicht"));
    setHelpCode(240);
    TDatenModul& dm = modul_.dataModule();
    term_ = std::make_unique<db::Table>(*dm.database(), QStringLiteral("TTerm"));
    term_->addCalculatedField(QStringLiteral("DatumGrid"), db::FieldType::String, 16)
        .setDisplayLabel(QStringLiteral("Datum"));
    term_->addCalculatedField(QStringLiteral("Ansprechpartner"), db::FieldType::String, 45);
    // The name is looked up in TBenutzerLink by ErledigtBenutzerID, so the field exists only when
    // the data module has that table.
    if (dm.TBenutzerLink)
        term_
            ->addLookupField(QStringLiteral("BenutzerName"), db::FieldType::String, 40,
                             {dm.TBenutzerLink, QStringLiteral("ErledigtBenutzerID"),
                              QStringLiteral("ID"), QStringLiteral("Name")})
            .setDisplayLabel(QStringLiteral("erledigt durch"));
    term_->onCalcFields.add(QStringLiteral("calendar.termUebersicht"), db::RulePhase::Check,
                            [this](db::Table& t) { calcFields(t); });
    // Deleting and reactivating here keep the rules of every cursor on the appointments.
    modul_.attachRules(*term_);
    source_ = std::make_unique<db::DataSource>(term_.get());
    source_->setAutoEdit(false);

    auto* zeile = new QHBoxLayout(this);
    auto* knoepfe = new QVBoxLayout;
    // Each entry holds the address of a button member, so the loop below can create the button and
    // store it there. All members are therefore set before fonts, layout and click handlers use
    // them.
    const struct {
        QPushButton** button;
        const char *name, *text, *hint;
    } liste[] = {
        {&ButtonKalender, "ButtonKalender", "Kalender", "Neuen Termin erfassen [Strg-T]"},
        {&ButtonNeu, "ButtonNeu", "Neuer Termin", "Neuen Termin erfassen"},
        {&ButtonKontakt, "ButtonKontakt", "Neuer Kontakt", "Neuen Kontakt erfassen [Strg-K]"},
        {&ButtonAendern, "ButtonAendern", "Ändern", "Termin ändern"},
        {&ButtonLoeschen, "ButtonLoeschen", "Löschen", "Termin löschen"},
        {&ButtonErledigt, "ButtonErledigt", "Termin erledigt", "Termin erledigt"},
    };
    for (const auto& k : liste) {
        auto* b = new QPushButton(QString::fromUtf8(k.text), this);
        b->setObjectName(QString::fromLatin1(k.name));
        b->setToolTip(QString::fromUtf8(k.hint));
        *k.button = b;
    }
    QFont fett = ButtonKalender->font();
    fett.setBold(true);
    ButtonKalender->setFont(fett);
    knoepfe->addWidget(ButtonKalender);
    // The stretch keeps the calendar button at the top and pushes the others to the bottom.
    knoepfe->addStretch(1);
    for (QPushButton* b : {ButtonNeu, ButtonKontakt, ButtonAendern, ButtonLoeschen, ButtonErledigt})
        knoepfe->addWidget(b);
    zeile->addLayout(knoepfe);
    ui::connectGuarded(ButtonKalender, &QPushButton::clicked, this,
                       [this] { ButtonKalenderClick(); });
    // The number is the kind of the new record: 1 for an appointment, 2 for a contact.
    ui::connectGuarded(ButtonNeu, &QPushButton::clicked, this, [this] { ButtonNeuClick(1); });
    ui::connectGuarded(ButtonKontakt, &QPushButton::clicked, this, [this] { ButtonNeuClick(2); });
    ui::connectGuarded(ButtonAendern, &QPushButton::clicked, this,
                       [this] { ButtonAendernClick(); });
    ui::connectGuarded(ButtonLoeschen, &QPushButton::clicked, this,
                       [this] { ButtonLoeschenClick(); });
    ui::connectGuarded(ButtonErledigt, &QPushButton::clicked, this,
                       [this] { ButtonErledigtClick(); });

    DBGridTermine = new ui::DbGrid(this);
    DBGridTermine->setObjectName(QStringLiteral("DBGridTermine"));
    DBGridTermine->setReadOnly(true);
    DBGridTermine->setDataSource(source_.get());
    DBGridTermine->setGridLayout(ui::designLayout({{"TerminKontakt", 24, "T/K"},
                                                   {"DatumGrid", 100, "Datum"},
                                                   {"Zeit", 38, "Zeit"},
                                                   {"ArtIDa", 40, "Art"},
                                                   {"Ansprechpartner", 100, "Ansprechpartner"},
                                                   {"BenutzerName", 100, "erledigt durch"},
                                                   {"Status", 18, "St."},
                                                   {"DruckAB", 14, "A"},
                                                   {"DruckTasche", 14, "T"}}));
    // The column is ignored, so a row is coloured the same across its whole width.
    DBGridTermine->setCellStyler(
        [this](int row, int, bool selected, bool) { return cellStyle(row, selected); });
    ui::fitGridColumns(DBGridTermine, 1);
    zeile->addWidget(DBGridTermine, 1);

    auto* notizen = new QVBoxLayout;
    notizen->addWidget(new QLabel(QStringLiteral(" Notizen zum Termin"), this));
    MemoNotizen = new ui::DbMemo(this);
    MemoNotizen->setObjectName(QStringLiteral("MemoNotizen"));
    MemoNotizen->setReadOnly(true);
    // The same source as the grid, so the memo follows the selected row.
    MemoNotizen->setDataSource(source_.get());
    MemoNotizen->setDataField(QStringLiteral("Notizen"));
    notizen->addWidget(MemoNotizen, 1);
    zeile->addLayout(notizen);
    resize(820, 320);
    // Fixes the width at the 820 just set; the height can still be changed.
    setFixedWidth(width());
}

// The rules were attached in the constructor and are detached here while term_ still exists, as
// members are destroyed only after this body.
TFormTerminUebersicht::~TFormTerminUebersicht() {
    if (term_->isOpen())
        term_->close();
    modul_.detachRules(*term_);
}

// Points the cursor at the same folder and table as the module's TTermineShow and narrows it to
// one document. The index is chosen before the range because the range values belong to its
// fields; passing the same list as both ends keeps only the rows equal to it. The context is
// stored because the handlers set it again before they open the calendar or make a record.
void TFormTerminUebersicht::prepare(const QVariantList& bereich,
                                    const shell::TerminKontext& kontext) {
    db::Table& t = *term_;
    const db::Table& wie = *modul_.TTermineShow;
    t.close();
    t.setFolder(wie.folder());
    t.setTableName(wie.tableName());
    t.open();
    t.setIndexName(QStringLiteral("BelegIdx"));
    t.setRange(bereich, bereich);
    t.first();
    kontext_ = kontext;
    modul_.SetTerminKontext(kontext_);
}

// Fills the two calculated columns for the row the table stands on. DatumGrid depends on the
// Kalenderwoche flag as well as the date, and a row without a contact person gets an empty text
// instead of a lookup by number.
void TFormTerminUebersicht::calcFields(db::Table& t) {
    uebersichtFeld(t, "DatumGrid")
        .setValue(DatumGridTermine(uebersichtFeld(t, "Datum").asDate(),
                                   uebersichtFeld(t, "Kalenderwoche").asBoolean()));
    const db::Field& ap = uebersichtFeld(t, "AnsprechpartnerID");
    if (ap.isNull())
        uebersichtFeld(t, "Ansprechpartner").clear();
    else
        uebersichtFeld(t, "Ansprechpartner")
            .setValue(modul_.ansprechpartnerText(ap.asInteger(), true));
}

ui::CellStyle TFormTerminUebersicht::cellStyle(int row, bool selected) const {
    // Values come from the grid's model by row number, since the row being painted need not be the
    // current record of term_.
    const ui::CursorModel& m = *DBGridTermine->cursorModel();
    const ZeilenFarben f = TerminUebersichtFarben(
        m.value(row, QStringLiteral("TerminKontakt")).toString(),
        m.value(row, QStringLiteral("Status")).toString(),
        m.value(row, QStringLiteral("Datum")).toDate(), core::Clock::today(), selected);
    ui::CellStyle s;
    s.foreground = uebersichtFarbe(f.text);
    s.background = uebersichtFarbe(f.grund);
    return s;
}

// Without write permission only the calendar button stays usable. The click handlers test the same
// button states, so Ctrl+K, which calls a handler directly, is bound by them too.
void TFormTerminUebersicht::formShow() {
    const bool schreiben = !core::NurLesen();
    for (QPushButton* b : {ButtonNeu, ButtonKontakt, ButtonAendern, ButtonLoeschen, ButtonErledigt})
        b->setEnabled(schreiben);
    ButtonLoeschen->setVisible(modul_.dataModule().Mandant.TermineLoeschen);
}

bool TFormTerminUebersicht::formKeyDown(QKeyEvent& event) {
    // Other modifier bits, such as the keypad's, are masked out so that they do not spoil the
    // comparisons below.
    const Qt::KeyboardModifiers mods =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods == Qt::NoModifier && event.key() == Qt::Key_Escape) {
        setModalResult(ui::DialogResult::Cancel);
        return true;
    }
    if (mods == Qt::ControlModifier && event.key() == Qt::Key_T) {
        ButtonKalenderClick();
        return true;
    }
    if (mods == Qt::ControlModifier && event.key() == Qt::Key_K) {
        ButtonNeuClick(2);
        return true;
    }
    return false;
}

// A closed table and an empty range both count as no row; the handlers that work on the current
// record ask this first.
bool TFormTerminUebersicht::hatZeile() const {
    return term_->isOpen() && !term_->isEmpty();
}

void TFormTerminUebersicht::ButtonKalenderClick() {
    if (!ButtonKalender->isEnabled())
        return;
    // The document's own context: the shared view may stand on another window's rows.
    modul_.SetTerminKontext(kontext_);
    ShowFormKalender(modul_, 1);
    // Appointments may have been changed in the calendar, which does not work on this cursor.
    term_->refresh();
}

void TFormTerminUebersicht::ButtonNeuClick(int kind) {
    QPushButton* knopf = kind == 2 ? ButtonKontakt : ButtonNeu;
    if (!knopf->isEnabled())
        return;
    modul_.SetTerminKontext(kontext_);
    // The invalid date means that no day is preset. When false comes back, the list and its
    // position stay untouched.
    if (!modul_.NewTermin(kind, QDate()))
        return;
    // The new record is read from the module's TTermine, not from term_, which does not know it
    // before the refresh.
    const QVariant neu = modul_.TTermine->fieldByName(QStringLiteral("ID")).value();
    term_->refresh();
    // A row outside the document's range leaves the position as it is.
    const QVariant bisher = hatZeile() ? uebersichtFeld(*term_, "ID").value() : QVariant();
    // If the new ID is 57 and lies outside the range, the first locate fails and the second
    // returns to the earlier row, say 31. If the list was empty, bisher is invalid and the second
    // locate is skipped.
    if (!term_->locate(QStringLiteral("ID"), {neu}) && bisher.isValid())
        term_->locate(QStringLiteral("ID"), {bisher});
}

void TFormTerminUebersicht::ButtonAendernClick() {
    if (!ButtonAendern->isEnabled() || !hatZeile())
        return;
    modul_.EditTermin(*term_);
    term_->refresh();
}

void TFormTerminUebersicht::ButtonLoeschenClick() {
    // Visibility counts as well, because formShow hides the button when the Mandant setting does
    // not allow deleting.
    if (!ButtonLoeschen->isEnabled() || !ButtonLoeschen->isVisible() || !hatZeile())
        return;
    // Both questions need a Yes; a No to the first skips the second.
    if (!uebersichtJa(QStringLiteral("Diesen Termin wirklich löschen?")) ||
        !uebersichtJa(QStringLiteral("Sicher?")))
        return;
    try {
        // Deletes through term_ itself, so no refresh follows as in the other handlers. Only
        // db::Aborted ends here; other exceptions go on to the caller.
        term_->deleteRecord();
    } catch (const db::Aborted&) {
        // Files are linked to it; the check said so.
    }
}

void TFormTerminUebersicht::ButtonErledigtClick() {
    if (!ButtonErledigt->isEnabled() || !hatZeile())
        return;
    modul_.CompleteRow(*term_, source_.get());
    term_->refresh();
}

void ShowFormTerminUebersicht(TDatenModulTermin& modul, int mandant, int gruppe, int beleg,
                              const shell::TerminKontext& kontext) {
    if (!modul.TTermineShow || !modul.TTermineShow->isOpen())
        return;
    // The key values for the range on BelegIdx, with mandant in front only when it is above 0:
    // mandant 2, gruppe 1, beleg 500 gives 2, 1, 500, while mandant 0 gives 1, 500. Their order
    // must match the index fields.
    QVariantList bereich;
    if (mandant > 0)
        bereich << mandant;
    bereich << gruppe << beleg;
    // Lives on the stack, so cursor and rules are released as soon as the modal window ends.
    TFormTerminUebersicht form(modul);
    form.prepare(bereich, kontext);
    ui::runModal(form);
}

}  // namespace vx::calendar
