#include "articles/ArticleSaveSteps.h"

#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::articles {

namespace {

db::Field& field(db::Table& t, const QString& name) {
    return t.fieldByName(name);
}

void runden(db::Table& t, const QString& name, int decimals) {
    db::Field& f = field(t, name);
    if (!f.isNull())
        f.setValue(core::RundeWert(decimals, f.asFloat()));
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

void ArtikelFelderNormalisieren(db::Table& t, const ArtikelDezimalen& d, bool sorvanta) {
    for (const char* name : {"VerpackungsEinheit", "PreisEinheit"}) {
        db::Field& f = field(t, QString::fromLatin1(name));
        if (f.isNull() || f.asInteger() < 1)
            f.setValue(1);
    }
    runden(t, QStringLiteral("Gewicht"), 3);
    runden(t, QStringLiteral("InhaltMenge"), 5);
    for (const char* name : {"EKLetzter", "EKNetto", "VKNetto", "VKBrutto", "AktionsPreis",
                             "VolumenPunkte", "NeuEKNetto", "NeuVKNetto", "NeuVKBrutto"})
        runden(t, QString::fromLatin1(name), d.preis);
    for (int n = 1; n <= 5; ++n) {
        runden(t, QStringLiteral("EKRabatt%1").arg(n), d.rabatt);
        runden(t, QStringLiteral("StaffelPreis%1").arg(n), d.preis);
        runden(t, QStringLiteral("NeuStaffelPreis%1").arg(n), d.preis);
    }
    for (const char* name :
         {"InventurBestandNeu", "MeldeBestand", "MindestBestand", "NotBestand", "BestellMenge"})
        runden(t, QString::fromLatin1(name), d.menge);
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
