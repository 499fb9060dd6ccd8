#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace vx::db {
class Field;
class Table;
}  // namespace vx::db

namespace vx::articles {

// What a window showing the current article offers the display upkeep. The list implements it
// for its information panel; controls it does not have are ignored.
class ArticleView {
public:
    virtual ~ArticleView() = default;
    virtual void setPanelText(const QString& control, const QString& text) = 0;
    virtual void setMarkVisible(const QString& control, bool visible) = 0;
    // The detail pages follow the article (positions, language texts, turnovers).
    virtual void rangeDetailPages() = 0;
    virtual void elementeSeiteEinrichten() = 0;
    virtual void updateDateiAblageImage() = 0;
};

// The values the texts depend on besides the record.
struct UpkeepWerte {
    int nachKommaPreis = 2;
    int nachKommaMenge = 2;
    bool sorvanta = false;
    int preisAnzeige = 0;  // 0 plain, 1 coded, 2 hidden
    bool dateiAblage = false;
};

// DSArtikelDataChange as a table of rows keyed by field name: a record change runs every row
// that runs on one, a field change only the rows naming that field. Windows add their rows
// under their own name while they exist.
class ArticleDisplayUpkeep {
public:
    using Effect = std::function<void(db::Table& artikel)>;
    struct Row {
        QStringList fields;
        bool onRecordChange = true;
        Effect effect;
    };

    void addRows(const QString& owner, std::vector<Row> rows);
    void removeRows(const QString& owner);
    // `field` nullptr: the record changed.
    void DSArtikelDataChange(db::Table& artikel, const db::Field* field);

private:
    struct Owned {
        QString owner;
        Row row;
    };
    std::vector<Owned> rows_;
    QMultiHash<QString, size_t> byField_;
    void reindex();
};

// The article list's rows: the panel texts and marks, its detail pages, its element page and
// its file-archive image. `werte` is read at each change.
std::vector<ArticleDisplayUpkeep::Row> listRows(ArticleView& view,
                                                std::function<UpkeepWerte()> werte);

}  // namespace vx::articles
