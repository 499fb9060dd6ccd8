/*
 * Decides an article's default type, cleans typed numbers, tidies the record's fields for a save
 * and picks the web-shop state afterwards. The bulk is ArtikelFelderNormalisieren, which raises
 * the units, rounds a fixed list of fields through runden and then settles the multiplier. That
 * list and the name lookup made from it are built on the first call and kept for later ones;
 * fields are reached by position, so both must keep the same order. The other public functions
 * work on plain values and touch no table.
 */
#include "articles/ArticleSaveSteps.h"

#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/FieldsByName.h"
#include "platform/db/Table.h"

#include <utility>
#include <vector>

namespace vx::articles {

namespace {

void runden(db::Field& f, int decimals) {
    // Mostly blank, which the stored value tells without making the typed one.
    if (f.isNull())
        return;
    const QVariant v = f.value();
    const double gerundet = core::RundeWert(decimals, v.toDouble());
    // A value as rounded already stays as it is: assigning it again changes nothing, unless a
    // rule of the field wants to hear of it.
    if (v.typeId() == QMetaType::Double && gerundet == v.toDouble() && !f.onChange && !f.onValidate)
        return;
    // A number held in another type is written back even when rounding leaves it equal, so the
    // field is then given a double.
    f.setValue(gerundet);
}

}  // namespace

// The upper limit moves with the lots: a default of 9 stays 9 while lots are in use and gives 2
// without them, as 0 does.
int VorgabeArtikelTyp(int mandantTyp, bool artikelLose) {
    const int last = artikelLose ? 9 : 8;
    return mandantTyp >= 1 && mandantTyp <= last ? mandantTyp : 2;
}

QString ArtikelNummerText(const QString& typed) {
    // "12.345 6" becomes "123456"; other separators such as hyphens stay.
    QString out = typed;
    out.remove(QLatin1Char(' '));
    out.remove(QLatin1Char('.'));
    return out;
}

namespace {

// The rounded fields of a save, by what their decimals are. Built once: a save rounds them all.
enum class Dezimalen { Drei, Fuenf, Preis, Rabatt, Menge };
struct Gerundet {
    QString name;
    Dezimalen dezimalen;
};

std::vector<Gerundet> gerundeteFelder() {
    std::vector<Gerundet> out{{QStringLiteral("Gewicht"), Dezimalen::Drei},
                              {QStringLiteral("InhaltMenge"), Dezimalen::Fuenf}};
    for (const char* name : {"EKLetzter", "EKNetto", "VKNetto", "VKBrutto", "AktionsPreis",
                             "VolumenPunkte", "NeuEKNetto", "NeuVKNetto", "NeuVKBrutto"})
        out.push_back({QString::fromLatin1(name), Dezimalen::Preis});
    for (int n = 1; n <= 5; ++n) {
        out.push_back({QStringLiteral("EKRabatt%1").arg(n), Dezimalen::Rabatt});
        out.push_back({QStringLiteral("StaffelPreis%1").arg(n), Dezimalen::Preis});
        out.push_back({QStringLiteral("NeuStaffelPreis%1").arg(n), Dezimalen::Preis});
    }
    for (const char* name :
         {"InventurBestandNeu", "MeldeBestand", "MindestBestand", "NotBestand", "BestellMenge"})
        out.push_back({QString::fromLatin1(name), Dezimalen::Menge});
    return out;
}

// The fields of a save: the rounded ones as gerundeteFelder() gives them, then these.
enum Weitere { kVerpackung, kPreisEinheit, kMultiplikator, kArtikelTyp };

// The four names added last must stand in the order of Weitere, because they are found by their
// offset behind the rounded fields. With 31 rounded fields, kVerpackung is position 31 and
// kArtikelTyp position 34.
std::vector<QString> normalFelder(const std::vector<Gerundet>& gerundet) {
    std::vector<QString> namen;
    for (const Gerundet& g : gerundet)
        namen.push_back(g.name);
    for (const char* name : {"VerpackungsEinheit", "PreisEinheit", "Multiplikator", "ArtikelTyp"})
        namen.push_back(QString::fromLatin1(name));
    return namen;
}

}  // namespace

void ArtikelFelderNormalisieren(db::Table& t, const ArtikelDezimalen& d, bool sorvanta) {
    static const std::vector<Gerundet> felder = gerundeteFelder();
    static db::FieldsByName nf(normalFelder(felder));
    const auto weiteres = [&](Weitere w) -> db::Field& { return nf(t, felder.size() + w); };
    for (const Weitere w : {kVerpackung, kPreisEinheit}) {
        db::Field& e = weiteres(w);
        if (e.isNull() || e.asInteger() < 1)
            e.setValue(1);
    }
    for (size_t i = 0; i < felder.size(); ++i) {
        db::Field& f = nf(t, i);
        switch (felder[i].dezimalen) {
            case Dezimalen::Drei:
                runden(f, 3);
                break;
            case Dezimalen::Fuenf:
                runden(f, 5);
                break;
            case Dezimalen::Preis:
                runden(f, d.preis);
                break;
            case Dezimalen::Rabatt:
                runden(f, d.rabatt);
                break;
            case Dezimalen::Menge:
                runden(f, d.menge);
                break;
        }
    }
    db::Field& m = weiteres(kMultiplikator);
    if (m.isNull())
        return;
    // A multiplier of 1 is kept in this edition and 2.6 becomes 3, whatever the article type;
    // clearing happens just in the branch below.
    if (sorvanta)
        m.setValue(core::RundeWert(0, m.asFloat()));
    else if (m.asFloat() == 1.0 || weiteres(kArtikelTyp).asInteger() == 9)
        m.clear();
    else
        m.setValue(core::RundeWert(d.menge, m.asFloat()));
}

// Only a shop value of exactly 1 counts as being in the shop. Switching off with shopStatusA 0
// gives 0, with another shopStatusA 5; an article that was and stays off the shop gives nothing.
std::optional<int> ShopStatusNachSpeichern(bool shopAlt, int shop, int shopStatusA) {
    const bool shopNow = shop == 1;
    if (shopNow != shopAlt)
        return shop == 0 && shopStatusA == 0 ? 0 : 5;
    if (shopNow)
        return 5;
    return std::nullopt;
}

}  // namespace vx::articles
