#pragma once

#include <QString>
#include <functional>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class BatchRunner;
class JobContext;
}  // namespace vx::batch

namespace vx::db {
class Table;
}

namespace vx::articles {

// The jobs that carry the key rows of a number area along with a renamed area, and that
// delete them with the area.
inline constexpr int kAktionNummernVerschieben = 136;
inline constexpr int kAktionNummernLoeschen = 137;

// The rules of the number schemes (TArtikelNummer: areas at level 0, the keys of their
// sub-levels 1 to 3) and of the sub-article number parts (TArtikelCode with their values in
// TArtikelCodeWerte). A rename or deletion of an area needs its job: without a runner free to
// run it the area stays as it is, so that no key rows are left behind.
class ArticleNumberRules {
public:
    // `runner`: the runner of the two jobs; nullptr: the program's. `runnerMayOpen`: whether
    // the runner's window may be opened now (empty: it may).
    explicit ArticleNumberRules(TDatenModul& dm, batch::BatchRunner* runner = nullptr,
                                std::function<bool()> runnerMayOpen = {});
    ~ArticleNumberRules();
    ArticleNumberRules(const ArticleNumberRules&) = delete;
    ArticleNumberRules& operator=(const ArticleNumberRules&) = delete;

    void install();
    TDatenModul& dataModule() { return dm_; }
    // The new area key of the last rename.
    const QString& bereichNeu() const { return bereichNeu_; }

    // The level the scheme list shows and, at a sub-level, its area.
    int NummernStufe = 0;
    QString NummernBereich;
    // The area key and first number when the edit of an area row began.
    QString NummernBereichAlt, NummernVorgabeAlt;
    // The characters of the article number its parts take already.
    int NummernLaengeBelegt = 0;

    void newRecord(db::Table& t);
    void beforePost(db::Table& t);
    void afterEdit(db::Table& t);
    void afterPost(db::Table& t);
    void beforeDelete(db::Table& t);
    // Whether the area jobs can run now.
    bool JobsMoeglich() const;

    // The refusal of a part's length; empty when it fits.
    static QString TeilLaengePruefen(int laenge, int belegt);
    // The refusal of a value for a part of `laenge` characters; empty when it fits.
    static QString TeilNummerPruefen(const QString& teil, int laenge, bool genau);
    // A new part belongs to the current article and asks for exact lengths; a new value
    // belongs to the current part.
    void codeNewRecord(db::Table& t);
    void werteNewRecord(db::Table& t);
    void codeBeforePost(db::Table& t);
    void werteBeforePost(db::Table& t);

private:
    bool runJob(int code);

    TDatenModul& dm_;
    batch::BatchRunner* runner_;
    std::function<bool()> runnerMayOpen_;
    // The new area key of a rename for job 136.
    QString bereichNeu_;
};

// Moves the key rows of area `alt` to area `neu` (136), or deletes them (137, `neu` empty);
// the area row itself stays. Each level's rows are walked as the first row of its range, since
// every change takes the row out of it.
void NummernUnterlistenAnpassen(batch::JobContext& job, TDatenModul& dm, const QString& alt,
                                const QString& neu);

bool registerArticleNumberJobs(batch::ActionRegistry& registry, ArticleNumberRules& rules);
void removeArticleNumberJobs(batch::ActionRegistry& registry);

}  // namespace vx::articles
