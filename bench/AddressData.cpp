/*
 * Builds the database of the address cases in a temporary folder. The first call of instance()
 * runs the constructor: it loads the three layouts, creates their tables, writes the addresses
 * through fill() and then derives both indexes in fillIndexes(). That order is fixed, since
 * fillIndexes() reads the stored addresses back and takes its table names from the layouts.
 * benchPhoneText() turns an address's phone fields into the text from which the phone rows are
 * cut.
 */
#include "bench/AddressData.h"

#include "addresses/PhoneNumbers.h"
#include "addresses/WordIndex.h"
#include "bench/BenchCases.h"
#include "bench/BenchData.h"
#include "platform/db/Database.h"

#include <sqlite3.h>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace vx::bench {

namespace {

// A company word after some names; the splitter leaves "GmbH", "Co" and "KG" out.
constexpr const char* kForms[] = {"GmbH", "KG", "AG", "& Co", "e.K.", "Söhne"};

std::string digits(Random& r, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += char('0' + r.below(10));
    return out;
}

}  // namespace

QString benchPhoneText(const std::function<QString(const QString&)>& field) {
    return addresses::SammleTelefonNummern(addresses::TelefonAdresse, field, QStringLiteral("49"));
}

// unique_ptr needs the complete type where it destroys its object; instance() holds the static in
// this file, so the header gets by with the declaration.
struct AddressBenchDb::Dir {
    QTemporaryDir dir;
};

AddressBenchDb& AddressBenchDb::instance() {
    // Destroyed at normal process exit in reverse member order: db_ goes before dir_, whose
    // QTemporaryDir then removes the folder.
    static AddressBenchDb db;
    return db;
}

sqlite3* AddressBenchDb::handle() const {
    return db_->handle();
}

AddressBenchDb::AddressBenchDb() : dir_(std::make_unique<Dir>()) {
    QElapsedTimer timer;
    timer.start();
    db_ = std::make_unique<db::Database>(dir_->dir.path());
    adressen = layout("Adressen");
    words = layout("AdressenIndex");
    phones = layout("TelefonIndex");
    for (const db::TableDef* def : {&adressen, &words, &phones})
        db_->createTable(dir_->dir.path(), *def);

    const int n = sizes().addresses;
    fill(
        handle(), adressen, n,
        [](const QString& f, int row, Random& r, Value& v) {
            // Row 0 becomes ID 1, with the accounts 10001 and 70001; the fixed offsets keep the
            // numbers unique within each account column.
            const int id = row + 1;
            if (f == u"ID")
                v = Value::integer(id);
            else if (f == u"MatchCode")
                v = Value::text(matchCode(id));
            else if (f == u"Name1")
                v = Value::text(germanName(r) +
                                (r.chance(40) ? std::string(" ") + kForms[r.below(6)] : ""));
            else if (f == u"Name2")
                v = r.chance(30) ? Value::text(germanName(r)) : Value::null();
            else if (f == u"LandIDa")
                v = Value::text(r.chance(90) ? "D" : r.chance(50) ? "NL" : "A");
            else if (f == u"Plz")
                v = Value::text(digits(r, 5));
            else if (f == u"Ort")
                v = Value::text(germanPlace(r));
            else if (f == u"DebitorenKonto")
                v = Value::integer(10000 + id);
            else if (f == u"KreditorenKonto")
                v = Value::integer(70000 + id);
            else if (f == u"DoppeltIndex")
                v = Value::text(digits(r, 5) + "HAUPT" + digits(r, 2));
            else if (f == u"Telefon1")
                v = Value::text("0" + digits(r, 3) + " " + digits(r, 6));
            else if (f == u"Telefon2" || f == u"TelefonMobil" || f == u"TelefonMobil2")
                v = r.chance(15) ? Value::text("01" + digits(r, 2) + "/" + digits(r, 7))
                                 : Value::null();
            else if (f == u"Fax")
                v = r.chance(50) ? Value::text("+49 " + digits(r, 3) + " " + digits(r, 6))
                                 : Value::null();
            else
                return false;
            return true;
        },
        31);
    fillIndexes();
    std::fprintf(stderr, "address data: %d addresses with their indexes in %.1f s\n", n,
                 double(timer.elapsed()) / 1000.0);
}

void AddressBenchDb::fillIndexes() {
    sqlite3* h = handle();
    // Columns 3 to 7 must keep the order of phoneFields below, because the phone lookup counts on
    // it.
    Stmt read(h, QStringLiteral("SELECT \"ID\", \"Name1\", \"Name2\", \"Telefon1\", \"Telefon2\", "
                                "\"Fax\", \"TelefonMobil\", \"TelefonMobil2\" FROM main.\"%1\" "
                                "ORDER BY \"ID\"")
                     .arg(adressen.name));
    Stmt word(h, QStringLiteral("INSERT INTO main.\"%1\" (\"ID\", \"LfdNr\", \"Suchtext\") "
                                "VALUES (?, ?, ?)")
                     .arg(words.name));
    // TableNr is a literal, so parameter 1 is MandantID and the parameter numbers run one behind
    // the columns.
    Stmt phone(h, QStringLiteral("INSERT INTO main.\"%1\" (\"TableNr\", \"MandantID\", \"ID\", "
                                 "\"LfdNr\", \"Typ\", \"Suchtext\") VALUES (10, ?, ?, ?, ?, ?)")
                      .arg(phones.name));
    const QStringList phoneFields = {"Telefon1", "Telefon2", "Fax", "TelefonMobil",
                                     "TelefonMobil2"};
    exec(h, QStringLiteral("BEGIN"));
    std::vector<QVariant> row;
    while (read.step()) {
        read.read(row);
        const int id = row[0].toInt();
        const QStringList list =
            addresses::AdressenIndexWorte(row[1].toString() + u' ' + row[2].toString());
        // LfdNr counts the words of one address from 1; names without index words leave no row.
        for (int i = 0; i < list.size(); ++i) {
            word.bind(1, id).bind(2, i + 1).bind(3, list[i]);
            word.step();
            // SQLite refuses new bindings on a statement that was stepped and not reset.
            word.reset();
        }
        // "Fax" stands at 2 in phoneFields and so reads row[5]; a field outside the list yields an
        // empty text.
        const QString text = benchPhoneText([&](const QString& f) {
            const qsizetype at = phoneFields.indexOf(f);
            return at < 0 ? QString() : row[size_t(at) + 3].toString();
        });
        int lfd = 0;
        // One line per phone entry: the first character is Typ, the rest Suchtext, so "2030
        // 123456" is stored as 2 and "030 123456". Empty parts are skipped, so left(1) has a
        // character to read and lfd counts only the lines stored.
        for (const QString& line : text.split(u'\r', Qt::SkipEmptyParts)) {
            phone.bind(1, kBenchMandant).bind(2, id).bind(3, ++lfd).bind(4, line.left(1).toInt());
            phone.bind(5, line.mid(1));
            phone.step();
            phone.reset();
        }
    }
    read.reset();
    exec(h, QStringLiteral("COMMIT"));
}

}  // namespace vx::bench
