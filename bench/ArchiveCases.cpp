// The file archive over 50,000 addresses with 100,000 links: the link check a list makes at
// each record change while paging the addresses, the delete check before 1,000 deletes, and
// moving the 5,000 links of one record to another, against prepared statements on the link
// table's indexes. And the overview over 100,000 entries: a page in each of its sort orders and
// the nearest search in each, against prepared statements on the entries' indexes.

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "calendar/archive/FileArchive.h"
#include "calendar/archive/TDatenModulFileLink.h"
#include "calendar/links/RecordLinks.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/FileOps.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QDate>
#include <memory>

namespace vx::bench {

void registerArchiveCases();
void prepareArchiveData();

namespace {

constexpr int kAdressen = 50000;
constexpr int kSeite = 2000;  // record changes per iteration of the paging case
constexpr int kLoeschungen = 1000;
constexpr int kViele = 5000;  // links of the record whose links move
constexpr int kVieleA = 90001, kVieleB = 90002;
constexpr int kEintraege = 100000;
constexpr int kZeilen = 30;  // rows a page of the overview shows
constexpr int kSuchen = 20;  // nearest searches per sort order and iteration
constexpr int kAblaufTage = 2000;
const QDate kAblaufAb(2024, 1, 1);

// Entry `i`: its name, so that name order is not number order, and its expiry date.
QString eintragName(int i) {
    return QStringLiteral("datei%1").arg((qint64(i) * 7919) % kEintraege, 6, 10, QChar(u'0'));
}
QDate eintragAblauf(int i) {
    return kAblaufAb.addDays((i * 37) % kAblaufTage);
}

class ArchiveData {
public:
    static ArchiveData& instance() {
        static ArchiveData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    calendar::TDatenModulFileLink& module() { return *archive_->module(); }
    calendar::FileArchive& archive() { return *archive_; }
    QString links() { return client_.sqlName(&module().TDateiLink()); }
    QString adressen() { return client_.sqlName(dm().TAdressen); }
    QString eintraege() { return client_.sqlName(&module().TDateiAblage()); }
    // The links of the two records the move case moves between, whichever way they went: all
    // of them kept, and all on one record.
    quint64 moved() {
        return digestOf(handle(), QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT \"LinkID\"), "
                                                 "SUM(\"ID\") FROM %1 WHERE \"LinkTable\" = 10 "
                                                 "AND \"LinkID\" IN (%2, %3)")
                                      .arg(links())
                                      .arg(kVieleA)
                                      .arg(kVieleB));
    }
    int client() { return dm().Mandant.ID; }

private:
    ArchiveData() : client_("Protokoll=0\n[DateiAblage]\nStatisch=%Ablage\n") {
        links_ = std::make_unique<calendar::RecordLinks>(dm());
        archive_ = std::make_unique<calendar::FileArchive>(dm(), *links_, files_);
        archive_->CheckDMFileLink();
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        Stmt adresse(
            h, QStringLiteral("INSERT INTO %1 (\"ID\", \"Name1\") VALUES (?, ?)").arg(adressen()));
        Stmt link(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"MandantID\", \"LinkTable\", "
                                    "\"LinkID\", \"LinkIDa\", \"LinkGruppeID\", \"LinkBarcode\", "
                                    "\"Position\", \"Anzeige\") VALUES (?, ?, 10, ?, 'X', -1, -1, "
                                    "?, ?)")
                         .arg(links()));
        int entry = 0;
        const auto add = [&](int id, int count) {
            for (int i = 0; i < count; ++i) {
                ++entry;
                link.bind(1, entry).bind(2, client()).bind(3, id).bind(4, entry);
                link.bind(5, entry % 3 == 0 ? 1 : 0);
                link.step();
                link.reset();
            }
        };
        for (int a = 1; a <= kAdressen; ++a) {
            adresse.bind(1, a).bind(2, QStringLiteral("KUNDE%1").arg(a));
            adresse.step();
            adresse.reset();
            // Every tenth address has no files, the one after it four, the others two.
            add(a, a % 10 == 0 ? 0 : a % 10 == 1 ? 4 : 2);
        }
        add(kVieleA, kViele);
        Stmt eintrag(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"DateiName\", "
                                       "\"DateiErweiterung\", \"Verzeichnis\", \"Ablage\", "
                                       "\"Datum\", \"AblaufDatum\", \"Beschreibung\") VALUES "
                                       "(?, ?, ?, 0, 1, ?, ?, ?)")
                            .arg(eintraege()));
        for (int i = 1; i <= kEintraege; ++i) {
            eintrag.bind(1, i).bind(2, eintragName(i));
            eintrag.bind(3, i % 2 ? QStringLiteral("pdf") : QStringLiteral("txt"));
            eintrag.bind(4, kAblaufAb.addDays(-(i % 700)).toString(Qt::ISODate));
            eintrag.bind(5, eintragAblauf(i).toString(Qt::ISODate));
            eintrag.bind(6, QStringLiteral("Beleg %1").arg(i));
            eintrag.step();
            eintrag.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
        dm().TAdressen->refresh();
        module().TDateiLink().refresh();
        module().TDateiLinkCheck().refresh();
        module().TDateiAblage().refresh();
    }

    BenchClient client_;
    os::FakeFileOps files_;
    std::unique_ptr<calendar::RecordLinks> links_;
    std::unique_ptr<calendar::FileArchive> archive_;
};

// A page of record changes in the address list: the link context of each address and whether
// it has files.
void pageEngine(benchmark::State& state) {
    ArchiveData& d = ArchiveData::instance();
    db::Table& t = *d.dm().TAdressen;
    for (auto _ : state) {
        Result res(state);
        int n = 0;
        for (t.first(); !t.eof() && n < kSeite; t.next(), ++n) {
            d.archive().PrepareLinkKontext();
            d.module().SetLinkKontext(10, false, false);
            res.add(t.fieldByName(QStringLiteral("ID")).asInteger());
            res.add(d.archive().SetLinkMasterIndex());
        }
    }
}

void pageRaw(benchmark::State& state) {
    ArchiveData& d = ArchiveData::instance();
    Stmt seite(d.handle(),
               QStringLiteral("SELECT \"ID\" FROM %1 ORDER BY \"ID\" LIMIT ?").arg(d.adressen()));
    Stmt hat(d.handle(),
             QStringLiteral("SELECT 1 FROM %1 WHERE \"MandantID\" = ? AND \"LinkTable\" = 10 AND "
                            "\"LinkID\" = ? AND \"LinkIDa\" = 'X' AND \"LinkGruppeID\" = -1 AND "
                            "\"LinkBarcode\" = -1 LIMIT 1")
                 .arg(d.links()));
    std::vector<QVariant> row;
    for (auto _ : state) {
        Result res(state);
        seite.bind(1, kSeite);
        while (seite.step()) {
            seite.read(row);
            res.add(row[0].toInt());
            hat.bind(1, d.client()).bind(2, row[0]);
            res.add(hat.step());
            hat.reset();
        }
        seite.reset();
    }
}

// The delete check of 1,000 addresses without files.
void checkEngine(benchmark::State& state) {
    ArchiveData& d = ArchiveData::instance();
    for (auto _ : state) {
        Result res(state);
        for (int i = 1; i <= kLoeschungen; ++i)
            res.add(d.archive().CheckLinks({d.client(), 10, i * 10, QStringLiteral("X"), -1, -1}));
    }
}

void checkRaw(benchmark::State& state) {
    ArchiveData& d = ArchiveData::instance();
    Stmt hat(d.handle(),
             QStringLiteral("SELECT 1 FROM %1 WHERE \"MandantID\" = ? AND \"LinkTable\" = 10 AND "
                            "\"LinkID\" = ? AND \"LinkIDa\" = 'X' AND \"LinkGruppeID\" = -1 AND "
                            "\"LinkBarcode\" = -1 LIMIT 1")
                 .arg(d.links()));
    for (auto _ : state) {
        Result res(state);
        for (int i = 1; i <= kLoeschungen; ++i) {
            hat.bind(1, d.client()).bind(2, i * 10);
            res.add(hat.step());
            hat.reset();
        }
    }
}

// The 5,000 links of one record moved to another, and back in the next iteration.
void moveEngine(benchmark::State& state) {
    ArchiveData& d = ArchiveData::instance();
    bool there = true;
    for (auto _ : state) {
        const int from = there ? kVieleA : kVieleB, to = there ? kVieleB : kVieleA;
        d.module().MoveLinks({d.client(), 10, from, QStringLiteral("X"), -1, -1},
                             {d.client(), 10, to, QStringLiteral("X"), -1, -1});
        there = !there;
        state.PauseTiming();
        Result res(state);
        res.set(d.moved());
        state.ResumeTiming();
    }
}

void moveRaw(benchmark::State& state) {
    ArchiveData& d = ArchiveData::instance();
    Stmt move(d.handle(),
              QStringLiteral("UPDATE %1 SET \"LinkID\" = ? WHERE \"MandantID\" = ? AND "
                             "\"LinkTable\" = 10 AND \"LinkID\" = ? AND \"LinkIDa\" = 'X' AND "
                             "\"LinkGruppeID\" = -1 AND \"LinkBarcode\" = -1")
                  .arg(d.links()));
    bool there = true;
    for (auto _ : state) {
        const int from = there ? kVieleA : kVieleB, to = there ? kVieleB : kVieleA;
        exec(d.handle(), QStringLiteral("BEGIN IMMEDIATE"));
        move.bind(1, to).bind(2, d.client()).bind(3, from);
        move.step();
        move.reset();
        exec(d.handle(), QStringLiteral("COMMIT"));
        there = !there;
        state.PauseTiming();
        Result res(state);
        res.set(d.moved());
        state.ResumeTiming();
    }
}

// The overview's sort orders: number, file name, expiry date; and the search key of search `k`
// in order `o` as the window reads the search text.
const char* const kOrdnungen[] = {"", "DateiIdx", "AblaufIdx"};
QVariant suchSchluessel(int o, int k) {
    const int i = 1 + (k * 9973) % kEintraege;
    if (o == 0)
        return i;
    if (o == 1)
        return eintragName(i).left(9);  // a prefix: the nearest name after it
    return kAblaufAb.addDays((k * 131) % kAblaufTage);
}

void overviewPage(db::Table& t, std::vector<QVariant>& row, Result& res) {
    for (int n = 0; n < kZeilen && !t.eof(); ++n, t.next()) {
        readAll(t, row);
        res.add(t.fieldByName(QStringLiteral("ID")).asInteger());
        res.add(t.fieldByName(QStringLiteral("DateiName")).asString());
    }
}

// The overview's list: each sort order's first page, then the nearest search and the page
// after it.
void overviewEngine(benchmark::State& state) {
    ArchiveData& d = ArchiveData::instance();
    const std::unique_ptr<db::Table> t = d.module().cursorOn(QStringLiteral("DateiAblage"));
    std::vector<QVariant> row;
    for (auto _ : state) {
        Result res(state);
        for (int o = 0; o < 3; ++o) {
            t->setIndexName(QString::fromLatin1(kOrdnungen[o]));
            t->first();
            overviewPage(*t, row, res);
            for (int k = 0; k < kSuchen; ++k) {
                t->findNearest({suchSchluessel(o, k)});
                overviewPage(*t, row, res);
            }
        }
    }
}

void overviewRaw(benchmark::State& state) {
    ArchiveData& d = ArchiveData::instance();
    const QString felder = QStringLiteral(
        "\"ID\", \"DateiName\", \"DateiErweiterung\", \"Verzeichnis\", \"Ablage\", "
        "\"Datum\", \"AblaufDatum\", \"Beschreibung\", \"Notizen\", \"BildAnzeige\", "
        "\"BildWerbung\", \"BildWebShop\", \"DateiKlasse\", \"GruppeIDa\", "
        "\"SuchBegriffe\", \"MandantID\", \"LinkTable\", \"LinkID\", \"LinkIDa\", "
        "\"LinkGruppeID\", \"LinkBarcode\"");
    const auto seite = [&](const char* von, const char* ordnung) {
        return std::make_unique<Stmt>(
            d.handle(),
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 >= ? ORDER BY "
                           "%4 LIMIT %5")
                .arg(felder, d.eintraege(), QString::fromLatin1(von), QString::fromLatin1(ordnung))
                .arg(kZeilen));
    };
    std::unique_ptr<Stmt> seiten[] = {
        seite("\"ID\"", "\"ID\""),
        // Text keys in the index's collation, so that the index serves them.
        seite("\"DateiName\" COLLATE DE_CI",
              "\"DateiName\" COLLATE DE_CI, \"DateiErweiterung\" COLLATE DE_CI, \"ID\""),
        seite("\"AblaufDatum\"", "\"AblaufDatum\", \"ID\""),
    };
    const QVariant anfang[] = {0, QString(), QString()};
    std::vector<QVariant> row;
    const auto lesen = [&row](Stmt& s, const QVariant& von, Result& res) {
        s.bind(1, von);
        while (s.step()) {
            s.read(row);
            res.add(row[0].toInt());
            res.add(row[1].toString());
        }
        s.reset();
    };
    for (auto _ : state) {
        Result res(state);
        for (int o = 0; o < 3; ++o) {
            lesen(*seiten[o], anfang[o], res);
            for (int k = 0; k < kSuchen; ++k) {
                const QVariant key = suchSchluessel(o, k);
                lesen(*seiten[o], o == 2 ? QVariant(key.toDate().toString(Qt::ISODate)) : key, res);
            }
        }
    }
}

}  // namespace

void prepareArchiveData() {
    ArchiveData::instance();
}

void registerArchiveCases() {
    using benchmark::kMillisecond;
    registerPairs({{"95_archive_page_links", pageEngine, kMillisecond},
                   {"96_archive_check_deletes", checkEngine, kMillisecond},
                   {"97_archive_move_links", moveEngine, kMillisecond},
                   {"98_archive_overview", overviewEngine, kMillisecond}},
                  {{"95_archive_page_links", pageRaw, kMillisecond},
                   {"96_archive_check_deletes", checkRaw, kMillisecond},
                   {"97_archive_move_links", moveRaw, kMillisecond},
                   {"98_archive_overview", overviewRaw, kMillisecond}});
}

}  // namespace vx::bench
