#include "articles/ArticleCalcFields.h"

#include "articles/ArticlePrices.h"
#include "articles/ArticleSaveSteps.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ExportCoding.h"
#include "core/tools/MarkedText.h"
#include "core/tools/NumberText.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/TableEvent.h"
#include "shell/lists/InputLists.h"
#include "shell/lists/VatRates.h"

#include <QDataStream>
#include <QIODevice>
#include <string>

namespace vx::articles {

namespace {

using db::FieldType;
using db::Table;

const QString kRule = QStringLiteral("ArticleCalcFields");
// A long run over many articles keeps at most this many rows.
constexpr qsizetype kMaxRows = 20000;

// The calculated fields in the order compute() answers them.
namespace slot {
enum : int {
    KennungText,
    Kennung2Text,
    Kennung3Text,
    BezeichnungGrid,
    LagerOrt,
    Lieferant,
    LieferantEKwieVK,
    LieferantRabatt,
    MwStSatz,
    VKInklusive,
    NeuVKInklusive,
    VKInklusiveText,
    NeuVKInklusiveText,
    Verfuegbar,
    NeuePreise,
    EKNettoRech,
    NeuEKNettoRech,
    EKNettoBerechnet,
    EKNettoBerechnetCode,
    VKNettoBerechnet,
    VKBruttoBerechnet,
    AufmassTypText,
    PreisEinheitText,
    PreisEinheitMenge,
    GrundPreis,
    Warengruppe,
    Count
};
}  // namespace slot

const struct {
    const char* name;
    FieldType type;
    int size;
} kFields[slot::Count] = {
    {"KennungText", FieldType::String, 50},
    {"Kennung2Text", FieldType::String, 50},
    {"Kennung3Text", FieldType::String, 50},
    {"BezeichnungGrid", FieldType::String, 80},
    {"LagerOrt", FieldType::String, 16},
    {"Lieferant", FieldType::String, 120},
    {"LieferantEKwieVK", FieldType::Boolean, 0},
    {"LieferantRabatt", FieldType::Float, 0},
    {"MwStSatz", FieldType::Float, 0},
    {"VKInklusive", FieldType::Float, 0},
    {"NeuVKInklusive", FieldType::Float, 0},
    {"VKInklusiveText", FieldType::String, 15},
    {"NeuVKInklusiveText", FieldType::String, 15},
    {"Verfuegbar", FieldType::Float, 0},
    {"NeuePreise", FieldType::Boolean, 0},
    {"EKNettoRech", FieldType::Float, 0},
    {"NeuEKNettoRech", FieldType::Float, 0},
    {"EKNettoBerechnet", FieldType::Float, 0},
    {"EKNettoBerechnetCode", FieldType::String, 10},
    {"VKNettoBerechnet", FieldType::Float, 0},
    {"VKBruttoBerechnet", FieldType::Float, 0},
    {"AufmassTypText", FieldType::String, 40},
    {"PreisEinheitText", FieldType::String, 20},
    {"PreisEinheitMenge", FieldType::Integer, 0},
    {"GrundPreis", FieldType::String, 30},
    {"Warengruppe", FieldType::String, 40},
};

Wert wert(Table& t, const char* name) {
    const QVariant v = t.fieldByName(name).value();
    return v.isNull() ? Wert() : Wert(v.toDouble());
}
QString text(Table& t, const char* name) {
    return t.fieldByName(name).asString();
}
QVariant variant(Wert w) {
    return w ? QVariant(*w) : QVariant();
}

// The row version: the stored values of the record, byte for byte.
QByteArray rowVersion(Table& t) {
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    for (const db::Field* f : t.fields())
        if (!f->isCalculated())
            out << f->value();
    return key;
}

}  // namespace

TArtikelCalcFields::TArtikelCalcFields(TDatenModul& dm, ArticleCalcContext context)
    : dm_(dm), context_(std::move(context)) {}

TArtikelCalcFields::~TArtikelCalcFields() {
    if (installed_ && dm_.TArtikel) {
        dm_.TArtikel->onCalcFields.remove(kRule);
        dm_.TArtikel->afterOpen.remove(kRule);
    }
}

void TArtikelCalcFields::install() {
    Table* t = dm_.TArtikel;
    if (!t || installed_)
        return;
    for (const auto& f : kFields)
        if (!t->findField(QLatin1String(f.name)))
            t->addCalculatedField(QLatin1String(f.name), f.type, f.size);
    t->fieldByName(QStringLiteral("BezeichnungGrid"))
        .setDisplayLabel(QStringLiteral("Bezeichnung"));
    t->fieldByName(QStringLiteral("LagerOrt")).setDisplayLabel(QStringLiteral("Lagerort"));
    t->fieldByName(QStringLiteral("Verfuegbar")).setDisplayLabel(QStringLiteral("Verfügbar"));
    t->onCalcFields.add(kRule, db::RulePhase::Check, [this](Table& r) { calcFields(r); });
    // A client switch or a reopening may bring other look-up tables.
    t->afterOpen.add(kRule, db::RulePhase::After, [this](Table&) {
        quellen_ = {};
        invalidate();
    });
    installed_ = true;
}

void TArtikelCalcFields::invalidate() {
    rows_.clear();
    listTexts_.clear();
    mwstSaetze_.clear();
    lieferanten_.clear();
    warengruppen_.clear();
    preiseinheiten_.clear();
}

void TArtikelCalcFields::calcFields(Table& t) {
    // Today's VAT rate and new prices change with the date.
    const QDate heute = context_.heute ? context_.heute() : QDate::currentDate();
    if (heute != rowsDate_) {
        invalidate();
        rowsDate_ = heute;
    }
    const quint64 stand = quellenStand(t);
    if (stand != quellenStand_) {
        invalidate();
        quellenStand_ = stand;
    }
    const QByteArray key = rowVersion(t);
    auto it = rows_.constFind(key);
    if (it == rows_.constEnd()) {
        if (rows_.size() >= kMaxRows)
            rows_.clear();
        it = rows_.insert(key, compute(t));
        ++computed_;
    }
    for (int i = 0; i < slot::Count; ++i)
        t.fieldByName(QLatin1String(kFields[i].name)).setValue(it.value()[i]);
}

quint64 TArtikelCalcFields::quellenStand(Table& artikel) {
    db::Database& db = artikel.database();
    // Saves of another process count once the engine has looked; it looks at most every poll
    // interval, so a grid painting many rows stays cheap.
    db.pollExternalChanges();
    const Table* tabellen[] = {dm_.TAdressenLink, dm_.TMwStSaetze, dm_.TELLink, dm_.TWarengruppen,
                               dm_.TPreiseinheiten};
    static_assert(std::size(tabellen) == std::tuple_size_v<decltype(quellen_)>);
    // Counters only grow: their sum changes whenever one of them does.
    quint64 stand = db.epoch();
    for (size_t i = 0; i < std::size(tabellen); ++i) {
        const Table* q = tabellen[i];
        if (!q || !q->isOpen())
            continue;
        Quelle& quelle = quellen_[i];
        if (!quelle.counter || quelle.folder != q->folder()) {
            quelle.folder = q->folder();
            quelle.counter = db.versionCounter(db.storeOf(quelle.folder, false), q->tableName());
        }
        stand += *quelle.counter;
    }
    return stand;
}

std::vector<QVariant> TArtikelCalcFields::compute(Table& t) {
    std::vector<QVariant> v(slot::Count);
    const auto& mandant = dm_.Mandant;
    const int P = mandant.NachKommaPreis;
    const bool sorvanta = core::switches().EditionSorvanta;
    const TDatenModulIni* ini = DatenModulIni();

    // 1. Identifier texts; the second and third only while they are in use.
    v[slot::KennungText] = listText(15, text(t, "KennungIDa"));
    if (!ini || ini->Artikel.Kennung2L)
        v[slot::Kennung2Text] = listText(22, text(t, "Kennung2IDa"));
    if (!ini || ini->Artikel.Kennung3L)
        v[slot::Kennung3Text] = listText(23, text(t, "Kennung3IDa"));
    // 2.
    const int typ = t.fieldByName(QStringLiteral("ArtikelTyp")).asInteger();
    v[slot::BezeichnungGrid] = sorvanta && (typ == 3 || typ == 4)
                                   ? text(t, "SuchBegriff")
                                   : core::TextToOneLine(text(t, "Bezeichnung"), 80);
    // 3.
    v[slot::LagerOrt] = LagerOrtText(text(t, "LagerOrtIDa"), text(t, "LagerRegal"),
                                     text(t, "LagerBoden"), text(t, "LagerPlatz"));
    // 4. The supplier is read only when his addresses are the ones in use.
    const db::Field& lieferantId = t.fieldByName(QStringLiteral("LieferantID"));
    if (!lieferantId.isNull()) {
        const int id = lieferantId.asInteger();
        const int artikelMandant =
            mandant.ArtikelMandantID > 0 ? mandant.ArtikelMandantID : mandant.ID;
        const int adressMandant =
            mandant.AdressMandantID > 0 ? mandant.AdressMandantID : mandant.ID;
        if (artikelMandant == mandant.ID || artikelMandant == adressMandant) {
            const LieferantDaten l = lieferant(id);
            v[slot::Lieferant] = l.text;
            v[slot::LieferantEKwieVK] = l.ekWieVk;
            v[slot::LieferantRabatt] = l.rabatt;
        } else {
            v[slot::Lieferant] = QString(QStringLiteral("Mand-") + QString::number(artikelMandant) +
                                         QStringLiteral(" Adresse-Nr. ") + QString::number(id));
        }
    }
    // 5, 6.
    const db::Field& mwstId = t.fieldByName(QStringLiteral("MwStSatzID"));
    const double satz = mwstId.isNull() ? 0 : mwstSatz(mwstId.asInteger());
    if (!mwstId.isNull())
        v[slot::MwStSatz] = satz;
    const InklusivPreis inkl = VKInklusive(wert(t, "VKNetto"), wert(t, "VKBrutto"), satz, false);
    v[slot::VKInklusive] = inkl.wert;
    v[slot::VKInklusiveText] = inkl.text;
    const InklusivPreis neuInkl =
        VKInklusive(wert(t, "NeuVKNetto"), wert(t, "NeuVKBrutto"), satz, true);
    v[slot::NeuVKInklusive] = neuInkl.wert;
    v[slot::NeuVKInklusiveText] = neuInkl.text;
    // 7.
    if (const Wert bestand = wert(t, "Bestand"))
        v[slot::Verfuegbar] = *bestand - wert(t, "Reserviert").value_or(0);
    // 8.
    const db::Field& abMandant = t.fieldByName(QStringLiteral("NeuePreiseAbMandant"));
    const bool neuePreise =
        NeuePreiseGueltig(abMandant.isNull() || abMandant.asBoolean(), mandant.NeuePreiseAb,
                          t.fieldByName(QStringLiteral("NeuePreiseAb")).asDate(), rowsDate_);
    v[slot::NeuePreise] = neuePreise;
    // 9. The supplier's or the article's "purchase as sales price" starts from the sales price.
    const bool ekWieVk =
        v[slot::LieferantEKwieVK].toBool() || t.fieldByName(QStringLiteral("EKwieVK")).asBoolean();
    const Wert lieferantRabatt =
        v[slot::LieferantRabatt].isNull() ? Wert() : Wert(v[slot::LieferantRabatt].toDouble());
    std::array<Wert, 4> rabatte;
    for (int i = 0; i < 4; ++i)
        rabatte[i] = wert(t, ("EKRabatt" + std::to_string(i + 1)).c_str());
    const Wert ekRech =
        EKNettoRech(wert(t, ekWieVk ? "VKNetto" : "EKNetto"), lieferantRabatt, rabatte, P);
    const Wert neuEkRech =
        EKNettoRech(wert(t, ekWieVk ? "NeuVKNetto" : "NeuEKNetto"), lieferantRabatt, rabatte, P);
    v[slot::EKNettoRech] = variant(ekRech);
    v[slot::NeuEKNettoRech] = variant(neuEkRech);
    // 10, 11.
    const Wert ekBerechnet = PreisInKraft(neuePreise, neuEkRech, ekRech);
    v[slot::EKNettoBerechnet] = variant(ekBerechnet);
    if (ekBerechnet)
        v[slot::EKNettoBerechnetCode] =
            core::ZiffernCodieren(core::FormatNumber(*ekBerechnet, P), mandant.PreisCode);
    v[slot::VKNettoBerechnet] =
        variant(PreisInKraft(neuePreise, wert(t, "NeuVKNetto"), wert(t, "VKNetto")));
    v[slot::VKBruttoBerechnet] =
        variant(PreisInKraft(neuePreise, wert(t, "NeuVKBrutto"), wert(t, "VKBrutto")));
    // 12.
    const db::Field& aufmass = t.fieldByName(QStringLiteral("AufmassTypID"));
    if (context_.aufmassTypText && !aufmass.isNull())
        v[slot::AufmassTypText] = context_.aufmassTypText(aufmass.asInteger());
    // 13.
    if (sorvanta) {
        const QString einheit = text(t, "MengenEinheitIDa");
        if (einheit.isEmpty()) {
            v[slot::PreisEinheitText] = QStringLiteral("keine");
            v[slot::PreisEinheitMenge] = 1;
        } else {
            auto found = preiseinheiten_.constFind(einheit);
            if (found == preiseinheiten_.constEnd()) {
                QVariantList row;
                if (dm_.TPreiseinheiten && dm_.TPreiseinheiten->isOpen())
                    row = dm_.TPreiseinheiten->lookup(QStringLiteral("IDa"), {einheit},
                                                      QStringLiteral("Bezeichnung;Menge"));
                found = preiseinheiten_.insert(einheit, row);
            }
            const bool known = found.value().size() == 2;
            v[slot::PreisEinheitText] = known ? found.value()[0] : QStringLiteral("Unbekannt");
            v[slot::PreisEinheitMenge] = known ? found.value()[1].toInt() : 0;
        }
    }
    // 14.
    v[slot::GrundPreis] = GrundPreisText(
        wert(t, "VKBrutto"), t.fieldByName(QStringLiteral("GrundpreisEinheit")).asInteger(),
        wert(t, "InhaltMenge"), text(t, "WaehrungIDa"), P);
    // The product group's name.
    const QString gruppe = text(t, "WarenGruppeIDa");
    if (!gruppe.isEmpty()) {
        auto found = warengruppen_.constFind(gruppe);
        if (found == warengruppen_.constEnd()) {
            QVariantList row;
            if (dm_.TWarengruppen && dm_.TWarengruppen->isOpen())
                row = dm_.TWarengruppen->lookup(QStringLiteral("IDa"), {gruppe},
                                                QStringLiteral("Bezeichnung"));
            found = warengruppen_.insert(gruppe, row);
        }
        v[slot::Warengruppe] = found.value().value(0);
    }
    return v;
}

QString TArtikelCalcFields::listText(int art, const QString& ida) {
    if (ida.isEmpty() || !dm_.TELLink)
        return {};
    const std::pair key{art, ida};
    auto it = listTexts_.constFind(key);
    if (it == listTexts_.constEnd())
        it = listTexts_.insert(
            key, shell::eingabeListeText(core::ownCursor(listen_, *dm_.TELLink), art, ida));
    return it.value();
}

double TArtikelCalcFields::mwstSatz(int id) {
    auto it = mwstSaetze_.constFind(id);
    if (it == mwstSaetze_.constEnd()) {
        double satz = 0;
        if (dm_.TMwStSaetze)
            satz = shell::MwStSatz(core::ownCursor(mwst_, *dm_.TMwStSaetze), id, rowsDate_)
                       .value_or(0);
        it = mwstSaetze_.insert(id, satz);
    }
    return it.value();
}

TArtikelCalcFields::LieferantDaten TArtikelCalcFields::lieferant(int id) {
    auto it = lieferanten_.constFind(id);
    if (it != lieferanten_.constEnd())
        return it.value();
    LieferantDaten l;
    if (dm_.TAdressenLink) {
        const QVariantList row = core::ownCursor(adressen_, *dm_.TAdressenLink)
                                     .lookup(QStringLiteral("ID"), {id},
                                             QStringLiteral("Name1;LieferantenEKwieVK;EKRabatt"));
        if (row.size() == 3) {
            l.text = row[0].toString();
            l.ekWieVk = row[1];
            l.rabatt = row[2];
        }
    }
    if (context_.adresseText)
        l.text = context_.adresseText(id);
    return lieferanten_.insert(id, l).value();
}

}  // namespace vx::articles
