/*
 * Builds the window that lists document positions on top of BelegAuswahlForm: a head with number,
 * date and address, the grid, and a group with the details of the current position. The grid's
 * table comes from shownTable(). The detail fields are bound to the common data source and follow
 * the current record by themselves, while the head consists of plain labels that updateHead()
 * refills on each data change and on showing. The group column of the grid is hidden unless
 * setGruppeSichtbar() turns it on, and detach() hides it again.
 */
#include "documents/forms/TFormBelegPositionen.h"

#include "addresses/AddressTexts.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbText.h"
#include "platform/ui/DesignColumns.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kBelegPositionenHelpCode = 31000;
constexpr int kDesignWidth = 760;
constexpr int kDesignHeight = 480;

}  // namespace

TFormBelegPositionen::TFormBelegPositionen(QWidget* parent)
    : BelegAuswahlForm(QStringLiteral("TFormBelegPositionen"), QStringLiteral("Beleg-Positionen"),
                       kBelegPositionenHelpCode, parent) {
    setStoredHeightKey(QStringLiteral("FormBelegPositionen"));
    grid->setObjectName(QStringLiteral("DBGridPositionen"));
    ToolButtonTake->setToolTip(QStringLiteral("Position übernehmen"));
    auto* head = new QHBoxLayout;
    // Adds a caption and a stretching value label to the head row and returns the value label,
    // which updateHead() fills later.
    const auto text = [this, head](const char* name, const QString& label) {
        head->addWidget(new QLabel(label, this));
        auto* t = new QLabel(this);
        t->setObjectName(QString::fromLatin1(name));
        head->addWidget(t, 1);
        return t;
    };
    StaticTextID = text("StaticTextID", QStringLiteral("Nummer"));
    StaticTextDatum = text("StaticTextDatum", QStringLiteral("Datum"));
    StaticTextKunde = text("StaticTextKunde", QStringLiteral("Adresse"));
    // Index 1 places the head behind the first item that the base form put into its layout.
    body()->insertLayout(1, head);
    vx::ui::GridLayout layout = vx::ui::designLayout({{"BG", 23, "BG"},
                                                      {"Belegdatum", 72, "Datum"},
                                                      {"AdresseID", 64, "Adresse"},
                                                      {"Menge", 50, "Menge"},
                                                      {"ArtikelIDa", 110, "Artikel"},
                                                      {"Multiplikator", 45, "Mult."},
                                                      {"BezeichnungGrid", 250, "Bezeichnung"},
                                                      {"EinzelPreis", 54, "Preis"},
                                                      {"WaehrungIDa", 40, "Wäh."},
                                                      {"Rabatt", 35, "Rab."}});
    layout[0].alignment = vx::ui::ColumnAlignment::Center;
    // The group column starts hidden and must stay the first one, because setGruppeSichtbar()
    // addresses it by index 0.
    layout[0].visible = false;
    grid->setGridLayout(layout);
    buildPositionGroup();
    // Only taller, never narrower or wider.
    resize(kDesignWidth, kDesignHeight);
    setMinimumSize(kDesignWidth, kDesignHeight);
    setMaximumWidth(kDesignWidth);
    // The head labels have no binding of their own, so without this they would keep the values of
    // an earlier record.
    connect(dataSource(), &vx::db::DataSource::dataChanged, this, [this] { updateHead(); });
}

void TFormBelegPositionen::buildPositionGroup() {
    GroupBoxPosition = new QGroupBox(QStringLiteral(" Position "), this);
    GroupBoxPosition->setObjectName(QStringLiteral("GroupBoxPosition"));
    auto* felder = new QGridLayout(GroupBoxPosition);
    // Row and column give the place of the label; the value goes one column further right. Columns
    // therefore advance by two: "Preis" at row 1, column 4 has its value in column 5. The last
    // pair takes columns 6 and 7, which makes the 8 columns the memo spans below.
    const struct {
        const char* field;
        const char* label;
        int row, column;
    } texts[] = {
        {"ID", "Pos.", 0, 0},
        {"Menge", "Menge", 0, 2},
        {"ArtikelIDa", "Artikel", 0, 4},
        {"Multiplikator", "Mult.", 0, 6},
        {"MengeneinheitIDa", "Einheit", 1, 0},
        {"Rabatt", "Rabatt", 1, 2},
        {"EinzelPreis", "Preis", 1, 4},
        {"GesamtPreis", "Gesamt", 1, 6},
        {"Einkaufspreis", "Netto EK", 2, 0},
        {"FremdArtikelIDa", "Fremd-Artikell-Nummer", 2, 2},
    };
    for (const auto& t : texts) {
        auto* wert = new vx::ui::DbText(GroupBoxPosition);
        // The object name is built from the field, for example "DBTextMenge", so renaming a field
        // here also renames its control.
        wert->setObjectName(QStringLiteral("DBText") + QString::fromLatin1(t.field));
        wert->setDataSource(dataSource());
        wert->setDataField(QString::fromLatin1(t.field));
        auto* label = new QLabel(QString::fromUtf8(t.label), GroupBoxPosition);
        felder->addWidget(label, t.row, t.column);
        felder->addWidget(wert, t.row, t.column + 1);
    }
    auto* bezeichnung = new vx::ui::DbMemo(GroupBoxPosition);
    bezeichnung->setObjectName(QStringLiteral("DBMemoBezeichnung"));
    bezeichnung->setDataSource(dataSource());
    bezeichnung->setDataField(QStringLiteral("Bezeichnung"));
    // The memo is bound to a field of the current position and is meant to display it, not to edit
    // it.
    bezeichnung->setReadOnly(true);
    bezeichnung->setMaximumHeight(60);
    felder->addWidget(bezeichnung, 3, 0, 1, 8);
    body()->addWidget(GroupBoxPosition);
    // The edition for printers has its own detail group, which this window does not have yet.
    GroupBoxPosition->setVisible(!vx::core::switches().EditionSorvanta);
}

void TFormBelegPositionen::setGruppeSichtbar(bool on) {
    grid->setColumnHidden(0, !on);
}

// Gives nullptr as long as there is no data module, so users of the result must check it, as
// updateHead() does with its table.
vx::db::Table* TFormBelegPositionen::shownTable() const {
    TDatenModul* dm = DatenModul();
    return dm ? dm->TBelegPosSumme : nullptr;
}

void TFormBelegPositionen::formShow() {
    BelegAuswahlForm::formShow();
    // Fills the head once the base form is done, even if no data change is signalled while
    // showing.
    updateHead();
}

void TFormBelegPositionen::detach(vx::db::Table&) {
    // Returns to the state set by the constructor, so a group column turned on for one use does
    // not remain for the next.
    setGruppeSichtbar(false);
}

void TFormBelegPositionen::updateHead() {
    vx::db::Table* t = table();
    // Without a current record the labels are emptied; otherwise they would go on showing the last
    // document.
    if (!t || !t->isOpen() || t->isEmpty()) {
        for (QLabel* l : {StaticTextID, StaticTextDatum, StaticTextKunde})
            l->clear();
        return;
    }
    StaticTextID->setText(t->fieldByName(QStringLiteral("BelegID")).asString() + QLatin1Char(' '));
    StaticTextDatum->setText(QLatin1Char(' ') + t->fieldByName(QStringLiteral("Belegdatum"))
                                                    .asDate()
                                                    .toString(QStringLiteral("dd.MM.yyyy")));
    // The address text as a caption: an ampersand is no mnemonic.
    QString kunde;
    // The address is looked up only while the link table is open. If it is not, the text stays
    // empty and the label holds just its leading space.
    if (TDatenModul* dm = DatenModul(); dm && dm->TAdressenLink && dm->TAdressenLink->isOpen())
        kunde = vx::addresses::adresseText(
            *dm->TAdressenLink, t->fieldByName(QStringLiteral("AdresseID")).asInteger(), false);
    kunde.replace(QLatin1Char('&'), QStringLiteral("&&"));
    StaticTextKunde->setText(QLatin1Char(' ') + kunde);
}
