#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::articles {

// What the calculated fields read besides the record and the data module.
struct ArticleCalcContext {
    // The one-line text of an address; empty: its Name1.
    std::function<QString(int adresse)> adresseText;
    // The name of a measurement type while the article list shows; empty: never.
    std::function<QString(int aufmassTyp)> aufmassTypText;
    // Today; empty: the system date.
    std::function<QDate()> heute;
};

// The calculated fields of the article cursor (identifier texts, grid text, storage place,
// supplier, VAT rate, prices in the other tax form and in force, available stock, calculated
// purchase price, price unit, base price, product group). The values of a row are kept per row
// version, so that a grid repainting its rows reads no look-up twice; install() attaches them
// to TArtikel, the destructor takes them off.
class TArtikelCalcFields {
public:
    explicit TArtikelCalcFields(TDatenModul& dm, ArticleCalcContext context = {});
    ~TArtikelCalcFields();
    TArtikelCalcFields(const TArtikelCalcFields&) = delete;
    TArtikelCalcFields& operator=(const TArtikelCalcFields&) = delete;

    void install();
    // Forgets the kept rows and look-ups (a changed address, VAT rate or list entry).
    void invalidate();
    // Rows computed rather than taken from the kept ones.
    int computedRows() const { return computed_; }

private:
    void calcFields(db::Table& t);
    std::vector<QVariant> compute(db::Table& t);
    QString listText(int art, const QString& ida);
    double mwstSatz(int id);
    struct LieferantDaten {
        QString text;
        QVariant ekWieVk, rabatt;
    };
    LieferantDaten lieferant(int id);

    // The change count of every table the kept values were read from: another count means a
    // save came between, here or (once the engine has looked) in another process.
    quint64 quellenStand(db::Table& artikel);
    struct Quelle {
        QString folder;
        quint64* counter = nullptr;
    };

    TDatenModul& dm_;
    ArticleCalcContext context_;
    std::array<Quelle, 5> quellen_;
    quint64 quellenStand_ = 0;
    std::unique_ptr<db::Table> listen_, adressen_, mwst_;
    QHash<QByteArray, std::vector<QVariant>> rows_;
    QHash<std::pair<int, QString>, QString> listTexts_;
    QHash<int, double> mwstSaetze_;
    QHash<int, LieferantDaten> lieferanten_;
    QHash<QString, QVariantList> warengruppen_, preiseinheiten_;
    QDate rowsDate_;
    int computed_ = 0;
    bool installed_ = false;
};

}  // namespace vx::articles
