#pragma once

#include <QString>
#include <memory>

namespace vx::db {
class Table;
}

namespace vx::addresses {

// What an index update does with the owner's entries.
enum IndexModus { IndexNeu = 1, IndexAendern = 2, IndexLoeschen = 3 };

// Keeps the address word index and the phone index, each through a cursor of its own on the
// table the given table object shows (it follows that object's folder, which changes with the
// client), so that no list showing the index moves.
class IndexUpdates {
public:
    IndexUpdates(const db::Table& adressenIndex, const db::Table& telefonIndex);
    ~IndexUpdates();
    IndexUpdates(const IndexUpdates&) = delete;
    IndexUpdates& operator=(const IndexUpdates&) = delete;

    // New (1): adds the words of `text`; change (2): replaces the address's words; delete (3):
    // removes them. True when the address's old entries were removed. An entry that cannot be
    // added in mode 1 (entries left over) removes the old ones and adds all again; a failure
    // after the removal is reported. A failure while removing passes on.
    bool UpdateAdressenIndex(int mode, int adresseId, const QString& text);
    // The same for the phone text (lines of a kind digit and digits) of owner `id` of kind
    // `tableNr` and client `mandantId`.
    bool UpdateTelefonIndex(int mode, int tableNr, int mandantId, int id, const QString& text);

private:
    struct Entry {
        int typ = 0;
        QString text;
    };
    template <class Append>
    bool update(db::Table& t, int mode, const QVariantList& owner, int entries, Append append,
                const QString& routine, const QString& context, const QString& what);

    const db::Table& wordsLike_;
    const db::Table& phonesLike_;
    std::unique_ptr<db::Table> words_, phones_;
};

}  // namespace vx::addresses
