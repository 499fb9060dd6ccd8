// The default invoice form printed to PDF: an invoice of one page and one of twenty pages,
// interpreted by the form engine and written by the PDF device, against a twin that paints the
// page model the engine made of the same invoice straight into a QPdfWriter. A third case
// measures the interpretation into a page model alone, against the same twin.
// Both sides' results are their outputs read back: the page count and the page on which each
// of a few words stands (read with pdftotext where it is installed).
// The import cases read a file of address lines through an import form into the addresses,
// against a twin that splits the same lines and inserts the same rows with one statement; both
// results are the imported rows read back.

#include "bench/PrintFormCases.h"

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "bench/PageModelDevice.h"
#include "bench/QuietDialogs.h"
#include "core/datamodule/TDatenModul.h"
#include "documents/DocumentModule.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "printforms/DefaultForms.h"
#include "printforms/printing/DocumentPrinting.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <stdexcept>

namespace vx::bench {

namespace {

// The invoices 4/kKurz (three positions) and 4/kLang (as many as twenty pages take).
constexpr int kKurz = 90401, kLang = 90417;

QString articleKey(int i) {
    return QStringLiteral("A%1").arg(i, 4, 10, QChar(u'0'));
}

struct Invoice {
    int id = 0;
    int positions = 0;
    QString brutto;  // the gross total as the form prints it
    std::vector<print::Page> model;
};

class PrintFormData {
public:
    static PrintFormData& instance() {
        static PrintFormData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    int longPages() const { return sizes().quick ? 3 : 20; }
    Invoice& kurz() { return kurz_; }
    Invoice& lang() { return lang_; }
    printforms::DocumentPrinting& pdf() { return *pdf_; }
    sqlite3* handle() const { return client_.handle(); }
    QString sql(const db::Table* t) const { return client_.sqlName(t); }
    QString folder() const { return dir_.path(); }
    QString pdfFile(const char* side) const {
        return dir_.filePath(QString::fromLatin1(side) + QStringLiteral(".pdf"));
    }

    // Puts TBelege on the invoice.
    void select(const Invoice& invoice) {
        if (!dm().TBelege->locate(QStringLiteral("GruppeID;ID"), {4, invoice.id}))
            throw std::runtime_error("invoice not found");
    }
    // The invoice interpreted into the page model; its pages.
    const std::vector<print::Page>& interpret(const Invoice& invoice) {
        select(invoice);
        if (!model_->PrintBeleg(8) || !modelDevice_)
            throw std::runtime_error("the invoice did not print");
        return modelDevice_->printedPages();
    }

private:
    PrintFormData() : client_(QByteArray()) {
        if (!dir_.isValid())
            throw std::runtime_error("no temporary folder");
        module_ = std::make_unique<documents::DocumentModule>(dm());
        module_->install();
        printforms::createDefaultForms(*dm().TFormulare);
        printforms::assignDefaultForms(*dm().TMandanten, *dm().TFormulare, dm().Mandant.ID);
        // The machine's queue list is no part of what is measured.
        printforms::DeviceSources sources = printforms::programDeviceSources(dm());
        sources.installed = [] { return QStringList(); };
        printforms::DeviceSources model = sources;
        model.open = [this](const QString&) -> std::unique_ptr<print::PrintDevice> {
            auto d = std::make_unique<PageModelDevice>();
            modelDevice_ = d.get();
            return d;
        };
        pdf_ = std::make_unique<printforms::DocumentPrinting>(dm(), sources);
        model_ = std::make_unique<printforms::DocumentPrinting>(dm(), model);
        fill();
        kurz_.id = kKurz;
        positions(kurz_, 3);
        kurz_.model = interpret(kurz_);
        lang_.id = kLang;
        fitPages(lang_, longPages());
    }

    void fill() {
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        exec(h, QStringLiteral("UPDATE %1 SET \"Name1\" = 'Beispiel Handel KG', \"Strasse\" = "
                               "'Ringweg 5', \"Plz\" = '54321', \"Ort\" = 'Beispielheim' WHERE "
                               "\"ID\" = %2")
                    .arg(sql(dm().TMandanten))
                    .arg(dm().Mandant.ID));
        exec(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"MwStSatzAlt\") VALUES (1, 19)")
                    .arg(sql(dm().TMwStSaetze)));
        exec(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Umrechnung\", \"NachkommaStellen\") "
                               "VALUES ('EUR', 1, 2)")
                    .arg(sql(dm().TWaehrungen)));
        exec(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Bezeichnung\", \"Drucktext\") VALUES "
                               "('14T', '14 Tage', 'Zahlbar innerhalb von 14 Tagen ohne Abzug.')")
                    .arg(sql(dm().TZahlungsbedingungen)));
        exec(h, QStringLiteral("COMMIT"));
        dm().TMandanten->refresh();
        dm().TZahlungsbedingungen->refresh();
    }

    // Gives the invoice `n` positions, every fifth with a three-line description, and the head
    // its totals.
    void positions(Invoice& invoice, int n) {
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        exec(h, QStringLiteral("DELETE FROM %1 WHERE \"BelegGruppeID\" = 4 AND \"BelegID\" = %2")
                    .arg(sql(dm().TBelegPositionen))
                    .arg(invoice.id));
        exec(h, QStringLiteral("DELETE FROM %1 WHERE \"GruppeID\" = 4 AND \"ID\" = %2")
                    .arg(sql(dm().TBelege))
                    .arg(invoice.id));
        Stmt pos(h, QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"ID\", "
                                   "\"Barcode\", \"BelegArtID\", \"ArtikelTyp\", \"ArtikelIDa\", "
                                   "\"Bezeichnung\", \"Menge\", \"PreisEinheit\", "
                                   "\"EinzelPreis\", \"MwStSatzID\", \"Belegdatum\") VALUES (4, "
                                   "?, ?, ?, 4, 2, ?, ?, ?, 1, ?, 1, '2026-04-01')")
                        .arg(sql(dm().TBelegPositionen)));
        qint64 cents = 0;
        for (int i = 1; i <= n; ++i) {
            const int menge = 1 + i % 3;
            const int preis = 125 + (i % 50) * 37;
            cents += menge * preis;
            const QString text = i % 5 == 0
                                     ? QStringLiteral("Artikel %1\nverzinkt\nim Beutel").arg(i)
                                     : QStringLiteral("Artikel %1").arg(i);
            pos.bind(1, invoice.id)
                .bind(2, i)
                .bind(3, i)
                .bind(4, articleKey(i))
                .bind(5, text)
                .bind(6, double(menge))
                .bind(7, preis / 100.0);
            pos.step();
            pos.reset();
        }
        const qint64 mwst = (cents * 19 + 50) / 100;
        Stmt head(h, QStringLiteral("INSERT INTO %1 (\"GruppeID\", \"ID\", \"ArtID\", \"Typ\", "
                                    "\"AdresseID\", \"Belegdatum\", \"WaehrungIDa\", \"Status\", "
                                    "\"MwStSatzID1\", \"Zeile1\", \"Zeile2\", \"Zeile3\", "
                                    "\"ZahlungsbedingungIDa\", \"Positionen\", \"LetzteID\", "
                                    "\"BetragNetto\", \"MwStProzent1\", \"MwStBetrag1\", "
                                    "\"BetragBrutto\") VALUES (4, ?, 4, 1, 1000, '2026-04-01', "
                                    "'EUR', 1, 1, 'Muster GmbH', 'Hauptstraße 1', "
                                    "'12345 Musterstadt', '14T', ?, ?, ?, 19, ?, ?)")
                         .arg(sql(dm().TBelege)));
        head.bind(1, invoice.id)
            .bind(2, n)
            .bind(3, n)
            .bind(4, cents / 100.0)
            .bind(5, mwst / 100.0)
            .bind(6, (cents + mwst) / 100.0);
        head.step();
        exec(h, QStringLiteral("COMMIT"));
        dm().TBelege->refresh();
        dm().TBelegPositionen->refresh();
        invoice.positions = n;
        invoice.brutto = QLocale(QLocale::German).toString((cents + mwst) / 100.0, 'f', 2);
    }

    // Finds a number of positions whose invoice takes `pages` pages, its last one about half
    // full, and keeps its page model.
    void fitPages(Invoice& invoice, int pages) {
        int n = 20 * pages;
        for (int attempt = 0; attempt < 8; ++attempt) {
            positions(invoice, n);
            invoice.model = interpret(invoice);
            const int got = int(invoice.model.size());
            if (got == pages)
                return;
            n = std::max(1, int(n * (pages - 0.5) / (got - 0.5)));
        }
        throw std::runtime_error("no invoice of the asked page count");
    }

    // Answers the boxes a run might show; a run of these cases shows none.
    QuietDialogs dialoge_;
    BenchClient client_;
    QTemporaryDir dir_;
    std::unique_ptr<documents::DocumentModule> module_;
    std::unique_ptr<printforms::DocumentPrinting> pdf_;
    std::unique_ptr<printforms::DocumentPrinting> model_;
    PageModelDevice* modelDevice_ = nullptr;
    Invoice kurz_, lang_;
};

PrintFormData& data() {
    return PrintFormData::instance();
}

// The words whose page a result records: heading, number, first, middle and last position,
// the carry text on a longer invoice, and the gross total.
QStringList checkedWords(const Invoice& invoice) {
    QStringList words{QStringLiteral("Rechnung"),
                      QString::number(invoice.id),
                      articleKey(1),
                      articleKey((invoice.positions + 1) / 2),
                      articleKey(invoice.positions),
                      QStringLiteral("Gesamt"),
                      invoice.brutto};
    if (invoice.model.size() > 1)
        words << QStringLiteral("Übertrag");
    return words;
}

QString pdftotext() {
    static const QString path = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    return path;
}

// Page count, then for each word the first page that holds it (-1: none).
quint64 digestPages(const QStringList& pages, const QStringList& words) {
    std::vector<QVariant> values{QVariant(qsizetype(pages.size()))};
    if (!pdftotext().isEmpty()) {
        for (const QString& w : words) {
            qsizetype at = -1;
            for (qsizetype p = 0; p < pages.size() && at < 0; ++p)
                if (pages[p].contains(w))
                    at = p;
            values.emplace_back(at);
        }
    }
    return digestRows({values});
}

// The texts of each page, one line per text run.
QStringList pageTexts(const std::vector<print::Page>& model) {
    QStringList pages;
    for (const print::Page& page : model) {
        QStringList texts;
        for (const print::PageItem& item : page.items)
            if (const auto* t = std::get_if<print::TextItem>(&item))
                texts << t->text;
        pages << texts.join(u'\n');
    }
    return pages;
}

quint64 digestModel(const std::vector<print::Page>& model, const QStringList& words) {
    return digestPages(pageTexts(model), words);
}

// A PDF file read back: by pdftotext, one text per page, or else its page objects counted.
// nullopt when the file cannot be read, so that two unreadable files do not agree.
std::optional<quint64> digestPdf(const QString& path, const QStringList& words) {
    QStringList pages;
    if (!pdftotext().isEmpty()) {
        QProcess tool;
        tool.start(pdftotext(), {path, QStringLiteral("-")});
        if (!tool.waitForFinished(-1) || tool.exitCode() != 0)
            return std::nullopt;
        pages = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\f');
        // The text ends with a form feed after its last page.
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
        const qsizetype n = QString::fromLatin1(file.readAll()).count(page);
        for (qsizetype i = 0; i < n; ++i)
            pages << QString();
    }
    return digestPages(pages, words);
}

// Records the PDF's digest as the side's result; an unreadable PDF fails the side.
void setPdfResult(benchmark::State& state, const QString& path, const Invoice& invoice) {
    const std::optional<quint64> digest = digestPdf(path, checkedWords(invoice));
    if (!digest) {
        state.SkipWithError("the PDF could not be read back");
        return;
    }
    Result res(state);
    res.set(*digest);
}

// The twin: each recorded item painted in order, as the page model holds it.
struct Painter {
    QPainter& p;
    void operator()(const print::TextItem& t) const {
        p.setFont(t.font);
        p.setPen(t.color);
        p.drawText(t.baseline, t.text);
    }
    void operator()(const print::LineItem& l) const {
        p.setPen(l.pen);
        p.drawLine(l.line);
    }
    void operator()(const print::RectItem& r) const {
        p.setPen(r.pen);
        p.setBrush(r.brush);
        p.drawRect(r.rect);
    }
    void operator()(const print::ImageItem& i) const { p.drawImage(i.target, i.image); }
};

bool paintPdf(const QString& path, const std::vector<print::Page>& model) {
    QPdfWriter writer(path);
    writer.setResolution(print::PdfDevice::Resolution);
    writer.setTitle(QStringLiteral("Rechnung"));
    writer.setCreator(QStringLiteral("Velmarix"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (std::size_t i = 0; i < model.size(); ++i) {
        if (i > 0)
            writer.newPage();
        for (const print::PageItem& item : model[i].items)
            std::visit(Painter{painter}, item);
    }
    return painter.end();
}

void pdfEngine(benchmark::State& state, Invoice& invoice) {
    PrintFormData& d = data();
    const QString file = d.pdfFile("engine");
    d.select(invoice);
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(file);
        state.ResumeTiming();
        if (!d.pdf().PrintBeleg(8, file)) {
            state.SkipWithError("the invoice did not print");
            return;
        }
    }
    setPdfResult(state, d.pdf().channel().writtenPdf(), invoice);
}

void pdfRaw(benchmark::State& state, Invoice& invoice) {
    const QString file = data().pdfFile("raw");
    for (auto _ : state) {
        if (!paintPdf(file, invoice.model)) {
            state.SkipWithError("the PDF was not written");
            return;
        }
    }
    setPdfResult(state, file, invoice);
}

void interpretEngine(benchmark::State& state) {
    PrintFormData& d = data();
    Invoice& invoice = d.lang();
    const std::vector<print::Page>* model = nullptr;
    for (auto _ : state)
        model = &d.interpret(invoice);
    Result res(state);
    if (model)
        res.set(digestModel(*model, checkedWords(invoice)));
}

// ---- the CSV import ----

// The first address number of the imported lines.
constexpr int kImportFirst = 700001;

// Answers every question of an import with Yes and its messages with OK; nothing is shown.
class ImportDialogs final : public ui::DialogService {
public:
    ImportDialogs() : previous_(ui::installDialogService(this)) {}
    ~ImportDialogs() override { ui::installDialogService(previous_); }
    ImportDialogs(const ImportDialogs&) = delete;
    ImportDialogs& operator=(const ImportDialogs&) = delete;
    ui::DialogResult message(const ui::MessageRequest& r) override {
        return r.kind == ui::MessageKind::Confirmation ? ui::DialogResult::Yes
                                                       : ui::DialogResult::Ok;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    QStringList chooseFiles(const ui::FileRequest&) override { return {}; }

private:
    ui::DialogService* previous_;
};

// The import file of `lines` address lines ("number;name;town", every tenth name quoted with
// the separator inside) and the import form that reads it, made once per size.
struct ImportFile {
    QString path;
    QString form;
};

ImportFile importFile(int lines) {
    PrintFormData& d = data();
    ImportFile f;
    f.path = QDir(d.folder()).filePath(QStringLiteral("adressen-%1.csv").arg(lines));
    f.form = QStringLiteral("IMP%1").arg(lines);
    if (!QFile::exists(f.path)) {
        QFile file(f.path);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("the import file cannot be written");
        QByteArray text;
        for (int i = 0; i < lines; ++i) {
            const QByteArray number = QByteArray::number(i);
            const QByteArray name = i % 10 == 0 ? QByteArray("\"Kunde " + number + "; KG\"")
                                                : QByteArray("Kunde " + number);
            text += QByteArray::number(kImportFirst + i) + ';' + name + ";Ort " +
                    QByteArray::number(i % 97) + "\r\n";
        }
        file.write(text);
        db::Table& forms = *d.dm().TFormulare;
        forms.append();
        forms.fieldByName(QStringLiteral("IDa")).setValue(f.form);
        forms.fieldByName(QStringLiteral("TypID")).setValue(21);
        forms.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Adressen"));
        forms.fieldByName(QStringLiteral("TabellenNummer")).setValue(10);
        forms.fieldByName(QStringLiteral("Aktiv")).setValue(1);
        forms.fieldByName(QStringLiteral("Initialisierung"))
            .setValue(QString(f.path + QStringLiteral("\n;\n\"\n1\n1")));
        forms.fieldByName(QStringLiteral("Formular"))
            .setValue(QStringLiteral("{W\n{W\n{V10.Name1=@}\n{W\n{V10.Ort=@}"));
        forms.post();
    }
    return f;
}

// The imported addresses read back, by number.
quint64 importedRows() {
    PrintFormData& d = data();
    Stmt rows(d.handle(), QStringLiteral("SELECT \"ID\", \"Name1\", \"Ort\" FROM %1 WHERE "
                                         "\"ID\" >= %2 ORDER BY \"ID\"")
                              .arg(d.sql(d.dm().TAdressen))
                              .arg(kImportFirst));
    std::vector<std::vector<QVariant>> all;
    while (sqlite3_step(rows.get()) == SQLITE_ROW)
        all.push_back(
            {sqlite3_column_int(rows.get(), 0),
             QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1))),
             QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 2)))});
    return digestRows(all);
}

// Takes the imported addresses away again, outside the measured time.
void removeImported() {
    PrintFormData& d = data();
    exec(d.handle(), QStringLiteral("DELETE FROM %1 WHERE \"ID\" >= %2")
                         .arg(d.sql(d.dm().TAdressen))
                         .arg(kImportFirst));
    d.dm().TAdressen->refresh();
}

void importEngine(benchmark::State& state, int lines) {
    PrintFormData& d = data();
    const ImportFile f = importFile(lines);
    db::Table& forms = *d.dm().TFormulare;
    ImportDialogs answers;
    for (auto _ : state) {
        state.PauseTiming();
        removeImported();
        forms.refresh();
        if (!forms.locate(QStringLiteral("IDa"), {f.form})) {
            state.SkipWithError("no import form");
            return;
        }
        state.ResumeTiming();
        // One transaction around the whole file on both sides: the syncs of a commit per
        // record, the same for both, would hide the work being compared.
        db::Transaction tx(*d.dm().database());
        if (!d.pdf().ImportFormular(forms)) {
            state.SkipWithError("the import did not run");
            return;
        }
        tx.commit();
    }
    Result res(state);
    res.set(importedRows());
}

// One field of a line as the import reads it: up to the separator, a quoted field to its
// closing quote with a doubled quote kept once.
QString cutField(QStringView& line) {
    QString field;
    if (line.startsWith(u'"')) {
        qsizetype i = 1;
        for (; i < line.size(); ++i) {
            if (line[i] == u'"') {
                if (i + 1 < line.size() && line[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                    continue;
                }
                break;
            }
            field += line[i];
        }
        line = line.mid(std::min(line.size(), i + 2));
        return field;
    }
    const qsizetype sep = line.indexOf(u';');
    field = (sep < 0 ? line : line.left(sep)).toString();
    line = sep < 0 ? QStringView() : line.mid(sep + 1);
    return field;
}

void importRaw(benchmark::State& state, int lines) {
    PrintFormData& d = data();
    const ImportFile f = importFile(lines);
    for (auto _ : state) {
        state.PauseTiming();
        removeImported();
        state.ResumeTiming();
        QFile file(f.path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("the import file cannot be read");
            return;
        }
        const QString text = QString::fromUtf8(file.readAll());
        Stmt insert(d.handle(),
                    QStringLiteral("INSERT INTO %1 (\"ID\", \"Name1\", \"Ort\") VALUES (?, ?, ?)")
                        .arg(d.sql(d.dm().TAdressen)));
        exec(d.handle(), QStringLiteral("BEGIN"));
        for (QStringView line :
             QStringView(text).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const int id = cutField(line).toInt();
            const QString name = cutField(line);
            const QString ort = cutField(line);
            insert.bind(1, id).bind(2, name).bind(3, ort);
            insert.step();
            insert.reset();
        }
        exec(d.handle(), QStringLiteral("COMMIT"));
    }
    Result res(state);
    res.set(importedRows());
}

}  // namespace

void preparePrintFormData() {
    // The results only say something when the words are there to be found.
    for (const Invoice* invoice : {&data().kurz(), &data().lang()}) {
        const QString all = pageTexts(invoice->model).join(u'\n');
        for (const QString& word : checkedWords(*invoice))
            if (!all.contains(word))
                throw std::runtime_error("not printed: " + word.toStdString());
    }
}

void registerPrintFormCases() {
    using benchmark::kMillisecond;
    const auto kurzEngine = [](benchmark::State& s) { pdfEngine(s, data().kurz()); };
    const auto langEngine = [](benchmark::State& s) { pdfEngine(s, data().lang()); };
    const auto kurzRaw = [](benchmark::State& s) { pdfRaw(s, data().kurz()); };
    const auto langRaw = [](benchmark::State& s) { pdfRaw(s, data().lang()); };
    registerPairs({{"70_invoice_pdf_1_page", kurzEngine, kMillisecond},
                   {"70_invoice_pdf_20_pages", langEngine, kMillisecond},
                   {"70_invoice_interpret_20_pages", interpretEngine, kMillisecond}},
                  {{"70_invoice_pdf_1_page", kurzRaw, kMillisecond},
                   {"70_invoice_pdf_20_pages", langRaw, kMillisecond},
                   {"70_invoice_interpret_20_pages", langRaw, kMillisecond}});
    // The import's time grows with the file: a tenth of the lines takes a tenth of the time.
    const int small = sizes().quick ? 1'000 : 10'000;
    const int large = small * 10;
    const std::string smallName = "71_import_" + std::to_string(small) + "_lines";
    const std::string largeName = "71_import_" + std::to_string(large) + "_lines";
    registerPairs(
        {{smallName, [small](benchmark::State& s) { importEngine(s, small); }, kMillisecond, 1},
         {largeName, [large](benchmark::State& s) { importEngine(s, large); }, kMillisecond, 1}},
        {{smallName, [small](benchmark::State& s) { importRaw(s, small); }, kMillisecond, 1},
         {largeName, [large](benchmark::State& s) { importRaw(s, large); }, kMillisecond, 1}});
}

}  // namespace vx::bench
