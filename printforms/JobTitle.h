#pragma once

#include <QString>

namespace vx::printforms {

// What a job title is made of besides the form type.
struct JobTitleData {
    QString edition;         // the edition name of the settings
    QString belegBuchstabe;  // the letter of the document's group
    QString belegId;         // the current document
    QString mahnId;          // the current record of the dunning item list
};

// The title of a run's output job; slot < 0 (the alternative printer) always "PrintJob".
QString JobTitle(int typId, int slot, const JobTitleData& data);

}  // namespace vx::printforms
