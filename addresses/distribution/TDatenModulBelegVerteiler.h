#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class TDatenModul;

namespace vx::batch {
class JobContext;
}

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::addresses {

// The count a document keeps of its distribution addresses, as its integer field holds it.
qint32 VerteilerAnzahlFuer(qint64 rows);

// The distribution of one document: its addresses (`BelegVerteiler`), the positions that take
// part with their print text (`BelegVerteilerPos`) and the quantity of each position for each
// address (`BelegVerteilerPosM`), all in the client's store, following the document source's
// current document; the contact persons are read from the address store.
class TDatenModulBelegVerteiler {
public:
    // `beleg`: the data source of the documents (GruppeID, ID).
    TDatenModulBelegVerteiler(TDatenModul& dm, db::DataSource& beleg);
    ~TDatenModulBelegVerteiler();
    TDatenModulBelegVerteiler(const TDatenModulBelegVerteiler&) = delete;
    TDatenModulBelegVerteiler& operator=(const TDatenModulBelegVerteiler&) = delete;

    db::Table& TBelegVerteiler() const { return *verteiler_; }
    db::Table& TBelegVerteilerPos() const { return *pos_; }
    db::Table& TBelegVerteilerPosM() const { return *posM_; }
    db::DataSource& DSBelegVerteiler() const { return *dsVerteiler_; }
    db::DataSource& DSBelegVerteilerPos() const { return *dsPos_; }
    db::DataSource& DSBelegVerteilerPosM() const { return *dsPosM_; }

    void SetClientDatabase();
    void OpenClientTables();
    void CloseClientTables();

    // The last shipping cost and quantity of the quick entries.
    double LetzterVersand = 0;
    double LetzteMenge = 0;

    // What the windows tell the rules: the shipping costs are edited in the list (no new rows
    // then, each saved shipping cost is remembered); the quantities window shows (quantity rows are
    // neither added nor deleted by hand, each saved quantity is remembered).
    bool ListenModus = false;
    bool MengenFensterOffen = false;

    // Brings the positions and quantities of the current document up to date: a position row
    // for every document position (found by barcode), a quantity row for every pair of position
    // and distribution address; rows of vanished positions and quantity rows of vanished
    // addresses go. The counts of both deletions. Under a job it shows its progress (one step
    // per pair of position and address) and stops when the job is aborted.
    struct Vorbereitung {
        int positionenGeloescht = 0;
        int mengenGeloescht = 0;
    };
    Vorbereitung VerteilerVorbereiten(batch::JobContext* job = nullptr);
    // "n Beleg-Positionen und m Verteiler-Positionen gelöscht." or empty when nothing went.
    static QString vorbereitungMeldung(const Vorbereitung& v);

    // How the label run packs a quantity (see VerteilerEtiketten).
    struct Packung {
        int verpacktZu = 1;
        int mitpackenBis = 0;
        int teilenBis = 0;
    };
    // The packing labels of the current position: for each of its quantity rows from the first
    // the distribution address becomes current and `label` is called once per label quantity;
    // `label` returning false stops the run. A missing address stops it with an error. The
    // number of labels printed.
    int EtikettenLauf(const Packung& packung, const std::function<bool(double menge)>& label);

    // The number of distribution addresses of the current document, for the document's count.
    qint32 VerteilerAnzahl() const;
    // The contact persons as the print forms read them.
    db::Table& TBelegVerteilerANS() const { return *ans_; }
    // The document the distribution belongs to.
    db::Table* beleg() const;

private:
    void installRules();

    TDatenModul& dm_;
    db::DataSource& beleg_;
    std::unique_ptr<db::Table> verteiler_, pos_, posM_, ans_;
    std::unique_ptr<db::DataSource> dsVerteiler_, dsPos_, dsPosM_;
};

}  // namespace vx::addresses
