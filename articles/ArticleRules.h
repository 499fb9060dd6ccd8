#pragma once

#include "articles/ArticleEditState.h"
#include "articles/ArticleFilters.h"
#include "articles/ArticleHooks.h"
#include "articles/ArticleIndex.h"
#include "articles/PriceColumns.h"
#include "articles/SetElements.h"
#include "articles/TDatenModulSorvanta.h"

#include <QDate>
#include <QString>
#include <memory>

class TDatenModul;

namespace vx::batch {
class BatchRunner;
}

namespace vx::core {
class FieldProtocol;
class SaveTransaction;
}  // namespace vx::core

namespace vx::db {
class Database;
class Table;
}  // namespace vx::db

namespace vx::articles {

// The action code of the job that carries a changed article number into the referring tables.
inline constexpr int kAktionArtikelNrAendern = 138;

// The record rules of the article table object TArtikel of the central data module: the new
// record's defaults, the number entry and its change check, the normalisation and checks of a
// save, the word index, the cascade of a deletion, and the turnover cursors' rules. Questions
// and refusals come first; then a save writes the article, its index rows, its dropped elements
// and its protocol in one transaction, and a deletion everything attached with the article. The
// number-change job runs after the commit. install() sets the tables' events; the object must
// live as long as the tables keep them.
class ArticleRules {
public:
    // `protocol`: the field change protocol the saves keep (must outlive the rules); nullptr:
    // the data module's. `runner`: the runner of the number-change job; nullptr: the program's.
    explicit ArticleRules(TDatenModul& dm, ArticleHooks hooks = {},
                          const core::FieldProtocol* protocol = nullptr,
                          batch::BatchRunner* runner = nullptr);
    ~ArticleRules();
    ArticleRules(const ArticleRules&) = delete;
    ArticleRules& operator=(const ArticleRules&) = delete;

    void install();

    TDatenModul& dataModule() { return dm_; }
    ArticleEditState& state() { return state_; }
    ArticleHooks& hooks() { return hooks_; }
    ArticleIndex& index() { return *index_; }
    SetElements& elements() { return *elements_; }
    ArtikelFilter& filter() { return filter_; }
    PositionenSeite& positionen() { return positionen_; }
    // The block-text codec; nullptr outside the Sorvanta edition.
    TDatenModulSorvanta* sorvanta();

    // The default date for new prices the editor offers; invalid: none.
    QDate NeuePreiseAbVorgabe;
    // The batches' article and state ('N' open, 'J' done) of the batch cursor's range.
    QString LoseArtikelIDa;
    QString LoseErledigt = QStringLiteral("N");

    // The number change check of a save, also called by the editor when its number field is
    // left: asks, restores or confirms the changed number of the article being edited.
    void ArtikelNrAenderungPruefen();
    // Whether the number-change job can run now (registered, and the runner free to open).
    bool ArtikelNrJobMoeglich() const;

    // Ranges the batch cursor on the current article and the chosen batch state.
    void SetArtikelIndex();
    // The index cursor's calculated Bezeichnung, attached while an index search shows it.
    void attachIndexTexts();
    void detachIndexTexts();

    // The rules' steps, also callable on their own.
    void newRecord(db::Table& t);
    void setNumberText(db::Table& t, const QString& text);
    void beforePost(db::Table& t);
    void afterPost(db::Table& t);
    void afterCancel(db::Table& t);
    void beforeDelete(db::Table& t);
    bool filterRecord(db::Table& t);
    bool positionFilterRecord(db::Table& t);

private:
    struct Cursors;
    void snapshot(db::Table& t, bool inserting);
    void checkRequired(db::Table& t);
    ArticleEditor* editor() const;
    bool editorVisible() const;
    void checkElements(db::Table& t);
    void rememberRecord(db::Table& t);
    void writeSave();
    void deleteAttached(const QString& ida);
    void runNumberJob();
    void beginSave();
    void commitSave();
    void rollbackSave();

    TDatenModul& dm_;
    ArticleHooks hooks_;
    ArticleEditState state_;
    std::unique_ptr<ArticleIndex> index_;
    std::unique_ptr<SetElements> elements_;
    std::unique_ptr<Cursors> cursors_;
    std::unique_ptr<core::SaveTransaction> save_;
    std::unique_ptr<TDatenModulSorvanta> sorvanta_;
    const core::FieldProtocol* protocol_;
    batch::BatchRunner* runner_;
    ArtikelFilter filter_;
    PositionenSeite positionen_;
    EigeneSpaltenMemo eigeneSpalten_;
    bool elementeEntfernen_ = false;  // the type change's confirmed element deletion
    bool protocolInstalled_ = false;
};

}  // namespace vx::articles
