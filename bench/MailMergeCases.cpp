// The mail-merge control file of 200,000 addresses with two contact persons each, written by the
// control-file job address by address, against a hand-written CSV writer over plain SQLite that
// writes the same bytes for the default options. Both sides leave a file; its bytes are the
// result.

#include "addresses/AddressTexts.h"
#include "addresses/mailmerge/SteuerdateiExport.h"
#include "addresses/mailmerge/SteuerdateiOptionen.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "core/clientsettings/MandantDatensatz.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/ExportCoding.h"
#include "core/tools/NameText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryDir>
#include <memory>

namespace vx::bench {

// Builds one shared set of addresses and contact persons and times two ways of writing it out as a
// semicolon-separated file. A single static data object owns the client, the temporary folder, the
// job runner and the exporter, and both sides draw on it. The preparation step creates that
// object, so the rows exist before a case is timed. The engine side opens the exporter and then
// runs the registered job, while the raw side merges two sorted SQLite cursors. Each side writes
// its own file, whose digest is taken after the timed loop.
void registerMailMergeCases();
void prepareMailMergeData();

namespace {

struct Anrede {
    const char *code, *anrede, *brief;
};
// A code no salutation has, and none, write no salutation.
constexpr Anrede kAnreden[] = {{"H", "Herr", "Sehr geehrter Herr #N,"},
                               {"Fr", "Frau", "Sehr geehrte Frau #N,"},
                               {"F", "Firma", "Sehr geehrte Damen und Herren,"},
                               {"Dr", "Herr Dr.", "Sehr geehrter Herr Dr. #N, #T"}};
// The empty code and X have no row in the salutation table, so they exercise the branch without a
// salutation. Persons draw from the same list.
constexpr const char* kAddressCodes[] = {"H", "Fr", "F", "Dr", "", "X"};
// D is the client's own country and is written as blank, so only A and NL put a country name into
// the file.
constexpr const char* kLaender[] = {"D", "D", "D", "A", "NL", ""};
// Names that need quoting, a line break, a separator and characters outside Latin-1.
constexpr const char* kOdd[] = {"Meier \"Junior\"", "Zeile\r\nzwei", "Bau; Holz", "Café € Ost",
                                "Łódź Import"};

// The count n must match the list's length, because the index is drawn below it and is not checked
// against the array. Each call also advances r, so an added or moved call changes the rows that
// follow.
QString sample(Random& r, const char* const* list, int n) {
    return QString::fromUtf8(list[r.below(n)]);
}

class MailMergeData {
public:
    static MailMergeData& instance() {
        static MailMergeData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString sqlName(const db::Table* t) const { return client_.sqlName(t); }
    int addresses() const { return scaledRows(200'000, 2'000); }
    // Each side gets its own file, such as Serienbrief-engine.csv, so neither overwrites the bytes
    // the other one's digest is taken from.
    QString path(const char* side) const {
        return dir_.filePath(QStringLiteral("Serienbrief-%1.csv").arg(QLatin1String(side)));
    }
    batch::BatchRunner& runner() { return *runner_; }
    addresses::SteuerdateiExport& exporter() { return *exporter_; }

private:
    MailMergeData() : client_("") {
        // Both sides blank the country of an address in the client's own country, so this has to
        // be set before either one runs.
        dm().Mandant.LandIDa = QStringLiteral("D");
        for (const Anrede& a : kAnreden) {
            db::Table& t = *dm().TAnreden;
            t.append();
            t.fieldByName(QStringLiteral("IDa")).setValue(QString::fromUtf8(a.code));
            t.fieldByName(QStringLiteral("Anrede")).setValue(QString::fromUtf8(a.anrede));
            t.fieldByName(QStringLiteral("Briefanrede")).setValue(QString::fromUtf8(a.brief));
            t.post();
        }
        for (const auto& [code, name] : {std::pair{"A", "Österreich"}, {"NL", "Niederlande"}}) {
            db::Table& t = *dm().TLaender;
            t.append();
            t.fieldByName(QStringLiteral("IDa")).setValue(QString::fromUtf8(code));
            t.fieldByName(QStringLiteral("Bezeichnung")).setValue(QString::fromUtf8(name));
            t.post();
        }
        // The bulk rows go in through plain SQL, past the table objects, which is why the tables
        // are refreshed right after.
        fill();
        for (db::Table* t :
             {dm().TAnreden, dm().TLaender, dm().TAdressen, dm().TAnsprechpartner, dm().TAnsLink})
            t->refresh();
        exporter_ = std::make_unique<addresses::SteuerdateiExport>(dm());
        // The hook says yes to any number, so no employee record is created for the runner.
        hooks_.employeeExists = [](int) { return true; };
        runner_ = std::make_unique<batch::BatchRunner>(registry_, hooks_);
        // The job captures this, which stays valid because the object is a function-local static
        // and is never moved.
        registry_.add(addresses::kAktionSteuerdatei, 11, [this](batch::JobContext& job) {
            addresses::SteuerdateiLauf(job, dm(), *exporter_);
        });
    }

    void fill() {
        sqlite3* h = handle();
        // One transaction around the inserts keeps SQLite from committing each row by itself,
        // which would make the set-up very slow.
        exec(h, QStringLiteral("BEGIN"));
        Stmt a(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"MatchCode\", \"DebitorenKonto\", "
                                 "\"KreditorenKonto\", \"AnredeIDa\", \"Name1\", \"Name2\", "
                                 "\"Strasse\", \"Plz\", \"Ort\", \"LandIDa\", \"Telefon1\", "
                                 "\"Fax\", \"TelefonMobil\", \"EMail\", \"Mail\", "
                                 "\"NieAnschreiben\", \"KontaktForm\") VALUES (?, ?, ?, ?, ?, ?, "
                                 "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(sqlName(dm().TAdressen)));
        Stmt p(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"AdresseID\", \"Name\", \"AnredeIDa\", "
                                 "\"Mail\", \"KontaktForm\", \"Aktiv\") VALUES (?, ?, ?, ?, ?, ?, "
                                 "?)")
                      .arg(sqlName(dm().TAnsprechpartner)));
        // The fixed seed makes the draws repeatable, so both sides and later runs see the same
        // rows as long as the order of the draws stays the same.
        Random r(32);
        int personId = 0;
        for (int id = 1; id <= addresses(); ++id) {
            QString name1 = QString::fromStdString(germanName(r));
            // Some names take the form with a comma: with Huber drawn first and Anna second, Name1
            // becomes "Anna, Huber". This gives the rearranging of Name1 something to do.
            if (r.chance(25))
                name1 = QString::fromStdString(germanName(r)) + QStringLiteral(", ") + name1;
            if (r.chance(2))
                name1 += u' ' + sample(r, kOdd, 5);
            const QVariant name2 =
                r.chance(30) ? QVariant(QString::fromStdString(germanName(r))) : QVariant();
            a.bind(1, id).bind(2, QStringLiteral("M%1").arg(id)).bind(3, 10000 + id);
            a.bind(4, r.chance(20) ? QVariant(70000 + id) : QVariant());
            a.bind(5, sample(r, kAddressCodes, 6)).bind(6, name1).bind(7, name2);
            // The house number runs from 1 to 120 and starts again: address 119 gets 120, address
            // 120 gets 1.
            a.bind(8, QStringLiteral("Hauptstraße %1").arg(1 + id % 120));
            a.bind(9, QStringLiteral("%1").arg(10000 + r.below(89999)));
            a.bind(10, QString::fromStdString(germanPlace(r))).bind(11, sample(r, kLaender, 6));
            a.bind(12, QStringLiteral("089 %1").arg(id))
                .bind(13, r.chance(50) ? QVariant(QStringLiteral("089 9%1").arg(id)) : QVariant());
            a.bind(14, r.chance(40) ? QVariant(QStringLiteral("0171 %1").arg(id)) : QVariant());
            a.bind(15, QStringLiteral("info%1@example.de").arg(id));
            a.bind(16, r.chance(85) ? 1 : 0).bind(17, r.chance(5) ? 1 : 0);
            // A KontaktForm of 4 lies outside the range 0 to 3 the raw queries accept, so such an
            // address drops out even when its Mail flag is set.
            a.bind(18, r.chance(3) ? 4 : r.below(4));
            a.step();
            a.reset();
            // Two persons: the first's names sort before the second's in any collation.
            for (int k = 0; k < 2; ++k) {
                const QString name = QStringLiteral("%1%2, %3")
                                         .arg(k == 0 ? u'A' : u'M')
                                         .arg(QString::fromStdString(germanName(r)))
                                         .arg(QString::fromStdString(germanName(r)));
                // Person numbers run on across addresses, two for each: address 3 gets persons 5
                // and 6.
                p.bind(1, ++personId)
                    .bind(2, id)
                    .bind(3, r.chance(3) ? name + u' ' + sample(r, kOdd, 5) : name);
                p.bind(4, sample(r, kAddressCodes, 6)).bind(5, r.chance(70) ? 1 : 0);
                p.bind(6, r.chance(3) ? 4 : r.below(4)).bind(7, r.chance(90) ? 1 : 0);
                p.step();
                p.reset();
            }
        }
        exec(h, QStringLiteral("COMMIT"));
    }

    // Members are destroyed in reverse order, so the exporter and the runner go before the hooks,
    // the registry and the client they were built with. Keep client_ first.
    BenchClient client_;
    QTemporaryDir dir_;
    batch::ActionRegistry registry_;
    batch::RunnerHooks hooks_;
    std::unique_ptr<batch::BatchRunner> runner_;
    std::unique_ptr<addresses::SteuerdateiExport> exporter_;
};

MailMergeData& data() {
    return MailMergeData::instance();
}

// The file's bytes (FNV-1a) with its length.
quint64 fileDigest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = f.readAll();
    quint64 h = 14695981039346656037ull;
    // The cast to quint8 matters where char is signed: a byte above 127 would otherwise be
    // sign-extended and flip the upper bits of the hash.
    for (char c : bytes)
        h = (h ^ quint8(c)) * 1099511628211ull;
    return h ^ quint64(bytes.size());
}

// The control-file job over the whole address table by number.
void controlFileEngine(benchmark::State& state) {
    MailMergeData& d = data();
    db::Table& t = *d.dm().TAdressen;
    // Clearing the index makes the table run by number, the order the raw side gets from ORDER BY
    // "ID". Another order would give the same lines but a different digest.
    t.setIndexName({});
    const QString path = d.path("engine");
    int lines = 0;
    for (auto _ : state) {
        // The exporter must be open before the action is set, and the short circuit skips
        // SetAktion when opening fails. The break is needed because SkipWithError does not leave
        // the current iteration.
        if (!d.exporter().open(path, addresses::SteuerdateiOptionen{}, false) ||
            !d.runner().SetAktion(qint16(addresses::kAktionSteuerdatei))) {
            state.SkipWithError("not started");
            break;
        }
        d.runner().Execute();
        if (!d.exporter().placed())
            state.SkipWithError("not written");
        lines = d.exporter().lineCount();
    }
    Result res(state);
    // The file is read back after the loop, so hashing is not timed. Each iteration writes the
    // same path, so the digest is that of the last one.
    res.set(fileDigest(path));
    state.counters["lines"] = lines;
    // The rate counts addresses in the table, not lines written: filtered addresses count too, and
    // one with two persons counts once.
    state.SetItemsProcessed(state.iterations() * d.addresses());
}

// The value as the control file writes it under double quotes.
QString quoted(QString v) {
    // The pair goes first so that a CRLF becomes one blank, not two: "Zeile\r\nzwei" turns into
    // "Zeile zwei". Inner quotes are doubled before the outer ones are added, so that the outer
    // ones stay single.
    v.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    v.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + v + u'"';
}

// An SQL NULL comes back as a null pointer with length 0 and gives an empty string, which is then
// written as a pair of quotes. The text is copied, so it outlives the next step of the statement.
QString column(sqlite3_stmt* s, int i) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                             sqlite3_column_bytes(s, i));
}

// The same file by hand: the salutations and countries in hash maps, the addresses in number
// order merged with the qualifying contact persons in address and name order, each line quoted,
// joined and encoded here.
void controlFileRaw(benchmark::State& state) {
    MailMergeData& d = data();
    sqlite3* h = d.handle();
    const QString path = d.path("raw");
    struct AnredeText {
        QString anrede, brief;
    };
    // The blank is added only when there is a lead text, so that the contact column does not start
    // with a stray space.
    const QString vor = [&d] {
        const QString v =
            core::MandantDatensatz(*d.dm().TMandanten, d.dm().Mandant).TextVorAnsprechpartner();
        return v.isEmpty() ? v : v + u' ';
    }();
    const QString ownLand = d.dm().Mandant.LandIDa;
    // The statements are prepared once outside the timed loop and reused, which is why each is
    // reset after its rows are read.
    Stmt anreden(h, QStringLiteral("SELECT \"IDa\", \"Anrede\", \"Briefanrede\" FROM %1")
                        .arg(d.sqlName(d.dm().TAnreden)));
    Stmt laender(
        h,
        QStringLiteral("SELECT \"IDa\", \"Bezeichnung\" FROM %1").arg(d.sqlName(d.dm().TLaender)));
    // The loop reads these columns by position, 0 to 13, so a change to the list must be carried
    // through to the column calls. The order by number is what the merge with the persons relies
    // on.
    Stmt adressen(h, QStringLiteral("SELECT \"ID\", \"DebitorenKonto\", \"KreditorenKonto\", "
                                    "\"AnredeIDa\", \"Name1\", \"Name2\", \"Strasse\", \"Plz\", "
                                    "\"Ort\", \"LandIDa\", \"Telefon1\", \"Fax\", "
                                    "\"TelefonMobil\", \"EMail\" FROM %1 WHERE \"Mail\" <> 0 AND "
                                    "\"NieAnschreiben\" = 0 AND \"KontaktForm\" BETWEEN 0 AND 3 "
                                    "ORDER BY \"ID\"")
                         .arg(d.sqlName(d.dm().TAdressen)));
    Stmt personen(h, QStringLiteral("SELECT \"AdresseID\", \"Name\", \"AnredeIDa\" FROM %1 WHERE "
                                    "\"Aktiv\" <> 0 AND \"Mail\" <> 0 AND \"KontaktForm\" BETWEEN "
                                    "0 AND 3 ORDER BY \"AdresseID\", \"Name\"")
                         .arg(d.sqlName(d.dm().TAnsprechpartner)));
    // The 17 titles must follow the order in which a line is put together: six in front, the
    // contact person, six after him, the letter salutation and three at the end.
    const QString header = [] {
        QStringList names;
        for (const char* n : {"Nummer", "Debitorenkonto", "Kreditorenkonto", "Anrede", "Name1",
                              "Name2", "ZuHaenden", "Straße", "Plz", "Ort", "Land", "Telefon",
                              "Fax", "Briefanrede", "Mobil", "eMail", "Name1Index"})
            names << quoted(QString::fromUtf8(n));
        return names.join(u';');
    }();
    int lines = 0;
    for (auto _ : state) {
        // The maps are rebuilt in each iteration, so loading the two lookup tables is part of the
        // measured time.
        QHash<QString, AnredeText> anrede;
        while (anreden.step())
            anrede.insert(column(anreden.get(), 0),
                          {column(anreden.get(), 1), column(anreden.get(), 2)});
        anreden.reset();
        QHash<QString, QString> land;
        while (laender.step())
            land.insert(column(laender.get(), 0), column(laender.get(), 1));
        laender.reset();

        // QSaveFile writes to a temporary file and replaces the target only on commit, so leaving
        // the loop early keeps no half-written file.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("not written");
            break;
        }
        file.write(core::ToAnsiText(header + QStringLiteral("\r\n")));
        lines = 0;
        // person tells whether the cursor stands on a row. It has to be checked before each read
        // or step, because stepping a finished statement can start it over from its first row.
        bool person = personen.step();
        QString front, back;
        while (adressen.step()) {
            sqlite3_stmt* s = adressen.get();
            const qint64 id = sqlite3_column_int64(s, 0);
            const QString name1 = column(s, 4), name2 = column(s, 5);
            const auto a = anrede.constFind(column(s, 3));
            // A blank code counts as no salutation even if the table had a row with a blank key.
            // Code Dr gives "Herr Dr.", code X gives nothing.
            const bool hasAnrede = a != anrede.cend() && !column(s, 3).isEmpty();
            const QString landId = column(s, 9);
            // The own country and a blank code stay empty, and so does a code without a row, since
            // value() then returns an empty string. D gives nothing, A gives Österreich.
            const QString landName =
                landId.isEmpty() || landId == ownLand ? QString() : land.value(landId);
            // The columns before the contact person and those after him.
            front = quoted(column(s, 0)) + u';' + quoted(column(s, 1)) + u';' +
                    quoted(column(s, 2)) + u';' + quoted(hasAnrede ? a->anrede : QString()) + u';' +
                    quoted(addresses::Name1Umgestellt(name1)) + u';' + quoted(name2) + u';';
            back = u';' + quoted(column(s, 6)) + u';' + quoted(column(s, 7)) + u';' +
                   quoted(column(s, 8)) + u';' + quoted(landName) + u';' + quoted(column(s, 10)) +
                   u';' + quoted(column(s, 11)) + u';';
            // The last column keeps Name1 as stored, while the Name1 column in front holds the
            // rearranged form.
            const QString tail = u';' + quoted(column(s, 12)) + u';' + quoted(column(s, 13)) +
                                 u';' + quoted(name1) + QStringLiteral("\r\n");
            // Passes over persons whose address was filtered out. With persons for addresses 1, 2
            // and 3 and only 1 and 3 selected, the cursor waits on 2 after address 1 and moves to
            // 3 here. It never goes back, so both queries must stay sorted by address number.
            while (person && sqlite3_column_int64(personen.get(), 0) < id)
                person = personen.step();
            bool written = false;
            // Writes one line per person, with the person's own salutation and name in place of
            // those of the address.
            while (person && sqlite3_column_int64(personen.get(), 0) == id) {
                sqlite3_stmt* p = personen.get();
                const QString name = column(p, 1), code = column(p, 2);
                const auto pa = anrede.constFind(code);
                const bool pHas = pa != anrede.cend() && !code.isEmpty();
                QString zuHaenden = vor;
                // The check avoids a lone blank before the name when a salutation row has no text.
                if (pHas && !pa->anrede.isEmpty())
                    zuHaenden += pa->anrede + u' ';
                zuHaenden += core::JoinNameList(name);
                const QString brief =
                    pHas ? core::FillNamePlaceholders(name, pa->brief) : QString();
                file.write(
                    core::ToAnsiText(front + quoted(zuHaenden) + back + quoted(brief) + tail));
                ++lines;
                written = true;
                person = personen.step();
            }
            // An address without a qualifying person still gets one line, with the contact column
            // empty but present so that the columns keep their places.
            if (!written) {
                // A Name1 ending in a comma has its other half in Name2: "Huber," and "Anna" are
                // passed on as "Huber,Anna". Without that comma Name2 plays no part in the letter
                // salutation.
                const QString brief =
                    hasAnrede ? core::FillNamePlaceholders(
                                    name1.endsWith(u',') ? name1 + name2 : name1, a->brief)
                              : QString();
                file.write(
                    core::ToAnsiText(front + quoted(QString()) + back + quoted(brief) + tail));
                ++lines;
            }
        }
        adressen.reset();
        // Persons of addresses after the last selected one may still be unread, so the reset is
        // needed for the next iteration to start at the first person.
        personen.reset();
        // QSaveFile remembers a failed write and lets commit return false, so this one check
        // covers the unchecked writes above.
        if (!file.commit())
            state.SkipWithError("not written");
    }
    Result res(state);
    res.set(fileDigest(path));
    state.counters["lines"] = lines;
    state.SetItemsProcessed(state.iterations() * d.addresses());
}

}  // namespace

void prepareMailMergeData() {
    // The first call builds the client and the rows; later calls only return the existing object.
    data();
}

void registerMailMergeCases() {
    using benchmark::kMillisecond;
    // Both entries carry the same name, so a rename has to be made on both sides.
    registerPairs({{"71_mailmerge_control_file", controlFileEngine, kMillisecond}},
                  {{"71_mailmerge_control_file", controlFileRaw, kMillisecond}});
}

}  // namespace vx::bench
