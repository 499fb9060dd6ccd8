#pragma once

#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class TDatenModul;

namespace vx::core {
class SaveTransaction;
}
namespace vx::db {
class Table;
}

namespace vx::stock {

class TDatenModulLager;

// The rules of the warehouses, places, assignment rows and transfers of the warehouse module:
// stamps, padded keys, renames carried into the places, the rows and (simple mode) the
// articles' place fields in the save's transaction, deletions only while no row holds stock,
// assignment numbers drawn inside the save, and no write at all by a read-only employee.
class LagerRegeln {
public:
    LagerRegeln(TDatenModulLager& m, TDatenModul& dm);
    ~LagerRegeln();
    LagerRegeln(const LagerRegeln&) = delete;
    LagerRegeln& operator=(const LagerRegeln&) = delete;

    void install();

private:
    struct Cursors;
    void ortePost(db::Table& t);
    void orteNachPost(db::Table& t);
    void orteLoeschen(db::Table& t);
    void platzPost(db::Table& t);
    void platzNachPost(db::Table& t);
    void platzLoeschen(db::Table& t);
    void zeilePost(db::Table& t);
    void nummerZiehen(db::Table& t);
    // Walks the rows of `range` in the cursor, giving each the values `setzen` writes; the
    // cursor is on the index whose leading fields the range names.
    void umtragen(db::Table& c, const QString& index, const QVariantList& range,
                  const std::function<void(db::Table&)>& setzen);
    // Rolls the cascade back, shows the failure and shows the stored records again.
    void cascadeFehlgeschlagen(db::Table& t, const QString& text);
    bool bestandAm(const QVariantList& platz);

    TDatenModulLager& m_;
    TDatenModul& dm_;
    std::unique_ptr<Cursors> cursors_;
    std::unique_ptr<core::SaveTransaction> orteSave_, platzSave_, zeileSave_;
    QString alterOrt_, alterPlatz_;
    bool alterKeinBestandGeaendert_ = false;
};

}  // namespace vx::stock
