#pragma once

#include <QString>
#include <memory>

namespace vx::db {
class Table;
}

namespace vx::articles {

// What an index update does with the article's words.
enum ArtikelIndexModus { IndexHinzu = 1, IndexErsetzen = 2, IndexLoeschen = 3 };

// Keeps the article word index through a cursor of its own on the table `artikelIndex` shows
// (it follows that object's folder, which changes with the client), so that no index search
// showing it moves.
class ArticleIndex {
public:
    explicit ArticleIndex(const db::Table& artikelIndex);
    ~ArticleIndex();
    ArticleIndex(const ArticleIndex&) = delete;
    ArticleIndex& operator=(const ArticleIndex&) = delete;

    // Add (1): appends one row per word of `suchBegriff`; replace (2): deletes the number's rows
    // first; delete (3): only deletes them. True when the number's rows were deleted in this
    // call. An append that fails while old rows were not deleted deletes them and appends all
    // words again; a failure after the deletion is reported and the other words still go in. A
    // failure while deleting passes on.
    bool UpdateArtikelIndex(int mode, const QString& ida, const QString& suchBegriff);

private:
    bool append(db::Table& t, const QString& ida, const QString& suchBegriff, bool cleared);

    const db::Table& like_;
    std::unique_ptr<db::Table> own_;
};

}  // namespace vx::articles
