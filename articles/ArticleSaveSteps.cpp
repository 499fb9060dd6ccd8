#include "articles/ArticleSaveSteps.h"

#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <vector>

namespace vx::articles {

namespace {

db::Field& field(db::Table& t, const QString& name) {
    return t.fieldByName(name);
}

void runden(db::Table& t, const QString& name, int decimals) {
    db::Field& f = field(t, name);
    // Read once: a save rounds every one of them.
    const QVariant v = f.value();
    if (!v.isNull())
        f.setValue(core::RundeWert(decimals, v.toDouble()));
}

}  // namespace

int VorgabeArtikelTyp(int mandantTyp, bool artikelLose) {
    const int last = artikelLose ? 9 : 8;
    return mandantTyp >= 1 && mandantTyp <= last ? mandantTyp : 2;
}

QString ArtikelNummerText(const QString& typed) {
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

}  // namespace

void ArtikelFelderNormalisieren(db::Table& t, const ArtikelDezimalen& d, bool sorvanta) {
    for (const QString& name :
         {QStringLiteral("VerpackungsEinheit"), QStringLiteral("PreisEinheit")}) {
        db::Field& f = field(t, name);
        if (f.isNull() || f.asInteger() < 1)
            f.setValue(1);
    }
    static const std::vector<Gerundet> felder = gerundeteFelder();
    for (const Gerundet& g : felder) {
        switch (g.dezimalen) {
            case Dezimalen::Drei:
                runden(t, g.name, 3);
                break;
            case Dezimalen::Fuenf:
                runden(t, g.name, 5);
                break;
            case Dezimalen::Preis:
                runden(t, g.name, d.preis);
                break;
            case Dezimalen::Rabatt:
                runden(t, g.name, d.rabatt);
                break;
            case Dezimalen::Menge:
                runden(t, g.name, d.menge);
                break;
        }
    }
    db::Field& m = field(t, QStringLiteral("Multiplikator"));
    if (m.isNull())
        return;
    if (sorvanta)
        m.setValue(core::RundeWert(0, m.asFloat()));
    else if (m.asFloat() == 1.0 || field(t, QStringLiteral("ArtikelTyp")).asInteger() == 9)
        m.clear();
    else
        m.setValue(core::RundeWert(d.menge, m.asFloat()));
}

int ShopStatusNachSpeichern(bool shopAlt, int shop, int shopStatusA, int shopStatus) {
    const bool shopNow = shop == 1;
    if (shopNow != shopAlt)
        return shop == 0 && shopStatusA == 0 ? 0 : 5;
    return shopNow ? 5 : shopStatus;
}

}  // namespace vx::articles
