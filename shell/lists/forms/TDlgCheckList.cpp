/*
 * Lets the user tick coded options in a check list and hands the choice back as a string of code
 * letters. FillListe builds the rows from a lookup table, fixed texts or the settings, and addItem
 * adds one letter to Codes per row, so row i and Codes[i] belong together. The check marks are
 * read from Auswahl during the fill, so Auswahl has to be set first. Only ButtonOKClick writes
 * Auswahl, so the caller's value stays as it was when the dialog ends any other way.
 */
#include "shell/lists/forms/TDlgCheckList.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/OkCancelButtons.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpCode = 83800;
constexpr int kDruckOptionenListe = 25;

}  // namespace

TDlgCheckList::TDlgCheckList(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgCheckList"), parent) {
    setWindowTitle(QStringLiteral("Auswahl"));
    setKeyPreview(true);
    auto* layout = new QVBoxLayout(this);
    CheckListBox = new QListWidget(this);
    CheckListBox->setObjectName(QStringLiteral("CheckListBox"));
    layout->addWidget(CheckListBox);
    const vx::ui::OkCancelButtons buttons =
        vx::ui::okCancelButtons(this, QStringLiteral("Speichern"));
    ButtonOK = buttons.ok;
    ButtonAbbrechen = buttons.cancel;
    layout->addLayout(vx::ui::buttonRow(buttons));
    vx::ui::connectGuarded(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    resize(320, 360);
}

void TDlgCheckList::addItem(const QString& text, QChar code) {
    auto* item = new QListWidgetItem(text, CheckListBox);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Auswahl.contains(code) ? Qt::Checked : Qt::Unchecked);
    Codes += code;
}

void TDlgCheckList::refreshChecks() {
    for (int i = 0; i < CheckListBox->count() && i < Codes.size(); ++i)
        CheckListBox->item(i)->setCheckState(Auswahl.contains(Codes[i]) ? Qt::Checked
                                                                        : Qt::Unchecked);
}

void TDlgCheckList::FillListe(int mode) {
    // ListModus starts at 0, so the first fill in modes 1 to 3 builds the rows; filling the same
    // mode again keeps the rows and Codes.
    if (mode == ListModus) {
        refreshChecks();
        return;
    }
    CheckListBox->clear();
    Codes.clear();
    if (mode == 2) {
        setWindowTitle(QStringLiteral("Belegdruck-Optionen"));
        TDatenModul* dm = DatenModul();
        if (vx::db::Table* list = dm ? dm->TELLink : nullptr; list && list->isOpen()) {
            const vx::db::ViewGuard view(*list);
            list->setIndexName(QStringLiteral("KennungIDaIdx"));
            // The same value at both ends limits the walk to the records of list 25.
            list->setRange({kDruckOptionenListe}, {kDruckOptionenListe});
            for (list->first(); !list->eof(); list->next()) {
                const QString ida = list->fieldByName(QStringLiteral("IDa")).asString();
                // The code below is ida[0], which needs at least one character. An IDa of "K1" is
                // shown in full, but its code is just K.
                if (ida.isEmpty())
                    continue;
                addItem(ida + QStringLiteral("  - ") +
                            list->fieldByName(QStringLiteral("Bezeichnung")).asString(),
                        ida[0]);
            }
        }
        MaxAuswahl = 12;
    } else if (mode == 1 || mode == 3) {
        setWindowTitle(QStringLiteral("Artikeltext-Kennungen"));
        if (mode == 3) {
            const char* const standard[] = {"^A - Angebote", "^T - Auftragstasche",
                                            "^L - Lieferscheine", "^R - alle außer Angebote",
                                            "^I  - Intern"};
            // The letters follow the order of the texts above: index 3 pairs "^R" with R. A new
            // text needs its letter at the same place and a higher count here.
            for (int i = 0; i < 5; ++i)
                addItem(QString::fromUtf8(standard[i]), QLatin1Char("ATLRI"[i]));
        }
        if (TDatenModulIni* ini = DatenModulIni()) {
            for (const QString& entry : ini->Artikel.TextKennungen) {
                if (entry.isEmpty())
                    continue;
                // The first character is the code and the rest the text: "XMontage" gives the row
                // "^X  - Montage" with code X.
                addItem(QStringLiteral("^") + entry[0] + QStringLiteral("  - ") +
                            entry.mid(1).trimmed(),
                        entry[0]);
            }
        }
        MaxAuswahl = 12;
    }
    ListModus = mode;
}

void TDlgCheckList::formShow() {
    setHelpCode(kHelpCode + ListModus);
    CheckListBox->setEnabled(Bearbeitbar);
    ButtonOK->setVisible(Bearbeitbar);
    if (Bearbeitbar && CheckListBox->count() > 0) {
        CheckListBox->setCurrentRow(0);
        CheckListBox->setFocus();
    }
}

bool TDlgCheckList::formKeyDown(QKeyEvent& event) {
    if (event.key() == vx::ui::KeyPost &&
        (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        ButtonOK->click();
        return true;
    }
    return false;
}

void TDlgCheckList::ButtonOKClick() {
    // The post key clicks this button even while it is hidden, because click() only asks whether a
    // button is enabled. A read-only dialog is therefore stopped here, with Auswahl untouched.
    if (ButtonOK->isHidden())
        return;
    Auswahl.clear();
    for (int i = 0; i < CheckListBox->count() && i < Codes.size(); ++i) {
        if (CheckListBox->item(i)->checkState() != Qt::Checked)
            continue;
        // With 13 rows ticked and a limit of 12, the first 12 in list order are kept, the message
        // appears and the dialog still closes with OK.
        if (Auswahl.size() >= MaxAuswahl) {
            vx::ui::showError(QStringLiteral("Es können maximal ") + QString::number(MaxAuswahl) +
                              QStringLiteral(" Optionen pro Adresse ausgewählt werden!"));
            break;
        }
        Auswahl += Codes[i];
    }
    setModalResult(vx::ui::DialogResult::Ok);
}
