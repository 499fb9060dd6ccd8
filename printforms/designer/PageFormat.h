#pragma once

#include <QString>
#include <QStringList>

namespace vx::db {
class Table;
}

namespace vx::printforms::designer {

// A form's page format, remembered as text and assigned to another form: font, margins, tab
// stops, their names and the first integer variables (52 values).
class PageFormat {
public:
    enum class Teil { Seite, Tabulatoren, Beides };

    // The fields, in the order they are kept.
    static const QStringList& felder();
    static bool zuTabulatoren(const QString& field);

    void merken(db::Table& form);
    bool vorhanden() const { return !werte_.isEmpty(); }
    const QString& kennung() const { return kennung_; }
    // Writes the chosen part into `form`, which is being edited; an empty value clears.
    void zuweisen(db::Table& form, Teil teil) const;
    void verwerfen();

private:
    QStringList werte_;
    QString kennung_;
};

}  // namespace vx::printforms::designer
