/*
 * Runs a small modal dialog whose single edit holds a date, a whole number or an amount, depending
 * on a mode number. A table gives each known mode its caption, label and check box, and SetMode
 * has to run before the edit is used, because the mode also decides how the text is parsed.
 * Leaving the edit stores a date or number, while an amount is read only on the OK click. That
 * click parses again, applies the checks of the mode and sets the modal result last.
 */
#include "accounting/forms/TDlgMahnungDatum.h"

#include "accounting/forms/EingabeHilfen.h"
#include "core/tools/Clock.h"
#include "core/tools/NumberText.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/OkCancelButtons.h"
#include "platform/ui/WindowService.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Designed and Shown both show the box and leave its check state alone. ShownUnchecked also clears
// the check, and Hidden only hides the box, so a hidden box keeps its state.
enum class Box { Hidden, Designed, Shown, ShownUnchecked };

struct ModeText {
    int mode;
    const char* caption;
    const char* label;
    Box box;
    const char* boxText;  // nullptr: the designed text
    // Copied to DatumPruefen by SetMode. It has an effect only in modes below 50, as the number
    // and amount branches of the OK click do not look at it.
    bool datumPruefen;
};

// Entries are found by their mode number, so gaps and order do not matter. The number chosen for a
// new entry also fixes how its edit is parsed, because the ranges are compared directly in the
// methods below.
const ModeText kModes[] = {
    {1, " Mahnungen", "Zahlungseingänge berücksichtigt bis", Box::Shown, nullptr, true},
    {2, " Mahnungen", "Mahnungen stornieren ab", Box::Hidden, nullptr, true},
    {3, " Bankeinzug", "Einziehen bis Fälligkeit", Box::Hidden, nullptr, true},
    {4, " Bankeinzug erneuern", "Bankeinzug vom", Box::ShownUnchecked, "Umkehrbuchung (Gutschrift)",
     true},
    {5, " Bankeinzug stornieren", "Bankeinzug vom", Box::Hidden, nullptr, true},
    {6, " Rechnungs-Ausgangsbuch drucken", "Ausgangsbelege bis Datum", Box::Designed,
     "Auf offene Belege prüfen", true},
    {7, " Beleg-Summen prüfen", "Belege ab Datum", Box::Hidden, nullptr, false},
    {8, " Bankeinzug Skonto retournieren", "Bankeinzug vom", Box::Hidden, nullptr, true},
    {9, " Rechnungs-Eingangsbuch drucken", "Eingangsbelege bis Datum", Box::Hidden, nullptr, true},
    {10, " Mahnbescheid", "Letztes Zahlungsziel vor", Box::Shown, nullptr, true},
    {11, " Zahlungseingänge und -buchungen exportieren", "Zahlungseingänge bis Datum",
     Box::ShownUnchecked, "Vorhergehende Jahre mit exportieren", true},
    {12, " Kunden-Offene Posten", "Offene Posten ab Datum", Box::Hidden, nullptr, false},
    {13, " Kunden-Zahlungseingänge", "Zahlungseingänge ab Datum", Box::Hidden, nullptr, false},
    {14, " Lieferanten-Verbindlichkeiten", "Verbindlichkeiten ab Datum", Box::Hidden, nullptr,
     false},
    {15, " Lieferanten-Zahlungen", "Zahlungen ab Datum", Box::Hidden, nullptr, false},
    {40, " Rabatt Vereinbarungsdatum setzen ...", "Neues Vereinbarungsdatum", Box::Shown,
     "aktuellen VK errechnen", true},
    {50, " Artikel-Los suchen ...", "Artikel-Losnummer", Box::Hidden, nullptr, true},
    {100, " Scheckdruck", "markierte Verbindlichkeitssumme ab", Box::Shown,
     "Lieferanten einzeln abfragen", true},
};

const QString kDatumFormat = QStringLiteral("dd.MM.yyyy");
// ButtonDruckenClick tests for the same mode with the plain number 11, so the two have to change
// together.
constexpr int kModusZahlungenExport = 11;

}  // namespace

TDlgMahnungDatum::TDlgMahnungDatum(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgMahnungDatum"), parent) {
    setHelpCode(87800);
    LabelDatum = new QLabel(this);
    LabelDatum->setObjectName(QStringLiteral("LabelDatum"));
    EditDatum = new QLineEdit(this);
    EditDatum->setObjectName(QStringLiteral("EditDatum"));
    // Lets eventFilter see each key before the edit does, which is what allows plus and minus to
    // be swallowed.
    EditDatum->installEventFilter(this);
    LabelDatum->setBuddy(EditDatum);
    CheckBoxAsk = new QCheckBox(QStringLiteral("Kunden einzeln abfragen"), this);
    CheckBoxAsk->setObjectName(QStringLiteral("CheckBoxAsk"));
    CheckBoxAsk->setChecked(true);
    const vx::ui::OkCancelButtons buttons =
        vx::ui::okCancelButtons(this, QStringLiteral("OK"), QStringLiteral("ButtonDrucken"));
    ButtonDrucken = buttons.ok;
    ButtonAbbrechen = buttons.cancel;
    vx::ui::connectGuarded(ButtonDrucken, &QPushButton::clicked, this,
                           [this] { ButtonDruckenClick(); });
    connect(EditDatum, &QLineEdit::editingFinished, this, [this] { EditDatumExit(); });

    auto* grid = new QGridLayout;
    grid->addWidget(LabelDatum, 0, 0);
    grid->addWidget(EditDatum, 0, 1);
    grid->addWidget(CheckBoxAsk, 1, 0, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(vx::ui::buttonRow(buttons));
    setMinimumWidth(360);
}

void TDlgMahnungDatum::SetMode(int mode) {
    // Stored before the lookup, so a number missing from the table still changes how the edit is
    // parsed, while DatumPruefen and the box stay as the previous mode left them.
    Mode = mode;
    for (const ModeText& m : kModes) {
        if (m.mode != mode)
            continue;
        DatumPruefen = m.datumPruefen;
        setWindowTitle(QString::fromUtf8(m.caption));
        LabelDatum->setText(QString::fromUtf8(m.label));
        CheckBoxAsk->setVisible(m.box != Box::Hidden);
        // Without a text of its own, a mode keeps whatever the box says at that moment; on a fresh
        // dialog that is the constructor's text.
        if (m.boxText)
            CheckBoxAsk->setText(QString::fromUtf8(m.boxText));
        if (m.box == Box::ShownUnchecked)
            CheckBoxAsk->setChecked(false);
        // Exporting older years' payments is the first employee's choice only.
        if (mode == kModusZahlungenExport && vx::core::toolsGlobals().CurrentUserID != 1)
            CheckBoxAsk->setVisible(false);
        return;
    }
}

void TDlgMahnungDatum::EditDatumExit() {
    const QString text = EditDatum->text().trimmed();
    // A text that is no date stores an invalid Datum and empties the edit, and the OK click then
    // refuses both. Modes from 100 up match neither branch, so an amount stays as typed.
    if (datumsModus()) {
        Datum = DatumAusEdit(*EditDatum, 0);
    } else if (Mode < 100) {
        bool ok = false;
        const int n = text.toInt(&ok);
        if (!ok) {
            vx::ui::showError(QLatin1Char('"') + text +
                              QStringLiteral("\" ist kein gültiger Integerwert"));
            return;
        }
        Nummer = n;
        EditDatum->setText(QString::number(n));
    }
}

bool TDlgMahnungDatum::ButtonDruckenClick() {
    // Runs first because text put in with setText sends no editingFinished; without it the checks
    // below would judge a stale Datum or Nummer.
    EditDatumExit();
    if (Mode >= 100) {
        bool ok = false;
        const double betrag = vx::core::DottedTextToFloat(EditDatum->text().trimmed(), &ok);
        if (!ok) {
            vx::ui::showError(QLatin1Char('"') + EditDatum->text() +
                              QStringLiteral("\" ist kein gültiger Gleitkommawert"));
            return false;
        }
        Betrag = betrag;
    } else if (Mode >= 50) {
        if (Nummer < 1) {
            vx::ui::showError(QStringLiteral("Nummer ungültig!"));
            EditDatum->setFocus();
            return false;
        }
    } else {
        if (EditDatum->text().isEmpty() || !Datum.isValid()) {
            vx::ui::showError(QStringLiteral("Geben Sie ein Datum ein!"));
            EditDatum->setFocus();
            return false;
        }
        // With today at 15.06.2026, 16.05.2026 plus 30 days is exactly today and is asked about,
        // while 17.05.2026 gives 16.06.2026 and passes. Future dates are not questioned.
        if (DatumPruefen && Datum.addDays(30) <= vx::core::Clock::today() &&
            !vx::ui::askYesNo(QStringLiteral("Sind Sie sicher, dass das Datum \"") +
                              EditDatum->text() + QStringLiteral("\" stimmt?")))
            return false;
        // Where SetMode hid the box from a user, it had unchecked it first, so this question does
        // not come up unless something checks the box again.
        if (Mode == 11 && CheckBoxAsk->isChecked() &&
            !WarnungJaNein(
                QStringLiteral("Sind Sie sicher, dass Sie Zahlungen aus früheren Jahren mit "
                               "exportieren wollen?")))
            return false;
    }
    // Reached only after the checks of the mode have passed; a refusal returns earlier and leaves
    // the modal result unset.
    setModalResult(vx::ui::DialogResult::Ok);
    return true;
}

// The mode is tested before DatumTaste is called, so in number and amount modes plus and minus
// reach the edit as ordinary characters, for example as a sign. Events that are not used go on to
// the base class.
bool TDlgMahnungDatum::eventFilter(QObject* watched, QEvent* event) {
    // "+" and "-" move the date by one day instead of typing.
    if (watched == EditDatum && datumsModus() && DatumTaste(*EditDatum, *event, 0, Datum))
        return true;
    return vx::ui::Form::eventFilter(watched, event);
}

// Fits modes below 50 only, since Datum is the one value handed back. An invalid `vorgabe` gives
// an empty edit, which OK refuses until a date is entered. Any result other than OK returns
// nullopt.
std::optional<std::pair<QDate, bool>> MahnungDatumWaehlen(int mode, const QDate& vorgabe,
                                                          QWidget* parent) {
    TDlgMahnungDatum dlg(parent);
    dlg.SetMode(mode);
    dlg.EditDatum->setText(vorgabe.toString(kDatumFormat));
    dlg.Datum = vorgabe;
    if (vx::ui::runModal(dlg) != vx::ui::DialogResult::Ok)
        return std::nullopt;
    return std::pair{dlg.Datum, dlg.CheckBoxAsk->isChecked()};
}
