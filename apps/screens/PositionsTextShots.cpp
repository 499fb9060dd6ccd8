#include "apps/screens/PositionsTextShots.h"

#include "articles/TDatenModulSorvanta.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "document_editor/PositionsText.h"
#include "document_editor/forms/TFormBeleg.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/PageControl.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

namespace vx::screens {

namespace {

constexpr int kGruppe = 1, kNummer = 901;

// Switches the program to the screen-printing edition while it lives.
class Siebdruck : public QObject {
public:
    explicit Siebdruck(QObject* parent) : QObject(parent) { setzen(true); }
    ~Siebdruck() override { setzen(false); }

private:
    void setzen(bool an) {
        QFile f(QDir(QString::fromLocal8Bit(qgetenv("VELMARIX_DIR")))
                    .absoluteFilePath(QStringLiteral("Velmarix.ini")));
        if (an) {
            if (!f.open(QIODevice::ReadOnly))
                return;
            alt_ = f.readAll();
            f.close();
            QByteArray neu = alt_;
            neu.replace("Modus=1", "Modus=4");
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(neu);
        } else if (!alt_.isEmpty() && f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            f.write(alt_);
        }
        f.close();
        if (TDatenModulIni* ini = DatenModulIni())
            ini->ReadIniSettings();
    }
    QByteArray alt_;
};

void setzen(db::Table& t, const char* field, const QVariant& value) {
    t.fieldByName(QString::fromLatin1(field)).setValue(value);
}

void angebot(TDatenModul& dm) {
    db::Table& b = *dm.TBelege;
    if (b.locate(QStringLiteral("GruppeID;ID"), {kGruppe, kNummer}))
        return;
    b.append();
    setzen(b, "GruppeID", kGruppe);
    setzen(b, "ID", kNummer);
    setzen(b, "ArtID", kGruppe);
    setzen(b, "Typ", 1);
    setzen(b, "Status", 1);
    setzen(b, "AdresseID", 1001);
    setzen(b, "Belegdatum", QDate(2026, 4, 2));
    setzen(b, "WaehrungIDa", QStringLiteral("€"));
    b.post();
    articles::TDatenModulSorvanta codec(dm);
    using beleg::PositionsText;
    const QStringList eintraege{PositionsText::eintrag(1 | 2, QStringLiteral("Textil")),
                                {},
                                {},
                                PositionsText::eintrag(4 | 8, QStringLiteral("Siebdruck")),
                                {}};
    const QStringList zeilen{"T-Shirt Baumwolle, weiß", "Größen S bis XXL", "Brustdruck vorn",
                             "2 Farben, Sieb 77", "Motiv nach Vorlage"};
    db::Table& p = *dm.TBelegPositionen;
    p.append();
    setzen(p, "BelegGruppeID", kGruppe);
    setzen(p, "BelegID", kNummer);
    setzen(p, "ID", 1);
    setzen(p, "ArtikelTyp", 4);
    setzen(p, "MwStSatzID", 1);
    setzen(p, "PreisEinheit", 1);
    setzen(p, "Bezeichnung", codec.JoinArtikelText(eintraege, zeilen));
    for (int n = 1; n <= 3; ++n) {
        setzen(p, QByteArray("Auflage" + QByteArray::number(n)).constData(), 1000.0 * n);
        setzen(p, QByteArray("Preis" + QByteArray::number(n)).constData(), 2.4 - 0.4 * n);
    }
    p.post();
}

std::unique_ptr<QObject> positionsText(ui::WindowContext& context) {
    TDatenModul& dm = *DatenModul();
    const ui::WindowEntry* w = ui::catalogue().window(QStringLiteral("TFormBeleg"));
    if (!w)
        return nullptr;
    auto* siebdruck = new Siebdruck(nullptr);
    angebot(dm);
    if (!dm.TBelege->locate(QStringLiteral("GruppeID;ID"), {kGruppe, kNummer})) {
        delete siebdruck;
        return nullptr;
    }
    std::unique_ptr<QObject> object = w->create(context);
    auto* ed = qobject_cast<TFormBeleg*>(object.get());
    if (!ed) {
        delete siebdruck;
        return object;
    }
    siebdruck->setParent(ed);
    ed->show();
    ed->activateWindow();
    if (!QTest::qWaitForWindowActive(ed))
        return object;
    dm.TBelege->edit();
    ed->PageControl->setActivePage(TFormBeleg::TabSheetPositionen);
    dm.TBelegPositionen->first();
    ed->LoadPositionTextLines();
    if (auto* memo = ed->findChild<QPlainTextEdit*>(QStringLiteral("MemoText"))) {
        memo->setFocus();
        QTextCursor c(memo->document()->findBlockByNumber(1));
        memo->setTextCursor(c);
    }
    return object;
}

}  // namespace

void addPositionsTextShots(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TFormBeleg_PositionsText"), 0, QStringLiteral("-"),
                 QStringLiteral("-"),
                 [](ui::WindowContext& context) { return positionsText(context); }});
}

}  // namespace vx::screens
