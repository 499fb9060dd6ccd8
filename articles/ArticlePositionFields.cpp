/*
 * Fills the calculated columns of the document position list while the table reads its rows.
 * install() adds the fields and hooks calcFields() into onCalcFields; for a row with a second
 * number calcFields() first gets the main position through hauptPosition() and then hands both to
 * MengeGridText(), which does the arithmetic without touching the database. The texts come from
 * the callbacks in PositionTexte, and the destructor unhooks the handler because it captures this
 * object.
 */
#include "articles/ArticlePositionFields.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/TableEvent.h"

namespace vx::articles {

namespace {

const QString kArticlePositionFieldsRule = QStringLiteral("ArticlePositionFields");
// Groups below this one are outgoing.
constexpr int kGutschrift = 5;

}  // namespace

QString MengeGridText(int gruppe, bool element, double menge, double geliefert,
                      const std::optional<HauptPosition>& haupt, bool lagerkontrolle,
                      int nachKommaMenge) {
    // Stock control decides the sign: with it a quantity of 5 shows as -5 in group 3 but as 5 in
    // group 5; without it both show 5.
    const int vorzeichen = lagerkontrolle && gruppe < kGutschrift ? -1 : 1;
    const bool geliefertZaehlt = lagerkontrolle && gruppe == kGutschrift;
    double wert = 0;
    if (!element) {
        wert = geliefertZaehlt ? geliefert : menge;
    } else {
        if (!haupt)
            return QStringLiteral("- Fehler -");
        // An element's quantity is per unit of its main position, so 2 with a main quantity of 5
        // gives 10. For a credit note under stock control the main position's delivered quantity
        // is the factor; the element's own delivered quantity is not used.
        wert = menge * (geliefertZaehlt ? haupt->geliefert : haupt->menge);
    }
    return core::FormatNumber(wert * vorzeichen, nachKommaMenge);
}

QString PositionText(int id, int id2) {
    return id2 < 1 ? QString::number(id)
                   : QString::number(id) + QLatin1Char('.') + QString::number(id2);
}

TArtikelBelegPositionenCalcFields::TArtikelBelegPositionenCalcFields(TDatenModul& dm,
                                                                     PositionTexte texte)
    : dm_(dm), texte_(std::move(texte)) {}

TArtikelBelegPositionenCalcFields::~TArtikelBelegPositionenCalcFields() {
    if (installed_ && dm_.TArtikelBelegPositionen)
        dm_.TArtikelBelegPositionen->onCalcFields.remove(kArticlePositionFieldsRule);
}

void TArtikelBelegPositionenCalcFields::install() {
    db::Table* t = dm_.TArtikelBelegPositionen;
    if (!t || installed_)
        return;
    // Fields already present on the table are kept, since only a missing name is added.
    for (const auto& [name, size] :
         {std::pair{"Pos", 8}, {"StatusText", 8}, {"BG", 2}, {"MengeGrid", 15}})
        if (!t->findField(QLatin1String(name)))
            t->addCalculatedField(QLatin1String(name), db::FieldType::String, size);
    t->fieldByName(QStringLiteral("Pos")).setDisplayLabel(QStringLiteral("Pos."));
    t->fieldByName(QStringLiteral("StatusText")).setDisplayLabel(QStringLiteral("Status"));
    t->fieldByName(QStringLiteral("MengeGrid")).setDisplayLabel(QStringLiteral("Menge"));
    t->onCalcFields.add(kArticlePositionFieldsRule, db::RulePhase::Check,
                        [this](db::Table& r) { calcFields(r); });
    installed_ = true;
}

void TArtikelBelegPositionenCalcFields::calcFields(db::Table& t) {
    const auto f = [&t](const char* name) -> db::Field& { return t.fieldByName(name); };
    const int gruppe = f("BelegGruppeID").asInteger();
    const int id = f("ID").asInteger();
    const int id2 = f("ID2").asInteger();
    f("Pos").setValue(PositionText(id, id2));
    // Without its callback the field is not written here.
    if (texte_.statusText)
        f("StatusText").setValue(texte_.statusText(gruppe, f("BelegStatus").asInteger()));
    if (texte_.belegArtBuchstabe)
        f("BG").setValue(texte_.belegArtBuchstabe(gruppe));
    const bool element = id2 >= 1;
    const std::optional<HauptPosition> haupt =
        element ? hauptPosition(gruppe, f("BelegID").asInteger(), id) : std::nullopt;
    f("MengeGrid")
        .setValue(MengeGridText(gruppe, element, f("Menge").asFloat(), f("Geliefert").asFloat(),
                                haupt, texte_.lagerkontrolle && texte_.lagerkontrolle(),
                                dm_.Mandant.NachKommaMenge));
}

std::optional<HauptPosition> TArtikelBelegPositionenCalcFields::hauptPosition(int gruppe, int beleg,
                                                                              int id) {
    // An unusable cursor gives the same result as a main position that was not found: the
    // element's quantity shows as the error text.
    db::Table* link = dm_.TBelegPosLink;
    if (!link || !link->isOpen())
        return std::nullopt;
    // A main position's second number is empty, or 0 where a save wrote one.
    for (const QVariant& id2 : {QVariant(), QVariant(0)}) {
        const QVariantList row =
            link->lookup(QStringLiteral("BelegGruppeID;BelegID;ID;ID2"), {gruppe, beleg, id, id2},
                         QStringLiteral("Menge;Geliefert"));
        // Two values mean a hit, one for each field asked for; otherwise the next form of the
        // second number is tried.
        if (row.size() == 2)
            return HauptPosition{row[0].toDouble(), row[1].toDouble()};
    }
    return std::nullopt;
}

}  // namespace vx::articles
