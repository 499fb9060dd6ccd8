#include "documents/forms/TFormBelegPositionen.h"

#include "addresses/AddressTexts.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpCode = 31000;
constexpr int kDesignWidth = 760;
constexpr int kDesignHeight = 360;

}  // namespace

TFormBelegPositionen::TFormBelegPositionen(QWidget* parent)
    : BelegAuswahlForm(QStringLiteral("TFormBelegPositionen"), QStringLiteral("Beleg-Positionen"),
                       kHelpCode, parent) {
    setStoredHeightKey(QStringLiteral("FormBelegPositionen"));
    grid->setObjectName(QStringLiteral("DBGridPositionen"));
    ToolButtonTake->setToolTip(QStringLiteral("Position übernehmen"));
    auto* head = new QHBoxLayout;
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
    layout[0].visible = false;
    grid->setGridLayout(layout);
    // Only taller, never narrower or wider.
    resize(kDesignWidth, kDesignHeight);
    setMinimumSize(kDesignWidth, kDesignHeight);
    setMaximumWidth(kDesignWidth);
    connect(dataSource(), &vx::db::DataSource::dataChanged, this, [this] { updateHead(); });
}

void TFormBelegPositionen::setGruppeSichtbar(bool on) {
    grid->setColumnHidden(0, !on);
}

vx::db::Table* TFormBelegPositionen::shownTable() const {
    TDatenModul* dm = DatenModul();
    return dm ? dm->TBelegPosSumme : nullptr;
}

void TFormBelegPositionen::formShow() {
    BelegAuswahlForm::formShow();
    updateHead();
}

void TFormBelegPositionen::detach(vx::db::Table&) {
    setGruppeSichtbar(false);
}

void TFormBelegPositionen::updateHead() {
    vx::db::Table* t = table();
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
    if (TDatenModul* dm = DatenModul(); dm && dm->TAdressenLink && dm->TAdressenLink->isOpen())
        kunde = vx::addresses::adresseText(
            *dm->TAdressenLink, t->fieldByName(QStringLiteral("AdresseID")).asInteger(), false);
    kunde.replace(QLatin1Char('&'), QStringLiteral("&&"));
    StaticTextKunde->setText(QLatin1Char(' ') + kunde);
}
