#pragma once

#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::articles {

// The calculated field the article index search shows, attached to the data module's article word
// index while the object lives: Bezeichnung, the search term of the entry's article, read
// through a cursor of its own on the articles by their number, so that no list moves.
class ArticleIndexTexts {
public:
    explicit ArticleIndexTexts(TDatenModul& dm);
    ~ArticleIndexTexts();
    ArticleIndexTexts(const ArticleIndexTexts&) = delete;
    ArticleIndexTexts& operator=(const ArticleIndexTexts&) = delete;

private:
    TDatenModul& dm_;
    std::unique_ptr<db::Table> artikel_;
};

}  // namespace vx::articles
